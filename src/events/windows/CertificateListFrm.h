#pragma once

#include "CertificateList.h"
#include "EventListFrm.h"

// The certificates, with the validity state among the conditions and the counts of the states as
// links.
class TCertificateList_Frm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TCertificateList_Frm(QWidget* owner = MainForm());

    TCertificateList& List() { return static_cast<TCertificateList&>(TEventListFrm::List()); }
};

// "证照库": every certificate, listed at once.
class TCertificateListFrm : public TCertificateList_Frm
{
    Q_OBJECT

public:
    explicit TCertificateListFrm(QWidget* owner = MainForm());
};

// "证照提醒": the certificates due for a reminder, until "查询" or a link lists others.
class TCertificateHintFrm : public TCertificateList_Frm
{
    Q_OBJECT

public:
    explicit TCertificateHintFrm(QWidget* owner = MainForm());

    // Shows the window listing the certificates due.
    void StartUp();
};
