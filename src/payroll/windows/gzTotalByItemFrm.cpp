/*
 * Builds one tab per active account, each pairing a TgzTotalByItemSet with a grid that shows its
 * rows; FTabs owns the sets, and the destructor deletes the grids ahead of them. The selector row
 * sets the mode and the year and month bounds, and outside the department mode it also sets a
 * department filter. Compute runs every tab's set over that period in the current mode, then
 * ShowFooter writes each grid's footer. Changing tabs hands the export and setup menus to the grid
 * in view, and printing takes the current tab's rows and columns.
 */
#include "gzTotalByItemFrm.h"

#include "ConvertError.h"
#include "DBGrid.h"
#include "DatabaseError.h"
#include "DeptPickFrm.h"
#include "NumberFormat.h"
#include "ProjRep.h"
#include "WaitCursor.h"
#include "WorkingData.h"
#include "gzToolBar.h"
#include "qxEdit.h"
#include "qxLib.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Passed to WorkingData().Caption to get the text of the third mode button.
constexpr int EmployTypeLabel = 128;

// A department's row already holds the rows of the departments below it, so the footer of the
// department mode adds up only the departments that are below no other listed one.
QList<double> TopDepartmentSums(const TgzTotalByItemSet& totals, const QList<TField*>& fields)
{
    const TDataSet& rows = totals.DataSet();
    const int codeColumn = totals.ObjectIdFld->Index();
    // One sum per entry of fields, in the same order.
    QList<double> sums(fields.size(), 0.0);
    QString top;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const QString code = rows.TextAt(codeColumn, row);
        // This relies on code order. With codes 01, 0101, 0102, 02: row 01 becomes top and is
        // added, 0101 and 0102 start with 01 and are skipped, and 02 becomes the new top and is
        // added. The first row is always added because top starts empty.
        if (!top.isEmpty() && code.startsWith(top))
            continue;
        top = code;
        for (qsizetype f = 0; f < fields.size(); ++f)
            sums[f] += rows.ValueAt(fields[f]->Index(), row).toDouble();
    }
    return sums;
}

// Columns fitted to their cells may be too narrow for the sum below them: widen those.
void FitFooter(TDBGrid& grid, const QList<TField*>& fields)
{
    for (const TField* field : fields) {
        const QString name = field->FieldName();
        // Text width in pixels plus 14. Hidden columns are left alone, and a column is only ever
        // widened, never narrowed.
        const int wanted = grid.fontMetrics().horizontalAdvance(grid.FooterText(name)) + 14;
        if (grid.ColumnVisible(name) && grid.ColumnWidth(name) < wanted)
            grid.SetColumnWidth(name, wanted);
    }
}

} // namespace

