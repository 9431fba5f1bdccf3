/*
 * Implements the assessment editor. PrepareNew keeps the base defaults for a new assessment and
 * then sets its mark, Tesmark, to 0.0.
 */
#include "TestEditFrm.h"

#include "TestKind.h"

TTestEditFrm::TTestEditFrm(QWidget* owner) : TTestEditFrm(std::make_shared<TTestKind>(), owner) {}

TTestEditFrm::TTestEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("TestEditFrm"));
}

void TTestEditFrm::PrepareNew(const REmployee& employee, REvent& event) const
{
    TEventEditFrm::PrepareNew(employee, event);
    event.SetValue(QStringLiteral("Tesmark"), 0.0);
}
