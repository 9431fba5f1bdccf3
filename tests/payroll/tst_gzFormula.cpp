/*
 * Tests the payroll formula compiler and its evaluator. A formula text is compiled against an
 * ordered item list and the index of the item it fills. It is then evaluated over a TgzFormulaRow
 * whose Items pointer holds one value per item, next to the fixed bracketed fields. Compile errors
 * give a 0-based position and a message, and evaluation failures give a reason for one row. Round,
 * Format and Explain are checked directly. A replacement global operator new counts allocations so
 * one test can show that numeric evaluation makes none.
 */
#include "gzFormula.h"

#include <QTest>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Counts every allocation in the process, including Qt's and the test framework's, so tests read
// it only as a difference.
std::atomic<int> Allocations{0};

} // namespace

// Counts the allocations of the whole test program, so a test can see a path that makes none.
void* operator new(std::size_t size)
{
    ++Allocations;
    // A size of zero is turned into 1 because malloc(0) may return null, which would throw
    // std::bad_alloc for a request that must succeed.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    // Both delete forms free with free() to pair with the malloc in operator new.
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// The account the formulas are written for, in calculation order.
enum Item
{
    A,
    B,
    Wage,      // 工资
    BasicWage, // 基本工资
    WageExtra, // 工资补贴
    Title,     // 职务名, a text item
    Result,    // the numeric item whose formula is compiled
    Note,      // the text item whose formula is compiled
    Whole,     // a numeric item with 0 decimals
    Bonus      // an item after all of them
};

QList<TgzFormulaItem> Items()
{
    // Each entry holds a name, whether the item is text, and its decimals, in the same order as
    // the Item enum. 整数 has 0 decimals, and 奖金 comes after every formula item.
    return {{QStringLiteral("A"), false, 2},        {QStringLiteral("B"), false, 2},
            {QStringLiteral("工资"), false, 2},     {QStringLiteral("基本工资"), false, 2},
            {QStringLiteral("工资补贴"), false, 2}, {QStringLiteral("职务名"), true, 0},
            {QStringLiteral("结果"), false, 2},     {QStringLiteral("说明"), true, 0},
            {QStringLiteral("整数"), false, 0},     {QStringLiteral("奖金"), false, 2}};
}

struct TRow
{
    std::vector<TgzValue> Values;
    TgzFormulaRow Row;

    // Gives A=10, B=-5, 工资=3000, 基本工资=2000, 工资补贴=100 and 职务名="主管". The formula slots start empty.
    explicit TRow(double a = 10, const QString& duty = QStringLiteral("经理"))
        : Values{TgzValue::OfNumber(a),
                 TgzValue::OfNumber(-5),
                 TgzValue::OfNumber(3000),
                 TgzValue::OfNumber(2000),
                 TgzValue::OfNumber(100),
                 TgzValue::OfText(QStringLiteral("主管")),
                 TgzValue(),
                 TgzValue(),
                 TgzValue(),
                 TgzValue()}
    {
        // Row.Items points into the buffer of Values, so Values must not be resized while Row is
        // in use.
        Row.Items = Values.data();
        Row.AgeOfWork = TgzValue::OfNumber(8);
        Row.YearX = TgzValue::OfNumber(2012);
        Row.MonthX = TgzValue::OfNumber(3);
        Row.Duty = TgzValue::OfText(duty);
        Row.EmployType = TgzValue::OfText(QStringLiteral("正式工"));
        Row.Jijian = TgzValue::OfNumber(123.45);
    }
};

TgzFormula Compiled(const QString& text, int self)
{
    TgzFormula formula = TgzFormula::Compile(text, Items(), self);
    if (!formula.IsValid())
        qWarning("%s: %s", qPrintable(text), qPrintable(formula.Error().Describe()));
    return formula;
}

} // namespace

class TestGzFormula : public QObject
{
    Q_OBJECT

private slots:
    void evaluates_data();
    void evaluates();
    void chainReadsEarlierResults();
    void refusesWhenCompiled_data();
    void refusesWhenCompiled();
    void failsOneEvaluation_data();
    void failsOneEvaluation();
    void emptyValues();
    void numbersAllocateNothing();
    void rounds_data();
    void rounds();
    void explains_data();
    void explains();
};

