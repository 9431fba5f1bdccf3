// Exports 100,000 rows of 40 mixed columns (texts with Chinese, numbers, dates, nulls) from a TDataSet
// to xlsx and to CSV, each against a raw loop of the same run that writes the same display texts,
// computed beforehand: libxlsxwriter called directly, and a QTextStream. The best of several rounds
// counts. The xlsx memory figure is the growth of the peak resident size during one export.
#include "DataSet.h"
#include "TableExport.h"
#include "XlsxWriterLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 40;
constexpr int XlsxRounds = 3;
// CSV gets more rounds than xlsx, and each round runs both the raw loop and the program's writer.
constexpr int CsvRounds = 7;

TFieldType TypeOfColumn(int c)
{
    // Columns cycle through five types: column 7 is Float (7 % 5 = 2), and 40 columns give eight
    // of each type.
    switch (c % 5) {
    case 0:
        return TFieldType::Integer;
    case 1:
        return TFieldType::WideText;
    case 2:
        return TFieldType::Float;
    case 3:
        return TFieldType::DateTime;
    default:
        return TFieldType::Text;
    }
}

QVariant CellValue(int c, int row)
{
    // About one cell in 17 is null, along diagonals: row 0 column 0, row 16 column 1, row 15
    // column 2.
    if ((row + c) % 17 == 0)
        return QVariant();
    switch (TypeOfColumn(c)) {
    case TFieldType::Integer:
        // Row 1000 in column 5 gives 5000; the modulus keeps every value below 100003.
        return qint64(row) * c % 100003;
    case TFieldType::WideText:
        return QStringLiteral("职员%1号 第%2列").arg(row).arg(c);
    case TFieldType::Float:
        return row * 0.37 + c / 8.0;
    case TFieldType::DateTime:
        // Odd rows fall at midnight; even rows carry a time. For example, row 30 in column 3 gives
        // 1990-07-03 06:30:03.
        return QDateTime(QDate(1960 + row % 50, row % 12 + 1, row % 28 + 1),
                         row % 2 ? QTime(0, 0) : QTime(row % 24, row % 60, c % 60));
    default:
        // Row 42 in column 4 gives code-000042/4.
        return QStringLiteral("code-%1/%2").arg(row, 6, 10, QLatin1Char('0')).arg(c);
    }
}

void Fill(TDataSet& dataSet)
{
    for (int c = 0; c < Columns; ++c)
        dataSet.AddField(TypeOfColumn(c), QStringLiteral("C%1").arg(c), 40, true,
                         QStringLiteral("第%1列").arg(c));
    dataSet.Open();
    for (int row = 0; row < Rows; ++row) {
        dataSet.Append();
        for (int c = 0; c < Columns; ++c)
            dataSet.Field(c)->SetValue(CellValue(c, row));
        dataSet.Post();
    }
}

// Every text of the export, captions first, laid end to end so the raw loops only read.
struct TTexts
{
    QString Utf16;
    std::vector<qsizetype> Starts; // one more than texts
    QByteArray Utf8;               // NUL-terminated texts
    std::vector<qsizetype> Utf8Starts;

    void Add(const QString& text)
    {
        // Starts gets one entry per Add, and TextsOf appends a closing end after the last text.
        Starts.push_back(Utf16.size());
        Utf16 += text;
        Utf8Starts.push_back(Utf8.size());
        Utf8 += text.toUtf8();
        // The terminator lets Chars hand libxlsxwriter a C string without a length, so Utf8Starts
        // needs no closing entry.
        Utf8 += '\0';
    }
    // Text i spans Starts[i] up to Starts[i + 1], which is why the closing entry is required
    // before any View call.
    QStringView View(size_t i) const { return QStringView(Utf16).mid(Starts[i], Starts[i + 1] - Starts[i]); }
    const char* Chars(size_t i) const { return Utf8.constData() + Utf8Starts[i]; }
};

TTexts TextsOf(const TExportTable& table)
{
    TTexts texts;
    // Captions come first, so indices 0 to Columns - 1 are the header and cell c of row r sits at
    // (r + 1) * Columns + c, the order RawXlsx and RawCsv read in.
    for (const QString& caption : table.Captions)
        texts.Add(caption);
    for (int row = 0; row < table.RowCount; ++row) {
        for (int column = 0; column < int(table.Captions.size()); ++column)
            texts.Add(table.Text(row, column));
    }
    texts.Starts.push_back(texts.Utf16.size());
    return texts;
}

qint64 StatusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Resets the kernel's peak resident size so the next reading covers only what follows.
bool ResetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // False if clear_refs cannot be opened or the byte is not written; main then labels the figure
    // as growth over the earlier peak.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

qint64 Elapsed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

