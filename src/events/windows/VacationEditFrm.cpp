/*
 * Leave editor over the leave kind; validation refuses an end date before the start date, tells
 * the user, and focuses the end date control when it exists.
 */
#include "VacationEditFrm.h"

#include "VacationKind.h"
#include "qxLib.h"

TVacationEditFrm::TVacationEditFrm(QWidget* owner)
    : TVacationEditFrm(std::make_shared<TVacationKind>(), owner)
{
}

TVacationEditFrm::TVacationEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("VacationEditFrm"));
}

bool TVacationEditFrm::Validate(REvent& event)
{
    // Equal dates pass, so a leave may begin and end on one day.
    if (event.Value(QStringLiteral("Endate")).toDate() >= event.Value(QStringLiteral("Bgndate")).toDate())
        return true;
    ShowInfo(QStringLiteral("截止日期不能早于开始日期."));
    if (QWidget* last = findChild<QWidget*>(QStringLiteral("dtpEndate1")))
        last->setFocus();
    return false;
}
