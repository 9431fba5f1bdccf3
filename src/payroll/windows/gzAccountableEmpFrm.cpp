/*
 * Read-only viewer of saved wage rows. The constructor builds one tab per active account through
 * the base class, makes every grid read-only and keeps the export and setup menus in step with the
 * current tab. Open creates the window and deletes it again when no account exists. ShowEmployee
 * and ShowDepartment set the caption kept in FSubject, then reload every tab through OpenTabs,
 * filtered either by an employee Id or by a department code and month. PrintCurrent reports the
 * current tab's data set under a report group derived from its account.
 */
#include "gzAccountableEmpFrm.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DeptPickFrm.h"
#include "EmpPickFrm.h"
#include "EmployeeSet.h"
#include "ProjRep.h"
#include "WaitCursor.h"
#include "WidgetPrompter.h"
#include "gzAccountableSet.h"
#include "gzGrid.h"
#include "gzMonthOpenFrm.h"
#include "gzToolBar.h"
#include "qxLib.h"

#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

TgzAccountableEmpFrm::TgzAccountableEmpFrm(QWidget* owner) : TgzAccountTabsFrm(owner)
{
    QVBoxLayout* layout =
        CreateTabWindow(QStringLiteral("gzAccountableEmpFrm"), QStringLiteral("工资记录明细表"));
    CreateActions();
    pnlHint1 = new QLabel(this);
    pnlHint1->setObjectName(QStringLiteral("pnlHint1"));
    pnlHint1->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(BuildToolBar());
    layout->addWidget(PageControl1, 1);
    layout->addWidget(pnlHint1);
    // The window grows to 900x600 only on a screen of at least 1024x768; otherwise it keeps its
    // default size.
    const QScreen* screen = this->screen();
    if (screen && screen->size().width() >= 1024 && screen->size().height() >= 768)
        resize(900, 600);

    pnlHint1->setText(QStringLiteral("正在查询, 请稍候..."));
    {
        // The wait cursor lives only for this block, so it ends before the hint is cleared.
        const TWaitCursor wait;
        AddAccountTabs(LayoutBase);
    }
    pnlHint1->clear();
    // Rows here are only viewed, so each grid is read-only from the start.
    for (TgzGrid* grid : std::as_const(FTabs))
        grid->SetReadOnly(true);
    // The signal is connected after the tabs exist, then the slot is called once by hand, so the
    // menus match the first tab before any switch.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TgzAccountableEmpFrm::FillTabMenus);
    FillTabMenus();
}

TgzAccountableEmpFrm::~TgzAccountableEmpFrm() = default;

TgzAccountableEmpFrm* TgzAccountableEmpFrm::Open(int empId, QWidget* owner)
{
    auto* window = new TgzAccountableEmpFrm(owner);
    // HasAccounts is false when AddAccountTabs made no tab; the window is then deleted unshown,
    // right after the message.
    if (!window->HasAccounts()) {
        SayNoAccount();
        delete window;
        return nullptr;
    }
    REmployees first;
    // For an empId of 0 or below, the employee LoadNeighbour returns from Id 0 is used. If it
    // returns false, the window opens with no rows loaded.
    if (empId <= 0 && TEmployeeSet::LoadNeighbour(0, 1, first))
        empId = first.Employee.Id;
    if (empId > 0)
        window->ShowEmployee(empId);
    window->show();
    return window;
}

void TgzAccountableEmpFrm::CreateActions()
{
    EmpAction1 = NewAction("EmpAction1", QStringLiteral("职员"), [this] { PickEmployee(); });
    DeptAction1 = NewAction("DeptAction1", QStringLiteral("部门"), [this] { PickDepartmentMonth(); });
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintCurrent(); });
}

QWidget* TgzAccountableEmpFrm::BuildToolBar()
{
    auto* bar = new TgzToolBar(this);
    auto* query = new QMenu(bar);
    query->addAction(QStringLiteral("打开某员工记录表"), EmpAction1, &QAction::trigger);
    query->addAction(QStringLiteral("打开某部门的工资记录表"), DeptAction1, &QAction::trigger);
    bar->AddDropDown("btnQuery1", QStringLiteral("查询"), query);
    bar->addActions({EmpAction1, DeptAction1});
    bar->addSeparator();
    bar->addAction(PrintAction1);
    EndToolBar(*bar);
    return bar;
}

