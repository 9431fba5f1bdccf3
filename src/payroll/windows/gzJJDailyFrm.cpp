/*
 * Shows each employee's piece-work earnings per day for a month and a department. FDaily's dataset
 * fills a grid with one column per day plus a total; spin boxes choose the year and month and a
 * lookup chooses the department. btnOpen1Click is the single reload path: the open button, a
 * department change, month moves and SetMonth all end there. A day double-click, or the input
 * action for today, opens TgzJJEditFrm modally on the current employee. The editor gets a callback
 * that walks this grid's rows, and when it reports changes the grid reloads. The constructor loads
 * the current month at once.
 */
#include "gzJJDailyFrm.h"

#include "DBGrid.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "ProjRep.h"
#include "ToolEditFrm.h"
#include "gzJJEditFrm.h"
#include "gzJJListFrm.h"
#include "gzToolBar.h"
#include "jjDailyLayout.h"
#include "qxLib.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int DayColumnWidth = 52;
// Background for day columns the shown month lacks, such as day 31 of a 30-day month.
const QColor MissingDayColor(0xE0, 0xE0, 0xE0);

QSpinBox* NewSpin(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

} // namespace

TgzJJDailyFrm::TgzJJDailyFrm(QWidget* owner) : TWinFrm(owner)
{
    setObjectName(QStringLiteral("gzJJDailyFrm"));
    setWindowTitle(QStringLiteral("计件工资"));
    setAttribute(Qt::WA_DeleteOnClose);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FDaily.DataSet());
    // Default day widths apply only when no saved layout loads, so saved widths are kept.
    if (!DBGrid1->LoadLayout(GridLayoutId))
        SetDayColumns();
    DBGrid1->View()->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (TField* field : FDaily.DayFlds)
        DBGrid1->SetFooterSum(field->FieldName(), QStringLiteral("0.##"));
    DBGrid1->SetFooterSum(FDaily.TotalFld->FieldName(), QStringLiteral("0.00"));
    // DayOfField is positive only for day columns. A day whose date is invalid in the loaded
    // month, such as day 30 in February, is drawn grey.
    DBGrid1->SetCellStyler([this](int, const TField& field, TCellStyle& style) {
        const int day = TjjDaily::DayOfField(field);
        if (day > 0 && !FDaily.DateOfDay(day).isValid())
            style.Background = MissingDayColor;
    });
    // The field is null when the double-clicked cell has no field; nothing opens then.
    connect(DBGrid1, &TqxGrid::CellDblClick, this, [this](TField* field) {
        if (field)
            OpenDay(TjjDaily::DayOfField(*field));
    });

    auto* hint = new QLabel(QStringLiteral("双击表格可以查看该日的明细"), this);
    hint->setObjectName(QStringLiteral("lblHint1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildToolBar());
    layout->addLayout(BuildConditions());
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(hint);
    resize(850, 600);
    btnOpen1Click();
}

QWidget* TgzJJDailyFrm::BuildToolBar()
{
    InputAction1 = NewAction("InputAction1", QStringLiteral("录入"), [this] { InputAction1Execute(); });
    PriorAction1 = NewAction("PriorAction1", QStringLiteral("上一月"), [this] { MoveMonth(-1); });
    NextAction1 = NewAction("NextAction1", QStringLiteral("下一月"), [this] { MoveMonth(1); });
    ListAction1 = NewAction("ListAction1", QStringLiteral("查询"), [this] { ListAction1Execute(); });
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintAction1Execute(); });
    auto* bar = new TgzToolBar(this);
    bar->addActions({InputAction1, PriorAction1, NextAction1, ListAction1});
    bar->AddOutputMenu(PrintAction1, *DBGrid1);
    bar->addAction(NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); }));
    return bar;
}

