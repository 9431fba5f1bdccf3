/*
 * Compiles a filter text once into a flat vector of nodes, then evaluates that tree for each row
 * of the data set it was parsed against. TFilterParser first splits the text into lexemes, then
 * builds the tree by recursive descent in which or binds weaker than and, and and weaker than not.
 * Children are referred to by their index in FNodes, and the last node built becomes FRoot. Field
 * names are resolved and literals converted to each field's type during parsing, so Matches only
 * reads cells and compares them. Only a reference to the data set is kept, so the data set must
 * outlive the expression.
 */
#include "FilterExpression.h"

#include "DataSet.h"

namespace {

using TKind = TFilterExpression::TKind;
using TOp = TFilterExpression::TOp;
using TLikeShape = TFilterExpression::TLikeShape;

// End is also what Peek returns once the lexemes run out, so the parser needs no bounds checks.
enum class TToken
{
    End,
    Name,
    String,
    Number,
    Operator,
    Open,
    Close
};

struct TLexeme
{
    TToken Kind = TToken::End;
    QString Text;
    bool Quoted = false; // a [bracketed] or "quoted" name is never a keyword
};

bool IsNameChar(QChar c)
{
    // A dot counts as a name character, so a qualified name such as t.Name reads as one lexeme; a
    // leading digit is claimed by the Number branch before this test is reached.
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

// The word matches only when the next character is not a name character, so "android" is not taken
// for "and" and "order" is not taken for "or".
bool KeywordAt(const QString& text, qsizetype at, QLatin1String word)
{
    if (at + word.size() > text.size())
        return false;
    if (QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    return at + word.size() == text.size() || !IsNameChar(text[at + word.size()]);
}

} // namespace

// Reads the filter text into the expression's nodes. A single quote inside a text literal that
// is not followed by the end, a parenthesis, an operator, "and" or "or" belongs to the text: a
// keyword such as O'Brien put between quotes without doubling still means itself.
class TFilterParser
{
public:
    TFilterParser(TFilterExpression& expression, const QString& text) : FExpr(expression), FText(text) {}

    // Lexemes left over after a complete expression, as in "a=1 )", are an error rather than being
    // ignored.
    void Run()
    {
        Tokenize();
        FExpr.FRoot = ParseOr();
        if (Peek().Kind != TToken::End)
            Fail();
    }

private:
    [[noreturn]] void Fail() const { throw EDatabaseError(QStringLiteral("过滤条件错误: %1").arg(FText)); }

    // Looks at the next non-space character after the quote: the end of the text, ")" or the start
    // of an operator closes the literal. "and" or "or" close it only when at least one space
    // separates them from the quote. In Name='O'Brien' the quote after O is followed by B, so it
    // stays part of the text. In Name='x' and b=1 the quote after x is followed by a space and
    // "and", so it closes the literal.
    bool QuoteClosesAt(qsizetype at) const
    {
        qsizetype j = at + 1;
        while (j < FText.size() && FText[j].isSpace())
            ++j;
        if (j == FText.size())
            return true;
        const QChar c = FText[j];
        if (c == u')' || c == u'=' || c == u'<' || c == u'>' || c == u'!')
            return true;
        return j > at + 1 &&
               (KeywordAt(FText, j, QLatin1String("and")) || KeywordAt(FText, j, QLatin1String("or")));
    }

    // Returns the index just past the closing quote. A doubled quote is tested first and always
    // yields one quote, so 'it''s' reads as it's. A text that runs out before its quote closes
    // fails.
    qsizetype ReadString(qsizetype i, QString& out) const
    {
        for (qsizetype j = i + 1; j < FText.size(); ++j) {
            if (FText[j] != u'\'') {
                out += FText[j];
            } else if (j + 1 < FText.size() && FText[j + 1] == u'\'') {
                out += u'\'';
                ++j;
            } else if (QuoteClosesAt(j)) {
                return j + 1;
            } else {
                out += u'\'';
            }
        }
        Fail();
    }

    // Everything up to the next close character is taken literally with no escape, so a #date#,
    // [name] or "name" cannot contain its own closing character.
    qsizetype ReadDelimited(qsizetype i, QChar close, QString& out) const
    {
        const qsizetype end = FText.indexOf(close, i + 1);
        if (end < 0)
            Fail();
        out = FText.mid(i + 1, end - i - 1);
        return end + 1;
    }

    void Tokenize()
    {
        qsizetype i = 0;
        while (i < FText.size()) {
            const QChar c = FText[i];
            TLexeme lexeme;
            if (c.isSpace()) {
                ++i;
                continue;
            }
            if (c == u'(' || c == u')') {
                lexeme.Kind = c == u'(' ? TToken::Open : TToken::Close;
                ++i;
            } else if (c == u'\'') {
                lexeme.Kind = TToken::String;
                i = ReadString(i, lexeme.Text);
            } else if (c == u'#') {
                lexeme.Kind = TToken::String;
                i = ReadDelimited(i, u'#', lexeme.Text);
            } else if (c == u'[' || c == u'"') {
                lexeme.Kind = TToken::Name;
                lexeme.Quoted = true;
                i = ReadDelimited(i, c == u'[' ? u']' : u'"', lexeme.Text);
            } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
                lexeme.Kind = TToken::Operator;
                qsizetype length = 1;
                // A following = makes <=, >= or != a two-character operator, and > after < makes
                // <>. A lone ! is rejected below.
                if (i + 1 < FText.size() && (FText[i + 1] == u'=' || (c == u'<' && FText[i + 1] == u'>')))
                    length = 2;
                lexeme.Text = FText.mid(i, length);
                if (lexeme.Text == u"!")
                    Fail();
                i += length;
            } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && i + 1 < FText.size() &&
                                       (FText[i + 1].isDigit() || FText[i + 1] == u'.'))) {
                lexeme.Kind = TToken::Number;
                qsizetype j = i + 1;
                while (j < FText.size() && (FText[j].isDigit() || FText[j] == u'.'))
                    ++j;
                lexeme.Text = FText.mid(i, j - i);
                i = j;
            } else if (IsNameChar(c)) {
                lexeme.Kind = TToken::Name;
                qsizetype j = i;
                while (j < FText.size() && IsNameChar(FText[j]))
                    ++j;
                lexeme.Text = FText.mid(i, j - i);
                i = j;
            } else {
                Fail();
            }
            FTokens.push_back(lexeme);
        }
    }

    const TLexeme& Peek() const
    {
        static const TLexeme end;
        return FAt < FTokens.size() ? FTokens[FAt] : end;
    }

    // Quoted names never match a keyword, so [and] or "null" can be used as field names.
    bool TakeKeyword(QLatin1String word)
    {
        const TLexeme& lexeme = Peek();
        if (lexeme.Kind == TToken::Name && !lexeme.Quoted &&
            lexeme.Text.compare(word, Qt::CaseInsensitive) == 0) {
            ++FAt;
            return true;
        }
        return false;
    }

    // Nodes are only ever appended, so indices already handed out stay valid, and each child is
    // built before its parent.
    int Add(const TFilterExpression::TNode& node)
    {
        FExpr.FNodes.push_back(node);
        return int(FExpr.FNodes.size()) - 1;
    }

    int Binary(TKind kind, int left, int right)
    {
        TFilterExpression::TNode node;
        node.Kind = kind;
        node.Left = left;
        node.Right = right;
        return Add(node);
    }

    // Left-associative: a or b or c becomes Or(Or(a,b),c). Each side goes through ParseAnd, so a
    // or b and c groups as a or (b and c).
    int ParseOr()
    {
        int left = ParseAnd();
        while (TakeKeyword(QLatin1String("or")))
            left = Binary(TKind::Or, left, ParseAnd());
        return left;
    }

    int ParseAnd()
    {
        int left = ParseUnary();
        while (TakeKeyword(QLatin1String("and")))
            left = Binary(TKind::And, left, ParseUnary());
        return left;
    }

    // not applies only to the next unary term, so "not a=1 and b=2" means (not a=1) and b=2. A Not
    // node holds its operand in Left and keeps Right at -1.
    int ParseUnary()
    {
        if (TakeKeyword(QLatin1String("not")))
            return Binary(TKind::Not, ParseUnary(), -1);
        if (Peek().Kind == TToken::Open) {
            ++FAt;
            const int inner = ParseOr();
            if (Peek().Kind != TToken::Close)
                Fail();
            ++FAt;
            return inner;
        }
        return ParseCondition();
    }

    // An operator, a parenthesis or the end of the text in operand position fails.
    TLexeme TakeOperand()
    {
        const TLexeme lexeme = Peek();
        if (lexeme.Kind != TToken::Name && lexeme.Kind != TToken::String && lexeme.Kind != TToken::Number)
            Fail();
        ++FAt;
        return lexeme;
    }

    bool IsNullWord(const TLexeme& lexeme) const
    {
        return lexeme.Kind == TToken::Name && !lexeme.Quoted &&
               lexeme.Text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
    }

    // Any Name lexeme other than the unquoted word null must be a field of the data set, and an
    // unknown name raises its own error. Strings and numbers return nullptr, which marks the
    // operand as a literal.
    const TField* FieldOf(const TLexeme& lexeme) const
    {
        if (lexeme.Kind != TToken::Name || IsNullWord(lexeme))
            return nullptr;
        const TField* field = FExpr.FDataSet.FindField(lexeme.Text);
        if (!field)
            throw EDatabaseError(QStringLiteral("过滤条件中的字段 %1 不存在.").arg(lexeme.Text));
        return field;
    }

    // A condition is an operand followed by one of three forms: [not] like pattern, is [not] null,
    // or an operator and a second operand. A not after the operand is accepted only before like.
    int ParseCondition()
    {
        const TLexeme left = TakeOperand();
        const bool negated = TakeKeyword(QLatin1String("not"));
        if (TakeKeyword(QLatin1String("like")))
            return Negate(negated, ParseLike(left));
        if (negated)
            Fail();
        if (TakeKeyword(QLatin1String("is"))) {
            const bool notNull = TakeKeyword(QLatin1String("not"));
            if (!TakeKeyword(QLatin1String("null")))
                Fail();
            return Negate(notNull, NullTest(left));
        }
        if (Peek().Kind != TToken::Operator)
            Fail();
        const QString op = Peek().Text;
        ++FAt;
        const TLexeme right = TakeOperand();
        return ParseComparison(left, op, right);
    }

    int Negate(bool negated, int node) { return negated ? Binary(TKind::Not, node, -1) : node; }

    // Only a field can be tested for null, so "5 is null" fails.
    int NullTest(const TLexeme& operand)
    {
        const TField* field = FieldOf(operand);
        if (!field)
            Fail();
        TFilterExpression::TNode node;
        node.Kind = TKind::IsNull;
        node.Field = field->Index();
        return Add(node);
    }

    // The left side must be a field and the pattern must be a string or number literal. A pattern
    // containing _, or containing % anywhere but at its first and last character, is General and
    // goes to WildcardMatch. Other patterns become plain string tests on the core text between the
    // outer %s. For example, '%abc%' gives Contains abc, 'abc%' StartsWith abc, '%abc' EndsWith
    // abc, 'abc' Equals abc, and 'a%c' is General.
    int ParseLike(const TLexeme& left)
    {
        const TField* field = FieldOf(left);
        const TLexeme pattern = TakeOperand();
        if (!field || pattern.Kind == TToken::Name)
            Fail();
        TFilterExpression::TNode node;
        node.Kind = TKind::Like;
        node.Field = field->Index();
        QString text = pattern.Text;
        if (text.contains(u'_')) {
            node.Shape = TLikeShape::General;
        } else {
            const bool leading = text.startsWith(u'%');
            // Requiring a size above 1 means a lone "%" counts only as leading. It then reaches
            // Contains through the text == "%" test, with an empty core.
            const bool trailing = text.size() > 1 && text.endsWith(u'%');
            QString core = text.mid(leading ? 1 : 0);
            if (trailing)
                core.chop(1);
            if (core.contains(u'%'))
                node.Shape = TLikeShape::General;
            else if (leading && (trailing || text == u"%"))
                node.Shape = TLikeShape::Contains;
            else if (leading)
                node.Shape = TLikeShape::EndsWith;
            else if (trailing)
                node.Shape = TLikeShape::StartsWith;
            else
                node.Shape = TLikeShape::Equals;
            if (node.Shape != TLikeShape::General)
                text = core;
        }
        // Only General patterns are case-folded here, because Like folds the cell text before
        // WildcardMatch; the other shapes compare case-insensitively instead.
        node.Text = node.Shape == TLikeShape::General ? text.toCaseFolded() : text;
        return Add(node);
    }

    // flipped is set when the literal stood on the left, so 5 < Qty is stored as Qty > 5; = and <>
    // read the same either way. Any operator not named above becomes GreaterEqual.
    static TOp OperatorOf(const QString& op, bool flipped)
    {
        if (op == u"=")
            return TOp::Equal;
        if (op == u"<>" || op == u"!=")
            return TOp::NotEqual;
        if (op == u"<")
            return flipped ? TOp::Greater : TOp::Less;
        if (op == u"<=")
            return flipped ? TOp::GreaterEqual : TOp::LessEqual;
        if (op == u">")
            return flipped ? TOp::Less : TOp::Greater;
        return flipped ? TOp::LessEqual : TOp::GreaterEqual;
    }

    // Exactly one side must be a field, so comparing two fields or two literals fails. Name = null
    // becomes an IsNull test and Name <> null becomes not IsNull; any other operator with null
    // fails.
    int ParseComparison(const TLexeme& left, const QString& op, const TLexeme& right)
    {
        const TField* leftField = FieldOf(left);
        const TField* rightField = FieldOf(right);
        if (bool(leftField) == bool(rightField))
            Fail();
        const TField& field = leftField ? *leftField : *rightField;
        const TLexeme& literal = leftField ? right : left;
        const TOp comparison = OperatorOf(op, !leftField);
        if (IsNullWord(literal)) {
            if (comparison != TOp::Equal && comparison != TOp::NotEqual)
                Fail();
            return Negate(comparison == TOp::NotEqual, NullTest(leftField ? left : right));
        }
        TFilterExpression::TNode node;
        node.Kind = TKind::Compare;
        node.Field = field.Index();
        node.Op = comparison;
        bool ok = true;
        // The literal is converted once into the field's type: numbers and booleans go into
        // Number, date-times into Moment, and other types stay text. A literal that cannot be
        // converted fails, and so does every comparison on a Blob field.
        switch (field.DataType()) {
        case TFieldType::Integer:
        case TFieldType::Float:
            node.Number = literal.Text.trimmed().toDouble(&ok);
            break;
        case TFieldType::Boolean: {
            const QString t = literal.Text.trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                node.Number = 1;
            else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                node.Number = 0;
            else
                node.Number = t.toDouble(&ok) != 0 ? 1 : 0;
            break;
        }
        case TFieldType::DateTime:
            ok = ParseDateTimeText(literal.Text, node.Moment);
            break;
        case TFieldType::Blob:
            ok = false;
            break;
        default:
            node.Text = literal.Text;
            break;
        }
        if (!ok)
            Fail();
        return Add(node);
    }

    TFilterExpression& FExpr;
    const QString& FText;
    std::vector<TLexeme> FTokens;
    size_t FAt = 0;
};

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const TDataSet& dataSet, const QString& text)
{
    // The constructor is private, so Parse is the only way to build an expression. An exception
    // from Run frees the half-built expression through the unique_ptr.
    std::unique_ptr<TFilterExpression> expression(new TFilterExpression(dataSet));
    TFilterParser(*expression, text).Run();
    return expression;
}

