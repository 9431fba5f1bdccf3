/*
 * Compiles report texts with bracketed expressions into parts and evaluates them while a report is
 * filled. TReportText::Compile splits the text at brackets and hands each bracket's contents to
 * TParser. TParser resolves data-set, field and variable names against the sources at once and
 * builds a TExpressionNode tree. Any parse failure is thrown as a Chinese reason and turns the
 * whole text into its error text. At fill time each node reads its current row or aggregate range
 * from TReportContext, and FormatValue, NumberWithFormat and ChineseAmount turn the values into
 * text; an aggregate over a whole data set is cached per node on first use.
 */
#include "ReportExpression.h"

#include "DataSet.h"
#include "NumberFormat.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

// Returns the state for a data set, appending a fresh one (row 0, whole range) on first use. The
// reference points into FStates, so a later call that appends another data set can move it; take
// it again after that.
TReportContext::TRowState& TReportContext::State(const TDataSet* dataSet)
{
    for (auto& state : FStates) {
        if (state.DataSet == dataSet)
            return state;
    }
    FStates.append(TRowState{dataSet});
    return FStates.last();
}

// Read-only lookup that gives null for a data set never given a state, which nodes treat as row 0
// over the whole data set.
const TReportContext::TRowState* TReportContext::Find(const TDataSet* dataSet) const
{
    for (const auto& state : FStates) {
        if (state.DataSet == dataSet)
            return &state;
    }
    return nullptr;
}

// Which fold Fold returns for an Aggregate node; a Count with no field counts rows instead.
enum class TAggregate
{
    Sum,
    Count,
    Avg,
    Min,
    Max
};

// One parsed expression, whose members matter according to Kind. Only TParser builds nodes, and it
// has already resolved data sets and field indexes, so evaluation only reads cells.
class TExpressionNode
{
public:
    enum TKind
    {
        Constant,
        Field,
        Page,
        TotalPages,
        Line,
        Date,
        Time,
        Aggregate,
        Amount
    };

    TKind Kind = Constant;
    QVariant Value;                    // Constant
    const TDataSet* DataSet = nullptr; // Field, Aggregate
    int FieldIndex = -1;               // -1 for COUNT over rows
    TAggregate Function = TAggregate::Sum;
    std::unique_ptr<TExpressionNode> Argument; // Amount

    // Returns the raw value; Text or a display format turns it into text later.
    QVariant Evaluate(const TReportContext& context) const
    {
        switch (Kind) {
        case Constant:
            return Value;
        case Field:
            // An empty data set gives null rather than reading a row that does not exist.
            return DataSet->IsEmpty() ? QVariant() : DataSet->ValueAt(FieldIndex, CurrentRow(context));
        case Page:
            return context.Page;
        case TotalPages:
            // A text using TotalPages# carries the mark character through Evaluate.
            return QString(TotalPagesMark);
        case Line:
            return context.Line;
        case Date:
            return context.Now.date();
        case Time:
            // Time comes back already as text, so display formats treat it as a string, not a
            // date.
            return context.Now.time().toString(QStringLiteral("hh:mm:ss"));
        case Aggregate:
            return EvaluateAggregate(context);
        case Amount: {
            // An empty amount stays empty, as its figure does; 零元整 would claim a zero.
            const QVariant amount = Argument->Evaluate(context);
            return amount.isNull() ? QVariant() : QVariant(ChineseAmount(amount.toDouble()));
        }
        }
        return {};
    }

