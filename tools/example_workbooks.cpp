// Writes the example workbooks the import wizard offers, shipped in resources/examples:
//   example_workbooks resources/examples
#include "ContractImporter.h"
#include "EmployeeImporter.h"
#include "IdentityNumber.h"
#include "TableExport.h"
#include "XlsxWorkbook.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// One example employee. Area, Birthday and Sequence are not written as separate columns; they are
// composed into the identity number, so that number always agrees with the birthday column.
struct TExample
{
    QString Name;
    QString Sex;
    QDate Birthday;
    QString Area;
    int Sequence;
    QString Code;
    QString Department;
    QString Duty;
    QDate Joindate;
    QString Diploma;
    QString Tel;
    int Stature;
};

void WriteEmployees(const QString& path)
{
    // Three employees whose names reappear as the first value of each row in WriteContracts.
    const QList<TExample> examples = {
        {QStringLiteral("张伟"), QStringLiteral("男"), QDate(1985, 6, 12), QStringLiteral("110105"), 35,
         QStringLiteral("QH0001"), QStringLiteral("办公室"), QStringLiteral("主任"), QDate(2010, 3, 1),
         QStringLiteral("本科"), QStringLiteral("13800000001"), 176},
        {QStringLiteral("王芳"), QStringLiteral("女"), QDate(1990, 11, 3), QStringLiteral("320102"), 28,
         QStringLiteral("QH0002"), QStringLiteral("财务部"), QStringLiteral("会计"), QDate(2013, 7, 15),
         QStringLiteral("大专"), QStringLiteral("13800000002"), 162},
        {QStringLiteral("欧阳明"), QStringLiteral("男"), QDate(1995, 2, 20), QStringLiteral("440305"), 17,
         QStringLiteral("QH0003"), QStringLiteral("销售部"), QStringLiteral("销售代表"), QDate(2018, 9, 10),
         QStringLiteral("硕士"), QStringLiteral("13800000003"), 181}};
    TEmployeeImporter importer;
    // The columns follow the importer's target fields in their order, not the order of TExample
    // members. Each header cell carries a field's display label.
    const QList<TField*> fields = importer.TargetFields();
    TEmployeeSet& s = importer.Set();
    TXlsxWorkbook book(path);
    book.AddSheet(QStringLiteral("职员"));
    // Gives every column, from 0 to the last field, the same width.
    book.SetColumnWidth(0, int(fields.size()) - 1, 12);
    for (int c = 0; c < fields.size(); ++c)
        book.SetText(0, c, fields[c]->DisplayLabel(), true);
    for (int r = 0; r < examples.size(); ++r) {
        const TExample& e = examples[r];
        const int row = r + 1;
        // Each cell is chosen by comparing the field pointer with the employee set's field
        // members. A target field that none of these branches names leaves its cell empty. The
        // folk, marital and employment-type columns get fixed values rather than TExample members.
        for (int c = 0; c < fields.size(); ++c) {
            const TField* f = fields[c];
            if (f == s.NameFld)
                book.SetText(row, c, e.Name);
            else if (f == s.SexFld)
                book.SetText(row, c, e.Sex);
            else if (f == s.BirthdayFld)
                book.SetDate(row, c, QDateTime(e.Birthday, QTime(0, 0)));
            else if (f == s.IdCodeFld)
                book.SetText(row, c, TIdentityNumber::Compose(e.Area, e.Birthday, e.Sequence));
            else if (f == s.CodeFld)
                book.SetText(row, c, e.Code);
            else if (f == s.DutyDeptNameFld)
                book.SetText(row, c, e.Department);
            else if (f == s.DutyNameFld)
                book.SetText(row, c, e.Duty);
            else if (f == s.JoindateFld)
                book.SetDate(row, c, QDateTime(e.Joindate, QTime(0, 0)));
            else if (f == s.DiplomaFld)
                book.SetText(row, c, e.Diploma);
            else if (f == s.TelFld)
                book.SetText(row, c, e.Tel);
            else if (f == s.StatureFld)
                book.SetNumber(row, c, e.Stature);
            else if (f == s.FolkFld)
                book.SetText(row, c, QStringLiteral("汉族"));
            else if (f == s.IsMryFld)
                book.SetText(row, c, r == 2 ? QStringLiteral("未婚") : QStringLiteral("已婚"));
            else if (f == s.EmployTypeFld)
                book.SetText(row, c, QStringLiteral("正式工"));
        }
    }
    book.Close();
}

// The contracts of the example employees, by the labels of the contract import's target fields.
void WriteContracts(const QString& path)
{
    TContractImporter importer;
    const QList<TField*> fields = importer.TargetFields();
    TXlsxWorkbook book(path);
    book.AddSheet(QStringLiteral("合同"));
    book.SetColumnWidth(0, int(fields.size()) - 1, 14);
    for (int c = 0; c < fields.size(); ++c)
        book.SetText(0, c, fields[c]->DisplayLabel(), true);
    // Values are positional: value c of each row lands under the label of fields[c], so every row
    // here must follow the order of TargetFields. 张伟 has two contracts: the fixed-term one ending
    // 2023-02-28, and its renewal starting 2023-03-01 with no end date.
    const QList<QVariantList> rows = {
        {QStringLiteral("张伟"), QStringLiteral("HT2020-001"), QStringLiteral("劳动合同"),
         QStringLiteral("固定期限"), QDate(2020, 3, 1), QDate(2020, 3, 1), QDate(2023, 2, 28),
         QStringLiteral("首次签订")},
        {QStringLiteral("张伟"), QStringLiteral("HT2023-014"), QStringLiteral("劳动合同"),
         QStringLiteral("无固定期限"), QDate(2023, 2, 20), QDate(2023, 3, 1), QVariant(),
         QStringLiteral("续签")},
        {QStringLiteral("王芳"), QStringLiteral("HT2022-007"), QStringLiteral("劳动合同"),
         QStringLiteral("固定期限"), QDate(2022, 7, 15), QDate(2022, 7, 15), QDate(2025, 7, 14), QString()},
        {QStringLiteral("欧阳明"), QStringLiteral("BM2018-003"), QStringLiteral("保密协议"),
         QStringLiteral("以完成一定工作任务为期限"), QDate(2018, 9, 10), QDate(2018, 9, 10),
         QDate(2026, 9, 9), QString()}};
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& value = rows[r][c];
            // A QDate becomes a date cell at midnight. A default QVariant, such as the open-ended
            // contract's end date, is skipped and leaves its cell blank.
            if (value.typeId() == QMetaType::QDate)
                book.SetDate(r + 1, c, QDateTime(value.toDate(), QTime(0, 0)));
            else if (!value.isNull())
                book.SetText(r + 1, c, value.toString());
        }
    }
    book.Close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly one argument, the output directory, is accepted; anything else prints the usage and
    // exits with 2.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: example_workbooks DIR\n");
        return 2;
    }
    // Both files go into that directory. An EExportError from either writer is printed and the
    // program exits with 1. If WriteEmployees throws, contracts.xlsx is not written.
    try {
        WriteEmployees(QDir(args[1]).filePath(QStringLiteral("employee.xlsx")));
        WriteContracts(QDir(args[1]).filePath(QStringLiteral("contracts.xlsx")));
    } catch (const EExportError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
