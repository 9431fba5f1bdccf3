#pragma once

#include "CertificateSet.h"
#include "EventList.h"

// The certificates of a list window or a profile frame; "修改" goes straight to the editing page.
class TCertificateList : public TEventList
{
public:
    TCertificateList();

    TCertificateWhere& Where() { return static_cast<TCertificateWhere&>(TEventList::Where()); }

    // Nothing on an empty list.
    TEventEditFrm* EditCurrent() override;

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TCertificateList(const std::shared_ptr<const TEventKind>& kind);
};