    // The cell as grids show it, without the detour through a variant; a flag reads as the
    // printed form's "是" or "否".
    QString Text(const TReportContext& context) const
    {
        // Other kinds go through FormatValue with no format, so doubles and dates get their
        // default text.
        if (Kind != Field)
            return FormatValue(Evaluate(context), QString());
        if (DataSet->IsEmpty())
            return {};
        const int row = CurrentRow(context);
        // Boolean cells read as the yes/no words and a null one stays empty; other fields take the
        // data set's own text for the cell.
        if (DataSet->Field(FieldIndex)->DataType() == TFieldType::Boolean) {
            const QVariant flag = DataSet->ValueAt(FieldIndex, row);
            return flag.isNull() ? QString() : flag.toBool() ? QStringLiteral("是") : QStringLiteral("否");
        }
        return DataSet->TextAt(FieldIndex, row);
    }

private:
    // The row the context has for this data set, clamped into 0 .. RecordCount-1; with no state it
    // is row 0. Callers check IsEmpty first, since the clamp assumes at least one row.
    int CurrentRow(const TReportContext& context) const
    {
        const auto* state = context.Find(DataSet);
        return state ? qBound(0, state->Row, DataSet->RecordCount() - 1) : 0;
    }

    QVariant EvaluateAggregate(const TReportContext& context) const
    {
        const auto* state = context.Find(DataSet);
        // Whole means every row is covered: no state, or a state still at its defaults (no row
        // list, First 0, Last -1). Only that result is cached, since ranges and row lists change
        // per group.
        const bool whole = !state || (!state->Rows && state->First == 0 && state->Last < 0);
        if (whole && FWhole)
            return *FWhole;
        QVariant result;
        // A row list from linked details wins over First and Last; otherwise rows First .. Last-1
        // are folded, Last -1 meaning to the end, so First 3 and Last 7 fold rows 3 to 6.
        if (state && state->Rows)
            result = Fold(*state->Rows);
        else
            result = FoldRange(state ? state->First : 0,
                               state && state->Last >= 0 ? state->Last : DataSet->RecordCount());
        if (whole)
            FWhole = result;
        return result;
    }

    // Collects the row numbers first .. last-1, clamped to 0 and RecordCount, so a range beyond
    // the data yields fewer rows or none.
    QVariant FoldRange(int first, int last) const
    {
        QList<int> rows;
        rows.reserve(qMax(0, last - first));
        for (int row = qMax(0, first); row < qMin(last, DataSet->RecordCount()); ++row)
            rows.append(row);
        return Fold(rows);
    }

    QVariant Fold(const QList<int>& rows) const
    {
        // A node with no field, as from COUNT(d0), counts rows, null or not, whatever Function
        // says.
        if (FieldIndex < 0)
            return qint64(rows.size());
        qint64 count = 0;
        double sum = 0, low = 0, high = 0;
        for (const int row : rows) {
            // Null cells are skipped by every fold, so COUNT(d0.X) counts only non-null values and
            // AVG divides by that count.
            if (DataSet->IsNullAt(FieldIndex, row))
                continue;
            const double value = DataSet->ValueAt(FieldIndex, row).toDouble();
            // low and high start from the first non-null value rather than from 0, so the Min of 5
            // and 7 is 5.
            low = count == 0 ? value : qMin(low, value);
            high = count == 0 ? value : qMax(high, value);
            sum += value;
            ++count;
        }
        switch (Function) {
        case TAggregate::Sum:
            return sum;
        case TAggregate::Count:
            return count;
        case TAggregate::Avg:
            // With no values Sum gives 0 and Avg 0.0, while Min and Max give null, which shows as
            // empty text.
            return count == 0 ? 0.0 : sum / double(count);
        case TAggregate::Min:
            return count == 0 ? QVariant() : QVariant(low);
        case TAggregate::Max:
            return count == 0 ? QVariant() : QVariant(high);
        }
        return {};
    }

    mutable std::optional<QVariant> FWhole; // the data does not change while a report is filled
};

// A literal followed by at most one expression; the literal is written before the node's value,
// and a null node marks trailing text.
struct TReportText::TPart
{
    QString Literal;
    std::shared_ptr<TExpressionNode> Node;
};

