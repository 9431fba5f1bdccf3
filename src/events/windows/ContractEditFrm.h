#pragma once

#include "EventEditFrm.h"

// "合同": the editor of one labour contract, with "选项" for the reminder days.
class TContractEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TContractEditFrm(QWidget* owner = MainForm());
    TContractEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);
};
