#pragma once

#include "Database.h"
#include "QxClientDataSet.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <functional>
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

    // " and <column> in (the department of the code and those below it)"; empty without a code.
    static QString DeptCondition(const QString& column, const QString& deptCode, TDBParameters& params);

    // What a row holds: its code and name, then one field per sum, in the order of the sums.
    void SetRowFields(TField* idFld, TField* nameFld, const QList<TField*>& sumFlds);
    // Without sums the figures stay empty; an integer field takes its sum as a count.
    void AppendRow(const QString& id, const QString& name, const double* sums);
    // Empties the table and appends count rows, appendRow(row) each, with progress and display
    // updates suspended; the first row is current afterwards.
    void Rebuild(int count, const std::function<void(int row)>& appendRow);
    // Every department in code order with the sums of its branch, named by its full path or by
    // its own name.
    void RebuildByDepartment(const TgzCodeSums& sums, bool fullNames);
    // Every employee in code order; with a department code only those whose current department
    // is that one or below it. sumsOf gives an employee's sums, null when he has none.
    void RebuildByEmployee(const std::function<const double*(int empId)>& sumsOf, const QString& deptCode);

private:
    TField* FIdFld = nullptr;
    TField* FNameFld = nullptr;
    QList<TField*> FSumFlds;
};