void TestGzFormula::evaluates_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("self");
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<QVariant>("expected");

    // Result has 2 decimals, Whole has 0 and Note is text, so the helper chosen decides the
    // rounding and the kind of result expected.
    const auto number = [](const char* name, const char* formula, double expected, double a = 10,
                           const QString& duty = QStringLiteral("经理")) {
        QTest::newRow(name) << QString::fromUtf8(formula) << int(Result) << a << duty << QVariant(expected);
    };
    const auto whole = [](const char* name, const char* formula, double expected, double a = 10) {
        QTest::newRow(name) << QString::fromUtf8(formula) << int(Whole) << a << QStringLiteral("经理")
                            << QVariant(expected);
    };
    const auto text = [](const char* name, const char* formula, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(formula) << int(Note) << 10.0 << QStringLiteral("经理")
                            << QVariant(QString::fromUtf8(expected));
    };
    // With a=200, 200*5% = 10. In the next row (10-5)% = 0.05, and 0.05*100 = 5.
    number("percent", "A*5%", 10, 200);
    number("percent of a sum", "(A+B)%*100", 5);
    number("seniority", "[AgeOfWork]*10", 80);
    number("year and month", "[YearX]*100+[MonthX]", 201203);
    number("piece-rate wage", "[Jijian]", 123.45);
    number("real division", "7/2", 3.5);
    number("negative value after a minus", "10-B", 15);
    number("double minus", "10--5", 15);
    number("unary minus", "-A*2", -20);
    // The longest name wins: 基本工资+1 = 2001, not 工资 after the text 基本. The name 工资补贴 is still read
    // as one item.
    number("name inside a longer name", "基本工资+1", 2001);
    number("the shorter name", "工资*2", 6000);
    number("a name that begins with another", "工资补贴+工资", 3100);
    // 10 + (-5*2) = 0, because * binds tighter than +.
    number("precedence", "A+B*2", 0);
    number("parentheses", "(A+B)*2", 10);
    // 10/3 is rounded to Result's 2 decimals, giving 3.33.
    number("rounded to the item", "10/3", 3.33);
    whole("no decimals, half up", "7/2", 4);
    // -10/4 = -2.5 rounds away from zero to -3, and -10/100 = -0.1 rounds to 0 with no negative
    // sign.
    whole("no decimals, half away from zero", "-A/4", -3);
    whole("no decimals, a small negative is zero", "-A/100", 0);
    whole("no decimals, zero", "A-10", 0);
    number("duty equals", "iif([Duty]='经理', 100, 0)", 100);
    number("duty differs", "iif([Duty]<>'经理', 100, 0)", 0);
    number("duty with a quote", "iif([Duty]='O''Neil', 1, 0)", 1, 10, QStringLiteral("O'Neil"));
    number("double-quoted text", "iif([Duty]=\"经理\", 1, 0)", 1);
    number("text order", "iif('a'<'b', 1, 0)", 1);
    number("case first match", "case when A>5 then 1 when A>0 then 2 else 3 end", 1);
    number("case later match", "case when A>50 then 1 when A>0 then 2 else 3 end", 2);
    number("case without else", "case when A>50 then 1 end", 0);
    number("keywords in capitals", "CASE WHEN A>=10 AND NOT B>0 THEN 1 ELSE 2 END", 1);
    number("or", "iif(A>50 or B<0, 1, 2)", 1);
    // With A=10 the guarded operands are never evaluated, so no division by zero occurs. The same
    // holds for the iif branch that is not taken.
    number("and skips a guarded division", "iif(A<>10 and 1/(A-10)>0, 1, 2)", 2);
    number("or skips a guarded division", "iif(A=10 or 1/(A-10)>0, 1, 2)", 1);
    number("iif skips the branch not taken", "iif(A=10, 0, 1/(A-10))", 0);
    number("not equal with !=", "iif(A!=10, 1, 2)", 2);
    number("full-width parentheses and commas", "iif（A>5，1，2）", 1);
    number("min", "min(A, B, 3)", -5);
    number("max", "max(A, B, 3)", 10);
    number("round half away from zero", "round(-2.5)", -3);
    // 2.675 is rounded as written to 2.68, even though its binary value lies just below it.
    number("round to decimals", "round(2.675, 2)", 2.68);
    number("round to hundreds", "round(1250, -2)", 1300);
    number("abs", "abs(B)", 5);
    number("int cuts toward zero", "int(-2.5)", -2);
    number("floor", "floor(-2.5)", -3);
    number("ceiling", "ceiling(2.1)", 3);
    // len counts characters, so the two-character 经理 gives 2.
    number("len of a word", "len([Duty])", 2);
    number("len of a text item", "len(职务名)", 2);
    number("functions in capitals", "ROUND(A/3, 1)", 3.3);
    text("text join", "[Duty]+'级'", "经理级");
    // A number joined to text uses its shortest form, giving "10元" and not "10.00元".
    text("number joined to text", "A+'元'", "10元");
    text("number as text", "A*2", "20");
    text("text item", "职务名", "主管");
    text("left", "left([EmployType], 2)", "正式");
    text("right", "right('abcdef', 2)", "ef");
    text("quote inside a text", "'it''s'", "it's");
    text("mixed branches give text", "iif(A>5, '高', 0)", "高");
    text("case of texts", "case when [Duty]='经理' then '管理' else '员工' end", "管理");
}

