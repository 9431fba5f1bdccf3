#pragma once

#include "Rep.h"

class TqxGrid;

// The reports of this program: TRep with the company's and the operator's variables.
class TProjRep : public TRep
{
public:
    // Rights to print and to design report definitions.
    static constexpr int PrintRight = 10002;
    static constexpr int DesignRight = 10003;

    TProjRep();

    // The one entry point of every "打印" command: the chooser of group groupId over the data sets
    // (d0, d1, ... in this order); caption titles the generated layout, which lists the columns
    // given (those of the window's grid) or else the visible fields of d0.
    static void ShowReports(const QList<TDataSet*>& dataSets, int groupId, const QString& caption,
                            QWidget* owner = nullptr, const QList<TPrintedColumn>& columns = {});
    // The same for a group whose generated layout is given instead of the generated list.
    static void ShowReports(const QList<TDataSet*>& dataSets, int groupId,
                            const TReportTemplate& defaultLayout, QWidget* owner = nullptr);
    // The grid's shown columns in display order, for ShowReports.
    static QList<TPrintedColumn> GridColumns(const TqxGrid& grid);

private:
    static void ShowChooser(TProjRep& reper, const QList<TDataSet*>& dataSets, int groupId, QWidget* owner);
};
