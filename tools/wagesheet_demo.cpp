// Opens the wage sheet windows over generated employees in two accounts, for screenshots:
//   Xvfb :71 -screen 0 1400x900x24 & DISPLAY=:71 openbox &
//   DISPLAY=:71 wagesheet_demo [page] &
//   DISPLAY=:71 import -window root wagesheet.png
// page: "sheet" (this month's sheet on its first account, the cursor on a computed cell so that the
// explanation shows), "workshop" (the same sheet on its second account) or "detail" (工资记录明细表
// of one employee over last month, which was saved, and this month). The sheet pages print "failing cell at X
// Y": the screen position of a cell whose formula failed, to hover over for its tooltip.
#include "DataSetModel.h"
#include "DemoAccounts.h"
#include "DemoSession.h"
#include "GridView.h"
#include "gzAccountableEmpFrm.h"
#include "gzAccountableFrm.h"
#include "gzAccountableSet.h"
#include "gzGrid.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>

namespace {

// The entered items of a row, by label; every fourth office worker has no overtime hours, so that
// his hourly overtime rate divides by zero.
double EnteredValue(const QString& label, int n)
{
    if (label == u"基本工资")
        return 3000 + (n % 7) * 250;
    if (label == u"岗位工资")
        return 800 + (n % 3) * 200;
    if (label == u"绩效系数")
        return 0.8 + (n % 5) * 0.1;
    if (label == u"加班小时")
        return n % 4 == 1 ? 0 : 4 + n % 9;
    if (label == u"加班费")
        return n % 4 == 1 ? 150 : (4 + n % 9) * 45;
    if (label == u"件数")
        return 380 + (n * 37) % 260;
    if (label == u"单价")
        return 2.5;
    return 0;
}

void FillEnteredValues(const RgzAccount& account)
{
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    TDataSet& rows = items.DataSet();
    QSqlQuery ids = Db().Query(QStringLiteral("select Id from %1 order by Id").arg(account.Acountable));
    QList<int> rowIds;
    while (ids.next())
        rowIds << ids.value(0).toInt();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!items.FieldFormulaFld->AsString().isEmpty())
            continue;
        const QString column = QStringLiteral("f%1").arg(items.IdFld->AsInteger());
        for (int n = 0; n < rowIds.size(); ++n)
            Db().Execute(QStringLiteral("update %1 set %2=:Value where Id=:Id and %2 is null")
                             .arg(account.Acountable, column),
                         {DBParam(QStringLiteral("Value"), EnteredValue(items.FieldLabelFld->AsString(), n)),
                          DBParam(QStringLiteral("Id"), rowIds[n])});
    }
}

// Two accounts, every generated employee in one of them, last month's sheet saved and this month's
// made.
void AddSheets()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    const QDateTime made(QDate(2024, 1, 8), QTime(9, 0));
    const RgzAccount office = AddDemoAccount(accounts, QStringLiteral("管理人员工资"), made);
    AddDemoItems(office, {{"基本工资"},
                          {"岗位工资"},
                          {"绩效系数"},
                          {"加班小时"},
                          {"加班费"},
                          {"绩效工资", "基本工资*绩效系数"},
                          {"工龄工资", "[AgeOfWork]*20"},
                          {"应发合计", "基本工资+岗位工资+绩效工资+工龄工资+加班费", true},
                          {"代扣养老金", "应发合计*8%"},
                          {"加班时薪", "加班费/加班小时"},
                          {"实发工资", "应发合计-代扣养老金"}});
    const RgzAccount workshop = AddDemoAccount(accounts, QStringLiteral("生产人员工资"), made);
    AddDemoItems(workshop, {{"件数"},
                            {"单价"},
                            {"计件工资", "件数*单价"},
                            {"全勤奖", "iif(件数>=500, 200, 0)"},
                            {"应发合计", "计件工资+全勤奖", true}});
    Db().Execute(
        QStringLiteral("insert into gz_accountemp(EmpId, AccountId) select Id, case when Id%3=0 then "
                       ":Workshop else :Office end from employee where JoutId is null"),
        {DBParam(QStringLiteral("Workshop"), workshop.Id), DBParam(QStringLiteral("Office"), office.Id)});
    RGzMonth current;
    current.YearX = QDate::currentDate().year();
    current.MonthX = QDate::currentDate().month();
    for (RGzMonth sheet : {TgzMonthSet::PreviousMonth(current), current}) {
        sheet.Title = QStringLiteral("%1年%2月工资表").arg(sheet.YearX).arg(sheet.MonthX);
        TgzMonthSet::CreateMonth(sheet);
        for (const RgzAccount& account : {office, workshop}) {
            FillEnteredValues(account);
            if (sheet.MonthX == current.MonthX)
                continue;
            TgzAccountableSet rows(account);
            rows.OpenSheet(sheet);
            rows.SaveAll();
        }
    }
}

// Hides the frozen employee columns a user would hide to see the items beside the names; the
// detail window keeps the month.
void HideEmployeeColumns(TgzGrid& grid, bool keepMonth)
{
    for (const char* name : {"Id", "EmpCode", "Joindate", "Gangchi", "GangchiBZ", "Jineng", "JinengBZ",
                             "Jijian", "BankId", "YiBaoId", "YangBaoId"})
        grid.SetColumnVisible(QString::fromLatin1(name), false);
    grid.SetColumnVisible(QStringLiteral("YearX"), keepMonth);
    grid.SetColumnVisible(QStringLiteral("MonthX"), keepMonth);
}

// Puts the cursor on the last item of the first row, and prints where a failing cell is.
void ShowCells(TgzAccountableFrm& window)
{
    TgzGrid* grid = window.CurrentGrid();
    TgzAccountableSet& set = grid->Set();
    const QList<RgzAccountfield>& items = set.ItemList();
    const QString last = set.ShownField(int(items.size()) - 1)->FieldName();
    grid->View()->setCurrentIndex(grid->Model()->index(0, grid->FieldColumn(last)));
    for (int item = 0; item < items.size(); ++item) {
        const QString field = set.ShownField(item)->FieldName();
        for (int row = 0; row < grid->RowCount(); ++row) {
            if (!grid->CellFailed(row, field))
                continue;
            const QModelIndex cell = grid->Model()->index(row, grid->FieldColumn(field));
            grid->View()->scrollTo(cell);
            const QPoint centre =
                grid->View()->viewport()->mapToGlobal(grid->View()->visualRect(cell).center());
            std::printf("failing cell at %d %d\n", centre.x(), centre.y());
            std::fflush(stdout);
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(30);
    if (!session.Connected())
        return 1;
    AddSheets();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sheet");
    if (page == u"detail") {
        TgzAccountableEmpFrm* window = TgzAccountableEmpFrm::Open(0, nullptr);
        if (!window)
            return 1;
        for (int tab = 0; tab < window->TabCount(); ++tab)
            HideEmployeeColumns(*window->Grid(tab), true);
        window->move(20, 20);
        window->resize(1300, 600);
        return app.exec();
    }
    auto* window = new TgzAccountableFrm(nullptr);
    for (int tab = 0; tab < window->TabCount(); ++tab)
        HideEmployeeColumns(*window->Grid(tab), false);
    window->move(20, 20);
    window->resize(1340, 820);
    window->show();
    if (page == u"workshop")
        window->SetCurrentTab(1);
    QTimer::singleShot(300, window, [window] { ShowCells(*window); });
    return app.exec();
}
