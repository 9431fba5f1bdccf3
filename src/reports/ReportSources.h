#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TDataSet;

// What a report is filled from: the caller's data sets by name ("d0", "d1", ...) and the report
// variables ("u_Company", ...). The data sets stay the caller's; the report only reads them, by
// position, without moving their cursors.
struct TReportSources
{
    QList<QPair<QString, const TDataSet*>> DataSets;
    QList<QPair<QString, QString>> Variables;

    const TDataSet* DataSet(const QString& name) const;
    // The variable's value; an unknown name yields the name itself.
    QString Variable(const QString& name) const;
    bool HasVariable(const QString& name) const;
};
