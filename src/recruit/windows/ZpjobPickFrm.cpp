/*
 * Shows every recruitment project in a grid inside a modal dialog and hands the current one to a
 * callback when the user accepts or double-clicks a row. The callback's return value becomes the
 * dialog's result. RegisterZpjobPicker installs this dialog as the lookup for project edit boxes,
 * and copies the picked project's id and name into the box's value.
 */
#include "ZpjobPickFrm.h"

#include "DBGrid.h"
#include "Edit.h"
#include "WidgetPrompter.h"

#include <QVBoxLayout>

TZpjobPickFrm::TZpjobPickFrm(TZpjobPicked onPick, QWidget* owner)
    : TADlgFrm(owner), FOnPick(std::move(onPick))
{
    setObjectName(QStringLiteral("ZpjobPickFrm"));
    setWindowTitle(QStringLiteral("招聘项目"));
    HelpBtn1()->hide();
    DBGrid1 = new TDBGrid(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FJobs.DataSet());
    DBGrid1->LoadLayout(TZpjobSet::LayoutId);
    DBGrid1->setMinimumSize(560, 300);
    connect(DBGrid1, &TqxGrid::DblClick, this, &TZpjobPickFrm::accept);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    // Loads the projects at once, so the grid is already filled when the dialog opens.
    FJobs.OpenWhere();
}

void TZpjobPickFrm::accept()
{
    const TDataSet& rows = FJobs.DataSet();
    // On an empty or inactive set, OK and double-click do nothing and the dialog stays open.
    if (!rows.Active() || rows.IsEmpty())
        return;
    // Without a callback the dialog simply closes as Accepted.
    done(FOnPick ? FOnPick(FJobs.AsData()) : int(QDialog::Accepted));
}

int TZpjobPickFrm::Execute(const TZpjobPicked& onPick, QWidget* owner)
{
    TZpjobPickFrm window(onPick, owner);
    return ExecModal(window);
}

void RegisterZpjobPicker()
{
    TEdit::SetPicker(TLookupKind::Zpjob, [](QWidget* parent, TLookupValue& value) {
        bool picked = false;
        TZpjobPickFrm::Execute(
            [&](const RZpjob& job) {
                value = TLookupValue();
                value.Key = job.Id;
                value.Name = job.JobName;
                picked = true;
                return int(QDialog::Accepted);
            },
            parent);
        // picked stays false on cancel, because the callback runs only from accept.
        return picked;
    });
}