namespace {

struct TFunctionName
{
    const char16_t* Name;
    TAggregate Function;
};

// Names accepted in a call, compared case-insensitively.
constexpr TFunctionName Aggregates[] = {{u"SUM", TAggregate::Sum},
                                        {u"COUNT", TAggregate::Count},
                                        {u"AVG", TAggregate::Avg},
                                        {u"MIN", TAggregate::Min},
                                        {u"MAX", TAggregate::Max}};

// CNY or 大写金额 makes an Amount node over one term instead of an aggregate.
bool IsAmountFunction(const QString& name)
{
    return name.compare(u"CNY", Qt::CaseInsensitive) == 0 || name == u"大写金额";
}

// Parses what stands between one pair of brackets. Failures throw their Chinese reason.
class TParser
{
public:
    // FText is a view into the caller's string, which must outlive the parser; FPos only moves
    // forward.
    TParser(QStringView text, const TReportSources& sources) : FText(text), FSources(sources) {}

    // Parses one term and fails if anything but spaces follows, so "d0.A d0.B" is an error rather
    // than reading only d0.A.
    std::unique_ptr<TExpressionNode> Parse()
    {
        auto node = ParseTerm();
        SkipSpaces();
        if (FPos < FText.size())
            Fail(QStringLiteral("无法识别 \"%1\"").arg(FText.mid(FPos).toString()));
        return node;
    }

    // Flags and data sets seen while parsing, read by ParseInside after Parse returns.
    bool UsesPage = false;
    bool UsesTotalPages = false;
    QList<const TDataSet*> DataSets;

private:
    // Thrown as a QString, which Compile catches and turns into the error text.
    [[noreturn]] static void Fail(const QString& reason) { throw reason; }

    void SkipSpaces()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
    }

    // Consumes c after optional spaces; when c is absent FPos is left at the next non-space.
    bool Take(QChar c)
    {
        SkipSpaces();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    // A name runs up to a bracket, parenthesis, dot, comma or quote, so it may hold inner spaces
    // and signs such as '#'; outer spaces are trimmed, and it may come out empty.
    QString Name()
    {
        SkipSpaces();
        const qsizetype start = FPos;
        while (FPos < FText.size() && !QStringView(u"().,[]'\"").contains(FText[FPos]))
            ++FPos;
        return FText.mid(start, FPos - start).trimmed().toString();
    }

    std::unique_ptr<TExpressionNode> ParseTerm()
    {
        SkipSpaces();
        // Quotes give text constants and a digit or minus a number constant; anything else is a
        // name, followed by '(' for a call or '.' for a field.
        if (FPos < FText.size() && (FText[FPos] == u'\'' || FText[FPos] == u'"'))
            return Constant(QuotedText());
        if (FPos < FText.size() && (FText[FPos].isDigit() || FText[FPos] == u'-'))
            return Constant(NumberLiteral());
        const QString first = Name();
        if (first.isEmpty())
            Fail(FPos < FText.size() ? QStringLiteral("无法识别 \"%1\"").arg(FText.mid(FPos).toString())
                                     : QStringLiteral("表达式为空"));
        if (Take(u'('))
            return Call(first);
        if (Take(u'.'))
            return Reference(first, Name());
        return Reference(first, QString());
    }

    double NumberLiteral()
    {
        // The first character, digit or minus, is taken unchecked, then digits and dots; a lone
        // "-" or "1.2.3" fails to convert and is reported.
        const qsizetype start = FPos++;
        while (FPos < FText.size() && (FText[FPos].isDigit() || FText[FPos] == u'.'))
            ++FPos;
        bool ok = false;
        const double number = FText.mid(start, FPos - start).toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("无法识别的数字 %1").arg(FText.mid(start, FPos - start).toString()));
        return number;
    }

    QString QuotedText()
    {
        // A quote closes only at the same kind of quote and there is no escape, so 'a"b' is the
        // text a"b.
        const QChar quote = FText[FPos++];
        const qsizetype end = FText.indexOf(quote, FPos);
        if (end < 0)
            Fail(QStringLiteral("缺少引号 %1").arg(quote));
        const QString text = FText.mid(FPos, end - FPos).toString();
        FPos = end + 1;
        return text;
    }

