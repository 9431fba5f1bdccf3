#pragma once

#include "EventEditFrm.h"

// "休假": the editor of one leave. A leave that ends before it begins is refused.
class TVacationEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TVacationEditFrm(QWidget* owner = MainForm());
    TVacationEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    bool Validate(REvent& event) override;
};
