#include "ProjRep.h"

#include "Company.h"
#include "Operator.h"
#include "ReporterFrm.h"
#include "WidgetPrompter.h"
#include "qxGrid.h"

TProjRep::TProjRep()
{
    const TCompany& company = Company();
    AddVariable(QStringLiteral("u_Company"), company.CompanyName);
    AddVariable(QStringLiteral("u_Tel"), company.Tel);
    AddVariable(QStringLiteral("u_Fax"), company.Fax);
    AddVariable(QStringLiteral("u_Address"), company.Address);
    AddVariable(QStringLiteral("u_Zip"), company.Zip);
    AddVariable(QStringLiteral("u_Operator"), CurrentOperator().LoginId);
}

void TProjRep::ShowReports(const QList<TDataSet*>& dataSets, int groupId, const QString& caption,
                           QWidget* owner, const QList<TPrintedColumn>& columns)
{
    if (!CurrentOperator().RequireRight(PrintRight, false))
        return;
    TProjRep reper;
    reper.SetOwner(owner);
    reper.SetCaption(caption);
    TReporterFrm chooser(owner);
    chooser.SetCanDesign(CurrentOperator().HasRight(DesignRight));
    reper.AddDataSets(dataSets);
    reper.SetColumns(columns);
    chooser.SetGroupId(groupId);
    chooser.SetReper(&reper);
    ExecModal(chooser);
}

QList<TPrintedColumn> TProjRep::GridColumns(const TqxGrid& grid)
{
    QList<TPrintedColumn> columns;
    for (const TGridColumn& column : grid.Columns()) {
        if (column.Visible)
            columns.append({column.FieldName, column.Width});
    }
    return columns;
}