void TestGzFormula::evaluates()
{
    QFETCH(QString, formula);
    QFETCH(int, self);
    QFETCH(double, a);
    QFETCH(QString, duty);
    QFETCH(QVariant, expected);
    const TgzFormula compiled = Compiled(formula, self);
    QVERIFY(compiled.IsValid());
    const TRow row(a, duty);
    TgzValue result;
    QString reason;
    QVERIFY2(compiled.Evaluate(row.Row, result, &reason), qPrintable(reason));
    // The type of the expected value picks whether the text or the number of the result is
    // compared.
    if (expected.typeId() == QMetaType::QString) {
        QCOMPARE(result.kind, TgzValue::Text);
        QCOMPARE(result.text, expected.toString());
    } else {
        QCOMPARE(result.kind, TgzValue::Number);
        QCOMPARE(result.number, expected.toDouble());
        // A negative zero would show as "-0".
        QVERIFY(!std::signbit(result.number) || result.number < 0);
    }
}

void TestGzFormula::chainReadsEarlierResults()
{
    const QList<TgzFormulaItem> items = {
        {QStringLiteral("A"), false, 2}, {QStringLiteral("B"), false, 2}, {QStringLiteral("C"), false, 2}};
    const TgzFormula b = TgzFormula::Compile(QStringLiteral("A*2"), items, 1);
    const TgzFormula c = TgzFormula::Compile(QStringLiteral("B+A"), items, 2);
    QVERIFY(b.IsValid() && c.IsValid());
    // Evaluate writes into the formula's own slot. B's result 10*2 = 20 is then read by C, giving
    // 20+10 = 30.
    TgzValue values[3] = {TgzValue::OfNumber(10), {}, {}};
    TgzFormulaRow row;
    row.Items = values;
    QVERIFY(b.Evaluate(row, values[1]));
    QVERIFY(c.Evaluate(row, values[2]));
    QCOMPARE(TgzFormula::Format(values[1].number, 2), QStringLiteral("20.00"));
    QCOMPARE(TgzFormula::Format(values[2].number, 2), QStringLiteral("30.00"));

    // A formula for item 1 that reads item 2 is refused at position 0, because later items are not
    // yet computed when it runs.
    const TgzFormula later = TgzFormula::Compile(QStringLiteral("C+1"), items, 1);
    QVERIFY(!later.IsValid());
    QCOMPARE(later.Error().Position, 0);
    QVERIFY(later.Error().Message.contains(QStringLiteral("上移")));
}

void TestGzFormula::refusesWhenCompiled_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("self");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("says");

    const auto row = [](const char* name, const char* formula, int position, const char* says,
                        int self = Result) {
        QTest::newRow(name) << QString::fromUtf8(formula) << self << position << QString::fromUtf8(says);
    };
    // Positions are 0-based character offsets. For example, 奖金 starts at offset 2 in "A+奖金", and
    // "(A+1" fails at offset 4, its end.
    row("later item", "A+奖金", 2, "上移");
    row("the item itself", "结果*2", 0, "自己");
    row("unknown name", "A+未知项目*2", 2, "没有名为\"未知项目\"的项目");
    row("part of a name", "基本*2", 0, "没有名为\"基本\"的项目");
    row("name glued to a word", "A1+2", 0, "没有名为\"A1\"的项目");
    row("statement after a bracket", "1); delete from employee; --", 1, "\")\"");
    row("missing operand", "A*", 2, "意外结束");
    row("missing bracket", "(A+1", 4, "缺少\")\"");
    row("unknown character", "A;", 1, "不认识的字符");
    row("unknown bracket word", "A+[Foo]", 2, "[Foo]");
    row("unclosed text", "'abc", 0, "引号");
    row("empty formula", "  ", 0, "空");
    row("too many arguments", "round(A, 1, 2)", 0, "round 需要 1 到 2 个参数, 这里有 3 个");
    row("too few arguments", "iif(A>1, 2)", 0, "iif 需要 3 个参数");
    row("unknown function", "sqrt(4)", 0, "sqrt");
    row("text times a number", "[Duty]*2", 0, "\"[Duty]\"是文字");
    row("text literal minus", "'a'-1", 0, "是文字");
    row("text item in arithmetic", "职务名/2", 0, "是文字");
    row("text result of a number item", "[Duty]+'级'", 0, "结果必须是数值");
    row("comparison as a result", "A>1", 0, "条件");
    row("number as a condition", "iif(A, 1, 2)", 4, "需要条件");
    // Offset 10 is the "=" that compares [Duty] with 1. In the chained-comparison row, offset 7 is
    // the second "<".
    row("text compared with a number", "iif([Duty]=1, 1, 2)", 10, "文字不能和数值比较");
    row("case without when", "case A end", 5, "when");
    row("chained comparison", "iif(A<B<1, 1, 2)", 7, "<");
    row("later item in a text formula", "奖金+'元'", 0, "上移", Note);
}

