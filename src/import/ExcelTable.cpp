/*
 * Turns a workbook sheet into a table of wide-text fields and remembers which sheet row each table
 * row came from. Open gets a reader from TWorkbookReader and keeps the visible sheets' names with
 * their workbook indexes. SelectSheet reads one of those sheets. Build copies merged values into
 * every covered cell, finds the header row, makes one field per column and appends one row for
 * each sheet row below the header. Close and each SelectSheet drop the previous table, and
 * SheetRow maps a table row back to its sheet row.
 */
#include "ExcelTable.h"

#include "ImportError.h"
#include "WorkbookReader.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Merged areas larger than this are a formatting accident, not data to copy.
constexpr qint64 LargestMerge = 100000;

bool HasValue(const TSheetCell& cell)
{
    // A cell has a value when its type is not Empty and its text is not only spaces.
    return cell.Type != TSheetCell::Empty && !cell.Value.trimmed().isEmpty();
}

int LastValueColumn(const std::vector<TSheetCell>& cells)
{
    for (int c = int(cells.size()) - 1; c >= 0; --c) {
        if (HasValue(cells[size_t(c)]))
            return c;
    }
    return -1;
}

void FillMerges(TSheetData& sheet)
{
    // Copies each merge's top-left value into every cell it covers. For example, a merge over
    // column 0 of rows 2–4 holding "销售部" puts that text in all three rows. A merge is skipped when
    // its top row lies outside the sheet, it covers more than LargestMerge cells, or its top-left
    // cell is empty.
    for (const TSheetRange& m : sheet.Merges) {
        if (m.Top < 0 || size_t(m.Top) >= sheet.Rows.size() ||
            qint64(m.Bottom - m.Top + 1) * (m.Right - m.Left + 1) > LargestMerge)
            continue;
        const std::vector<TSheetCell>& first = sheet.Rows[size_t(m.Top)];
        if (m.Left < 0 || size_t(m.Left) >= first.size() || !HasValue(first[size_t(m.Left)]))
            continue;
        // A copy is taken because resizing the top row below may reallocate it and invalidate
        // first.
        const TSheetCell value = first[size_t(m.Left)];
        // The bottom is clipped to the last row, while rows are widened to reach Right.
        const int bottom = std::min(m.Bottom, int(sheet.Rows.size()) - 1);
        for (int r = m.Top; r <= bottom; ++r) {
            std::vector<TSheetCell>& cells = sheet.Rows[size_t(r)];
            if (cells.size() <= size_t(m.Right))
                cells.resize(size_t(m.Right) + 1);
            for (int c = m.Left; c <= m.Right; ++c)
                cells[size_t(c)] = value;
        }
    }
}

// A row holding only one text merged across several columns, above the column names.
bool IsTitleRow(const TSheetData& sheet, int row)
{
    const std::vector<TSheetCell>& cells = sheet.Rows[size_t(row)];
    for (const TSheetRange& m : sheet.Merges) {
        // Only merges spanning two or more columns and starting on this row count.
        if (m.Top != row || m.Right <= m.Left)
            continue;
        bool outside = false;
        for (int c = 0; c < int(cells.size()) && !outside; ++c)
            outside = HasValue(cells[size_t(c)]) && (c < m.Left || c > m.Right);
        if (!outside)
            return true;
    }
    return false;
}

int NextRowWithValues(const TSheetData& sheet, int from)
{
    for (int r = from; r < int(sheet.Rows.size()); ++r) {
        if (LastValueColumn(sheet.Rows[size_t(r)]) >= 0)
            return r;
    }
    return -1;
}

// Column names are text; a number or a date in the first row means the sheet starts with data.
bool IsColumnName(const TSheetCell& cell)
{
    if (cell.Type != TSheetCell::Text)
        return false;
    double number = 0;
    // Text that parses as a number or a date, such as "2020" or "1.5", is not a column name.
    return !ParseImportNumber(cell.Value, number) && !ParseImportDate(cell.Value).isValid();
}

} // namespace

TExcelTable::TExcelTable() = default;

TExcelTable::~TExcelTable() = default;

bool TExcelTable::Open(const QString& fileName)
{
    // Returns false only when the path is not a file; other failures raise.
    if (!QFileInfo(fileName).isFile())
        return false;
    // The reader is made before Close, so if opening the new file raises, the previous workbook
    // stays open.
    std::unique_ptr<TWorkbookReader> reader = TWorkbookReader::Open(fileName);
    Close();
    const QList<TSheetInfo> sheets = reader->Sheets();
    for (int i = 0; i < sheets.size(); ++i) {
        // Hidden sheets are not offered, and FSheetIndexes keeps each offered name's workbook
        // index. Sheets A, hidden B and C give the names A and C with indexes 0 and 2.
        if (!sheets[i].Hidden) {
            FSheetNames << sheets[i].Name;
            FSheetIndexes << i;
        }
    }
    // Close has already run, so raising here leaves no workbook open.
    if (FSheetNames.isEmpty())
        throw EImportError(QStringLiteral("文件%1中没有工作表.").arg(fileName));
    FReader = std::move(reader);
    FFileName = fileName;
    return true;
}