void RawXlsx(const QString& path, const TTexts& texts)
{
    QString error;
    // Exits if the library cannot be loaded, so no raw xlsx figure is printed without a workbook.
    const TXlsxWriterLibrary* lib = LoadXlsxWriter(error);
    if (!lib) {
        std::fprintf(stderr, "libxlsxwriter: %s\n", qPrintable(error));
        std::exit(1);
    }
    lxw_workbook_options options = {};
    // In constant-memory mode libxlsxwriter writes rows out as it goes, so rows must come in
    // order, as this loop writes them.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = lib->NewWorkbook(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = lib->AddWorksheet(workbook, "Sheet1");
    lxw_format* text = lib->AddFormat(workbook);
    lib->SetNumFormatIndex(text, 49);
    // Every column gets the text format once, and each WriteString passes the same format again.
    lib->SetColumn(sheet, 0, Columns - 1, LXW_DEF_COL_WIDTH, text);
    size_t i = 0;
    // row <= Rows: row 0 is the captions, then come Rows data rows, consuming (Rows + 1) * Columns
    // texts in the order TextsOf stored them.
    for (int row = 0; row <= Rows; ++row) {
        for (int c = 0; c < Columns; ++c)
            lib->WriteString(sheet, lxw_row_t(row), lxw_col_t(c), texts.Chars(i++), text);
    }
    if (lib->CloseWorkbook(workbook) != LXW_NO_ERROR) {
        std::fprintf(stderr, "raw xlsx failed\n");
        std::exit(1);
    }
}

void RawCsv(const QString& path, const TTexts& texts)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QTextStream out(&file);
    // A byte order mark is written before the first text.
    out.setGenerateByteOrderMark(true);
    size_t i = 0;
    for (int row = 0; row <= Rows; ++row) {
        for (int c = 0; c < Columns; ++c)
            out << texts.View(i++) << ',';
        out << "\r\n";
    }
}

double Ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TDataSet dataSet;
    Fill(dataSet);
    QList<int> fields;
    for (int c = 0; c < Columns; ++c)
        fields << c;
    const TExportTable table = ExportTableOf(dataSet, fields);
    const QString xlsxPath = dir.filePath(QStringLiteral("ours.xlsx"));
    const QString csvPath = dir.filePath(QStringLiteral("ours.csv"));

    // Memory first, before the raw loops' texts take their share.
    const bool peakReset = ResetPeak();
    // Resident size just before the export; the xlsx memory figure is VmHWM afterwards minus this
    // value, in kB.
    const qint64 residentBefore = StatusKb("VmRSS:");
    // This first timed export also seeds xlsxBest, so the loop below adds only XlsxRounds - 1 more
    // runs of ours.
    qint64 xlsxBest = Elapsed([&] { WriteXlsx(xlsxPath, table); });
    const qint64 peakGrowthKb = StatusKb("VmHWM:") - residentBefore;

    // Built after the memory reading, so its copies of every text are not counted in the xlsx
    // peak.
    const TTexts texts = TextsOf(table);
    qint64 xlsxRawBest = std::numeric_limits<qint64>::max();
    qint64 csvBest = std::numeric_limits<qint64>::max();
    qint64 csvRawBest = std::numeric_limits<qint64>::max();
    for (int round = 0; round < XlsxRounds; ++round) {
        xlsxRawBest =
            std::min(xlsxRawBest, Elapsed([&] { RawXlsx(dir.filePath(QStringLiteral("raw.xlsx")), texts); }));
        if (round > 0)
            xlsxBest = std::min(xlsxBest, Elapsed([&] { WriteXlsx(xlsxPath, table); }));
    }
    for (int round = 0; round < CsvRounds; ++round) {
        csvRawBest =
            std::min(csvRawBest, Elapsed([&] { RawCsv(dir.filePath(QStringLiteral("raw.csv")), texts); }));
        // Raw and ours alternate per round, and every round overwrites the same two files.
        csvBest = std::min(csvBest, Elapsed([&] { WriteDelimited(csvPath, table, u','); }));
    }

    std::printf("%d rows x %d columns, best of %d (xlsx) and %d (csv) rounds; peak reset %s\n", Rows, Columns,
                XlsxRounds, CsvRounds,
                peakReset ? "by clear_refs" : "unavailable (growth over the earlier peak)");
    std::printf("xlsx %lld bytes, raw %lld bytes; csv %lld bytes, raw %lld bytes\n",
                QFileInfo(xlsxPath).size(), QFileInfo(dir.filePath(QStringLiteral("raw.xlsx"))).size(),
                QFileInfo(csvPath).size(), QFileInfo(dir.filePath(QStringLiteral("raw.csv"))).size());
    std::printf("BENCH B5 xlsx_ms %.0f\n", Ms(xlsxBest));
    std::printf("BENCH B5 xlsx_raw_ms %.0f\n", Ms(xlsxRawBest));
    std::printf("BENCH B5 xlsx_ratio %.2f\n", double(xlsxBest) / double(xlsxRawBest));
    std::printf("BENCH B5 xlsx_peak_mb %.1f\n", double(peakGrowthKb) / 1024.0);
    std::printf("BENCH B5 csv_ms %.0f\n", Ms(csvBest));
    std::printf("BENCH B5 csv_raw_ms %.0f\n", Ms(csvRawBest));
    std::printf("BENCH B5 csv_ratio %.2f\n", double(csvBest) / double(csvRawBest));
    return 0;
}