void TestGzFormula::refusesWhenCompiled()
{
    QFETCH(QString, formula);
    QFETCH(int, self);
    QFETCH(int, position);
    QFETCH(QString, says);
    const TgzFormula compiled = TgzFormula::Compile(formula, Items(), self);
    QVERIFY(!compiled.IsValid());
    QVERIFY2(compiled.Error().Message.contains(says), qPrintable(compiled.Error().Message));
    QCOMPARE(compiled.Error().Position, position);
    // Describe reports the position 1-based, with the offset plus 1.
    QCOMPARE(compiled.Error().Describe(),
             QStringLiteral("公式第 %1 个字处: %2").arg(position + 1).arg(compiled.Error().Message));
    TgzValue result;
    // A formula that failed to compile also fails every evaluation.
    QVERIFY(!compiled.Evaluate(TRow().Row, result));
}

void TestGzFormula::failsOneEvaluation_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("reason");

    // These reasons give 1-based positions: "/" is the third character of "工资/(A-10)" and the
    // fourth of "1+A/(A-10)". With A = 1e308, A*10 is beyond the double range.
    QTest::newRow("division by zero")
        << QStringLiteral("工资/(A-10)") << 10.0 << QStringLiteral("公式第 3 个字处: 除数为零");
    QTest::newRow("division by a zero value")
        << QStringLiteral("1+A/(A-10)") << 10.0 << QStringLiteral("公式第 4 个字处: 除数为零");
    QTest::newRow("overflow") << QStringLiteral("A*10") << 1e308
                              << QStringLiteral("公式第 1 个字处: 计算结果超出了数值的范围");
}

void TestGzFormula::failsOneEvaluation()
{
    QFETCH(QString, formula);
    QFETCH(double, a);
    QFETCH(QString, reason);
    const TgzFormula compiled = Compiled(formula, Result);
    QVERIFY(compiled.IsValid());
    TgzValue result;
    QString why;
    QVERIFY(!compiled.Evaluate(TRow(a).Row, result, &why));
    QCOMPARE(why, reason);
    // Another row of the same sheet is computed as usual.
    QVERIFY2(compiled.Evaluate(TRow(20).Row, result, &why), qPrintable(why));
}

void TestGzFormula::emptyValues()
{
    TRow row;
    row.Values[A] = TgzValue();
    row.Values[Title] = TgzValue();
    row.Row.Duty = TgzValue();
    row.Row.AgeOfWork = TgzValue();
    TgzValue result;
    // Empty numbers count as 0 and empty texts as "", so 0+0+1 = 1 and the text result is just
    // "x".
    QVERIFY(Compiled(QStringLiteral("A+[AgeOfWork]+1"), Result).Evaluate(row.Row, result));
    QCOMPARE(result.number, 1.0);
    QVERIFY(Compiled(QStringLiteral("职务名+[Duty]+'x'"), Note).Evaluate(row.Row, result));
    QCOMPARE(result.text, QStringLiteral("x"));
    // A number item holding a text that is no number fails its row only.
    row.Values[A] = TgzValue::OfText(QStringLiteral("abc"));
    QString reason;
    QVERIFY(!Compiled(QStringLiteral("B+A"), Result).Evaluate(row.Row, result, &reason));
    // The reason points at A, the third character of "B+A", and quotes its value.
    QCOMPARE(reason, QStringLiteral("公式第 3 个字处: 项目\"A\"的值\"abc\"不是数值"));
}

