// Opens the payroll windows over generated employees and an account of ten items, for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 payroll_demo [page] &
//   DISPLAY=:58 import -window root payroll.png
// page: "accounts" (工资帐套 on the account), "item" (its item dialog with the help area unfolded),
// "members" (员工设置 of the membership), "rights" (工资表权限) or "employee" (the wage-side list
// with an employee open in the editor).
#include "DemoAccounts.h"
#include "DemoSession.h"
#include "KeyValue2.h"
#include "WidgetPrompter.h"
#include "gzAccountFieldEditFrm.h"
#include "gzAccountListFrm.h"
#include "gzAccountempFrm.h"
#include "gzEmpEditFrm.h"
#include "gzEmplistFrm.h"
#include "gzRightsFrm.h"

#include <QApplication>
#include <QTimer>

namespace {

// An account of ten items, the gross total computed from the others.
void AddAccounts()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    const QDateTime made(QDate(2024, 1, 8), QTime(9, 0));
    const QString notes = QStringLiteral("行政与管理岗位");
    const RgzAccount office = AddDemoAccount(accounts, QStringLiteral("管理人员工资"), made, notes);
    AddDemoAccount(accounts, QStringLiteral("2023年临时工"), made, notes, false);
    AddDemoItems(office, {{"基本工资"},
                          {"岗位工资"},
                          {"工龄工资", "[AgeOfWork]*20"},
                          {"绩效奖金"},
                          {"加班费"},
                          {"交通补贴", "200"},
                          {"应发合计", "基本工资+岗位工资+工龄工资+绩效奖金+加班费+交通补贴", true},
                          {"代扣养老金", "应发合计*8%"},
                          {"代扣医疗金", "应发合计*2%"},
                          {"实发工资", "应发合计-代扣养老金-代扣医疗金"}});
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, office.Id);
    // Operators for the rights window: one scoped to a department, one without a setting.
    Db().Execute(QStringLiteral("insert into [operator](LoginId, Name) values ('zhangkj', '张会计'), "
                                "('lichuna', '李出纳')"));
    Db().Execute(QStringLiteral("insert into gz_operatorights(LoginId, AllDepts) values ('zhangkj', 0)"));
    Db().Execute(
        QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) select 1, 'zhangkj', min(Id) "
                       "from department"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(30);
    if (!session.Connected())
        return 1;
    AddAccounts();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("accounts");
    if (page == u"accounts" || page == u"item") {
        auto* window = new TgzAccountListFrm(nullptr);
        window->move(20, 20);
        window->show();
        if (page == u"item") {
            window->Items().DataSet().Locate(QStringLiteral("FieldLabel"), QStringLiteral("应发合计"));
            SetModalHook([](QDialog& dialog) {
                static_cast<TgzAccountFieldEditFrm&>(dialog).ToggleHelp();
                return dialog.exec();
            });
            QTimer::singleShot(0, window, [window] { window->EditField(); });
        }
    } else if (page == u"members") {
        auto* window = new TgzAccountempFrm(nullptr);
        window->move(20, 20);
        window->show();
    } else if (page == u"rights") {
        TgzRightsFrm::Execute();
        return 0;
    } else {
        auto* window = new TgzEmplistFrm(nullptr);
        window->move(20, 20);
        window->show();
        window->OpenEmployee()->move(320, 180);
    }
    return app.exec();
}
