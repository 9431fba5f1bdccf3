/*
 * Compiles a wage item's formula text into a flat stack program and runs it over a row of values.
 * TLexer turns the text into tokens, matching the account's item names before anything else.
 * TCompiler parses those tokens by recursive descent into nodes, checks that numbers, texts and
 * conditions appear only where allowed, and emits TOp steps while tracking how high each
 * evaluation stack can grow. Compile stops at the first problem, thrown as TCompileStop and kept
 * with its position as the formula's error. Evaluate and Explain run the program with TRunner on
 * fixed arrays, and Explain also reprints the tokens with each name's value.
 */
#include "gzFormula.h"

#include "NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// Deeper formulas are refused when compiled, so evaluation runs on fixed stacks.
constexpr int MaxDepth = 64;

// Bool is the type of conditions. They run as 0 or 1 on the number stack but may not be a
// formula's result or a value.
enum class TType : unsigned char
{
    Number,
    Text,
    Bool
};

// The bracketed words in the order of TgzFormulaRow.
enum TWord : unsigned char
{
    AgeOfWord,
    YearWord,
    MonthWord,
    DutyWord,
    EmployTypeWord,
    JijianWord,
    WordCount
};

// Spelled exactly as written in a formula, brackets included; ReadWord matches them
// case-sensitively.
const char* const WordNames[WordCount] = {"[AgeOfWork]", "[YearX]",      "[MonthX]",
                                          "[Duty]",      "[EmployType]", "[Jijian]"};

// Duty and EmployType are texts and the other words are numbers. This decides their type in checks
// and how Explain shows them.
bool IsTextWord(int word)
{
    return word == DutyWord || word == EmployTypeWord;
}

// Any index past the named words falls to Jijian.
const TgzValue& WordValue(const TgzFormulaRow& row, int word)
{
    switch (word) {
    case AgeOfWord:
        return row.AgeOfWork;
    case YearWord:
        return row.YearX;
    case MonthWord:
        return row.MonthX;
    case DutyWord:
        return row.Duty;
    case EmployTypeWord:
        return row.EmployType;
    default:
        return row.Jijian;
    }
}

enum class TFunc : unsigned char
{
    Round,
    Abs,
    Int,
    Floor,
    Ceiling,
    Iif,
    Min,
    Max,
    Len,
    Left,
    Right
};

struct TFuncInfo
{
    const char* Name;
    TFunc Func;
    int MinArgs;
    int MaxArgs; // -1: any number
};

// Names are lowercase; ReadIdentifier lowercases the word before looking it up, so function names
// ignore case. The argument counts are checked in TCompiler::Call.
const TFuncInfo Functions[] = {
    {"round", TFunc::Round, 1, 2}, {"abs", TFunc::Abs, 1, 1},         {"int", TFunc::Int, 1, 1},
    {"floor", TFunc::Floor, 1, 1}, {"ceiling", TFunc::Ceiling, 1, 1}, {"iif", TFunc::Iif, 3, 3},
    {"min", TFunc::Min, 1, -1},    {"max", TFunc::Max, 1, -1},        {"len", TFunc::Len, 1, 1},
    {"left", TFunc::Left, 2, 2},   {"right", TFunc::Right, 2, 2}};

enum class TKeyword : unsigned char
{
    Case,
    When,
    Then,
    Else,
    End,
    And,
    Or,
    Not
};

// Indexed by TKeyword, so the order must match that enum; ExpectKeyword uses it for messages.
const char* const Keywords[] = {"case", "when", "then", "else", "end", "and", "or", "not"};

enum class TTokKind : unsigned char
{
    Number,
    Text,
    Item,
    Word,
    Keyword,
    Function,
    Op,
    LParen,
    RParen,
    Comma,
    // A problem found while reading: the parser reports it when it gets there, so problems come
    // in reading order.
    Bad,
    End
};

// Operators, also the binary node codes.
enum class TOper : unsigned char
{
    Add,
    Sub,
    Mul,
    Div,
    Percent,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge
};

// Pos and Len count UTF-16 units of the source. The End token has length 0 at the text's end.
struct TToken
{
    TTokKind Kind = TTokKind::End;
    int Pos = 0;
    int Len = 0;
    int Index = 0; // item, word, keyword, function or operator
    double Number = 0;
    QString Text;
};

// The evaluation program: a flat list of steps over a number stack and a text stack.
enum class TCode : unsigned char
{
    Num,
    ItemNum,
    WordNum,
    Add,
    Sub,
    Mul,
    Div,
    Neg,
    Percent,
    Lt,
    Le,
    Gt,
    Ge,
    Eq,
    Ne,
    Not,
    Jump,
    JumpIfFalse,
    Round,
    RoundTo,
    Abs,
    Int,
    Floor,
    Ceiling,
    Min,
    Max,
    Str,
    ItemText,
    WordText,
    Concat,
    NumToText,
    TextLt,
    TextLe,
    TextGt,
    TextGe,
    TextEq,
    TextNe,
    Len,
    Left,
    Right
};

// Arg is an item, word or text index, a jump target, or the argument count of Min and Max; Value
// is the constant of a Num step.
struct TOp
{
    TCode Code;
    int Arg = 0;
    double Value = 0;
    // The source the step computes, for error positions and partial explanations.
    int Pos = 0;
    int End = 0;
};

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiWordChar(QChar c)
{
    // Only ASCII letters, digits and underscore count, so a Chinese character never glues to a
    // Latin word.
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
}

bool IsOperatorChar(QChar c)
{
    // These characters end a name. Besides the real operators, the list holds the fullwidth
    // parentheses and comma, which ReadOperator accepts. '.' is absent, so "a.b" reads as one
    // name.
    static const QString operators = QStringLiteral("+-*/%()[]'\",=<>!;（），");
    return operators.contains(c);
}

bool IsNameChar(QChar c)
{
    // Anything else that is not whitespace belongs to a name, so a Chinese item name reads whole.
    return !c.isSpace() && !IsOperatorChar(c);
}

// The shortest decimal digits that read back as the value, without exponent.
int ShortestFixed(double value, char* buffer, int size)
{
    // to_chars in fixed format without a precision gives the shortest digits that read back
    // exactly: 0.1 gives "0.1" and 1e20 gives "100000000000000000000". On failure the length is 0
    // and the text is empty.
    const auto result = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed);
    return result.ec == std::errc() ? int(result.ptr - buffer) : 0;
}

QString NumberText(double value)
{
    // Large enough for the fixed form of any double, which runs to a few hundred digits at the
    // extremes.
    char buffer[400];
    // Negative zero is written as 0.0 so it prints "0", not "-0".
    const int length = ShortestFixed(value == 0 ? 0.0 : value, buffer, sizeof buffer);
    return QString::fromLatin1(buffer, length);
}

QString Quoted(const QString& text)
{
    return u'\'' + text + u'\'';
}

QString AtPosition(int position, const QString& message)
{
    // Positions are shown counting from 1.
    return QStringLiteral("公式第 %1 个字处: %2").arg(position + 1).arg(message);
}

} // namespace

// Owned by a TgzFormula once compilation succeeds. The tokens and items are kept for Explain.
// Result and Decimals come from the item's own settings. UsesText tells Run whether to build the
// text stack at all.
class TgzFormulaProgram
{
public:
    std::vector<TOp> Ops;
    QStringList Texts;
    std::vector<TToken> Tokens;
    QList<TgzFormulaItem> Items;
    TType Result = TType::Number;
    int Decimals = 2;
    bool UsesText = false;
};

