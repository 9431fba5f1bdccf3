// Opens the wage totals over generated employees with two years of saved sheets, for screenshots:
//   Xvfb :74 -screen 0 1400x900x24 & DISPLAY=:74 openbox &
//   DISPLAY=:74 wage_totals_demo [page] &
//   DISPLAY=:74 import -window root totals.png
// page: "month-dept" (月工资统计表 by department, 2011 to 2012), "month-emp" (by employee) or
// "item" (工资项目统计表 by department).
#include "Database.h"
#include "DemoAccounts.h"
#include "DemoSession.h"
#include "gzTotalByItemFrm.h"
#include "gzTotalByMonthFrm.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Two accounts, the first with a few numeric items, and twelve sheets in each of 2011 and 2012
// on which every employee has a row in one of the accounts.
void AddSheets()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    const QDateTime made(QDate(2011, 1, 5), QTime(9, 0));
    const RgzAccount office = AddDemoAccount(accounts, QStringLiteral("管理人员工资"), made);
    const RgzAccount workers = AddDemoAccount(accounts, QStringLiteral("生产人员工资"), made);
    const QStringList columns = AddDemoItems(office, {{"基本工资"}, {"岗位工资"}, {"绩效奖金"}});
    for (int year = 2011; year <= 2012; ++year)
        for (int month = 1; month <= 12; ++month)
            Db().Execute(
                QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (%1, %2, %3, 1)")
                    .arg((year - 2011) * 12 + month)
                    .arg(year)
                    .arg(month));
    Db().Execute(QStringLiteral(
        "insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, EmployType, MonthTotal) select "
        "m.Id*10000+e.Id, m.Id, e.Id, ej.DutyDeptId, '正式', 3000+(e.Id%7)*450+m.MonthX*12.5+m.YearX%2*300 "
        "from employee e, empjoin ej, gz_month m where e.Id=ej.EmpId"));
    Db().Execute(QStringLiteral("insert into %1(Id, MonthempId, %2, %3, %4) select Id, Id, 2000, "
                                "MonthTotal-2500, 500 from gz_monthemp where EmpId % 2=0")
                     .arg(office.Acountable, columns[0], columns[1], columns[2]));
    Db().Execute(
        QStringLiteral("insert into %1(Id, MonthempId) select Id, Id from gz_monthemp where EmpId % 2=1")
            .arg(workers.Acountable));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(40);
    if (!session.Connected())
        return 1;
    AddSheets();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("month-dept");
    if (page == u"item") {
        auto* window = new TgzTotalByItemFrm(nullptr);
        window->move(20, 20);
        window->show();
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("2012"));
        window->Compute();
    } else {
        auto* window = new TgzTotalByMonthFrm(nullptr);
        window->move(20, 20);
        window->show();
        window->findChild<QLineEdit*>(QStringLiteral("edtYear1"))->setText(QStringLiteral("2011"));
        window->findChild<QLineEdit*>(QStringLiteral("edtYear2"))->setText(QStringLiteral("2012"));
        if (page == u"month-emp")
            window->TotalByEmployee();
        else
            window->TotalByDepartment();
    }
    return app.exec();
}