bool TFilterExpression::Matches(int row) const
{
    return Evaluate(FRoot, row);
}

// And and Or short-circuit, so the right subtree is skipped once the left one decides the result.
bool TFilterExpression::Evaluate(int index, int row) const
{
    const TNode& node = FNodes[size_t(index)];
    switch (node.Kind) {
    case TKind::And:
        return Evaluate(node.Left, row) && Evaluate(node.Right, row);
    case TKind::Or:
        return Evaluate(node.Left, row) || Evaluate(node.Right, row);
    case TKind::Not:
        return !Evaluate(node.Left, row);
    case TKind::IsNull:
        return FDataSet.CellIsNull(node.Field, row);
    case TKind::Compare:
        return Compare(node, row);
    case TKind::Like:
        return Like(node, row);
    }
    return false;
}

namespace {

template <typename T> bool Holds(TOp op, T a, T b)
{
    switch (op) {
    case TOp::Equal:
        return a == b;
    case TOp::NotEqual:
        return a != b;
    case TOp::Less:
        return a < b;
    case TOp::LessEqual:
        return a <= b;
    case TOp::Greater:
        return a > b;
    case TOp::GreaterEqual:
        return a >= b;
    }
    return false;
}

// SQL like over case-folded text: % any run, _ one character.
bool WildcardMatch(QStringView text, QStringView pattern)
{
    // Greedy matching with one backtrack point: after a mismatch following a %, that % is made to
    // swallow one more character of text and matching resumes after it. For a%c against abc: a
    // matches; % records starT=1; b does not match c, so t moves to 2; c then matches and the
    // pattern is used up, giving true. Trailing %s are allowed to match nothing.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'_' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'%') {
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

} // namespace

bool TFilterExpression::Compare(const TNode& node, int row) const
{
    // A null cell never satisfies a comparison, not even <>, so Name <> 'x' leaves out rows where
    // Name is null.
    if (FDataSet.CellIsNull(node.Field, row))
        return false;
    const auto& column = FDataSet.FColumns[size_t(node.Field)];
    switch (FDataSet.Field(node.Field)->DataType()) {
    case TFieldType::Integer:
        return Holds(node.Op, double(column.Ints[size_t(row)]), node.Number);
    case TFieldType::Boolean:
        return Holds(node.Op, column.Ints[size_t(row)] != 0 ? 1.0 : 0.0, node.Number);
    case TFieldType::Float:
        return Holds(node.Op, column.Floats[size_t(row)], node.Number);
    case TFieldType::DateTime:
        // Date-times are kept in the Ints column and compared as whole numbers against Moment.
        return Holds(node.Op, column.Ints[size_t(row)], node.Moment);
    case TFieldType::Blob:
        return false;
    default:
        // Text compares case-insensitively: the sign of the comparison is tested against 0, so
        // Name < 'm' holds when the cell sorts before m.
        return Holds(node.Op, column.Texts[size_t(row)].compare(node.Text, Qt::CaseInsensitive), 0);
    }
}

bool TFilterExpression::Like(const TNode& node, int row) const
{
    // Null cells never match. Non-text fields are matched on CellString's text, so a number field
    // can still be tested with like '12%'.
    if (FDataSet.CellIsNull(node.Field, row))
        return false;
    const TField& field = *FDataSet.Field(node.Field);
    const QString text = IsTextType(field.DataType())
                             ? FDataSet.FColumns[size_t(node.Field)].Texts[size_t(row)]
                             : FDataSet.CellString(node.Field, row);
    switch (node.Shape) {
    case TLikeShape::Equals:
        return text.compare(node.Text, Qt::CaseInsensitive) == 0;
    case TLikeShape::StartsWith:
        return text.startsWith(node.Text, Qt::CaseInsensitive);
    case TLikeShape::EndsWith:
        return text.endsWith(node.Text, Qt::CaseInsensitive);
    case TLikeShape::Contains:
        return text.contains(node.Text, Qt::CaseInsensitive);
    case TLikeShape::General:
        return WildcardMatch(text.toCaseFolded(), node.Text);
    }
    return false;
}
