// Shows a 1,000,000-row data set in a grid (construct, bind, first paint) and pages through it; sorts
// 100,000 rows by a text and by a number column through the data set bound to a shown grid, against
// a std::sort of an index vector over the same values in the same run (the text one with the same
// Chinese collation). The best of several rounds counts. For comparison also: a text sort by collation
// keys made once per row, and both sorts without a grid bound.
#include "DBGrid.h"
#include "DataSet.h"

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int ShownRows = 1000000;
constexpr int SortedRows = 100000;
constexpr int Rounds = 3;
constexpr int Pages = 50;

const QString Surnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹");
const QString GivenChars =
    QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉萍红娥玲芬建国文");
const QString Departments[] = {QStringLiteral("总经理办公室"), QStringLiteral("人力资源部"),
                               QStringLiteral("财务部"), QStringLiteral("生产一车间"),
                               QStringLiteral("销售部")};

QString RandomName(std::mt19937& random)
{
    // One surname character followed by one or two given characters, so each name has two or three
    // characters.
    QString name(Surnames[int(random() % Surnames.size())]);
    const int given = 1 + int(random() % 2);
    for (int i = 0; i < given; ++i)
        name += GivenChars[int(random() % GivenChars.size())];
    return name;
}

void Fill(TDataSet& rows, int count)
{
    rows.AddField(TFieldType::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("编号"));
    rows.AddField(TFieldType::Text, QStringLiteral("Code"), 20, true, QStringLiteral("工号"));
    rows.AddField(TFieldType::WideText, QStringLiteral("Name"), 30, true, QStringLiteral("姓名"));
    rows.AddField(TFieldType::WideText, QStringLiteral("Dept"), 50, true, QStringLiteral("部门"));
    rows.AddField(TFieldType::Float, QStringLiteral("Wage"), 0, true, QStringLiteral("工资"));
    rows.AddField(TFieldType::DateTime, QStringLiteral("JoinDate"), 0, true, QStringLiteral("录用时间"));
    rows.Open();
    // Fixed seed: both data sets draw the same sequence, so the 100,000 sorted rows equal the
    // first 100,000 shown rows.
    std::mt19937 random(20240601);
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0));
    TField& id = rows.FieldByName(QStringLiteral("Id"));
    TField& code = rows.FieldByName(QStringLiteral("Code"));
    TField& name = rows.FieldByName(QStringLiteral("Name"));
    TField& dept = rows.FieldByName(QStringLiteral("Dept"));
    TField& wage = rows.FieldByName(QStringLiteral("Wage"));
    TField& joinDate = rows.FieldByName(QStringLiteral("JoinDate"));
    TControlsDisabled disabled(rows);
    for (int row = 0; row < count; ++row) {
        rows.Append();
        id.SetAsInteger(row + 1);
        // E plus seven zero-padded digits below 1000000, such as E0012345; codes may repeat.
        code.SetAsString(QStringLiteral("E%1").arg(int(random() % 1000000), 7, 10, QLatin1Char('0')));
        name.SetAsString(RandomName(random));
        dept.SetAsString(Departments[random() % 5]);
        // Wages run from 1500.00 to 21499.99 in steps of 0.01.
        wage.SetAsFloat(1500.0 + double(random() % 2000000) / 100.0);
        // Join dates fall within the 8000 days starting at 2000-01-01.
        joinDate.SetAsDateTime(start.addDays(int(random() % 8000)));
        rows.Post();
    }
    rows.First();
}

double Elapsed(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct TShowFigures
{
    double ShowMs = std::numeric_limits<double>::max();
    double PageMs = std::numeric_limits<double>::max();
};

TShowFigures MeasureShow(TDataSet& rows)
{
    TShowFigures best;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Each round builds a new grid, so construction, binding, show and the first paint, which
        // grab forces, all fall inside ShowMs.
        TDBGrid grid;
        grid.SetDataSet(&rows);
        grid.resize(1000, 700);
        grid.show();
        grid.grab();
        best.ShowMs = std::min(best.ShowMs, Elapsed(timer));

        QScrollBar* bar = grid.View()->verticalScrollBar();
        timer.restart();
        for (int page = 0; page < Pages; ++page) {
            // Each step advances 997 page steps. QScrollBar clamps setValue at its maximum, so
            // once the end is reached, later pages repaint the same position.
            bar->setValue(bar->value() + bar->pageStep() * 997);
            grid.grab();
        }
        // The paging figure is per page: the round's total divided by Pages.
        best.PageMs = std::min(best.PageMs, Elapsed(timer) / Pages);
    }
    return best;
}

