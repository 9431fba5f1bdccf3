/*
 * Looks up data sets and variables by name, ignoring case; the first match in list order wins, so
 * a later entry with the same name is never found.
 */
#include "ReportSources.h"

const TDataSet* TReportSources::DataSet(const QString& name) const
{
    for (const auto& [setName, set] : DataSets) {
        if (setName.compare(name, Qt::CaseInsensitive) == 0)
            return set;
    }
    return nullptr;
}

bool TReportSources::HasVariable(const QString& name) const
{
    for (const auto& variable : Variables) {
        if (variable.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TReportSources::Variable(const QString& name) const
{
    for (const auto& [variableName, value] : Variables) {
        if (variableName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // An unknown name yields itself, e.g. "u_Missing"; HasVariable tells this apart from a real
    // value.
    return name;
}
