// Opens the report designer over the generated default layout of a staff list with a condition
// row, for screenshots of the designer:
//   report_designer_demo & sleep 2; import -window root designer.png
#include "DataSet.h"
#include "ReportDesignerFrm.h"
#include "ReportEngine.h"

#include <QApplication>

namespace {

// Six captioned columns are visible and Id is hidden (false); 120 rows are then appended and
// posted one at a time.
void FillStaff(TDataSet& staff)
{
    staff.AddField(TFieldType::Text, QStringLiteral("Code"), 10, true, QStringLiteral("职员编号"));
    staff.AddField(TFieldType::WideText, QStringLiteral("Name"), 10, true, QStringLiteral("姓名"));
    staff.AddField(TFieldType::WideText, QStringLiteral("Dept"), 20, true, QStringLiteral("部门"));
    staff.AddField(TFieldType::WideText, QStringLiteral("Duty"), 10, true, QStringLiteral("职务"));
    staff.AddField(TFieldType::DateTime, QStringLiteral("JoinDate"), 0, true, QStringLiteral("录用时间"));
    staff.AddField(TFieldType::Float, QStringLiteral("Wage"), 0, true, QStringLiteral("基本工资"));
    staff.AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    staff.Open();
    const QStringList names = {QStringLiteral("王小明"), QStringLiteral("李娜"), QStringLiteral("张伟"),
                               QStringLiteral("刘芳"),   QStringLiteral("陈静"), QStringLiteral("杨洋")};
    for (int i = 0; i < 120; ++i) {
        staff.Append();
        staff.FieldByName(QStringLiteral("Code"))
            .SetAsString(QStringLiteral("QH%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        staff.FieldByName(QStringLiteral("Name")).SetAsString(names[i % names.size()]);
        staff.FieldByName(QStringLiteral("Dept")).SetAsString(QStringLiteral("生产%1车间").arg(1 + i % 3));
        staff.FieldByName(QStringLiteral("Duty")).SetAsString(QStringLiteral("职员"));
        // Year 2008 to 2012, month 1 to 12 and day 1 to 28 keep every date valid in every month;
        // for example i = 13 gives 2011-02-14.
        staff.FieldByName(QStringLiteral("JoinDate")).SetAsDate(QDate(2008 + i % 5, 1 + i % 12, 1 + i % 28));
        // Wage rises by 12.25 per row, from 2600.5 to 4058.25 at i = 119.
        staff.FieldByName(QStringLiteral("Wage")).SetAsFloat(2600.5 + 12.25 * i);
        staff.FieldByName(QStringLiteral("Id")).SetAsInteger(i + 1);
        staff.Post();
    }
}

// This fills a single row of conditions for the layout's condition row.
void FillConditions(TDataSet& conditions)
{
    conditions.AddField(TFieldType::WideText, QStringLiteral("Dept"), 20, true, QStringLiteral("部门"));
    conditions.AddField(TFieldType::WideText, QStringLiteral("State"), 10, true, QStringLiteral("状态"));
    conditions.Open();
    conditions.Append();
    conditions.FieldByName(QStringLiteral("Dept")).SetAsString(QStringLiteral("生产部"));
    conditions.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("在职"));
    conditions.Post();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Both data sets are declared before the designer, so they are destroyed after it and the
    // pointers in sources stay valid while it is open.
    TDataSet staff;
    TDataSet conditions;
    FillStaff(staff);
    FillConditions(conditions);
    TReportSources sources;
    // The layout refers to the data sets by the names d0 and d1, and to the company through the
    // variable u_Company.
    sources.DataSets = {{QStringLiteral("d0"), &staff}, {QStringLiteral("d1"), &conditions}};
    sources.Variables = {{QStringLiteral("u_Company"), QStringLiteral("青禾示范有限公司")}};
    TReportDesignerFrm designer(DefaultLayout(sources, QStringLiteral("员工列表")), 1, sources);
    designer.showMaximized();
    return app.exec();
}
