#pragma once

#include "ContractList.h"
#include "EventListFrm.h"

// "合同查询": the contracts, with the validity state among the conditions and the counts of the
// states as links; "删除" and "从Excel导入..." drop down from "新建".
class TContractList_Frm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TContractList_Frm(QWidget* owner = MainForm());

    TContractList& List() { return static_cast<TContractList&>(TEventListFrm::List()); }
};

// "合同库": every contract, listed at once.
class TContractListFrm : public TContractList_Frm
{
    Q_OBJECT

public:
    explicit TContractListFrm(QWidget* owner = MainForm());
};

// "合同提醒": the contracts due for a reminder, until "查询" or a link lists others.
class TContractHintFrm : public TContractList_Frm
{
    Q_OBJECT

public:
    explicit TContractHintFrm(QWidget* owner = MainForm());

    // Shows the window listing the contracts due.
    void StartUp();
};