TgzTotalByItemFrm::TgzTotalByItemFrm(QWidget* owner) : TgzTotalFrm(owner)
{
    setObjectName(QStringLiteral("gzTotalByItemFrm"));
    setWindowTitle(QStringLiteral("工资项目统计表"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* bar = new TgzToolBar(this);
    PlaceToolBar(bar);
    // The toolbar now sits at index 0, so the selector goes below it and the tabs, with stretch 1,
    // below that. The progress row added by the base constructor stays last.
    MainLayout()->insertWidget(1, BuildSelector());
    MainLayout()->insertWidget(2, PageControl1, 1);
    try {
        // A database error is shown and the tabs already built stay; if none were built, the check
        // below stops construction.
        BuildTabs();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    // Returning here skips the tab connection; Open then deletes the window.
    if (!HasAccounts()) {
        Prompter().Ask(TPrompter::Information, QStringLiteral("\r\n请先至少设置一个工资账套再打开."),
                       TPrompter::Ok, TPrompter::Ok);
        return;
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, &TgzTotalByItemFrm::CurrentTabChanged);
    // The first addTab changed the current index before this connection existed, so the menus are
    // pointed at the first grid by hand.
    CurrentTabChanged();
}

TgzTotalByItemFrm::~TgzTotalByItemFrm()
{
    // The grids go before the sets they show, and no tab change follows a grid being deleted.
    disconnect(PageControl1, nullptr, this, nullptr);
    // QWidget's destructor would delete the grids as children of PageControl1, but it runs only
    // after FTabs and the sets it owns are destroyed, so the grids are deleted here first.
    for (TTab& tab : FTabs)
        delete tab.Grid;
}

TgzTotalByItemFrm* TgzTotalByItemFrm::Open(QWidget* owner)
{
    auto* window = new TgzTotalByItemFrm(owner);
    // The constructor has already told the user there is no active account.
    if (!window->HasAccounts()) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

QWidget* TgzTotalByItemFrm::BuildSelector()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 4);
    // AddModeButton parents the buttons to the window; adding them to row below moves them into
    // panel.
    RadioButton1 = AddModeButton("RadioButton1", QStringLiteral("部门"));
    rbEmployee1 = AddModeButton("rbEmployee1", QStringLiteral("职员"));
    rbEmployType1 = AddModeButton("rbEmployType1", WorkingData().Caption(EmployTypeLabel));
    // Department is the starting mode, and the button group below is exclusive, so one mode is
    // checked at a time.
    RadioButton1->setChecked(true);
    auto* modes = new QButtonGroup(panel);
    for (QRadioButton* button : {RadioButton1, rbEmployee1, rbEmployType1}) {
        modes->addButton(button);
        row->addWidget(button);
    }
    connect(modes, &QButtonGroup::buttonClicked, this, &TgzTotalByItemFrm::ModeChosen);

    const auto numberEdit = [panel](const char* name, int digits) {
        auto* edit = new TqxEdit(panel);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditType(TEditType::Integer);
        edit->setMaxLength(digits);
        // Width grows with the digits: 4 digits give 60 pixels, 2 give 36.
        edit->setFixedWidth(digits * 12 + 12);
        return edit;
    };
    // Edit1 and Edit2 bound the years, Edit3 and Edit4 the months.
    Edit1 = numberEdit("Edit1", 4);
    Edit2 = numberEdit("Edit2", 4);
    Edit3 = numberEdit("Edit3", 2);
    Edit4 = numberEdit("Edit4", 2);
    Edit5 = new TqxEdit(panel);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    // Read-only: only PickDept fills it, with the chosen department's path.
    Edit5->setReadOnly(true);
    Edit5->setMinimumWidth(160);
    Button2 = new QPushButton(QStringLiteral("..."), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button2->setFixedWidth(28);
    connect(Button2, &QPushButton::clicked, this, &TgzTotalByItemFrm::PickDept);
    Button1 = new QPushButton(QStringLiteral("打开"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TgzTotalByItemFrm::Compute);

    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("年度"), panel));
    row->addWidget(Edit1);
    row->addWidget(new QLabel(QStringLiteral("至"), panel));
    row->addWidget(Edit2);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("月份"), panel));
    row->addWidget(Edit3);
    row->addWidget(new QLabel(QStringLiteral("至"), panel));
    row->addWidget(Edit4);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("部门"), panel));
    row->addWidget(Edit5);
    row->addWidget(Button2);
    row->addWidget(Button1);
    row->addStretch();
    // Sets whether the department controls are enabled. FTabs is still empty here, so HasAccounts
    // is false and nothing is computed.
    ModeChosen();
    return panel;
}

QRadioButton* TgzTotalByItemFrm::AddModeButton(const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, this);
    button->setObjectName(QLatin1String(name));
    return button;
}

void TgzTotalByItemFrm::BuildTabs()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    // Inactive accounts get no tab.
    for (const RgzAccount& account : accounts.Accounts()) {
        if (!account.Active)
            continue;
        auto totals = std::make_unique<TgzTotalByItemSet>(account);
        // Every set reports to the one shared progress bar.
        totals->OnProgress = [this](int count, int position) { Progress(count, position); };
        // The set is made before the grid because the grid keeps a pointer to its dataset.
        TDBGrid* grid = NewGrid(*totals, account.Id);
        PageControl1->addTab(grid, account.AcountName);
        // Moving the unique_ptr keeps the set at the same address, so the dataset pointer handed
        // to the grid stays valid when FTabs reallocates.
        FTabs.push_back({std::move(totals), grid});
    }
}

TDBGrid* TgzTotalByItemFrm::NewGrid(TgzTotalByItemSet& totals, int accountId)
{
    auto* grid = new TDBGrid(PageControl1);
    grid->setObjectName(QStringLiteral("Grid%1").arg(accountId));
    grid->SetDataSet(&totals.DataSet());
    grid->SetIndicator(true);
    // The rows stand in code order, departments above the ones below them.
    grid->SetTitleSort(false);
    // Account 3 gets layout id 40003 and object name Grid3.
    grid->SetLayoutId(accountId + LayoutBase);
    return grid;
}

int TgzTotalByItemFrm::CurrentTab() const
{
    return PageControl1->currentIndex();
}

void TgzTotalByItemFrm::SetCurrentTab(int tab)
{
    PageControl1->setCurrentIndex(tab);
}

void TgzTotalByItemFrm::CurrentTabChanged()
{
    const int tab = CurrentTab();
    // With no tabs the index is -1; the menus then get no grid actions, only the options.
    FollowGrid(tab >= 0 ? Grid(tab) : nullptr);
}