void TExcelTable::Close()
{
    FReader.reset();
    FFileName.clear();
    FSheetNames.clear();
    FSheetIndexes.clear();
    FSheetName.clear();
    FTable.Close();
    FTable.ClearFields();
    FSheetRows.clear();
}

void TExcelTable::SelectSheet(const QString& sheetName, const TImportProgress& progress)
{
    const int at = FSheetNames.indexOf(sheetName);
    if (!FReader || at < 0)
        throw EImportError(QStringLiteral("工作表“%1”不存在.").arg(sheetName));
    FTable.Close();
    FTable.ClearFields();
    FSheetRows.clear();
    FSheetName = sheetName;
    TSheetData sheet = FReader->ReadSheet(FSheetIndexes[at], progress);
    Build(sheet);
}

void TExcelTable::Build(TSheetData& sheet)
{
    FillMerges(sheet);
    // The header is the first row with any value, or the next row with values when the first one
    // is a title row. A sheet holding only a title keeps it as the header.
    int header = NextRowWithValues(sheet, 0);
    if (header < 0)
        throw EImportError(QStringLiteral("工作表“%1”是空的, 没有可导入的数据.").arg(FSheetName));
    const int below = NextRowWithValues(sheet, header + 1);
    if (below >= 0 && IsTitleRow(sheet, header))
        header = below;
    const std::vector<TSheetCell>& titles = sheet.Rows[size_t(header)];
    for (const TSheetCell& cell : titles) {
        // Any number, date or non-text cell in the header rejects the sheet, so a first data row
        // is never taken for column names.
        if (HasValue(cell) && !IsColumnName(cell))
            throw EImportError(QStringLiteral("工作表“%1”的第一行不是标题行.\r\n第一行应是各列的名称(如 "
                                              "姓名、性别、出生日期), 请在数据上方插入一行标题后再导入.")
                                   .arg(FSheetName));
    }
    int columns = 0;
    int lastRow = header;
    // The column count is the widest row from the header down, and lastRow is the last row with a
    // value. Blank rows in between become empty table rows, and trailing blank rows are dropped.
    for (int r = header; r < int(sheet.Rows.size()); ++r) {
        const int last = LastValueColumn(sheet.Rows[size_t(r)]);
        if (last >= 0) {
            columns = std::max(columns, last + 1);
            lastRow = r;
        }
    }
    QSet<QString> taken;
    for (int c = 0; c < columns; ++c) {
        // A column without a title is named F plus its 1-based number, so an untitled third column
        // is F3. Titles have their whitespace simplified.
        const QString title = size_t(c) < titles.size() && HasValue(titles[size_t(c)])
                                  ? titles[size_t(c)].Value.simplified()
                                  : QStringLiteral("F%1").arg(c + 1);
        QString name = title;
        // A name already taken, ignoring case, gets a number appended. Two "姓名" columns become
        // "姓名" and "姓名1"; if "姓名1" was already taken, "姓名2" is tried.
        for (int n = 1; taken.contains(name.toLower()); ++n)
            name = title + QString::number(n);
        taken.insert(name.toLower());
        FTable.AddField(TFieldType::WideText, name);
    }
    FTable.Open();
    TControlsDisabled quiet(FTable);
    for (int r = header + 1; r <= lastRow; ++r) {
        const std::vector<TSheetCell>& cells = sheet.Rows[size_t(r)];
        FTable.Append();
        for (int c = 0; c < columns && size_t(c) < cells.size(); ++c) {
            // Empty-type cells are left null in the table.
            if (cells[size_t(c)].Type != TSheetCell::Empty)
                FTable.Field(c)->SetAsString(cells[size_t(c)].Value);
        }
        FTable.Post();
        // Stores the 1-based sheet row, so sheet index 2 is recorded as row 3.
        FSheetRows.push_back(r + 1);
    }
    FTable.First();
}

QStringList TExcelTable::ColumnNames() const
{
    QStringList names;
    for (int i = 0; i < FTable.FieldCount(); ++i)
        names << FTable.Field(i)->FieldName();
    return names;
}

int TExcelTable::SheetRow(int tableRow) const
{
    // A table row out of range maps to 0.
    return tableRow >= 0 && size_t(tableRow) < FSheetRows.size() ? FSheetRows[size_t(tableRow)] : 0;
}
