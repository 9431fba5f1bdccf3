/*
 * A modal dialog that edits one recruitment project. The constructor builds the fields through a
 * form binder but loads nothing, so SetJob must run before the dialog shows; Execute does that
 * after checking the edit right. accept checks the name and requirement and copies the fields onto
 * the kept project. It then saves through the handler and closes only when the handler reports the
 * row written.
 */
#include "ZpjobEditFrm.h"

#include "ComboBox.h"
#include "DatabaseError.h"
#include "Operator.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QDate>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int ControlWidth = 220;
constexpr int MemoHeight = 80;

// A date box left empty gives an invalid date, which becomes a null value so no invalid date is
// stored.
QVariant DateOrNull(const QVariant& value)
{
    return value.toDate().isValid() ? value : QVariant();
}

} // namespace

TZpjobEditFrm::TZpjobEditFrm(TZpjobSave onSave, QWidget* owner)
    : TADlgFrm(owner),
      FBinder(
          {{QStringLiteral("岗位名称"), QStringLiteral("edtJobName1"), TFieldKind::Text,
            QStringLiteral("JobName"), ControlWidth},
           {QStringLiteral("招聘渠道"), QStringLiteral("cbxInviteWay1"), TFieldKind::Combo,
            QStringLiteral("InviteWay"), ControlWidth, TComboBox::ListItems(TZpjobSet::InviteWays())},
           {QStringLiteral("需求部门"), QStringLiteral("edtForDept1"), TFieldKind::Text,
            QStringLiteral("ForDept"), ControlWidth},
           {QStringLiteral("需求数量"), QStringLiteral("edtAmount1"), TFieldKind::Integer,
            QStringLiteral("Amount"), ControlWidth},
           {QStringLiteral("确立日期"), QStringLiteral("dtpConfirmday1"), TFieldKind::Date,
            QStringLiteral("Confirmday"), ControlWidth},
           {QStringLiteral("开始日期"), QStringLiteral("dtpBeginday1"), TFieldKind::Date,
            QStringLiteral("Beginday"), ControlWidth},
           {QStringLiteral("结束日期"), QStringLiteral("dtpEnday1"), TFieldKind::Date,
            QStringLiteral("Enday"), ControlWidth},
           {QStringLiteral("岗位要求"), QStringLiteral("memRequirement1"), TFieldKind::Memo,
            QStringLiteral("Requirement")},
           {QStringLiteral("备注"), QStringLiteral("memNotes1"), TFieldKind::Memo, QStringLiteral("Notes")}},
          QStringLiteral("Zpjobs")),
      FOnSave(std::move(onSave))
{
    setObjectName(QStringLiteral("ZpjobEditFrm"));
    setWindowTitle(QStringLiteral("招聘项目"));
    HelpBtn1()->hide();
    auto* panel = new QWidget(ClientArea());
    panel->setLayout(FBinder.Build(panel, 2));
    // Both memos are held at MemoHeight pixels rather than taking whatever height the layout gives
    // them.
    for (const char* memo : {"memRequirement1", "memNotes1"})
        FBinder.Control(QLatin1String(memo))->setFixedHeight(MemoHeight);
    // The cast relies on the binder building an Integer field as a QSpinBox. The range 0 to
    // MaxAmount matches the amount boxes of the list window's search panel.
    static_cast<QSpinBox*>(FBinder.Control(QStringLiteral("edtAmount1")))->setRange(0, MaxAmount);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

RZpjob TZpjobEditFrm::NewJob()
{
    RZpjob job;
    job.Amount = 1;
    // One call to currentDate so all three dates agree.
    job.Confirmday = job.Beginday = job.Enday = QDate::currentDate();
    return job;
}

void TZpjobEditFrm::SetJob(const RZpjob& job)
{
    // Kept so accept can start from it and keep the key and other fields the form does not show.
    FJob = job;
    FBinder.Load(QVariantMap{{QStringLiteral("JobName"), job.JobName},
                             {QStringLiteral("Requirement"), job.Requirement},
                             {QStringLiteral("InviteWay"), job.InviteWay},
                             {QStringLiteral("ForDept"), job.ForDept},
                             {QStringLiteral("Amount"), job.Amount},
                             {QStringLiteral("Confirmday"), job.Confirmday},
                             {QStringLiteral("Beginday"), job.Beginday},
                             {QStringLiteral("Enday"), job.Enday},
                             {QStringLiteral("Notes"), job.Notes}});
}

void TZpjobEditFrm::accept()
{
    const QVariantMap values = FBinder.Values();
    // The name is checked before the requirement, so with both empty only the name message shows
    // and the name box gets focus.
    for (const auto& [field, control, text] :
         {std::tuple{"JobName", "edtJobName1", QStringLiteral("岗位名称必须填写")},
          std::tuple{"Requirement", "memRequirement1", QStringLiteral("岗位要求必须填写")}}) {
        if (!values.value(QLatin1String(field)).toString().trimmed().isEmpty())
            continue;
        ShowInfo(text);
        FBinder.Control(QLatin1String(control))->setFocus();
        return;
    }
    RZpjob job = FJob;
    job.JobName = values.value(QStringLiteral("JobName")).toString();
    job.Requirement = values.value(QStringLiteral("Requirement")).toString();
    job.InviteWay = values.value(QStringLiteral("InviteWay")).toString();
    job.ForDept = values.value(QStringLiteral("ForDept")).toString();
    job.Amount = values.value(QStringLiteral("Amount")).toInt();
    // For example, a cleared date box gives a null Confirmday.
    job.Confirmday = DateOrNull(values.value(QStringLiteral("Confirmday")));
    job.Beginday = DateOrNull(values.value(QStringLiteral("Beginday")));
    job.Enday = DateOrNull(values.value(QStringLiteral("Enday")));
    job.Notes = values.value(QStringLiteral("Notes")).toString();
    bool saved = false;
    try {
        // A database error is shown and the dialog stays open.
        saved = FOnSave(job);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // false means no row was written; the user is told the record is missing or deleted, and the
    // dialog stays open.
    if (!saved) {
        Prompter().Ask(TPrompter::Critical, QStringLiteral("\r\n保存失败, 记录不存在或被删除\t"),
                       TPrompter::Ok, TPrompter::Ok);
        return;
    }
    // Only a saved project becomes FJob, which Execute then copies back to the caller.
    FJob = job;
    TADlgFrm::accept();
}

bool TZpjobEditFrm::Execute(RZpjob& job, const TZpjobSave& onSave, QWidget* owner)
{
    if (!CurrentOperator().RequireRight(TZpjobSet::EditRight, false))
        return false;
    TZpjobEditFrm editor(onSave, owner);
    // SetJob must come before ExecModal, since the constructor leaves the fields empty.
    editor.SetJob(job);
    if (ExecModal(editor) != QDialog::Accepted)
        return false;
    job = editor.Job();
    return true;
}