TgzTotalByItemFrm::TMode TgzTotalByItemFrm::Mode() const
{
    if (rbEmployee1->isChecked())
        return TMode::Employee;
    if (rbEmployType1->isChecked())
        return TMode::EmployType;
    // Department is the fallback when neither other button is checked.
    return TMode::Department;
}

void TgzTotalByItemFrm::ModeChosen()
{
    const bool byDepartment = Mode() == TMode::Department;
    // The department filter applies only to the employee and employment-type modes. FDeptCode is
    // kept while in department mode but is not passed on.
    Edit5->setEnabled(!byDepartment);
    Button2->setEnabled(!byDepartment);
    // Skipped while BuildSelector runs, before any tab exists.
    if (HasAccounts())
        Compute();
}

void TgzTotalByItemFrm::PickDept()
{
    bool picked = false;
    // Starts the picker at the current code. The callback stores the chosen code and shows its
    // path, and only a choice leads to a recompute.
    PickDepartment(
        FDeptCode,
        [&](const RDepartment& department) {
            FDeptCode = department.Code;
            Edit5->setText(department.Path);
            picked = true;
            return int(QDialog::Accepted);
        },
        this);
    if (picked)
        Compute();
}

TgzPeriod TgzTotalByItemFrm::Period() const
{
    // The order is first year, first month, last year, last month: Edit1, Edit3, Edit2, Edit4.
    return {Edit1->AsInteger(), Edit3->AsInteger(), Edit2->AsInteger(), Edit4->AsInteger()};
}

void TgzTotalByItemFrm::Compute()
{
    try {
        // Read inside the try so that an EConvertError from the edits reaches the handler below.
        const TgzPeriod period = Period();
        const TWaitCursor wait;
        ProgressBar1->show();
        // Every tab is recomputed, not only the one in view; an exception stops the loop, leaving
        // later tabs uncomputed for this period.
        for (TTab& tab : FTabs)
            ComputeTab(tab, period);
    } catch (const EConvertError& e) {
        ShowInfo(e.Message());
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    // Outside the try, so the bar hides after an error too.
    ProgressBar1->hide();
}

void TgzTotalByItemFrm::ComputeTab(TTab& tab, const TgzPeriod& period)
{
    switch (Mode()) {
    case TMode::Department:
        tab.Totals->TotalByDepartment(period);
        break;
    case TMode::Employee:
        tab.Totals->TotalByEmployee(period, FDeptCode);
        break;
    case TMode::EmployType:
        tab.Totals->TotalByEmployType(period, FDeptCode);
        break;
    }
    ShowFooter(tab);
}

void TgzTotalByItemFrm::ShowFooter(TTab& tab)
{
    TgzTotalByItemSet& totals = *tab.Totals;
    QList<TField*> fields = totals.ItemFlds();
    // The item fields, then AmountFld and RenchiFld.
    fields << totals.AmountFld << totals.RenchiFld;
    // In department mode the grid's own column sum would count nested rows again, so fixed texts
    // from TopDepartmentSums are written instead. RenchiFld gets no decimals ("0"); the others get
    // two ("0.00").
    if (Mode() == TMode::Department) {
        const QList<double> sums = TopDepartmentSums(totals, fields);
        for (qsizetype f = 0; f < fields.size(); ++f)
            tab.Grid->SetFooterText(
                fields[f]->FieldName(),
                FormatFloat(fields[f] == totals.RenchiFld ? QStringLiteral("0") : QStringLiteral("0.00"),
                            sums[f]));
    } else {
        // Other modes have no nesting, so the grid sums each column itself, RenchiFld with an
        // empty format.
        for (TField* field : std::as_const(fields))
            tab.Grid->SetFooterSum(field->FieldName(),
                                   field == totals.RenchiFld ? QString() : QStringLiteral("0.00"));
    }
    // Called last, because the widths are measured from the footer texts just set.
    FitFooter(*tab.Grid, fields);
}

void TgzTotalByItemFrm::Print()
{
    const int tab = CurrentTab();
    // Nothing to print when there is no tab.
    if (tab < 0)
        return;
    const RgzAccount& account = Totals(tab).Acount();
    // Uses report group 40000 plus the account's Id (40003 for account 3), titled with the
    // account's name, with the current grid's columns.
    TProjRep::ShowReports({&Totals(tab).DataSet()}, ReportGroupBase + account.Id,
                          account.AcountName + QStringLiteral(" 工资项目统计表"), this,
                          TProjRep::GridColumns(*Grid(tab)));
}
