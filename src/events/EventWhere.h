#pragma once

#include "CustomWhere.h"
#include "EventKind.h"

#include <memory>

// The conditions of one kind of event, declared from its description: one field per condition,
// named as the kind names it.
class TEventWhere : public TCustomWhere
{
public:
    explicit TEventWhere(std::shared_ptr<const TEventKind> kind);

    const TEventKind& Kind() const { return *FKind; }
    // The condition field of that name; nullptr when the kind has none.
    TField* Condition(const QString& name) const { return DataSet().FindField(name); }
    // The fragments of the filled-in conditions and then the kind's own, each beginning with " and ".
    QString Conditions();

    // The conditions on one event (the key condition, whatever its name) and on one employee,
    // where the kind has them.
    TField* IdFld;
    TField* EmpIdFld;

private:
    std::shared_ptr<const TEventKind> FKind;
};
