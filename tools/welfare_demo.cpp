// Opens the welfare windows over generated employees and a few bills, for screenshots:
//   Xvfb :73 -screen 0 1400x900x24 & DISPLAY=:73 openbox &
//   DISPLAY=:73 welfare_demo [page] &
//   DISPLAY=:73 import -window root welfare.png
// page: "bill" (福利费发放 with a checked bill open over it), "list" (福利费发放 alone), "items"
// (福利项目) or "details" (福费查询).
#include "BeneItemEditFrm.h"
#include "BenepayDetailsFrm.h"
#include "BenepayListFrm.h"
#include "DemoSession.h"
#include "EmployeeSet.h"
#include "InfoListFrm.h"

#include <QApplication>

namespace {

int AddItem(const QString& name, const QString& note)
{
    RBeneItem item{0, name, note};
    TBeneItemSet::SaveItem(item);
    return item.Id;
}

// A bill of the item for the first employees, each paid the amount given plus a little.
void AddBill(const QString& title, int itemId, const QDate& day, int employees, double fund, bool checked)
{
    RBenepayBill bill;
    bill.Title = title;
    bill.ItemId = itemId;
    bill.DeptId = 1;
    bill.Paydate = QDateTime(day, QTime(10, 30));
    bill.Billman = QStringLiteral("sa");
    for (int id = 1; id <= employees; ++id) {
        REmployee employee;
        if (!TEmployeeSet::LoadEmployee(id, employee))
            continue;
        RBenepaydl line;
        line.EmpId = id;
        line.DeptId = employee.DutyDeptId;
        line.Fund = fund + (id % 4) * 50;
        line.dlNote = id % 5 == 0 ? QStringLiteral("补发") : QString();
        bill.Lines << line;
    }
    TBenepaySet::SaveBill(bill);
    if (checked)
        TBenepaySet::ToggleCheck(bill);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(40);
    if (!session.Connected())
        return 1;
    RegisterBeneItemPicker();
    const int festival = AddItem(QStringLiteral("过节费"), QStringLiteral("端午、中秋、春节"));
    const int heat = AddItem(QStringLiteral("高温补贴"), QStringLiteral("6月至9月"));
    AddItem(QStringLiteral("体检费"), QString());
    AddBill(QStringLiteral("2024年端午节过节费"), festival, QDate(2024, 6, 7), 18, 300, true);
    AddBill(QStringLiteral("2024年7月高温补贴"), heat, QDate(2024, 7, 31), 12, 150, false);
    AddBill(QStringLiteral("2024年中秋节过节费"), festival, QDate(2024, 9, 13), 25, 400, false);

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bill");
    if (page == u"items") {
        ShowBeneItemList(nullptr)->move(20, 20);
    } else if (page == u"details") {
        auto* window = new TBenepayDetailsFrm(nullptr);
        window->move(20, 20);
        window->show();
    } else {
        auto* window = new TBenepayListFrm(nullptr);
        window->move(20, 20);
        window->show();
        if (page == u"bill")
            window->OpenBill()->move(300, 120);
    }
    return app.exec();
}
