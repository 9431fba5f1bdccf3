#include "gzTotalSet.h"

#include <cmath>

void TgzCodeSums::Add(const QString& code, int column, double value)
{
    // Codes match by prefix as "like 'code%'" does, at every length.
    for (qsizetype length = 1; length <= code.size(); ++length) {
        std::vector<double>& sums = FSums[code.left(length)];
        if (sums.empty())
            sums.resize(FColumns);
        sums[size_t(column)] += value;
    }
}

const std::vector<double>* TgzCodeSums::Of(const QString& code) const
{
    const auto found = FSums.constFind(code);
    return found == FSums.cend() ? nullptr : &found.value();
}

QVariant TgzTotalSet::RoundedValue(double sum)
{
    if (!std::isfinite(sum))
        return QVariant();
    double cents = sum * 100;
    // Near a half the binary value may lie just below it (2.675 is 2.67499...): decide on the
    // shortest decimal form then, so that halves go away from zero as the sheets round them.
    if (std::abs(std::abs(cents - std::trunc(cents)) - 0.5) < 1e-6)
        cents = QString::number(cents, 'g', 15).toDouble();
    const double rounded = std::round(cents) / 100;
    if (rounded == 0)
        return QVariant();
    return rounded;
}

QString TgzTotalSet::PeriodConditions(const TgzPeriod& period, TDBParameters& params)
{
    QString conditions;
    const auto bound = [&](int value, const char* condition, const char* name) {
        if (value <= 0)
            return;
        conditions += QLatin1String(condition);
        params << DBParam(QLatin1String(name), value);
    };
    bound(period.YearFrom, " and m.YearX>=:YearFrom", "YearFrom");
    bound(period.YearTo, " and m.YearX<=:YearTo", "YearTo");
    bound(period.MonthFrom, " and m.MonthX>=:MonthFrom", "MonthFrom");
    bound(period.MonthTo, " and m.MonthX<=:MonthTo", "MonthTo");
    return conditions;
}

QSqlQuery TgzTotalSet::GroupedRows(const QString& sql, const TDBParameters& params)
{
    return Db().Query(sql, params, true);
}

void TgzTotalSet::LoadRows(TDataSet& rows, const QString& sql, const TDBParameters& params)
{
    QSqlQuery query = GroupedRows(sql, params);
    rows.LoadFromQuery(query);
}

void TgzTotalSet::BeginRebuild()
{
    DataSet().DisableControls();
    CreateDataSet();
}

void TgzTotalSet::EndRebuild()
{
    DataSet().First();
    DataSet().EnableControls();
}