double MeasureSortRounds(TDataSet& rows, const QString& field)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < Rounds; ++round) {
        // Clearing the sort before each timed SetSort makes every round sort from the unsorted
        // order instead of re-sorting sorted rows.
        rows.SetSort(QString());
        QElapsedTimer timer;
        timer.start();
        rows.SetSort(field);
        best = std::min(best, Elapsed(timer));
    }
    // Left unsorted, so the next measurement on this data set starts from the same state.
    rows.SetSort(QString());
    return best;
}

// The data set's sort with a grid bound and shown, so the grid's reset is part of it.
double MeasureSort(TDataSet& rows, const QString& field)
{
    TDBGrid grid;
    grid.SetDataSet(&rows);
    grid.resize(1000, 700);
    grid.show();
    // The grid is shown and painted before timing, so the rounds time the sort together with the
    // bound grid's response; the grid is destroyed when this returns.
    grid.grab();
    return MeasureSortRounds(rows, field);
}

template <class Less> double MeasureReference(int count, Less less)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < Rounds; ++round) {
        // The index vector is rebuilt outside the timer each round, so every sort starts from 0 to
        // count - 1.
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        QElapsedTimer timer;
        timer.start();
        std::sort(order.begin(), order.end(), less);
        best = std::min(best, Elapsed(timer));
    }
    return best;
}

// What the text sort would cost with collation keys made once per row instead of collating in every
// comparison.
double MeasureSortKeys(const std::vector<QString>& texts, const QCollator& collator)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        std::vector<QCollatorSortKey> keys;
        keys.reserve(texts.size());
        for (const QString& text : texts)
            keys.push_back(collator.sortKey(text));
        std::vector<int> order(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        best = std::min(best, Elapsed(timer));
    }
    return best;
}

void Print(const char* name, double value)
{
    std::printf("BENCH B4 %s %.1f\n", name, value);
}

void PrintRatio(const char* name, double value)
{
    std::printf("BENCH B4 %s %.2f\n", name, value);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QElapsedTimer timer;
    timer.start();
    TDataSet shown;
    Fill(shown, ShownRows);
    std::printf("filled %d rows in %.0f ms\n", ShownRows, Elapsed(timer));
    const TShowFigures show = MeasureShow(shown);

    TDataSet sorted;
    Fill(sorted, SortedRows);
    std::vector<QString> names(SortedRows);
    std::vector<double> wages(SortedRows);
    for (int row = 0; row < SortedRows; ++row) {
        // Columns 2 and 4 are Name and Wage in the order Fill adds them; the copies let the
        // reference sorts compare the same values.
        names[size_t(row)] = sorted.TextAt(2, row);
        wages[size_t(row)] = sorted.ValueAt(4, row).toDouble();
    }
    // Chinese (China) collation, made case-insensitive, is shared by the reference comparator and
    // the key sort.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const double textMs = MeasureSort(sorted, QStringLiteral("Name"));
    const double textRefMs = MeasureReference(
        SortedRows, [&](int a, int b) { return collator.compare(names[size_t(a)], names[size_t(b)]) < 0; });
    const double textKeysMs = MeasureSortKeys(names, collator);
    // Measured after MeasureSort has returned and its grid is gone, so the difference from textMs
    // is the grid's share.
    const double textBareMs = MeasureSortRounds(sorted, QStringLiteral("Name"));
    const double numberBareMs = MeasureSortRounds(sorted, QStringLiteral("Wage"));
    // Here the bare number sort runs before the one with a grid; each call leaves the rows
    // unsorted for the next.
    const double numberMs = MeasureSort(sorted, QStringLiteral("Wage"));
    const double numberRefMs =
        MeasureReference(SortedRows, [&](int a, int b) { return wages[size_t(a)] < wages[size_t(b)]; });

    Print("show_ms", show.ShowMs);
    Print("page_scroll_ms", show.PageMs);
    Print("sort_text_ms", textMs);
    Print("sort_text_ref_ms", textRefMs);
    PrintRatio("sort_text_ratio", textMs / textRefMs);
    Print("sort_text_keys_ms", textKeysMs);
    Print("sort_text_without_grid_ms", textBareMs);
    Print("sort_number_ms", numberMs);
    Print("sort_number_ref_ms", numberRefMs);
    PrintRatio("sort_number_ratio", numberMs / numberRefMs);
    Print("sort_number_without_grid_ms", numberBareMs);
    return 0;
}
