// Opens the wage slips or the bank salary file of a generated sheet of fourteen people, for
// screenshots:
//   Xvfb :75 -screen 0 1400x900x24 & DISPLAY=:75 openbox &
//   DISPLAY=:75 wageslip_demo [slips|bank] &   (Enter in the chooser opens the preview)
//   DISPLAY=:75 import -window root slips.png
// "slips" (the default) opens the print chooser of the account's slips; "bank" the bank file
// window, with one person lacking a bank account and one whose name GBK cannot hold.
#include "Company.h"
#include "DemoSession.h"
#include "QxClientDataSet.h"
#include "gzAccountfieldsSet.h"
#include "gzBankFileFrm.h"
#include "gzWageSlips.h"

#include <QApplication>

#include <cmath>

namespace {

// The slips, the item list and every item record refer to this same account id.
constexpr int AccountId = 1;

// The order of these labels fixes the order of the sheet's item columns, and the arithmetic in
// AddRow depends on it.
const char* const ItemLabels[] = {"基本工资", "岗位工资", "工龄工资",   "绩效奖金",   "加班费",
                                  "交通补贴", "应发合计", "代扣养老金", "代扣医疗金", "实发工资"};
// This is the index of 应发合计 among the labels, and also the number of entered items that come
// before it and are summed into it.
constexpr int TotalItem = 6;

QList<RgzAccountfield> Items()
{
    QList<RgzAccountfield> items;
    int id = 0;
    for (const char* label : ItemLabels) {
        RgzAccountfield item;
        // Items get the ids 1 to 10 in label order, so only the seventh item (id 7, index 6) is
        // marked as the total.
        item.Id = ++id;
        item.AcountId = AccountId;
        item.FieldLabel = QString::fromUtf8(label);
        item.IsTotal = id - 1 == TotalItem;
        item.Xiaoshu = 2;
        items.append(item);
    }
    return items;
}

struct TPerson
{
    const char* Name;
    const char* Dept;
    const char* BankId;
};

// The fourteen people give one slip each; 刘洋 has an empty bank id, and 吴𠮷 contains a character
// outside the Basic Multilingual Plane.
const TPerson People[] = {
    {"张伟", "财务部", "6222021001012345678"}, {"王芳", "财务部", "6222021001012345679"},
    {"李娜", "人事部", "6222021001012345680"}, {"刘洋", "人事部", ""},
    {"陈静", "销售部", "6222021001012345682"}, {"杨磊", "销售部", "6222021001012345683"},
    {"赵敏", "销售部", "6222021001012345684"}, {"黄强", "生产部", "6222021001012345685"},
    {"周杰", "生产部", "6222021001012345686"}, {"吴𠮷", "生产部", "6222021001012345687"},
    {"徐丽", "生产部", "6222021001012345688"}, {"孙浩", "技术部", "6222021001012345689"},
    {"马超", "技术部", "6222021001012345690"}, {"朱琳", "技术部", "6222021001012345691"}};

// Rows with the fields of a sheet of 2024-05: the person, the ten items and the net pay.
class TDemoSheet : public TQxClientDataSet
{
public:
    TDemoSheet()
    {
        // The seven person fields take the indexes 0 to 6, so the ten items start at index 7,
        // which AddRow reaches through Field(7 + i); MonthPayment ends up at index 17.
        AddField(TFieldType::Integer, QStringLiteral("YearX"), true, QStringLiteral("年"));
        AddField(TFieldType::Integer, QStringLiteral("MonthX"), true, QStringLiteral("月"));
        AddField(TFieldType::Integer, QStringLiteral("EmpId"), false);
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpCode"), 50, true, QStringLiteral("工号"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpDeptName"), 50, true, QStringLiteral("部门"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("BankId"), 50, true, QStringLiteral("工资帐号"));
        for (const RgzAccountfield& item : Items())
            AddField(TFieldType::Float, item.FieldName(), true, item.FieldLabel);
        AddField(TFieldType::Float, QStringLiteral("MonthPayment"), true, QStringLiteral("实发"));
        // The dataset is created only after every field is defined; the rows are then appended,
        // and the cursor is moved back to the first row.
        CreateDataSet();
        int row = 0;
        for (const TPerson& person : People)
            AddRow(person, ++row);
        DataSet().First();
    }

private:
    void AddRow(const TPerson& person, int row)
    {
        TDataSet& set = DataSet();
        set.Append();
        set.FieldByName(QStringLiteral("YearX")).SetAsInteger(2024);
        set.FieldByName(QStringLiteral("MonthX")).SetAsInteger(5);
        set.FieldByName(QStringLiteral("EmpId")).SetAsInteger(row);
        set.FieldByName(QStringLiteral("EmpName")).SetAsString(QString::fromUtf8(person.Name));
        // The codes are zero-padded to four digits, from QH0001 to QH0014.
        set.FieldByName(QStringLiteral("EmpCode"))
            .SetAsString(QStringLiteral("QH%1").arg(row, 4, 10, QLatin1Char('0')));
        set.FieldByName(QStringLiteral("EmpDeptName")).SetAsString(QString::fromUtf8(person.Dept));
        set.FieldByName(QStringLiteral("BankId")).SetAsString(QString::fromUtf8(person.BankId));
        // For row 2 the six entered items are 3300, 1200, 40, 1001, 0 and 200, which sum to 5741.
        const double pay[] = {3000.0 + row * 150,      800.0 + row % 4 * 200, row * 20.0,
                              500.0 + row % 3 * 250.5, row % 2 * 180.0,       200.0};
        double total = 0;
        for (int i = 0; i < TotalItem; ++i) {
            set.Field(7 + i)->SetAsFloat(pay[i]);
            total += pay[i];
        }
        // Pension is 8% and medical is 2% of the total, rounded to cents; for row 2 these are
        // 459.28 and 114.82, which leaves a net of 5166.90.
        const double pension = std::round(total * 8) / 100;
        const double medical = std::round(total * 2) / 100;
        const double net = total - pension - medical;
        // The total, pension, medical and net go to the fields at indexes 13 to 16, and the net is
        // also written into MonthPayment.
        set.Field(7 + TotalItem)->SetAsFloat(total);
        set.Field(7 + TotalItem + 1)->SetAsFloat(pension);
        set.Field(7 + TotalItem + 2)->SetAsFloat(medical);
        set.Field(7 + TotalItem + 3)->SetAsFloat(net);
        set.FieldByName(QStringLiteral("MonthPayment")).SetAsFloat(net);
        set.Post();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(0);
    if (!session.Connected())
        return 1;
    // The company name is set before the slips or the bank file are made.
    Company().CompanyName = QStringLiteral("青禾科技有限公司");
    TDemoSheet sheet;
    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("slips");
    // No event loop is entered; main returns 0 as soon as the bank window or the slip chooser call
    // returns.
    if (page == u"bank")
        TgzBankFileFrm::Execute(sheet.DataSet(), 2024, 5);
    else
        ShowWageSlips(sheet.DataSet(), RgzSheetItem::OfItems(Items()), AccountId, 2024, 5);
    return 0;
}