    std::unique_ptr<TExpressionNode> Call(const QString& name)
    {
        auto node = std::make_unique<TExpressionNode>();
        // An amount takes any single term (a field, a constant or an aggregate); no second
        // argument is allowed, since ')' must follow.
        if (IsAmountFunction(name)) {
            node->Kind = TExpressionNode::Amount;
            node->Argument = ParseTerm();
        } else {
            node->Kind = TExpressionNode::Aggregate;
            node->Function = AggregateOf(name);
            ParseAggregated(*node, name);
        }
        if (!Take(u')'))
            Fail(QStringLiteral("%1 缺少 \")\"").arg(name));
        return node;
    }

    static TAggregate AggregateOf(const QString& name)
    {
        for (const auto& entry : Aggregates) {
            if (name.compare(QStringView(entry.Name), Qt::CaseInsensitive) == 0)
                return entry.Function;
        }
        Fail(QStringLiteral("没有函数 %1").arg(name));
    }

    void ParseAggregated(TExpressionNode& node, const QString& function)
    {
        // COUNT(d0) with no field leaves FieldIndex -1 and counts rows; every other function needs
        // d0.Field on a numeric field, while COUNT(d0.Field) accepts any type.
        const QString setName = Name();
        node.DataSet = DataSetNamed(setName);
        if (!Take(u'.')) {
            if (node.Function != TAggregate::Count)
                Fail(QStringLiteral("%1 需要一个字段, 如 %1(%2.金额)").arg(function, setName));
            return;
        }
        const QString fieldName = Name();
        const TField& field = FieldNamed(*node.DataSet, setName, fieldName);
        if (node.Function != TAggregate::Count && !IsNumericType(field.DataType()))
            Fail(QStringLiteral("%1 需要数字字段, %2.%3 不是").arg(function, setName, fieldName));
        node.FieldIndex = field.Index();
    }

    std::unique_ptr<TExpressionNode> Reference(const QString& first, const QString& second)
    {
        if (second.isNull())
            return Single(first);
        // "u.Name", in either case, reads the variable Name unless the sources have a data set
        // called u; its value is taken now and stays a constant.
        if (first.compare(u"u", Qt::CaseInsensitive) == 0 && !FSources.DataSet(first))
            return Constant(FSources.Variable(second));
        const TDataSet* set = DataSetNamed(first);
        auto node = std::make_unique<TExpressionNode>();
        node->Kind = TExpressionNode::Field;
        node->DataSet = set;
        node->FieldIndex = FieldNamed(*set, first, second).Index();
        return node;
    }

    std::unique_ptr<TExpressionNode> Single(const QString& name)
    {
        auto node = std::make_unique<TExpressionNode>();
        // The special names are matched case-insensitively before variables, so a variable named
        // Date is never reached.
        if (name.compare(u"Page#", Qt::CaseInsensitive) == 0) {
            node->Kind = TExpressionNode::Page;
            UsesPage = true;
        } else if (name.compare(u"TotalPages#", Qt::CaseInsensitive) == 0) {
            node->Kind = TExpressionNode::TotalPages;
            UsesTotalPages = true;
        } else if (name.compare(u"Line#", Qt::CaseInsensitive) == 0) {
            node->Kind = TExpressionNode::Line;
        } else if (name.compare(u"Date", Qt::CaseInsensitive) == 0) {
            node->Kind = TExpressionNode::Date;
        } else if (name.compare(u"Time", Qt::CaseInsensitive) == 0) {
            node->Kind = TExpressionNode::Time;
        } else if (FSources.HasVariable(name)) {
            return Constant(FSources.Variable(name));
        } else if (FSources.DataSet(name)) {
            Fail(QStringLiteral("缺少字段名, 如 %1.姓名").arg(name));
        } else {
            Fail(QStringLiteral("不认识的名称 %1").arg(name));
        }
        return node;
    }

