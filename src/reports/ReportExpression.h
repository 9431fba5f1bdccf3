#pragma once

#include "ReportSources.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TDataSet;

// Where a report stands while it is filled: the page, the current row of each data set and the rows
// that aggregates run over. Data sets not named here stand on their first row and aggregate over
// all their rows.
class TReportContext
{
public:
    struct TRowState
    {
        const TDataSet* DataSet = nullptr;
        int Row = 0;
        int First = 0;                    // aggregates run over rows First .. Last-1
        int Last = -1;                    // -1: to the end of the data set
        const QList<int>* Rows = nullptr; // instead of First and Last: these rows (linked details)
    };

    int Page = 1;
    int Line = 0; // [Line#]: 1-based number of the row within the rows of the band being filled
    QDateTime Now = QDateTime::currentDateTime();

    TRowState& State(const TDataSet* dataSet);
    const TRowState* Find(const TDataSet* dataSet) const;

private:
    QList<TRowState> FStates; // a handful of data sets: a list beats a hash
};

// Stands for the page count in texts until the last page is known.
inline constexpr QChar TotalPagesMark = QChar(0xE000);

class TExpressionNode;

// A text with expressions in square brackets, parsed once per preparation: "[d0.Name]",
// "[u_Company]", "[Page#]", "[SUM(d0.Total)]", "[CNY(d0.Total)]" and the rest listed in
// docs/report-template.md. Names are looked up when compiled, so evaluating a row only reads cells.
class TReportText
{
public:
    TReportText();
    ~TReportText();
    TReportText(TReportText&&) noexcept;
    TReportText& operator=(TReportText&&) noexcept;

    // The display format applies to each expression's value: "#,##0.00", "0.00", "0" for numbers,
    // "yyyy-MM-dd", "yyyy年M月d日" for dates.
    static TReportText Compile(const QString& text, const TReportSources& sources,
                               const QString& displayFormat = QString());
    // A bare expression, as in a group's GroupBy or a picture's blob field: "d0.DeptName".
    static TReportText CompileExpression(const QString& expression, const TReportSources& sources);

    // The text; an expression that cannot be evaluated makes the whole text its error text
    // ("#错误: 没有字段 d0.Foo") and sets isError.
    QString Evaluate(const TReportContext& context, bool& isError) const;
    // The value of a bare expression (a blob field gives its bytes).
    QVariant Value(const TReportContext& context) const;

    bool IsConstant() const { return FConstant; }
    bool UsesPage() const { return FUsesPage; }
    bool UsesTotalPages() const { return FUsesTotalPages; }
    // The data sets whose rows the text reads, first one first; empty when it reads none.
    const QList<const TDataSet*>& DataSets() const { return FDataSets; }

private:
    struct TPart;
    std::vector<TPart> FParts;
    QString FError;
    QString FFormat;
    bool FConstant = true;
    bool FUsesPage = false;
    bool FUsesTotalPages = false;
    QList<const TDataSet*> FDataSets;
};

// The amount in Chinese capital numerals as cheques and bills write it, rounded to the fen:
// 1234.5 gives "壹仟贰佰叁拾肆元伍角整", 100.07 "壹佰元零柒分", 0 "零元整", -3 "负叁元整".
QString ChineseAmount(double amount);

// A number or a date written with a display format; other values, or an empty format, give the
// value's own text.
QString FormatValue(const QVariant& value, const QString& displayFormat);
