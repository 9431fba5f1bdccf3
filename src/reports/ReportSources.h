#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TDataSet;

// A list column as the window's grid shows it.
struct TPrintedColumn
{
    QString FieldName;
    int Width = 0;
};

// What a report is filled from: the caller's data sets by name ("d0", "d1", ...) and the report
// variables ("u_Company", ...). The data sets stay the caller's; the report only reads them, by
// position, without moving their cursors.
struct TReportSources
{
    QList<QPair<QString, const TDataSet*>> DataSets;
    QList<QPair<QString, QString>> Variables;
    // The columns of d0 as the window's grid shows them, in display order; empty lists the set's
    // visible fields.
    QList<TPrintedColumn> Columns;

    const TDataSet* DataSet(const QString& name) const;
    // The variable's value; an unknown name yields the name itself.
    QString Variable(const QString& name) const;
    bool HasVariable(const QString& name) const;
};