    const TDataSet* DataSetNamed(const QString& name)
    {
        const TDataSet* set = FSources.DataSet(name);
        if (!set)
            Fail(QStringLiteral("没有数据集 %1").arg(name));
        // Each data set is listed once, in the order first named.
        if (!DataSets.contains(set))
            DataSets.append(set);
        return set;
    }

    // By field name, else by the caption the user sees.
    static const TField& FieldNamed(const TDataSet& set, const QString& setName, const QString& name)
    {
        if (const TField* field = set.FindField(name))
            return *field;
        // Captions are compared exactly, and the first field whose caption matches wins.
        for (int i = 0; i < set.FieldCount(); ++i) {
            if (set.Field(i)->DisplayLabel() == name)
                return *set.Field(i);
        }
        Fail(QStringLiteral("没有字段 %1.%2").arg(setName, name));
    }

    static std::unique_ptr<TExpressionNode> Constant(const QVariant& value)
    {
        auto node = std::make_unique<TExpressionNode>();
        node->Value = value;
        return node;
    }

    QStringView FText;
    qsizetype FPos = 0;
    const TReportSources& FSources;
};

// Indexed by digit: DigitNames[3] is the capital numeral for 3, and DigitNames[0] is the one for
// zero.
const QString DigitNames = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// 1 to 9999: "壹仟零壹", "壹拾".
QString FourDigits(int value)
{
    // Units for the thousands, hundreds and tens places; the ones place has none. A zero sets
    // pendingZero only after a nonzero digit, and 零 is written only before the next nonzero one,
    // so 1001 gives 壹仟零壹 with one 零 for two zeros, and 10 gives 壹拾 with the trailing zero dropped.
    static const QString units = QStringLiteral("仟佰拾");
    QString text;
    bool pendingZero = false;
    for (int position = 0, divisor = 1000; position < 4; ++position, divisor /= 10) {
        const int digit = value / divisor % 10;
        if (digit == 0) {
            pendingZero = !text.isEmpty();
            continue;
        }
        if (pendingZero)
            text += DigitNames[0];
        pendingZero = false;
        text += DigitNames[digit];
        if (position < 3)
            text += units[position];
    }
    return text;
}

// A whole positive number with 万 and 亿; a group after a higher one that starts with zeros
// gets one 零 ("壹万零伍").
QString WholeNumber(qint64 value)
{
    struct TStep
    {
        qint64 Size;
        const char16_t* Unit;
    };
    // Works from 亿 down: 10005 is WholeNumber(1) plus 万, and its rest 5 is below 1000, so 零 joins
    // 伍 to give 壹万零伍. 150000000 gives 壹亿 plus 伍仟万 with no 零, since 50000000 is not below 10000000.
    for (const TStep step : {TStep{100000000, u"亿"}, TStep{10000, u"万"}}) {
        if (value < step.Size)
            continue;
        QString text = WholeNumber(value / step.Size) + QString::fromUtf16(step.Unit);
        const qint64 rest = value % step.Size;
        if (rest > 0)
            text += (rest < step.Size / 10 ? QString(DigitNames[0]) : QString()) + WholeNumber(rest);
        return text;
    }
    // Below 10000 here, so the int cast keeps the value; callers pass only positive values, as 0
    // would give empty text.
    return FourDigits(int(value));
}

