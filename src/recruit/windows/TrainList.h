#pragma once

#include "EventList.h"
#include "TrainSet.h"

// The training records of a list window or a profile frame; its editors are training editors.
class TTrainList : public TEventList
{
public:
    TTrainList();

    TTrainWhere& Where() { return static_cast<TTrainWhere&>(TEventList::Where()); }

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TTrainList(const std::shared_ptr<const TEventKind>& kind);
};
