/*
 * The recruitment project window: a toolbar of new, edit, delete, print and exit actions above a
 * search panel and a grid of projects. Searching copies each search box into the project set's
 * where row by field name and reopens the set. New and edit go through TZpjobEditFrm::Execute with
 * a handler that saves into the same set. Print hands both the project rows and the where row to
 * the reports.
 */
#include "ZpjobListFrm.h"

#include "CatalogListFrm.h"
#include "ComboBox.h"
#include "DBGrid.h"
#include "DatabaseError.h"
#include "Operator.h"
#include "ProjRep.h"
#include "ZpjobEditFrm.h"
#include "qxLib.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int ControlWidth = 120;

// Range fields come in pairs whose where fields end in 1 and 2, such as Amount1 and Amount2 for
// the two amount bounds. Each name must exist in the where row because QueryButtonClick sets
// fields by these names.
QList<TFormField> SearchFields()
{
    const auto text = [](const QString& label, const char* name, const char* field) {
        return TFormField{label, QLatin1String(name), TFieldKind::Text, QLatin1String(field), ControlWidth};
    };
    const auto kind = [](const QString& label, const char* name, TFieldKind kind, const char* field) {
        return TFormField{label, QLatin1String(name), kind, QLatin1String(field), ControlWidth};
    };
    TFormField ways = kind(QStringLiteral("招聘渠道"), "cbxInviteWay1", TFieldKind::Combo, "InviteWay");
    ways.Items = TComboBox::ListItems(TZpjobSet::InviteWays());
    const QString to = QStringLiteral("至");
    return {text(QStringLiteral("岗位名称"), "edtJobName1", "JobName"),
            text(QStringLiteral("岗位要求"), "edtRequirement1", "Requirement"),
            ways,
            text(QStringLiteral("需求部门"), "edtForDept1", "ForDept"),
            kind(QStringLiteral("需求数量"), "edtAmount1", TFieldKind::Integer, "Amount1"),
            kind(to, "edtAmount2", TFieldKind::Integer, "Amount2"),
            kind(QStringLiteral("确立日期"), "dtpConfirmday1", TFieldKind::Date, "Confirmday1"),
            kind(to, "dtpConfirmday2", TFieldKind::Date, "Confirmday2"),
            kind(QStringLiteral("开始日期"), "dtpBeginday1", TFieldKind::Date, "Beginday1"),
            kind(to, "dtpBeginday2", TFieldKind::Date, "Beginday2"),
            kind(QStringLiteral("结束日期"), "dtpEnday1", TFieldKind::Date, "Enday1"),
            kind(to, "dtpEnday2", TFieldKind::Date, "Enday2"),
            text(QStringLiteral("备    注"), "edtNotes1", "Notes")};
}

} // namespace

TZpjobListFrm::TZpjobListFrm(QWidget* owner) : TWinFrm(owner), FSearch(SearchFields())
{
    setObjectName(QStringLiteral("ZpjobListFrm"));
    setWindowTitle(QStringLiteral("招聘项目"));
    // The window deletes itself when closed, so it must be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FJobs.DataSet());
    DBGrid1->LoadLayout(TZpjobSet::LayoutId);
    DBGrid1->SetIndicator(true);

    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), [this] { NewActionExecute(); });
    EditAction1 = NewAction("EditAction1", QStringLiteral("修改"), [this] { EditActionExecute(); });
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] { DeleteActionExecute(); });
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintActionExecute(); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral(" 退出 "), [this] { close(); });
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({NewAction1, EditAction1, DeleteAction1, PrintAction1, ExitAction1});
    // A double click runs the edit action, including its check for a closed or empty list.
    connect(DBGrid1, &TqxGrid::DblClick, EditAction1, &QAction::trigger);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    // BuildSearchPanel passes DBGrid1 on, so the grid has to exist before this call.
    layout->addWidget(BuildSearchPanel());
    layout->addWidget(DBGrid1, 1);
}

QWidget* TZpjobListFrm::BuildSearchPanel()
{
    QWidget* panel = NewSearchPanel(
        this, FSearch, DBGrid1, [this] { QueryButtonClick(); }, [this] { ResetButtonClick(); });
    // Same 0 to MaxAmount range as the editor's amount box, so any amount the editor can store can
    // also be searched for.
    for (const char* amount : {"edtAmount1", "edtAmount2"})
        static_cast<QSpinBox*>(FSearch.Control(QLatin1String(amount)))->setRange(0, TZpjobEditFrm::MaxAmount);
    return panel;
}

void TZpjobListFrm::QueryButtonClick()
{
    TZpjobWhere& where = FJobs.Where();
    where.Clear();
    const QVariantMap values = FSearch.Values();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        where.DataSet().FieldByName(it.key()).SetValue(it.value());
    FJobs.OpenWhere();
}

void TZpjobListFrm::ResetButtonClick()
{
    // Only the boxes are cleared; the grid keeps its rows until the next query.
    FSearch.Clear();
}

void TZpjobListFrm::Edit(RZpjob job)
{
    TZpjobEditFrm::Execute(
        job, [this](RZpjob& saved) { return FJobs.SaveJob(saved); }, this);
}

void TZpjobListFrm::NewActionExecute()
{
    Edit(TZpjobEditFrm::NewJob());
}

void TZpjobListFrm::EditActionExecute()
{
    // A closed or empty set has no current project, so nothing opens.
    if (FJobs.DataSet().Active() && !FJobs.DataSet().IsEmpty())
        Edit(FJobs.AsData());
}

void TZpjobListFrm::DeleteActionExecute()
{
    // Emptiness is checked first, then the right, then the confirmation.
    if (!FJobs.DataSet().Active() || FJobs.DataSet().IsEmpty())
        return;
    if (!CurrentOperator().RequireRight(TZpjobSet::DeleteRight, false) || !ConfirmDelete())
        return;
    try {
        FJobs.DeleteCurrentRow();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TZpjobListFrm::PrintActionExecute()
{
    // The where row is updated before it goes to the reports, together with the project rows and
    // the grid's columns.
    FJobs.Where().UpdateRecord();
    TProjRep::ShowReports({&FJobs.DataSet(), &FJobs.Where().DataSet()}, TZpjobSet::ReportGroup,
                          QStringLiteral("招聘项目"), this, TProjRep::GridColumns(*DBGrid1));
}
