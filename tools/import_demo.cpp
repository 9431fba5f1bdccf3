// Opens the import wizard ("导入") of the employee list over an office-style workbook (a merged title,
// merged department cells, a few faulty rows) on the page given (1 to 4), for screenshots:
//   Xvfb :58 -screen 0 1366x768x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 import_demo 4 &
//   DISPLAY=:58 import -window root import.png
#include "DataImportFrm.h"
#include "DemoSession.h"
#include "DepartmentSet.h"
#include "EmployeeImporter.h"
#include "IdentityNumber.h"
#include "XlsxWorkbook.h"

#include <QApplication>
#include <QLineEdit>

namespace {

void WriteWorkbook(const QString& path)
{
    // The two department names come from rows 0 and 1 of the department dataset, so the merged
    // department cells name departments found in the session's database.
    const TDataSet& departments = Departments().DataSet();
    const QString first = departments.TextAt(Departments().NameFld->Index(), 0);
    const QString second = departments.TextAt(Departments().NameFld->Index(), 1);
    const QStringList titles = {"序号", "姓名",     "性别", "身份证号", "出生日期", "部门",
                                "岗位", "入职日期", "学历", "联系电话", "身高",     "备注"};
    TXlsxWorkbook book(path);
    book.AddSheet(QStringLiteral("新进职员"));
    // Merge takes first row, first column, last row, last column and text. Here the title spans
    // row 0 across all twelve columns, and the headings take row 1.
    book.Merge(0, 0, 0, int(titles.size()) - 1, QStringLiteral("2013年新进职员名单"));
    for (int c = 0; c < titles.size(); ++c)
        book.SetText(1, c, titles[c], true);
    struct TRow
    {
        QString Name;
        QString Sex;
        QString Number;
        QVariant Birthday;
        QString Duty;
        QVariant Joindate;
        QString Diploma;
        double Stature;
    };
    const QDate born(1988, 4, 9);
    // The rows mix good and faulty input. Some dates are text ("2013.3.5", "20130311", "二〇一三年"),
    // and one identity number is a fixed literal. 吴磊's number is composed from the same area, date
    // and sequence as 林晓燕's, so the two share a number, while his birth-date column differs from
    // the date inside it.
    const QList<TRow> rows = {
        {"林晓燕", "女", TIdentityNumber::Compose("330106", born, 42), QDate(1988, 4, 9), "文员", "2013.3.5",
         "大专", 162},
        {"O'Neil 欧阳", "男", TIdentityNumber::Compose("110105", QDate(1990, 7, 1), 13), QDate(1990, 7, 1),
         "工程师", "20130311", "本科", 178},
        {"陈建国", "男", TIdentityNumber::Compose("440305", QDate(1979, 12, 30), 51), "二〇一三年", "主管",
         QDate(2013, 3, 18), "硕士", 175},
        {"周丽", "女", "330106198804090000", QDate(1988, 4, 9), "会计", QDate(2013, 4, 1), "本科", 158},
        {"吴磊", "男", TIdentityNumber::Compose("330106", born, 42), QDate(1991, 2, 2), "司机",
         QDate(2013, 4, 8), "高中", 180},
        {"郑小敏", "女", TIdentityNumber::Compose("320102", QDate(1992, 9, 15), 26), QDate(1992, 9, 15),
         "销售代表", QDate(2013, 4, 15), "大专", 165}};
    for (int r = 0; r < rows.size(); ++r) {
        const TRow& row = rows[r];
        // Data starts at sheet row 2, under the title and heading rows. Column 0 numbers the rows
        // from 1, and column 5, the department, is left to the merges after the loop.
        const int line = r + 2;
        book.SetNumber(line, 0, r + 1);
        book.SetText(line, 1, row.Name);
        book.SetText(line, 2, row.Sex);
        book.SetText(line, 3, row.Number);
        // A QDate becomes a date cell at midnight; any other value is written as its text.
        if (row.Birthday.typeId() == QMetaType::QDate)
            book.SetDate(line, 4, QDateTime(row.Birthday.toDate(), QTime(0, 0)));
        else
            book.SetText(line, 4, row.Birthday.toString());
        book.SetText(line, 6, row.Duty);
        if (row.Joindate.typeId() == QMetaType::QDate)
            book.SetDate(line, 7, QDateTime(row.Joindate.toDate(), QTime(0, 0)));
        else
            book.SetText(line, 7, row.Joindate.toString());
        book.SetText(line, 8, row.Diploma);
        // Phone numbers run from 13800001000 to 13800001005.
        book.SetText(line, 9, QStringLiteral("1380000%1").arg(1000 + r));
        book.SetNumber(line, 10, row.Stature);
    }
    // Rows 2–3 (林晓燕, O'Neil 欧阳) share the first department in one merged cell, and rows 4–5 (陈建国,
    // 周丽) share the second. Row 6 gets its own text, and row 7 repeats the second name. Column 11
    // of row 3 holds a remark.
    book.Merge(2, 5, 3, 5, first);
    book.Merge(4, 5, 5, 5, second);
    book.SetText(6, 5, QStringLiteral("销售一布"));
    book.SetText(7, 5, second);
    book.SetText(3, 11, QStringLiteral("外派"));
    book.SetColumnWidth(0, int(titles.size()) - 1, 12);
    book.Close();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(20);
    if (!session.Connected())
        return 1;
    // The page is clamped to 1–4, so "9" opens page 4, and a non-number (toInt gives 0) opens page
    // 1.
    const int page = argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 1, 4) : 1;
    // The temporary directory, and the workbook inside it, is removed when main returns, after the
    // wizard closes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2013年新进职员.xlsx"));
    WriteWorkbook(path);
    TEmployeeImporter importer;
    TDataImportFrm window(importer);
    // The path goes into the wizard's file edit, found by object name, before the window is shown.
    // The loop then advances page - 1 times; for example, page 4 gives three NextPage calls.
    window.findChild<QLineEdit*>(QStringLiteral("edtExcelFile1"))->setText(path);
    window.show();
    for (int i = 1; i < page; ++i)
        window.NextPage();
    return window.exec();
}