QString NumberWithFormat(double value, const QString& format)
{
    // The first run of # and 0, with commas and an optional decimal part, is the number; text
    // before and after it is kept, as in ¥#,##0.00 元.
    static const QRegularExpression pattern(QStringLiteral("[#0][#0,]*(\\.[#0]*)?"));
    const auto match = pattern.match(format);
    // A format with no # or 0 shows the plain number text.
    if (!match.hasMatch())
        return FloatText(value);
    const QString numberPattern = match.captured();
    const qsizetype point = numberPattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(numberPattern.size() - point - 1);
    // The places after the point set the decimals, and a comma anywhere turns on grouping by
    // three: 1234567.891 with #,##0.00 gives 1234567.89, then commas inserted at 4 and 1 make
    // 1,234,567.89.
    QString digits = QString::number(std::abs(value), 'f', decimals);
    if (numberPattern.contains(u',')) {
        const qsizetype integerEnd = decimals > 0 ? digits.indexOf(u'.') : digits.size();
        for (qsizetype at = integerEnd - 3; at > 0; at -= 3)
            digits.insert(at, u',');
    }
    // The sign is added only when a nonzero digit survives rounding, so -0.004 with 0.00 shows
    // 0.00; it goes before the format's prefix text.
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + format.left(match.capturedStart()) + digits +
           format.mid(match.capturedEnd());
}

// Any of these letters makes the format a date format, and FormatValue tests this before trying
// the number form.
bool IsDateFormat(const QString& format)
{
    return format.contains(QRegularExpression(QStringLiteral("[yMdhHms]")));
}

} // namespace

TReportText::TReportText() = default;
TReportText::~TReportText() = default;
TReportText::TReportText(TReportText&&) noexcept = default;
TReportText& TReportText::operator=(TReportText&&) noexcept = default;

namespace {

// Parses one bracket's contents and merges its flags and data sets into the text's, keeping the
// first-seen order across brackets.
std::shared_ptr<TExpressionNode> ParseInside(QStringView inside, const TReportSources& sources,
                                             bool& usesPage, bool& usesTotalPages,
                                             QList<const TDataSet*>& dataSets)
{
    TParser parser(inside, sources);
    std::shared_ptr<TExpressionNode> node = parser.Parse();
    usesPage = usesPage || parser.UsesPage;
    usesTotalPages = usesTotalPages || parser.UsesTotalPages;
    for (const TDataSet* set : parser.DataSets) {
        if (!dataSets.contains(set))
            dataSets.append(set);
    }
    return node;
}

} // namespace

// Each '[' pairs with the next ']', so brackets do not nest, and the text before a bracket becomes
// that part's literal. "合计 [SUM(d0.Amt)] 元" gives the parts {"合计 ", node} and {" 元", no node}.
TReportText TReportText::Compile(const QString& text, const TReportSources& sources,
                                 const QString& displayFormat)
{
    TReportText result;
    QString literal;
    qsizetype pos = 0;
    try {
        while (pos < text.size()) {
            const qsizetype open = text.indexOf(u'[', pos);
            if (open < 0) {
                literal += QStringView(text).mid(pos);
                break;
            }
            const qsizetype close = text.indexOf(u']', open + 1);
            // A '[' with no ']' after it fails the whole text, just as a parse failure does.
            if (close < 0)
                throw QStringLiteral("缺少 \"]\"");
            literal += QStringView(text).mid(pos, open - pos);
            auto node = ParseInside(QStringView(text).mid(open + 1, close - open - 1), sources,
                                    result.FUsesPage, result.FUsesTotalPages, result.FDataSets);
            result.FParts.push_back({literal, node});
            literal.clear();
            pos = close + 1;
        }
    } catch (const QString& reason) {
        // On any failure the parts are dropped, so Evaluate returns only the error text.
        result.FError = QStringLiteral("#错误: ") + reason;
        result.FParts.clear();
        return result;
    }
    if (!literal.isEmpty())
        result.FParts.push_back({literal, nullptr});
    result.FFormat = displayFormat;
    // Constant only when nothing reads rows or pages and each expression is a literal or a
    // variable; Date, Time and Line# nodes also clear it.
    result.FConstant = result.FDataSets.isEmpty() && !result.FUsesPage && !result.FUsesTotalPages;
    for (const auto& part : result.FParts) {
        if (part.Node && part.Node->Kind != TExpressionNode::Constant)
            result.FConstant = false;
    }
    return result;
}

