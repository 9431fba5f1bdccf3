#pragma once

#include <QList>
#include <QString>

#include <memory>

// A value a wage formula reads or yields: nothing, a number or a text.
struct TgzValue
{
    enum Kind : unsigned char
    {
        Null,
        Number,
        Text
    };
    Kind kind = Null;
    double number = 0;
    QString text;

    static TgzValue OfNumber(double value) { return {Number, value, {}}; }
    static TgzValue OfText(const QString& value) { return {Text, 0, value}; }
    bool IsNull() const { return kind == Null; }
};

// One item of an account as formulas see it, in calculation order.
struct TgzFormulaItem
{
    QString Name;
    bool IsText = false;
    // The item's decimals: its formula's results are rounded to them, and its values show with them
    // in an explanation.
    int Decimals = 2;
};

// Where and why a formula cannot be used. Position is the 0-based character offset in the formula
// text, -1 when the problem has no place.
struct TgzFormulaError
{
    int Position = -1;
    QString Message;

    bool IsEmpty() const { return Message.isEmpty(); }
    // The message with its place as users count: "公式第 5 个字处: ...".
    QString Describe() const;
};

// The inputs of one sheet row: the items' current values in calculation order (earlier items only
// are read) and the bracketed words.
struct TgzFormulaRow
{
    const TgzValue* Items = nullptr;
    TgzValue AgeOfWork;
    TgzValue YearX;
    TgzValue MonthX;
    TgzValue Duty;
    TgzValue EmployType;
    TgzValue Jijian;
};

class TgzFormulaProgram;

// A wage item's formula, compiled once and evaluated in the program for each row: the database
// never sees formula text. Item names are recognised as whole names, longest first; only items
// before the formula's own item may be named.
class TgzFormula
{
public:
    TgzFormula();
    ~TgzFormula();
    TgzFormula(TgzFormula&&) noexcept;
    TgzFormula& operator=(TgzFormula&&) noexcept;

    // The formula of items[self]; on failure IsValid() is false and Error() says what and where.
    static TgzFormula Compile(const QString& text, const QList<TgzFormulaItem>& items, int self);

    bool IsValid() const;
    const TgzFormulaError& Error() const;
    const QString& Text() const;

    // The row's result, or false with a Chinese reason (division by zero, a text where a number is
    // needed). The numeric path allocates nothing. A number comes rounded to its item's decimals,
    // as later items read it.
    bool Evaluate(const TgzFormulaRow& row, TgzValue& result, QString* reason = nullptr) const;

    // The formula with every name and word replaced by the value it read, and the result:
    // "基本工资 3000.00 × 5% = 150.00". Item values show with their items' decimals, the result
    // with the given decimals.
    QString Explain(const TgzFormulaRow& row, int decimals) const;

    // An item's rounding: to the given decimals, halves away from zero, decided on the shortest
    // decimal form of the value (2.675 gives 2.68).
    static double Round(double value, int decimals);
    // The value as the item shows and stores it: rounded, at least one digit before the point, no
    // grouping, no point for 0 decimals ("0." pattern).
    static QString Format(double value, int decimals);

private:
    std::unique_ptr<TgzFormulaProgram> FProgram;
    TgzFormulaError FError;
    QString FText;
};