namespace {

// Op is the index of the step that failed; its Pos and End place the message and limit Explain's
// output.
struct TFailure
{
    int Op = -1;
    QString Reason;
};

// Null and blank text count as 0. Other text must parse after trimming: " 12.5 " gives 12.5, while
// "abc" fails and the caller reports the value.
bool ReadNumber(const TgzValue& value, double& number)
{
    switch (value.kind) {
    case TgzValue::Null:
        number = 0;
        return true;
    case TgzValue::Number:
        number = value.number;
        return true;
    case TgzValue::Text:
        if (value.text.trimmed().isEmpty()) {
            number = 0;
            return true;
        }
        bool ok = false;
        number = value.text.trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

QString ReadText(const TgzValue& value)
{
    switch (value.kind) {
    case TgzValue::Number:
        return NumberText(value.number);
    case TgzValue::Text:
        return value.text;
    case TgzValue::Null:
        break;
    }
    return {};
}

// order is negative, zero or positive. The default case covers Ne and TextNe.
bool Compare(TCode code, int order)
{
    switch (code) {
    case TCode::Lt:
    case TCode::TextLt:
        return order < 0;
    case TCode::Le:
    case TCode::TextLe:
        return order <= 0;
    case TCode::Gt:
    case TCode::TextGt:
        return order > 0;
    case TCode::Ge:
    case TCode::TextGe:
        return order >= 0;
    case TCode::Eq:
    case TCode::TextEq:
        return order == 0;
    default:
        return order != 0;
    }
}

int Order(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Runs the program; the number path (texts == nullptr) touches no QString.
class TRunner
{
public:
    // N and T are arrays of MaxDepth slots owned by Run, and n and t are their heights. The
    // compiler's Grow check keeps every program within them. T is null for number-only programs,
    // whose steps never reach TextStep.
    TRunner(const TgzFormulaProgram& program, const TgzFormulaRow& row, double* numbers, QString* texts)
        : P(program), Row(row), N(numbers), T(texts)
    {
    }

    // Steps run in order unless a jump moves i. The first failing step stops the run and records
    // its index.
    bool Run(TFailure& failure)
    {
        const int count = int(P.Ops.size());
        for (int i = 0; i < count; ++i) {
            const TOp& op = P.Ops[size_t(i)];
            if (!Step(op, i)) {
                failure.Op = i;
                failure.Reason = Reason;
                return false;
            }
        }
        return true;
    }

    // After a full run the result is the single value at the bottom of its stack.
    double Number() const { return N[0]; }
    const QString& Text() const { return T[0]; }

private:
    bool Fail(const QString& reason)
    {
        Reason = reason;
        return false;
    }

    // Replaces the top of the stack with value, refusing infinities and NaN, such as 1e308 * 10.
    bool Finite(double value)
    {
        if (!std::isfinite(value))
            return Fail(QStringLiteral("计算结果超出了数值的范围"));
        N[n - 1] = value;
        return true;
    }

    // Pops b and replaces a with the result, so 7 / 2 turns [7, 2] into [3.5]. The default case is
    // Div, which refuses a zero divisor before dividing.
    bool Arithmetic(TCode code)
    {
        const double b = N[--n];
        const double a = N[n - 1];
        switch (code) {
        case TCode::Add:
            return Finite(a + b);
        case TCode::Sub:
            return Finite(a - b);
        case TCode::Mul:
            return Finite(a * b);
        default:
            if (b == 0)
                return Fail(QStringLiteral("除数为零"));
            return Finite(a / b);
        }
    }

    // The slot is pushed even when reading fails, but the run stops at once, so the height no
    // longer matters.
    bool ReadItem(int index)
    {
        if (ReadNumber(Row.Items[index], N[n++]))
            return true;
        return Fail(
            QStringLiteral("项目\"%1\"的值\"%2\"不是数值").arg(P.Items[index].Name, Row.Items[index].text));
    }

    bool ReadWord(int word)
    {
        if (ReadNumber(WordValue(Row, word), N[n++]))
            return true;
        return Fail(QStringLiteral("%1的值\"%2\"不是数值")
                        .arg(QLatin1String(WordNames[word]), WordValue(Row, word).text));
    }

    // i is passed by reference so jumps can move it. A target minus one is stored because Run's
    // loop increments i next.
    bool Step(const TOp& op, int& i)
    {
        switch (op.Code) {
        case TCode::Num:
            N[n++] = op.Value;
            return true;
        case TCode::ItemNum:
            return ReadItem(op.Arg);
        case TCode::WordNum:
            return ReadWord(op.Arg);
        case TCode::Add:
        case TCode::Sub:
        case TCode::Mul:
        case TCode::Div:
            return Arithmetic(op.Code);
        case TCode::Neg:
            N[n - 1] = -N[n - 1];
            return true;
        case TCode::Percent:
            N[n - 1] /= 100;
            return true;
        case TCode::Lt:
        case TCode::Le:
        case TCode::Gt:
        case TCode::Ge:
        case TCode::Eq:
        case TCode::Ne:
            --n;
            N[n - 1] = Compare(op.Code, Order(N[n - 1], N[n])) ? 1 : 0;
            return true;
        case TCode::Not:
            N[n - 1] = N[n - 1] != 0 ? 0 : 1;
            return true;
        case TCode::Jump:
            i = op.Arg - 1;
            return true;
        case TCode::JumpIfFalse:
            // Pops the condition; only exactly 0 counts as false.
            if (N[--n] == 0)
                i = op.Arg - 1;
            return true;
        case TCode::Round:
            return Finite(TgzFormula::Round(N[n - 1], 0));
        case TCode::RoundTo:
            --n;
            // The digits argument is truncated and clamped to ±15, so round(x, 2.9) uses 2 and
            // round(x, 40) uses 15.
            return Finite(TgzFormula::Round(N[n - 1], int(std::trunc(std::clamp(N[n], -15.0, 15.0)))));
        case TCode::Abs:
            N[n - 1] = std::fabs(N[n - 1]);
            return true;
        case TCode::Int:
            N[n - 1] = std::trunc(N[n - 1]);
            return true;
        case TCode::Floor:
            N[n - 1] = std::floor(N[n - 1]);
            return true;
        case TCode::Ceiling:
            N[n - 1] = std::ceil(N[n - 1]);
            return true;
        case TCode::Min:
        case TCode::Max:
            Extreme(op.Code == TCode::Max, op.Arg);
            return true;
        default:
            return TextStep(op);
        }
    }

    // The count values on top become their extreme: max(3, 8, 5) turns [3, 8, 5] into [8] and
    // lowers n by 2.
    void Extreme(bool largest, int count)
    {
        double best = N[n - count];
        for (int k = n - count + 1; k < n; ++k)
            best = largest ? std::max(best, N[k]) : std::min(best, N[k]);
        n -= count - 1;
        N[n - 1] = best;
    }

    // Pops a count, truncated and clamped to 0..1e9, so left(x, -1) gives an empty text and a huge
    // count keeps the whole text.
    int Count() { return int(std::clamp(std::trunc(N[--n]), 0.0, 1e9)); }

    bool TextStep(const TOp& op)
    {
        switch (op.Code) {
        case TCode::Str:
            T[t++] = P.Texts[op.Arg];
            return true;
        case TCode::ItemText:
            T[t++] = ReadText(Row.Items[op.Arg]);
            return true;
        case TCode::WordText:
            T[t++] = ReadText(WordValue(Row, op.Arg));
            return true;
        case TCode::Concat:
            // The popped slot is cleared so its string is released at once.
            --t;
            T[t - 1] += T[t];
            T[t].clear();
            return true;
        case TCode::NumToText:
            T[t++] = NumberText(N[--n]);
            return true;
        case TCode::Len:
            // Length in UTF-16 units.
            N[n++] = T[--t].size();
            T[t].clear();
            return true;
        case TCode::Left: {
            const int count = Count();
            T[t - 1] = T[t - 1].left(count);
            return true;
        }
        case TCode::Right: {
            const int count = Count();
            T[t - 1] = T[t - 1].right(count);
            return true;
        }
        default:
            // The six text comparisons. QString::compare is case-sensitive here and orders by
            // UTF-16 code units; both popped slots are released.
            t -= 2;
            N[n++] = Compare(op.Code, T[t].compare(T[t + 1])) ? 1 : 0;
            T[t].clear();
            T[t + 1].clear();
            return true;
        }
    }

    const TgzFormulaProgram& P;
    const TgzFormulaRow& Row;
    double* N;
    QString* T;
    int n = 0;
    int t = 0;
    QString Reason;
};

// Reads the formula into tokens: item names first (whole, longest), then numbers, texts, bracketed
// words, keywords, functions and operators.
class TLexer
{
public:
    // Holds references, so the text and items must outlive the lexer.
    TLexer(const QString& text, const QList<TgzFormulaItem>& items) : S(text), Items(items) {}

    // Whitespace between tokens is skipped. The list always ends either in a Bad token at the
    // first reading problem, with that problem in error, or in an End token. The parser reports a
    // Bad token only when it reaches it, so an earlier syntax error is reported first.
    void Read(std::vector<TToken>& tokens, TgzFormulaError& error)
    {
        while (true) {
            while (p < S.size() && S[p].isSpace())
                ++p;
            if (p >= S.size())
                break;
            TToken token;
            token.Pos = p;
            if (!Next(token)) {
                error = {Pos, Message};
                token.Kind = TTokKind::Bad;
                token.Pos = Pos;
                tokens.push_back(token);
                return;
            }
            token.Len = p - token.Pos;
            tokens.push_back(token);
        }
        TToken end;
        end.Pos = int(S.size());
        tokens.push_back(end);
    }

private:
    bool Error(int position, const QString& message)
    {
        Pos = position;
        Message = message;
        return false;
    }

    // Finds the longest item name starting at p, so with items "基本" and "基本工资" the text "基本工资*2"
    // reads the longer one; on equal lengths the first item wins. Empty names never match. Names
    // are tried before numbers, words and functions, so an item named "abs" followed by "(" still
    // reads as the item.
    int MatchItem() const
    {
        int best = -1;
        for (int i = 0; i < Items.size(); ++i) {
            const QString& name = Items[i].Name;
            if (name.isEmpty() || !QStringView(S).sliced(p).startsWith(name))
                continue;
            const int end = p + int(name.size());
            // "a" is no item in "abs": a name ending in a Latin letter or digit must end the word.
            if (end < S.size() && IsAsciiWordChar(name.back()) && IsAsciiWordChar(S[end]))
                continue;
            if (best < 0 || name.size() > Items[best].Name.size())
                best = i;
        }
        return best;
    }

    bool Next(TToken& token)
    {
        const int item = MatchItem();
        if (item >= 0) {
            token.Kind = TTokKind::Item;
            token.Index = item;
            p += int(Items[item].Name.size());
            return true;
        }
        const QChar c = S[p];
        // A number starts with a digit, or with '.' followed by a digit, as in ".5".
        if (IsAsciiDigit(c) || (c == u'.' && p + 1 < S.size() && IsAsciiDigit(S[p + 1])))
            return ReadNumber(token);
        if (c == u'\'' || c == u'"')
            return ReadText(token);
        if (c == u'[')
            return ReadWord(token);
        // Only ASCII letters or underscore start a keyword or function; any other unmatched text
        // goes to UnknownName.
        if (c.unicode() < 128 && (c.isLetter() || c == u'_'))
            return ReadIdentifier(token);
        if (IsOperatorChar(c))
            return ReadOperator(token);
        return UnknownName();
    }

    // Digits, an optional point and more digits: no sign and no exponent. A sign is read as an
    // operator. A failure reports the characters read.
    bool ReadNumber(TToken& token)
    {
        const int start = p;
        while (p < S.size() && IsAsciiDigit(S[p]))
            ++p;
        if (p < S.size() && S[p] == u'.') {
            ++p;
            while (p < S.size() && IsAsciiDigit(S[p]))
                ++p;
        }
        bool ok = false;
        token.Kind = TTokKind::Number;
        token.Number = QStringView(S).sliced(start, p - start).toDouble(&ok);
        return ok || Error(start, QStringLiteral("\"%1\"不是数字").arg(S.mid(start, p - start)));
    }

    // 'text' with '' for a quote inside; "text" likewise.
    bool ReadText(TToken& token)
    {
        // Either quote opens a text that the same quote closes, and a doubled quote stands for
        // one, so 'it''s' reads as it's. An unclosed text is reported at its opening quote.
        const QChar quote = S[p];
        const int start = p++;
        while (p < S.size()) {
            if (S[p] != quote) {
                token.Text += S[p++];
                continue;
            }
            if (p + 1 < S.size() && S[p + 1] == quote) {
                token.Text += quote;
                p += 2;
                continue;
            }
            ++p;
            token.Kind = TTokKind::Text;
            return true;
        }
        return Error(start, QStringLiteral("文字缺少结束的引号 %1").arg(quote));
    }

    bool ReadWord(TToken& token)
    {
        // The word runs to the first ']' and must equal one of WordNames exactly; otherwise the
        // message lists the known words.
        const int close = int(S.indexOf(u']', p));
        if (close < 0)
            return Error(p, QStringLiteral("\"[\"缺少对应的\"]\""));
        const QString word = S.mid(p, close - p + 1);
        for (int w = 0; w < WordCount; ++w) {
            if (word == QLatin1String(WordNames[w])) {
                token.Kind = TTokKind::Word;
                token.Index = w;
                p = close + 1;
                return true;
            }
        }
        QStringList known;
        for (const char* name : WordNames)
            known << QLatin1String(name);
        return Error(p, QStringLiteral("不认识\"%1\", 可以使用的有 %2").arg(word, known.join(u' ')));
    }

    bool ReadIdentifier(TToken& token)
    {
        const int start = p;
        while (p < S.size() && IsAsciiWordChar(S[p]))
            ++p;
        // Keywords are looked up before functions. A Latin word that is neither rewinds to its
        // start, so UnknownName reports the whole name, including any non-ASCII characters after
        // the Latin ones.
        const QString word = S.mid(start, p - start).toLower();
        for (int k = 0; k < int(std::size(Keywords)); ++k) {
            if (word == QLatin1String(Keywords[k])) {
                token.Kind = TTokKind::Keyword;
                token.Index = k;
                return true;
            }
        }
        for (int f = 0; f < int(std::size(Functions)); ++f) {
            if (word == QLatin1String(Functions[f].Name)) {
                token.Kind = TTokKind::Function;
                token.Index = f;
                return true;
            }
        }
        p = start;
        return UnknownName();
    }

    // Reads the whole unknown name. A name followed by '(' or its fullwidth form is reported as an
    // unknown function, any other as an item the account lacks.
    bool UnknownName()
    {
        const int start = p;
        while (p < S.size() && IsNameChar(S[p]))
            ++p;
        if (p == start)
            return Error(start, QStringLiteral("不认识的字符\"%1\"").arg(S[start]));
        int after = p;
        while (after < S.size() && S[after].isSpace())
            ++after;
        if (after < S.size() && (S[after] == u'(' || S[after] == u'（'))
            return Error(start, QStringLiteral("不认识的函数\"%1\"").arg(S.mid(start, p - start)));
        return Error(start, QStringLiteral("本账套没有名为\"%1\"的项目").arg(S.mid(start, p - start)));
    }

    bool ReadOperator(TToken& token)
    {
        const QChar c = S[p++];
        const QChar next = p < S.size() ? S[p] : QChar();
        // extra consumes the second character of <>, <=, >= and !=.
        const auto op = [&](TOper oper, int extra = 0) {
            token.Kind = TTokKind::Op;
            token.Index = int(oper);
            p += extra;
            return true;
        };
        switch (c.unicode()) {
        case u'+':
            return op(TOper::Add);
        case u'-':
            return op(TOper::Sub);
        case u'*':
            return op(TOper::Mul);
        case u'/':
            return op(TOper::Div);
        case u'%':
            return op(TOper::Percent);
        case u'=':
            return op(TOper::Eq);
        case u'<':
            if (next == u'>')
                return op(TOper::Ne, 1);
            return next == u'=' ? op(TOper::Le, 1) : op(TOper::Lt);
        case u'>':
            return next == u'=' ? op(TOper::Ge, 1) : op(TOper::Gt);
        case u'!':
            if (next == u'=')
                return op(TOper::Ne, 1);
            break;
        case u'(':
        case u'（':
            token.Kind = TTokKind::LParen;
            return true;
        case u')':
        case u'）':
            token.Kind = TTokKind::RParen;
            return true;
        case u',':
        case u'，':
            token.Kind = TTokKind::Comma;
            return true;
        // ']', ';', a lone '!' and the other listed characters have no operator meaning and are
        // refused here.
        default:
            break;
        }
        return Error(p - 1, QStringLiteral("不认识的字符\"%1\"").arg(c));
    }

    const QString& S;
    const QList<TgzFormulaItem>& Items;
    int p = 0;
    int Pos = -1;
    QString Message;
};

enum class TNodeKind : unsigned char
{
    Number,
    Text,
    Item,
    Word,
    Neg,
    Not,
    Percent,
    Binary,
    And,
    Or,
    Call,
    Case
};

// Pos to End is the source the node covers, used in messages and Explain; OpPos is its operator.
// Kids are indexes into TCompiler::Nodes. Type is set by Check and read back during emission.
struct TNode
{
    TNode(TNodeKind kind, int pos) : Kind(kind), Pos(pos) {}

    TNodeKind Kind;
    int Pos = 0;
    int End = 0;
    int OpPos = 0;
    int Index = 0; // item, word, operator or function
    double Number = 0;
    QString Text;
    std::vector<int> Kids; // a case: condition, value, ..., [else value]
    bool HasElse = false;
    TType Type = TType::Number;
};

// Raised inside the compiler to stop at the first problem.
struct TCompileStop
{
};

// Parses tokens into nodes, checks their types and emits the program.
class TCompiler
{
public:
    // self is the item's own index, or -1 when there is none. Text, tokens, read error and program
    // are held by reference.
    TCompiler(const QString& text, const std::vector<TToken>& tokens, const TgzFormulaError& readError,
              TgzFormulaProgram& program, int self)
        : S(text), Tok(tokens), ReadError(readError), P(program), Self(self)
    {
    }

    // Precedence from loosest to tightest: or, and, not, one comparison, + and -, * and /, a
    // leading sign, a trailing %, then a primary. Every token must be consumed, so leftover text
    // such as a second ")" is refused.
    int Parse()
    {
        const int root = Or();
        if (Peek().Kind != TTokKind::End)
            Unexpected();
        return root;
    }

    // The type is stored on the node because EmitNode and EmitBinary read it later.
    TType Check(int id)
    {
        TNode& node = Nodes[size_t(id)];
        node.Type = CheckNode(node);
        return node.Type;
    }

    void Emit(int id, TType wanted)
    {
        EmitNode(id);
        // A number is converted where a text is wanted, as in 'No.' + 5.
        if (Nodes[size_t(id)].Type == TType::Number && wanted == TType::Text)
            Add(TCode::NumToText, id);
    }

    // The first problem wins; the throw unwinds the parse or check to Compile.
    [[noreturn]] void Stop(int position, const QString& message)
    {
        Error = {position, message};
        throw TCompileStop();
    }

    const TNode& Node(int id) const { return Nodes[size_t(id)]; }

    TgzFormulaError Error;

private:
    const TToken& Peek() const { return Tok[size_t(k)]; }
    const TToken& Take() { return Tok[size_t(k++)]; }
    // The end of the last consumed token; Make uses it so a node's span covers all its source.
    int LastEnd() const { return k > 0 ? Tok[size_t(k - 1)].Pos + Tok[size_t(k - 1)].Len : 0; }

    bool IsOp(TOper op) const { return Peek().Kind == TTokKind::Op && Peek().Index == int(op); }
    bool IsKeyword(TKeyword word) const
    {
        return Peek().Kind == TTokKind::Keyword && Peek().Index == int(word);
    }

    [[noreturn]] void Unexpected()
    {
        const TToken& token = Peek();
        // A Bad token stands for the lexer's error, which is reported with its own position and
        // message.
        if (token.Kind == TTokKind::Bad)
            Stop(ReadError.Position, ReadError.Message);
        if (token.Kind == TTokKind::End)
            Stop(token.Pos, QStringLiteral("公式在这里意外结束, 后面缺少内容"));
        Stop(token.Pos, QStringLiteral("此处不应出现\"%1\"").arg(S.mid(token.Pos, token.Len)));
    }

    [[noreturn]] void Missing(const QString& what)
    {
        // A Bad token here also reports the lexer's error rather than a missing token.
        if (Peek().Kind == TTokKind::Bad)
            Unexpected();
        if (Peek().Kind == TTokKind::End)
            Stop(Peek().Pos, QStringLiteral("公式在这里意外结束, 缺少\"%1\"").arg(what));
        Stop(Peek().Pos,
             QStringLiteral("此处应是\"%1\", 而不是\"%2\"").arg(what, S.mid(Peek().Pos, Peek().Len)));
    }

    void Expect(TTokKind kind, const char* what)
    {
        if (Peek().Kind != kind)
            Missing(QLatin1String(what));
        ++k;
    }

    void ExpectKeyword(TKeyword word)
    {
        if (!IsKeyword(word))
            Missing(QLatin1String(Keywords[int(word)]));
        ++k;
    }

    int Make(TNode node)
    {
        // Nodes live in a vector and refer to each other by index.
        node.End = std::max(node.End, LastEnd());
        Nodes.push_back(std::move(node));
        return int(Nodes.size()) - 1;
    }

    int Pair(TNodeKind kind, int pos, int opPos, int index, int a, int b)
    {
        TNode node{kind, pos};
        node.OpPos = opPos;
        node.Index = index;
        node.Kids = {a, b};
        return Make(std::move(node));
    }

    // Counted on entering or, not, a sign, a call and case, which bounds the parser's recursion:
    // more than MaxDepth nested levels are refused.
    void Enter()
    {
        if (++Depth > MaxDepth)
            Stop(Peek().Pos, QStringLiteral("公式嵌套太深"));
    }

    int Or()
    {
        Enter();
        int left = And();
        // Left-associative: a or b or c parses as (a or b) or c; and likewise.
        while (IsKeyword(TKeyword::Or)) {
            const int opPos = Take().Pos;
            left = Pair(TNodeKind::Or, Node(left).Pos, opPos, 0, left, And());
        }
        --Depth;
        return left;
    }

    int And()
    {
        int left = Not();
        while (IsKeyword(TKeyword::And)) {
            const int opPos = Take().Pos;
            left = Pair(TNodeKind::And, Node(left).Pos, opPos, 0, left, Not());
        }
        return left;
    }

    int Not()
    {
        if (!IsKeyword(TKeyword::Not))
            return Comparison();
        const int pos = Take().Pos;
        Enter();
        const int operand = Not();
        --Depth;
        TNode node{TNodeKind::Not, pos};
        node.OpPos = pos;
        node.Kids = {operand};
        return Make(std::move(node));
    }

    int Comparison()
    {
        const int left = Additive();
        // At most one comparison, since comparisons are the operators from Eq on, so "a < b < c"
        // is refused at the second operator.
        if (Peek().Kind != TTokKind::Op || Peek().Index < int(TOper::Eq))
            return left;
        const TToken& op = Take();
        return Pair(TNodeKind::Binary, Node(left).Pos, op.Pos, op.Index, left, Additive());
    }

    int Additive()
    {
        int left = Multiplicative();
        while (IsOp(TOper::Add) || IsOp(TOper::Sub)) {
            const TToken& op = Take();
            left = Pair(TNodeKind::Binary, Node(left).Pos, op.Pos, op.Index, left, Multiplicative());
        }
        return left;
    }

    int Multiplicative()
    {
        int left = Unary();
        while (IsOp(TOper::Mul) || IsOp(TOper::Div)) {
            const TToken& op = Take();
            left = Pair(TNodeKind::Binary, Node(left).Pos, op.Pos, op.Index, left, Unary());
        }
        return left;
    }

    int Unary()
    {
        // A leading + adds no node; a - becomes Neg, so "--5" is Neg(Neg(5)).
        if (!IsOp(TOper::Sub) && !IsOp(TOper::Add))
            return Postfix();
        const TToken& sign = Take();
        Enter();
        const int operand = Unary();
        --Depth;
        if (sign.Index == int(TOper::Add))
            return operand;
        TNode node{TNodeKind::Neg, sign.Pos};
        node.OpPos = sign.Pos;
        node.Kids = {operand};
        return Make(std::move(node));
    }

    int Postfix()
    {
        int operand = Primary();
        // % binds tighter than a sign: -50% is Neg(Percent(50)), which is -0.5, and "5%%" is
        // 0.0005.
        while (IsOp(TOper::Percent)) {
            const int opPos = Take().Pos;
            TNode node{TNodeKind::Percent, Node(operand).Pos};
            node.OpPos = opPos;
            node.Kids = {operand};
            operand = Make(std::move(node));
        }
        return operand;
    }

    int Primary()
    {
        const TToken& token = Peek();
        TNode node{TNodeKind::Number, token.Pos};
        switch (token.Kind) {
        case TTokKind::Number:
            node.Number = Take().Number;
            return Make(std::move(node));
        case TTokKind::Text:
            node.Kind = TNodeKind::Text;
            node.Text = Take().Text;
            return Make(std::move(node));
        case TTokKind::Item:
            node.Kind = TNodeKind::Item;
            node.Index = Take().Index;
            CheckVisible(node);
            return Make(std::move(node));
        case TTokKind::Word:
            node.Kind = TNodeKind::Word;
            node.Index = Take().Index;
            return Make(std::move(node));
        // Parentheses make no node of their own; the inner node is returned, so its Source
        // excludes them.
        case TTokKind::LParen: {
            Take();
            const int inner = Or();
            Expect(TTokKind::RParen, ")");
            return inner;
        }
        case TTokKind::Function:
            return Call();
        case TTokKind::Keyword:
            if (token.Index == int(TKeyword::Case))
                return Case();
            break;
        default:
            break;
        }
        // Any other token, including keywords other than case, cannot start a value.
        Unexpected();
    }

    // An item may read only items stored before it in calculation order, so each one it reads
    // already has a value. With no own item (Self -1) any item may be read.
    void CheckVisible(const TNode& node)
    {
        const QString& name = P.Items[node.Index].Name;
        if (node.Index == Self)
            Stop(node.Pos, QStringLiteral("公式不能引用本项目\"%1\"自己").arg(name));
        if (Self >= 0 && node.Index > Self)
            Stop(node.Pos,
                 QStringLiteral(
                     "\"%1\"排在本项目之后, 计算本项目时它还没有值; 请用\"上移\"把\"%1\"移到本项目之前"
                     "(或把本项目移到它之后)")
                     .arg(name));
    }

    int Call()
    {
        // The count is checked once the arguments are parsed, and the error is placed at the
        // function name; an empty list fails this check because every function needs at least one
        // argument.
        const TToken& name = Take();
        Enter();
        TNode node{TNodeKind::Call, name.Pos};
        node.Index = name.Index;
        Expect(TTokKind::LParen, "(");
        if (Peek().Kind != TTokKind::RParen) {
            node.Kids.push_back(Or());
            while (Peek().Kind == TTokKind::Comma) {
                Take();
                node.Kids.push_back(Or());
            }
        }
        Expect(TTokKind::RParen, ")");
        --Depth;
        const TFuncInfo& info = Functions[name.Index];
        const int count = int(node.Kids.size());
        if (count < info.MinArgs || (info.MaxArgs >= 0 && count > info.MaxArgs))
            Stop(name.Pos, QStringLiteral("函数 %1 需要%2个参数, 这里有 %3 个")
                               .arg(QLatin1String(info.Name), ArgumentCount(info))
                               .arg(count));
        return Make(std::move(node));
    }

    // The counts as they sit in the message: round gives " 1 到 2 " and max gives " 1 个或更多".
    static QString ArgumentCount(const TFuncInfo& info)
    {
        if (info.MaxArgs < 0)
            return QStringLiteral(" %1 个或更多").arg(info.MinArgs);
        if (info.MinArgs == info.MaxArgs)
            return QStringLiteral(" %1 ").arg(info.MinArgs);
        return QStringLiteral(" %1 到 %2 ").arg(info.MinArgs).arg(info.MaxArgs);
    }

    int Case()
    {
        // At least one when is required; the first ExpectKeyword only reports a missing when. Kids
        // alternate condition and value, with the else value last when HasElse is set.
        TNode node{TNodeKind::Case, Take().Pos};
        Enter();
        if (!IsKeyword(TKeyword::When))
            ExpectKeyword(TKeyword::When);
        while (IsKeyword(TKeyword::When)) {
            Take();
            node.Kids.push_back(Or());
            ExpectKeyword(TKeyword::Then);
            node.Kids.push_back(Or());
        }
        if (IsKeyword(TKeyword::Else)) {
            Take();
            node.Kids.push_back(Or());
            node.HasElse = true;
        }
        ExpectKeyword(TKeyword::End);
        --Depth;
        return Make(std::move(node));
    }

    // Type checks.

    QString Source(const TNode& node) const { return S.mid(node.Pos, node.End - node.Pos).trimmed(); }

    // The message depends on the wanted type and the one found: a condition where a number
    // belongs, a text or a condition where a number belongs.
    void Need(int id, TType type, TType actual)
    {
        if (actual == type)
            return;
        const TNode& node = Node(id);
        if (type == TType::Bool)
            Stop(node.Pos, QStringLiteral("此处需要条件(比如 A>0), \"%1\"不是条件").arg(Source(node)));
        if (actual == TType::Text)
            Stop(node.Pos, QStringLiteral("此处需要数值, \"%1\"是文字").arg(Source(node)));
        Stop(node.Pos, QStringLiteral("此处需要数值, \"%1\"是条件").arg(Source(node)));
    }

    void NeedValue(int id, TType actual)
    {
        if (actual == TType::Bool)
            Stop(Node(id).Pos, QStringLiteral("此处需要数值或文字, \"%1\"是条件").arg(Source(Node(id))));
    }

    void NeedNumbers(const TNode& node)
    {
        for (int kid : node.Kids)
            Need(kid, TType::Number, Check(kid));
    }

    // Numbers and texts together give a text; conditions are no values.
    TType Unite(const std::vector<int>& ids)
    {
        // Any text among the values makes the whole a text, and a condition among them is refused.
        TType type = TType::Number;
        for (int id : ids) {
            const TType kid = Check(id);
            NeedValue(id, kid);
            if (kid == TType::Text)
                type = TType::Text;
        }
        return type;
    }

    // Children are checked before their parent, so types settle bottom-up.
    TType CheckNode(const TNode& node)
    {
        switch (node.Kind) {
        case TNodeKind::Number:
            return TType::Number;
        case TNodeKind::Text:
            return TType::Text;
        case TNodeKind::Item:
            return P.Items[node.Index].IsText ? TType::Text : TType::Number;
        case TNodeKind::Word:
            return IsTextWord(node.Index) ? TType::Text : TType::Number;
        case TNodeKind::Neg:
        case TNodeKind::Percent:
            NeedNumbers(node);
            return TType::Number;
        case TNodeKind::Not:
        case TNodeKind::And:
        case TNodeKind::Or:
            for (int kid : node.Kids)
                Need(kid, TType::Bool, Check(kid));
            return TType::Bool;
        case TNodeKind::Binary:
            return CheckBinary(node);
        case TNodeKind::Call:
            return CheckCall(node);
        case TNodeKind::Case:
            return CheckCase(node);
        }
        return TType::Number;
    }

    TType CheckBinary(const TNode& node)
    {
        // + of any text operand is concatenation. The other arithmetic needs numbers, and
        // comparisons need both sides of the same value type.
        const auto op = TOper(node.Index);
        if (op == TOper::Add)
            return Unite(node.Kids);
        if (op < TOper::Eq) {
            NeedNumbers(node);
            return TType::Number;
        }
        const TType left = Check(node.Kids[0]);
        const TType right = Check(node.Kids[1]);
        NeedValue(node.Kids[0], left);
        NeedValue(node.Kids[1], right);
        if (left != right)
            Stop(node.OpPos, QStringLiteral("文字不能和数值比较: \"%1\"").arg(Source(node)));
        return TType::Bool;
    }

    TType CheckCall(const TNode& node)
    {
        // Call has already checked the argument counts these indexes rely on. iif takes a
        // condition and two values of united type; len, left and right accept a number as their
        // text, which is converted on emission.
        switch (Functions[node.Index].Func) {
        case TFunc::Iif:
            Need(node.Kids[0], TType::Bool, Check(node.Kids[0]));
            return Unite({node.Kids[1], node.Kids[2]});
        case TFunc::Len:
            NeedValue(node.Kids[0], Check(node.Kids[0]));
            return TType::Number;
        case TFunc::Left:
        case TFunc::Right:
            NeedValue(node.Kids[0], Check(node.Kids[0]));
            Need(node.Kids[1], TType::Number, Check(node.Kids[1]));
            return TType::Text;
        default:
            NeedNumbers(node);
            return TType::Number;
        }
    }

    TType CheckCase(const TNode& node)
    {
        std::vector<int> values;
        for (size_t i = 0; i < node.Kids.size(); ++i) {
            // Even positions are conditions except the else value at the end: in [c1, v1, c2, v2,
            // e] with HasElse, position 4 is even but is a value.
            const bool condition = i % 2 == 0 && !(node.HasElse && i + 1 == node.Kids.size());
            if (condition)
                Need(node.Kids[i], TType::Bool, Check(node.Kids[i]));
            else
                values.push_back(node.Kids[i]);
        }
        return Unite(values);
    }

    // Emission. Each step is sized on both stacks so that the evaluation stacks are fixed.

    int Add(TCode code, int id, int arg = 0, double value = 0)
    {
        const TNode& node = Node(id);
        // A division's position is its operator, so a zero divisor is reported at the "/"; other
        // steps point at their node's start.
        P.Ops.push_back({code, arg, value, code == TCode::Div ? node.OpPos : node.Pos, node.End});
        Track(code, arg);
        return int(P.Ops.size()) - 1;
    }

    void Grow(int numbers, int texts)
    {
        // Running stack heights. Any program that could exceed MaxDepth on either stack is refused
        // here, which keeps TRunner's arrays large enough.
        Numbers += numbers;
        Texts += texts;
        if (Numbers > MaxDepth || Texts > MaxDepth)
            Stop(0, QStringLiteral("公式嵌套太深"));
        if (texts != 0)
            P.UsesText = true;
    }

    // The net effect of each step on the two stacks. RoundTo, JumpIfFalse and the number
    // comparisons fall to the default: one number fewer.
    void Track(TCode code, int arg)
    {
        switch (code) {
        case TCode::Num:
        case TCode::ItemNum:
        case TCode::WordNum:
            return Grow(1, 0);
        case TCode::Str:
        case TCode::ItemText:
        case TCode::WordText:
            return Grow(0, 1);
        case TCode::Neg:
        case TCode::Percent:
        case TCode::Not:
        case TCode::Jump:
        case TCode::Round:
        case TCode::Abs:
        case TCode::Int:
        case TCode::Floor:
        case TCode::Ceiling:
            return;
        case TCode::Min:
        case TCode::Max:
            return Grow(1 - arg, 0);
        case TCode::Concat:
            return Grow(0, -1);
        case TCode::NumToText:
            return Grow(-1, 1);
        case TCode::Len:
            return Grow(1, -1);
        case TCode::Left:
        case TCode::Right:
            return Grow(-1, 0);
        case TCode::TextLt:
        case TCode::TextLe:
        case TCode::TextGt:
        case TCode::TextGe:
        case TCode::TextEq:
        case TCode::TextNe:
            return Grow(1, -2);
        default: // two numbers to one, a jump on a condition
            return Grow(-1, 0);
        }
    }

    // A jump's target is the next step to be emitted.
    void Patch(int op) { P.Ops[size_t(op)].Arg = int(P.Ops.size()); }

    // The value a branch left is gone on the other path.
    void Unwind(TType type) { type == TType::Text ? Grow(0, -1) : Grow(-1, 0); }

    // Not's operand is emitted as a number wanted, which converts nothing because only numbers
    // become text.
    void EmitNode(int id)
    {
        const TNode& node = Node(id);
        switch (node.Kind) {
        case TNodeKind::Number:
            Add(TCode::Num, id, 0, node.Number);
            return;
        case TNodeKind::Text:
            P.Texts.append(node.Text);
            Add(TCode::Str, id, int(P.Texts.size()) - 1);
            return;
        case TNodeKind::Item:
            Add(node.Type == TType::Text ? TCode::ItemText : TCode::ItemNum, id, node.Index);
            return;
        case TNodeKind::Word:
            Add(node.Type == TType::Text ? TCode::WordText : TCode::WordNum, id, node.Index);
            return;
        case TNodeKind::Neg:
        case TNodeKind::Not:
        case TNodeKind::Percent:
            Emit(node.Kids[0], TType::Number);
            Add(node.Kind == TNodeKind::Neg   ? TCode::Neg
                : node.Kind == TNodeKind::Not ? TCode::Not
                                              : TCode::Percent,
                id);
            return;
        case TNodeKind::And:
        case TNodeKind::Or:
            return EmitLogic(id);
        case TNodeKind::Binary:
            return EmitBinary(id);
        case TNodeKind::Call:
            return EmitCall(id);
        case TNodeKind::Case:
            return EmitCase(id);
        }
    }

    // "a and b" and "a or b" stop as soon as the answer is known, as conditions guard divisions.
    void EmitLogic(int id)
    {
        // For and the steps are: a, JumpIfFalse to L, b, Jump to E, L: Num 0, E. For or: a,
        // JumpIfFalse to L, Num 1, Jump to E, L: b, E. With x = 0, "x > 0 and y / x > 1" pushes 0,
        // jumps to Num 0 and never divides. Unwind undoes the first path's value in the height
        // count, since only one path runs.
        const TNode& node = Node(id);
        Emit(node.Kids[0], TType::Bool);
        const int test = Add(TCode::JumpIfFalse, id);
        if (node.Kind == TNodeKind::And) {
            Emit(node.Kids[1], TType::Bool);
            const int skip = Add(TCode::Jump, id);
            Patch(test);
            Unwind(TType::Bool);
            Add(TCode::Num, id, 0, 0);
            Patch(skip);
            return;
        }
        Add(TCode::Num, id, 0, 1);
        const int skip = Add(TCode::Jump, id);
        Patch(test);
        Unwind(TType::Bool);
        Emit(node.Kids[1], TType::Bool);
        Patch(skip);
    }

    void EmitBinary(int id)
    {
        const TNode& node = Node(id);
        const auto op = TOper(node.Index);
        const TType left = Node(node.Kids[0]).Type;
        // A text operation is either concatenation or a comparison of texts, since both sides of a
        // comparison share a type. In textCodes only the Add slot and the comparison slots can be
        // chosen, because the other arithmetic is checked to need numbers.
        const bool text = node.Type == TType::Text || (op >= TOper::Eq && left == TType::Text);
        Emit(node.Kids[0], text ? TType::Text : TType::Number);
        Emit(node.Kids[1], text ? TType::Text : TType::Number);
        static const TCode numberCodes[] = {TCode::Add,     TCode::Sub, TCode::Mul, TCode::Div,
                                            TCode::Percent, TCode::Eq,  TCode::Ne,  TCode::Lt,
                                            TCode::Gt,      TCode::Le,  TCode::Ge};
        static const TCode textCodes[] = {TCode::Concat,  TCode::Sub,    TCode::Mul,    TCode::Div,
                                          TCode::Percent, TCode::TextEq, TCode::TextNe, TCode::TextLt,
                                          TCode::TextGt,  TCode::TextLe, TCode::TextGe};
        Add(text ? textCodes[node.Index] : numberCodes[node.Index], id);
    }

    void EmitCall(int id)
    {
        const TNode& node = Node(id);
        const TFunc func = Functions[node.Index].Func;
        // iif(c, a, b) is one condition and value pair with b as the otherwise value.
        if (func == TFunc::Iif)
            return EmitChoice(id, {node.Kids[0], node.Kids[1]}, node.Kids[2]);
        if (func == TFunc::Len || func == TFunc::Left || func == TFunc::Right) {
            // The first argument becomes text, so len(1500) is 4.
            Emit(node.Kids[0], TType::Text);
            if (func != TFunc::Len)
                Emit(node.Kids[1], TType::Number);
            Add(func == TFunc::Len ? TCode::Len : func == TFunc::Left ? TCode::Left : TCode::Right, id);
            return;
        }
        for (int kid : node.Kids)
            Emit(kid, TType::Number);
        const int count = int(node.Kids.size());
        switch (func) {
        case TFunc::Round:
            Add(count == 2 ? TCode::RoundTo : TCode::Round, id);
            return;
        case TFunc::Abs:
            Add(TCode::Abs, id);
            return;
        case TFunc::Int:
            Add(TCode::Int, id);
            return;
        case TFunc::Floor:
            Add(TCode::Floor, id);
            return;
        case TFunc::Ceiling:
            Add(TCode::Ceiling, id);
            return;
        default:
            Add(func == TFunc::Max ? TCode::Max : TCode::Min, id, count);
            return;
        }
    }

    void EmitCase(int id)
    {
        const TNode& node = Node(id);
        const size_t pairs = (node.Kids.size() - (node.HasElse ? 1 : 0)) / 2;
        std::vector<int> branches;
        for (size_t i = 0; i < pairs * 2; ++i)
            branches.push_back(node.Kids[i]);
        // Without an else, otherwise is -1.
        EmitChoice(id, branches, node.HasElse ? node.Kids.back() : -1);
    }

    // Conditions and values in pairs, then the value when none holds (-1: 0 or an empty text).
    void EmitChoice(int id, const std::vector<int>& pairs, int otherwise)
    {
        // For each pair: condition, JumpIfFalse to the next pair, value, Jump to the end; all
        // exits then land after the otherwise value. So "case when A > 0 then 1 end" with A = -1
        // gives 0, and with a text type gives an empty text.
        const TType type = Node(id).Type;
        std::vector<int> exits;
        for (size_t i = 0; i < pairs.size(); i += 2) {
            Emit(pairs[i], TType::Bool);
            const int test = Add(TCode::JumpIfFalse, id);
            Emit(pairs[i + 1], type);
            exits.push_back(Add(TCode::Jump, id));
            Patch(test);
            Unwind(type);
        }
        if (otherwise >= 0)
            Emit(otherwise, type);
        else if (type == TType::Text)
            EmitEmptyText(id);
        else
            Add(TCode::Num, id, 0, 0);
        for (int exit : exits)
            Patch(exit);
    }

    void EmitEmptyText(int id)
    {
        P.Texts.append(QString());
        Add(TCode::Str, id, int(P.Texts.size()) - 1);
    }

    const QString& S;
    const std::vector<TToken>& Tok;
    const TgzFormulaError& ReadError;
    TgzFormulaProgram& P;
    int Self;
    std::vector<TNode> Nodes;
    int k = 0;
    int Depth = 0;
    int Numbers = 0;
    int Texts = 0;
};

// Runs the program over the row; a number comes rounded to the item's decimals. Formulas without
// texts run on the number stack only, so they allocate nothing.
bool Run(const TgzFormulaProgram& program, const TgzFormulaRow& row, TgzValue& result, TFailure& failure)
{
    // The number array is never initialized, since every slot is written before it is read; the
    // texts are built only when the program uses text.
    double numbers[MaxDepth];
    std::optional<std::array<QString, MaxDepth>> texts;
    if (program.UsesText)
        texts.emplace();
    TRunner runner(program, row, numbers, texts ? texts->data() : nullptr);
    if (!runner.Run(failure))
        return false;
    if (program.Result == TType::Text) {
        result = TgzValue::OfText(runner.Text());
        return true;
    }
    // The old text is cleared so a number result carries no stale text. With no own item it is
    // rounded to 2 decimals.
    result.kind = TgzValue::Number;
    result.text.clear();
    result.number = TgzFormula::Round(runner.Number(), program.Decimals);
    return true;
}

} // namespace

QString TgzFormulaError::Describe() const
{
    // A negative position shows the message alone.
    return Position < 0 ? Message : AtPosition(Position, Message);
}

TgzFormula::TgzFormula() = default;
TgzFormula::~TgzFormula() = default;
TgzFormula::TgzFormula(TgzFormula&&) noexcept = default;
TgzFormula& TgzFormula::operator=(TgzFormula&&) noexcept = default;

// The result type and decimals come from the own item. A self outside the list counts as no own
// item: any item may then be read, and the result is a number with 2 decimals. Reading the text
// finishes before parsing starts, and the parser reports any reading error when it reaches it. On
// any error no program is kept.
TgzFormula TgzFormula::Compile(const QString& text, const QList<TgzFormulaItem>& items, int self)
{
    TgzFormula formula;
    formula.FText = text;
    auto program = std::make_unique<TgzFormulaProgram>();
    program->Items = items;
    const bool ownItem = self >= 0 && self < items.size();
    program->Result = ownItem && items[self].IsText ? TType::Text : TType::Number;
    program->Decimals = ownItem ? items[self].Decimals : 2;
    if (text.trimmed().isEmpty()) {
        formula.FError = {0, QStringLiteral("公式是空的")};
        return formula;
    }
    TgzFormulaError readError;
    TLexer(text, items).Read(program->Tokens, readError);
    TCompiler compiler(text, program->Tokens, readError, *program, ownItem ? self : -1);
    try {
        const int root = compiler.Parse();
        const TType type = compiler.Check(root);
        // A bare condition cannot be the result and is reported at position 0.
        if (type == TType::Bool)
            compiler.Stop(0, QStringLiteral("公式的结果是条件, 不是%1; 条件请放在 iif 或 case 中")
                                 .arg(program->Result == TType::Text ? QStringLiteral("文字")
                                                                     : QStringLiteral("数值")));
        // A text result is allowed only for a text item; a number result for a text item is
        // converted by Emit.
        if (type == TType::Text && program->Result == TType::Number)
            compiler.Stop(compiler.Node(root).Pos,
                          QStringLiteral("数字型项目的公式结果必须是数值, 这个公式的结果是文字"));
        compiler.Emit(root, program->Result);
    } catch (const TCompileStop&) {
        formula.FError = compiler.Error;
        return formula;
    }
    // The program is kept only on success, so IsValid means the formula compiled.
    formula.FProgram = std::move(program);
    return formula;
}

bool TgzFormula::IsValid() const
{
    return FProgram != nullptr;
}

const TgzFormulaError& TgzFormula::Error() const
{
    return FError;
}

const QString& TgzFormula::Text() const
{
    return FText;
}

bool TgzFormula::Evaluate(const TgzFormulaRow& row, TgzValue& result, QString* reason) const
{
    if (!FProgram) {
        if (reason)
            *reason = FError.Describe();
        return false;
    }
    TFailure failure;
    if (Run(*FProgram, row, result, failure))
        return true;
    // The reason is placed at the failing step's position, counting from 1.
    if (reason)
        *reason = AtPosition(FProgram->Ops[size_t(failure.Op)].Pos, failure.Reason);
    return false;
}

namespace {

// Texts are quoted. A number text that cannot be read is shown quoted as it stands. A negative
// decimals, used for words, gives the shortest form; items use their own decimals.
QString ValueShown(const TgzValue& value, bool isText, int decimals)
{
    if (isText)
        return Quoted(ReadText(value));
    double number = 0;
    if (!ReadNumber(value, number))
        return Quoted(value.text);
    return decimals < 0 ? NumberText(number) : TgzFormula::Format(number, decimals);
}

// No space before ")", "," or "%".
bool GluesToPrevious(const TToken& token)
{
    return token.Kind == TTokKind::RParen || token.Kind == TTokKind::Comma ||
           (token.Kind == TTokKind::Op && token.Index == int(TOper::Percent));
}

// A + or - is a sign at the start, or after "(", ",", a keyword, or any operator but "%".
bool IsSign(const std::vector<TToken>& tokens, size_t i)
{
    const TToken& token = tokens[i];
    if (token.Kind != TTokKind::Op || (token.Index != int(TOper::Sub) && token.Index != int(TOper::Add)))
        return false;
    if (i == 0)
        return true;
    const TToken& before = tokens[i - 1];
    return before.Kind == TTokKind::Op ? before.Index != int(TOper::Percent)
                                       : before.Kind == TTokKind::LParen || before.Kind == TTokKind::Comma ||
                                             before.Kind == TTokKind::Keyword;
}

// No space after "(", a function name or a sign, so "a*-b" shows as "a 2 × -b 3" when a is 2 and b
// is 3.
bool GluesToNext(const std::vector<TToken>& tokens, size_t i)
{
    const TTokKind kind = tokens[i].Kind;
    return kind == TTokKind::LParen || kind == TTokKind::Function || IsSign(tokens, i);
}

// Items and words show their name and value, * and / show as × and ÷, and any other token shows
// its source text.
QString TokenShown(const TgzFormulaProgram& program, const QString& source, const TgzFormulaRow& row,
                   const TToken& token)
{
    switch (token.Kind) {
    case TTokKind::Item: {
        const TgzFormulaItem& item = program.Items[token.Index];
        return item.Name + u' ' + ValueShown(row.Items[token.Index], item.IsText, item.Decimals);
    }
    case TTokKind::Word:
        return QLatin1String(WordNames[token.Index]) + u' ' +
               ValueShown(WordValue(row, token.Index), IsTextWord(token.Index), -1);
    case TTokKind::Op:
        if (token.Index == int(TOper::Mul))
            return QStringLiteral("×");
        if (token.Index == int(TOper::Div))
            return QStringLiteral("÷");
        break;
    default:
        break;
    }
    return source.mid(token.Pos, token.Len);
}

// The formula's tokens up to the end, each name followed by its value.
QString Shown(const TgzFormulaProgram& program, const QString& source, const TgzFormulaRow& row, int end)
{
    QString shown;
    const std::vector<TToken>& tokens = program.Tokens;
    // Stops before the End token and at the first token starting at or after end.
    for (size_t i = 0; i + 1 < tokens.size() && tokens[i].Pos < end; ++i) {
        if (!shown.isEmpty() && !GluesToPrevious(tokens[i]) && !GluesToNext(tokens, i - 1))
            shown += u' ';
        shown += TokenShown(program, source, row, tokens[i]);
    }
    return shown;
}

} // namespace

// A formula that did not compile shows its text and the compile error. decimals applies only to
// the shown result; the value itself was already rounded to the program's decimals.
QString TgzFormula::Explain(const TgzFormulaRow& row, int decimals) const
{
    if (!FProgram)
        return FText + QStringLiteral(" → 无法计算: ") + FError.Describe();
    TgzValue result;
    TFailure failure;
    const bool done = Run(*FProgram, row, result, failure);
    // A failed formula shows as far as the step that failed.
    const int shownEnd = done ? int(FText.size()) : FProgram->Ops[size_t(failure.Op)].End;
    const QString shown = Shown(*FProgram, FText, row, shownEnd);
    if (!done)
        return shown + QStringLiteral(" → 无法计算: ") +
               AtPosition(FProgram->Ops[size_t(failure.Op)].Pos, failure.Reason);
    if (result.kind == TgzValue::Text)
        return shown + QStringLiteral(" = ") + Quoted(result.text);
    return shown + QStringLiteral(" = ") + Format(result.number, decimals);
}

double TgzFormula::Round(double value, int decimals)
{
    return RoundDecimal(value, decimals);
}

QString TgzFormula::Format(double value, int decimals)
{
    // Decimals are clamped to 0..15, and a result equal to zero prints without a minus sign:
    // -0.004 at 2 decimals prints "0.00".
    const int places = std::clamp(decimals, 0, 15);
    const double rounded = Round(value, places);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', places);
}