QLayout* TgzJJDailyFrm::BuildConditions()
{
    const QDate today = QDate::currentDate();
    // Year spans 1982 to 9999 and month 1 to 12, both starting at today.
    edtYear1 = NewSpin(this, "edtYear1", 1982, 9999, today.year());
    edtMonth1 = NewSpin(this, "edtMonth1", 1, 12, today.month());
    edtDept1 = new TEdit(this);
    edtDept1->setObjectName(QStringLiteral("edtDept1"));
    edtDept1->SetKind(TLookupKind::Department);
    edtDept1->setReadOnly(true);
    edtDept1->setFixedWidth(180);
    // Every department change reloads at once.
    connect(edtDept1, &TEdit::ValueChanged, this, &TgzJJDailyFrm::btnOpen1Click);
    QPushButton* open = NewButton(this, "btnOpen1", QStringLiteral("打开"));
    connect(open, &QPushButton::clicked, this, &TgzJJDailyFrm::btnOpen1Click);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(new QLabel(QStringLiteral("年"), this));
    row->addWidget(edtYear1);
    row->addWidget(new QLabel(QStringLiteral("月"), this));
    row->addWidget(edtMonth1);
    row->addWidget(new QLabel(QStringLiteral("部门"), this));
    row->addWidget(edtDept1);
    row->addWidget(open);
    row->addStretch();
    return row;
}

void TgzJJDailyFrm::SetDayColumns()
{
    for (const TField* field : FDaily.DayFlds)
        DBGrid1->SetColumnWidth(field->FieldName(), DayColumnWidth);
}

void TgzJJDailyFrm::btnOpen1Click()
{
    // The current employee's id is kept across the reload so Locate can return to that row. An
    // empty set gives 0, which skips the Locate.
    const int empId = FDaily.DataSet().IsEmpty() ? 0 : FDaily.EmpIdFld->AsInteger();
    try {
        // On a database error the message is shown and the return skips both the locate and the
        // repaint.
        FDaily.Load(edtYear1->value(), edtMonth1->value(), edtDept1->Value().Code);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    if (empId > 0)
        FDaily.DataSet().Locate(QStringLiteral("EmpId"), empId);
    // The repaint makes the cell styler grey the missing days of the newly loaded month.
    DBGrid1->View()->viewport()->update();
}

void TgzJJDailyFrm::SetMonth(int year, int month)
{
    edtYear1->setValue(year);
    edtMonth1->setValue(month);
    btnOpen1Click();
}

void TgzJJDailyFrm::MoveMonth(int step)
{
    // Moves stay inside the year: month 12 plus 1 gives 13, above the maximum, so nothing happens;
    // January minus 1 stops the same way.
    const int month = edtMonth1->value() + step;
    if (month < edtMonth1->minimum() || month > edtMonth1->maximum())
        return;
    edtMonth1->setValue(month);
    btnOpen1Click();
}

bool TgzJJDailyFrm::StepEmployee(int step, RJjEmp& employee)
{
    TDataSet& rows = FDaily.DataSet();
    // MoveBy returning 0 means the cursor is already on the first or last row, so the editor keeps
    // its employee. The grid's own cursor moves, so its current row follows the editor.
    if (rows.IsEmpty() || rows.MoveBy(step) == 0)
        return false;
    employee = FDaily.CurrentEmployee();
    return true;
}

void TgzJJDailyFrm::OpenEntries(const QDate& day)
{
    // Nothing opens on an empty set or on an invalid date, which covers days the month lacks.
    if (FDaily.DataSet().IsEmpty() || !day.isValid())
        return;
    const bool changed = TgzJJEditFrm::Execute(
        FDaily.CurrentEmployee(), day,
        [this](int step, RJjEmp& employee) { return StepEmployee(step, employee); }, this);
    // The reload keeps the employee the editor stepped to, because StepEmployee moved this grid's
    // cursor.
    if (changed)
        btnOpen1Click();
}

void TgzJJDailyFrm::OpenDay(int day)
{
    OpenEntries(FDaily.DateOfDay(day));
}

void TgzJJDailyFrm::InputAction1Execute()
{
    // Input always uses today's date, whatever month the grid shows.
    OpenEntries(QDate::currentDate());
}

void TgzJJDailyFrm::ListAction1Execute()
{
    auto* window = new TgzJJListFrm(this);
    window->show();
}

QString TgzJJDailyFrm::ReportCaption() const
{
    // The caption has the loaded year and month, followed by two spaces and the department's name
    // only when a department is chosen.
    const QString dept = edtDept1->Value().Name;
    return QStringLiteral("计件工资  %1年%2月%3")
        .arg(FDaily.Year())
        .arg(FDaily.Month())
        .arg(dept.isEmpty() ? QString() : QStringLiteral("  ") + dept);
}

void TgzJJDailyFrm::PrintAction1Execute()
{
    // The report uses the loaded dataset with a layout built from FDaily and the caption.
    TProjRep::ShowReports({&FDaily.DataSet()}, ReportGroup, TjjDailyLayout::Make(FDaily, ReportCaption()),
                          this);
}
