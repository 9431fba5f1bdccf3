// B6: a 10,000-row list of 8 columns through the generated default layout, prepared and exported
// to PDF, against a plain loop in the same run that draws the same texts with QPainter on a
// QPdfWriter (same pages, same fonts). Then the preview's first page: from handing the prepared
// report over until that page is painted (offscreen). Best of a few rounds.
#include "DataSet.h"
#include "ReportEngine.h"
#include "ReportExport.h"
#include "ReportPreviewFrm.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// Rows sets the data set size. Rounds sets how many times Best and the first-page loop repeat.
constexpr int Rows = 10000;
constexpr int Rounds = 3;
constexpr double PdfDpi = 600; // what the PDF export draws at
// Together with PdfDpi, this converts the report's millimetres to PDF device pixels.
constexpr double MmPerInch = 25.4;

// It is noreturn, so lambdas passed to Best need nothing after a failing call.
[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

// Builds an in-memory data set of Rows records and 8 fields. Every value is derived from the row
// index i, so each run reports the same pages.
std::unique_ptr<TDataSet> Employees()
{
    static const char* const Departments[] = {"行政部",     "财务部", "生产一车间",
                                              "生产二车间", "销售部", "技术部"};
    static const char* const Duties[] = {"职员", "主管", "经理", "技术员", "操作工"};
    static const char* const Surnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄"};
    static const char* const Given[] = {"伟", "芳", "娜", "秀英", "敏", "静", "强", "磊", "军", "洋"};
    auto set = std::make_unique<TDataSet>();
    set->AddField(TFieldType::WideText, QStringLiteral("Code"), 10, true, QStringLiteral("工号"));
    set->AddField(TFieldType::WideText, QStringLiteral("Name"), 10, true, QStringLiteral("姓名"));
    set->AddField(TFieldType::WideText, QStringLiteral("Sex"), 2, true, QStringLiteral("性别"));
    set->AddField(TFieldType::WideText, QStringLiteral("DeptName"), 20, true, QStringLiteral("部门"));
    set->AddField(TFieldType::WideText, QStringLiteral("Duty"), 10, true, QStringLiteral("职务"));
    set->AddField(TFieldType::DateTime, QStringLiteral("JoinDate"), 0, true, QStringLiteral("入职日期"));
    set->AddField(TFieldType::WideText, QStringLiteral("Tel"), 15, true, QStringLiteral("电话"));
    set->AddField(TFieldType::Float, QStringLiteral("Salary"), 0, true, QStringLiteral("基本工资"));
    set->Open();
    // All appends happen between DisableControls and EnableControls.
    set->DisableControls();
    const QDate start(2000, 1, 1);
    for (int i = 0; i < Rows; ++i) {
        set->Append();
        // Codes run E00001 … E10000, zero-padded to five digits.
        set->Field(0)->SetAsString(QStringLiteral("E%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        set->Field(1)->SetAsString(QString::fromUtf8(Surnames[i % 8]) +
                                   QString::fromUtf8(Given[(i / 8) % 10]));
        // The second string is used when i % 3 == 0, that is, every third row starting at row 0.
        set->Field(2)->SetAsString(i % 3 ? QStringLiteral("男") : QStringLiteral("女"));
        set->Field(3)->SetAsString(QString::fromUtf8(Departments[i % 6]));
        set->Field(4)->SetAsString(QString::fromUtf8(Duties[i % 5]));
        // Join dates cycle through 7000 days counted from 2000-01-01.
        set->Field(5)->SetAsDate(start.addDays(i % 7000));
        // The suffix is i padded to four digits. i stays below 10000, so four digits suffice.
        set->Field(6)->SetAsString(QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')));
        // Salaries range from 3000 to 3000 + 49 * 37.5 = 4837.5.
        set->Field(7)->SetAsFloat(3000 + (i % 50) * 37.5);
        set->Post();
    }
    set->EnableControls();
    return set;
}

// Runs the callable Rounds times and returns the fastest time in nanoseconds. Everything run does
// counts, including file writes.
template <class TRun> qint64 Best(TRun run)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

// The reference: only the texts of the prepared pages, each drawn in its rectangle and font.
void PlainPdf(const TPreparedReport& report, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(int(PdfDpi));
    // Every page uses the first page's size.
    const QSizeF size = report.Pages.first().Size;
    writer.setPageSize(QPageSize(size, QPageSize::Millimeter));
    // Zero margins let item rectangles in millimetres map directly to page pixels.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // 600 / 25.4 ≈ 23.62 pixels per millimetre, so an item at x = 10 mm is drawn at about 236 px.
    const double scale = PdfDpi / MmPerInch;
    for (qsizetype index = 0; index < report.Pages.size(); ++index) {
        if (index > 0)
            writer.newPage();
        // Each page starts from a default TFontSpec. setFont is called again only when an item's
        // font differs from the current one.
        TFontSpec current;
        painter.setFont(ItemFont(current, PdfDpi));
        for (const TPageItem& item : report.Pages[index].Items) {
            // Only text items are drawn, so the reference leaves out every other item kind.
            if (item.ItemKind != TPageItemKind::Text)
                continue;
            if (!(item.Font == current)) {
                current = item.Font;
                painter.setFont(ItemFont(current, PdfDpi));
            }
            const QRectF rect(item.Rect.x() * scale, item.Rect.y() * scale, item.Rect.width() * scale,
                              item.Rect.height() * scale);
            painter.drawText(rect, item.Alignment, item.Text);
        }
    }
}

qint64 FirstPageNs(const TPreparedReport& report)
{
    TPreparedReport copy = report; // shares the pages; handing it over moves it
    QElapsedTimer timer;
    timer.start();
    TReportPreviewFrm preview(std::move(copy));
    QEventLoop loop;
    qint64 painted = -1;
    // Only the first PagePainted signal records a time; every signal ends the loop.
    QObject::connect(&preview, &TReportPreviewFrm::PagePainted, &loop, [&](int) {
        if (painted < 0)
            painted = timer.nsecsElapsed();
        loop.quit();
    });
    // After 10 s the loop quits anyway. painted stays -1, and Fail reports it.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    preview.show();
    // If the page was already painted during show(), the loop is never entered.
    if (painted < 0)
        loop.exec();
    if (painted < 0)
        Fail(QStringLiteral("the preview painted no page"));
    return painted;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller chose one, so the preview can be shown
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const auto employees = Employees();
    TReportSources sources;
    // The data set is registered under the name d0. employees owns it until main returns.
    sources.DataSets.append({QStringLiteral("d0"), employees.get()});
    sources.Variables.append({QStringLiteral("u_Company"), QStringLiteral("青禾科技有限公司")});

    const TReportTemplate layout = DefaultLayout(sources, QStringLiteral("员工列表"));
    TPreparedReport prepared;
    // prepared is reassigned every round. The last prepared report is the one exported and
    // previewed.
    const qint64 prepareNs = Best([&] { prepared = PrepareReport(layout, sources); });
    if (prepared.Pages.isEmpty())
        Fail(QStringLiteral("no pages prepared"));

    const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    QString error;
    const qint64 oursNs = Best([&] {
        // ExportPdf fills error when it returns false.
        if (!ExportPdf(prepared, ours, error))
            Fail(error);
    });
    const qint64 plainNs = Best([&] { PlainPdf(prepared, plain); });
    qint64 firstPageNs = std::numeric_limits<qint64>::max();
    // FirstPageNs times itself, so its rounds are minimised here instead of through Best.
    for (int round = 0; round < Rounds; ++round)
        firstPageNs = std::min(firstPageNs, FirstPageNs(prepared));

    // File sizes are printed in MiB (1048576 bytes).
    std::printf("rows %d, pages %lld, pdf %.1f MB (plain %.1f MB)\n", Rows, qlonglong(prepared.Pages.size()),
                QFileInfo(ours).size() / 1048576.0, QFileInfo(plain).size() / 1048576.0);
    std::printf("BENCH B6 prepare_ms %.0f\n", prepareNs / 1e6);
    std::printf("BENCH B6 pdf_ms %.0f\n", oursNs / 1e6);
    std::printf("BENCH B6 plain_pdf_ms %.0f\n", plainNs / 1e6);
    std::printf("BENCH B6 pdf_ratio %.2f\n", double(oursNs) / double(plainNs));
    std::printf("BENCH B6 first_page_ms %.1f\n", firstPageNs / 1e6);
    return 0;
}
