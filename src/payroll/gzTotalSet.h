#pragma once

#include "Database.h"
#include "QxClientDataSet.h"

#include <QHash>
#include <QSqlQuery>
#include <vector>

// The years and months the wage totals cover; 0 leaves that end open. Years and months bound
// separately: months 3 to 5 without years mean March to May of every year.
struct TgzPeriod
{
    int YearFrom = 0;
    int MonthFrom = 0;
    int YearTo = 0;
    int MonthTo = 0;
};

// Sums per department code that also count every code below it: a sum added for "0100" counts for
// "01" and "0100" alike, so one walk over grouped rows gives every department its whole branch.
class TgzCodeSums
{
public:
    explicit TgzCodeSums(int columns) : FColumns(size_t(columns)) {}

    void Add(const QString& code, int column, double value);
    // The sums of the code and the codes below it; null when nothing was added for them.
    const std::vector<double>* Of(const QString& code) const;

private:
    size_t FColumns;
    QHash<QString, std::vector<double>> FSums;
};

// The wage totals: in-memory tables rebuilt from scratch by grouped statements over the saved
// sheets (gz_month, gz_monthemp and the accounts' wage tables); nothing is written.
class TgzTotalSet : public TQxClientDataSet
{
public:
    // A sum as the totals show it: rounded to cents, empty when it rounds to 0.
    static QVariant RoundedValue(double sum);

protected:
    // " and m.YearX>=:YearFrom ..." for the bounds given, their values added to params.
    static QString PeriodConditions(const TgzPeriod& period, TDBParameters& params);
    // The rows of a grouped statement, every row at once.
    static QSqlQuery GroupedRows(const QString& sql, const TDBParameters& params);
    // The whole result of a statement into a table of its own columns.
    static void LoadRows(TDataSet& rows, const QString& sql, const TDBParameters& params = {});

    // Empties the table with display updates suspended; EndRebuild resumes them on the first row.
    void BeginRebuild();
    void EndRebuild();
};