void TgzAccountableEmpFrm::SetSubject(const QString& subject)
{
    FSubject = subject;
    setWindowTitle(subject);
}

void TgzAccountableEmpFrm::OpenTabs(const RGzMonth& month, const QString& deptCode, int empId)
{
    const TWaitCursor wait;
    pnlHint1->setText(QStringLiteral("正在查询, 请稍候..."));
    // Every tab is reopened with the same filter. The true argument takes the place of the stored
    // flag that LoadMonth computes for locked or checked sheets.
    for (TgzGrid* grid : std::as_const(FTabs))
        grid->Set().OpenSheet(month, deptCode, true, empId);
    pnlHint1->clear();
}

bool TgzAccountableEmpFrm::ShowEmployee(int empId)
{
    REmployee employee;
    QVariant accountId;
    try {
        if (!TEmployeeSet::LoadEmployee(empId, employee))
            return false;
        // This reads which account the employee is in. A null result leaves the current tab
        // unchanged.
        accountId = Db().ScalarValue(QStringLiteral("select AccountId from gz_accountemp where EmpId=:EmpId"),
                                     {DBParam(QStringLiteral("EmpId"), empId)});
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
    // Only the tab whose account Id matches becomes current; all tabs are reloaded anyway. For
    // example, an AccountId of 3 selects the tab where Set(tab).Account().Id is 3.
    for (int tab = 0; tab < FTabs.size(); ++tab) {
        if (!accountId.isNull() && Set(tab).Account().Id == accountId.toInt())
            PageControl1->setCurrentIndex(tab);
    }
    SetSubject(QStringLiteral("%1的工资表").arg(employee.Name));
    // The employee alone decides the rows: a department chosen earlier would hide his months.
    OpenTabs(RGzMonth(), QString(), empId);
    return true;
}

void TgzAccountableEmpFrm::ShowDepartment(const RDepartment& department, const RGzMonth& month)
{
    SetSubject(QStringLiteral("%1年%2月%3工资表").arg(month.YearX).arg(month.MonthX).arg(department.Name));
    // An empId of 0 is passed, so the department code and the month choose the rows instead of an
    // employee.
    OpenTabs(month, department.Code, 0);
}

void TgzAccountableEmpFrm::PickEmployee()
{
    REmployee employee;
    if (TEmpPickFrm::Execute(0, employee, this))
        ShowEmployee(employee.Id);
}

void TgzAccountableEmpFrm::PickDepartmentMonth()
{
    RDepartment department;
    // The callback copies the chosen department and returns 1. Only that result, together with a
    // positive Id, goes on to the month choice; cancelling ends here.
    const int picked = PickDepartment(
        QString(),
        [&department](const RDepartment& chosen) {
            department = chosen;
            return 1;
        },
        this);
    if (picked != 1 || department.Id <= 0)
        return;
    const QDate today = QDate::currentDate();
    // The month dialog is positioned on today's year and month. The month accepted in it reloads
    // the tabs for the picked department, and the callback reports true.
    TgzMonthOpenFrm months(
        0,
        [this, &department](const RGzMonth& month) {
            ShowDepartment(department, month);
            return true;
        },
        this);
    months.LocateYearMonth(today.year(), today.month());
    ExecModal(months);
}

void TgzAccountableEmpFrm::PrintCurrent()
{
    TgzGrid* grid = CurrentGrid();
    if (!grid)
        return;
    // The report group is the account Id plus ReportGroupBase, so account 7 uses 50007. The
    // caption falls back to the window title until a subject has been set.
    TProjRep::ShowReports({&grid->Set().DataSet()}, grid->Set().Account().Id + ReportGroupBase,
                          FSubject.isEmpty() ? windowTitle() : FSubject, this, TProjRep::GridColumns(*grid));
}