void TestGzFormula::numbersAllocateNothing()
{
    // A=10>5 and AgeOfWork 8≠0, so 2000*5% = 100, and max(3000,-5)/3 = 1000. round(1100,1) = 1100,
    // then A>1 adds -B = 5, giving 1105.
    const TgzFormula formula = Compiled(
        QStringLiteral(
            "round(iif(A>5 and [AgeOfWork]<>0, 基本工资*5%, 0) + max(工资, B) / 3, 1) + case when A>1 "
            "then -B else 0 end"),
        Result);
    QVERIFY(formula.IsValid());
    const TRow row;
    TgzValue result;
    // Compiling is done before the count is taken, and Evaluate is called with no reason pointer,
    // so only the evaluation itself is measured.
    const int before = Allocations;
    for (int i = 0; i < 100; ++i)
        formula.Evaluate(row.Row, result);
    QCOMPARE(Allocations - before, 0);
    QCOMPARE(result.number, 1105.0);
}

void TestGzFormula::rounds_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no decimals") << 3.0 << 0 << 3.0 << QStringLiteral("3");
    QTest::newRow("two decimals pad") << 3.0 << 2 << 3.0 << QStringLiteral("3.00");
    // Rounding follows the decimal text, so 1.005 becomes 1.01. A value of -0.4 becomes a plain 0,
    // and 999.995 carries into 1000.00.
    QTest::newRow("2.675 as written") << 2.675 << 2 << 2.68 << QStringLiteral("2.68");
    QTest::newRow("1.005 as written") << 1.005 << 2 << 1.01 << QStringLiteral("1.01");
    QTest::newRow("half up") << 2.5 << 0 << 3.0 << QStringLiteral("3");
    QTest::newRow("negative half away") << -2.5 << 0 << -3.0 << QStringLiteral("-3");
    QTest::newRow("negative to zero") << -0.4 << 0 << 0.0 << QStringLiteral("0");
    QTest::newRow("negative zero with decimals") << -0.001 << 2 << 0.0 << QStringLiteral("0.00");
    QTest::newRow("carry into a new digit") << 999.995 << 2 << 1000.0 << QStringLiteral("1000.00");
    QTest::newRow("below one") << 0.125 << 2 << 0.13 << QStringLiteral("0.13");
    QTest::newRow("tiny") << 1e-7 << 2 << 0.0 << QStringLiteral("0.00");
    // Format writes no group separators and pads to the requested decimals, so 0.1 at 4 decimals
    // shows as 0.1000.
    QTest::newRow("no grouping") << 1234567.0 << 0 << 1234567.0 << QStringLiteral("1234567");
    QTest::newRow("large with cents") << 123456789.125 << 2 << 123456789.13 << QStringLiteral("123456789.13");
    QTest::newRow("already short") << 0.1 << 4 << 0.1 << QStringLiteral("0.1000");
}

void TestGzFormula::rounds()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QFETCH(QString, shown);
    QCOMPARE(TgzFormula::Round(value, decimals), rounded);
    QVERIFY(!std::signbit(TgzFormula::Round(value, decimals)) || rounded < 0);
    QCOMPARE(TgzFormula::Format(value, decimals), shown);
}

void TestGzFormula::explains_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("self");
    QTest::addColumn<QString>("explained");

    // Explain shows each item or field with its value in the given decimals and literals as
    // written, then "= result". In the words row, 8×10 + 100 = 180.00.
    QTest::newRow("percent") << QStringLiteral("工资*5%") << int(Result)
                             << QStringLiteral("工资 3000.00 × 5% = 150.00");
    QTest::newRow("brackets and division")
        << QStringLiteral("(A+B)/2") << int(Result) << QStringLiteral("(A 10.00 + B -5.00) ÷ 2 = 2.50");
    QTest::newRow("sign") << QStringLiteral("-A+1") << int(Result) << QStringLiteral("-A 10.00 + 1 = -9.00");
    QTest::newRow("words") << QStringLiteral("[AgeOfWork]*10+iif([Duty]='经理',100,0)") << int(Result)
                           << QStringLiteral(
                                  "[AgeOfWork] 8 × 10 + iif([Duty] '经理' = '经理', 100, 0) = 180.00");
    QTest::newRow("text") << QStringLiteral("职务名+'级'") << int(Note)
                          << QStringLiteral("职务名 '主管' + '级' = '主管级'");
    // On failure the text stops after the failing part, marked with → and the reason, so the
    // trailing +工资 is not shown.
    QTest::newRow("failure") << QStringLiteral("A/(B+5)+工资") << int(Result)
                             << QStringLiteral(
                                    "A 10.00 ÷ (B -5.00 + 5) → 无法计算: 公式第 2 个字处: 除数为零");
}

void TestGzFormula::explains()
{
    QFETCH(QString, formula);
    QFETCH(int, self);
    QFETCH(QString, explained);
    QCOMPARE(Compiled(formula, self).Explain(TRow().Row, 2), explained);
}

// No widgets are used, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestGzFormula)
#include "tst_gzFormula.moc"