// Wrapping the expression in brackets makes it compile as a single part with no literal, which is
// the form Value reads.
TReportText TReportText::CompileExpression(const QString& expression, const TReportSources& sources)
{
    return Compile(QLatin1Char('[') + expression + QLatin1Char(']'), sources);
}

QString TReportText::Evaluate(const TReportContext& context, bool& isError) const
{
    isError = !FError.isEmpty();
    if (isError)
        return FError;
    QString text;
    for (const auto& part : FParts) {
        text += part.Literal;
        if (!part.Node)
            continue;
        // Without a format each node gives its grid text, with flags as 是/否; with one, the raw
        // value goes through FormatValue.
        if (FFormat.isEmpty())
            text += part.Node->Text(context);
        else
            text += FormatValue(part.Node->Evaluate(context), FFormat);
    }
    return text;
}

QVariant TReportText::Value(const TReportContext& context) const
{
    // A compile error, a text with no expression or more than one part (an expression followed by
    // text or another expression) gives an invalid QVariant.
    if (!FError.isEmpty() || FParts.size() != 1 || !FParts.front().Node)
        return {};
    return FParts.front().Node->Evaluate(context);
}

QString ChineseAmount(double amount)
{
    // Rounds to two places and then counts whole fen: 100.07 gives 10007 fen, so yuan is 100, jiao
    // 0 and the fen digit 7.
    const qint64 fen = std::llround(std::abs(RoundDecimal(amount, 2)) * 100);
    const qint64 yuan = fen / 100;
    const int jiao = int(fen / 10 % 10);
    const int cents = int(fen % 10);
    // 负 is written only when something nonzero remains, so an amount that rounds to zero fen shows
    // as 零元整 with no sign.
    QString text = fen > 0 && amount < 0 ? QStringLiteral("负") : QString();
    if (yuan > 0)
        text += WholeNumber(yuan) + u'元';
    if (jiao == 0 && cents == 0)
        return text + (yuan > 0 ? QStringLiteral("整") : QStringLiteral("零元整"));
    // A zero jiao between yuan and fen becomes 零, as in 壹佰元零柒分; with no yuan it is dropped, so
    // 0.07 gives 柒分 and 0.5 gives 伍角整.
    if (jiao > 0)
        text += DigitNames[jiao] + QStringLiteral("角");
    else if (yuan > 0)
        text += DigitNames[0];
    if (cents == 0)
        return text + QStringLiteral("整");
    return text + DigitNames[cents] + QStringLiteral("分");
}

QString FormatValue(const QVariant& value, const QString& displayFormat)
{
    // Invalid and null values print as empty text under any format.
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.userType();
    const bool isDate = type == QMetaType::QDateTime || type == QMetaType::QDate;
    const bool isNumber = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                          type == QMetaType::LongLong || type == QMetaType::UInt ||
                          type == QMetaType::ULongLong;
    if (displayFormat.isEmpty()) {
        if (type == QMetaType::Double)
            return FloatText(value.toDouble());
        if (isDate)
            return DateTimeText(value.toDateTime());
        return value.toString();
    }
    // Under a date format, dates format directly, strings are first parsed as date-time text, and
    // anything else falls back to its plain text.
    if (IsDateFormat(displayFormat)) {
        if (isDate)
            return value.toDateTime().toString(displayFormat);
        qint64 encoded = 0;
        if (type == QMetaType::QString && ParseDateTimeText(value.toString(), encoded))
            return DecodeDateTime(encoded).toString(displayFormat);
        return FormatValue(value, QString());
    }
    bool numeric = isNumber;
    const double number = value.toDouble(&numeric);
    if (!numeric || type == QMetaType::Bool || isDate)
        return FormatValue(value, QString());
    return NumberWithFormat(number, displayFormat);
}
