// Shows a list grid of staff with Chinese captions, footer sums, coloured cells and the grid's
// context menu open, for screenshots of the grid's look:
//   xvfb-run -a -s '-screen 0 1024x768x24' sh -c 'grid_demo & sleep 2; import -window root grid.png'
#include "AFrm.h"
#include "DBGrid.h"
#include "DataSet.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Adds seven fields. Their order matters, because the cell styler in main reads Wage by its index
// 6.
void FillStaff(TDataSet& staff)
{
    staff.AddField(TFieldType::Text, QStringLiteral("Code"), 10, true, QStringLiteral("职员编号"));
    staff.AddField(TFieldType::WideText, QStringLiteral("Name"), 10, true, QStringLiteral("姓名"));
    staff.AddField(TFieldType::WideText, QStringLiteral("Dept"), 20, true, QStringLiteral("部门"));
    staff.AddField(TFieldType::WideText, QStringLiteral("Duty"), 10, true, QStringLiteral("职务"));
    staff.AddField(TFieldType::DateTime, QStringLiteral("JoinDate"), 0, true, QStringLiteral("录用时间"));
    staff.AddField(TFieldType::Integer, QStringLiteral("Days"), 0, true, QStringLiteral("出勤天数"));
    staff.AddField(TFieldType::Float, QStringLiteral("Wage"), 0, true, QStringLiteral("基本工资"));
    staff.Open();
    const QStringList names = {QStringLiteral("王小明"), QStringLiteral("李娜"), QStringLiteral("张伟"),
                               QStringLiteral("刘芳"),   QStringLiteral("陈静"), QStringLiteral("杨洋"),
                               QStringLiteral("赵磊"),   QStringLiteral("黄丽"), QStringLiteral("周杰"),
                               QStringLiteral("吴敏"),   QStringLiteral("徐强"), QStringLiteral("孙艳")};
    const QStringList depts = {QStringLiteral("人力资源部"), QStringLiteral("财务部"),
                               QStringLiteral("生产一车间"), QStringLiteral("销售部")};
    const QStringList duties = {QStringLiteral("经理"), QStringLiteral("主管"), QStringLiteral("职员")};
    // Twelve records whose department and duty cycle through their lists (i % 4, i % 3). For
    // example, i = 5 gives code QH006, 财务部, 职员, 22 days and a wage of 3226.75.
    for (int i = 0; i < names.size(); ++i) {
        staff.Append();
        staff.FieldByName(QStringLiteral("Code"))
            .SetAsString(QStringLiteral("QH%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        staff.FieldByName(QStringLiteral("Name")).SetAsString(names[i]);
        staff.FieldByName(QStringLiteral("Dept")).SetAsString(depts[i % depts.size()]);
        staff.FieldByName(QStringLiteral("Duty")).SetAsString(duties[i % duties.size()]);
        // The day 1 + i * 2 stays between 1 and 23, so it is valid in every month; i = 11 gives
        // 2009-12-23.
        staff.FieldByName(QStringLiteral("JoinDate")).SetAsDate(QDate(2008 + i % 5, 1 + i % 12, 1 + i * 2));
        staff.FieldByName(QStringLiteral("Days")).SetAsInteger(20 + i % 3);
        // Wage climbs by 125.25 per record, from 2600.5 at i = 0 to 3978.25 at i = 11.
        staff.FieldByName(QStringLiteral("Wage")).SetAsFloat(2600.5 + 125.25 * i);
        staff.Post();
    }
    staff.SetRecNo(3);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(DefaultFormFont());
    window.setWindowTitle(QStringLiteral("职员列表"));
    TDataSet staff;
    FillStaff(staff);
    auto* grid = new TDBGrid(&window);
    grid->SetDataSet(&staff);
    grid->SetFooterText(QStringLiteral("Code"), QStringLiteral("合计:"));
    grid->SetFooterSum(QStringLiteral("Days"));
    grid->SetFooterSum(QStringLiteral("Wage"));
    // Each name is coloured by its row's Wage (field index 6). Wage first exceeds 3500 at i = 8
    // (3602.5), so the last four names are red and the first eight, up to 3477.25 at i = 7, are
    // blue. The lambda holds staff by reference, and staff lives until main returns.
    grid->SetCellStyler([&staff](int row, const TField& field, TCellStyle& style) {
        if (field.FieldName() == u"Name")
            style.TextColor = staff.ValueAt(6, row).toDouble() > 3500 ? Qt::red : Qt::blue;
    });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    window.resize(760, 420);
    window.move(20, 20);
    window.show();
    // Half a second after start, a click on the Wage header is emitted and the grid's context menu
    // opens at a fixed point of the viewport, so both appear in the screenshot.
    QTimer::singleShot(500, grid, [grid] {
        emit grid->View()->horizontalHeader()->sectionClicked(grid->FieldColumn(QStringLiteral("Wage")));
        grid->PopupMenuQx()->popup(grid->View()->viewport()->mapToGlobal(QPoint(260, 110)));
    });
    // Quits after eight seconds so the xvfb-run command in the header can finish.
    QTimer::singleShot(8000, &app, &QApplication::quit);
    return app.exec();
}
