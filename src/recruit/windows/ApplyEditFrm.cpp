/*
 * Interview editor that disables printing and, through Validate, asks before a new interview
 * replaces an applicant's stored one.
 */
#include "ApplyEditFrm.h"

#include "ZpapplyKind.h"
#include "qxLib.h"

TApplyEditFrm::TApplyEditFrm(QWidget* owner) : TApplyEditFrm(std::make_shared<TZpapplyKind>(), owner) {}

TApplyEditFrm::TApplyEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("ApplyEditFrm"));
    // Interviews have no report of one record.
    Action("PrintAction1")->setEnabled(false);
}

bool TApplyEditFrm::Validate(REvent& event)
{
    // An Id above 0 is an edit, which replaces nothing; a new interview needs asking only when one
    // is already stored.
    if (event.Id > 0 || !TZpapplyKind::HasInterview(event.EmpId))
        return true;
    const QString question =
        QStringLiteral("\r\n%1已有面试记录, 保存后原有的面试记录将被替换.\r\n确定要保存吗?\t")
            .arg(event.Text(QStringLiteral("EmpName")));
    // Cancel is the default, so only an explicit Ok lets the replacement happen.
    return Prompter().Ask(TPrompter::Question, question, TPrompter::Ok | TPrompter::Cancel,
                          TPrompter::Cancel) == TPrompter::Ok;
}
