/*
 * Connects the report classes to the program. The constructor seeds the company and operator
 * variables. ShowReports checks the print right and configures a local TProjRep, then hands it to
 * ShowChooser, which runs the chooser dialog modally while the reporter lives on the stack.
 */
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
    // Without the print right the command ends here, before any reporter or dialog is built.
    if (!CurrentOperator().RequireRight(PrintRight, false))
        return;
    TProjRep reper;
    reper.SetCaption(caption);
    reper.SetColumns(columns);
    ShowChooser(reper, dataSets, groupId, owner);
}

void TProjRep::ShowReports(const QList<TDataSet*>& dataSets, int groupId,
                           const TReportTemplate& defaultLayout, QWidget* owner)
{
    if (!CurrentOperator().RequireRight(PrintRight, false))
        return;
    TProjRep reper;
    reper.SetCaption(defaultLayout.Title);
    reper.SetDefaultTemplate(defaultLayout);
    ShowChooser(reper, dataSets, groupId, owner);
}

void TProjRep::ShowChooser(TProjRep& reper, const QList<TDataSet*>& dataSets, int groupId, QWidget* owner)
{
    reper.SetOwner(owner);
    TReporterFrm chooser(owner);
    // Design is offered only to operators who hold DesignRight.
    chooser.SetCanDesign(CurrentOperator().HasRight(DesignRight));
    reper.AddDataSets(dataSets);
    chooser.SetGroupId(groupId);
    // The chooser keeps a pointer to reper, and that pointer stays valid because ExecModal returns
    // only after the chooser has closed.
    chooser.SetReper(&reper);
    ExecModal(chooser);
}

QList<TPrintedColumn> TProjRep::GridColumns(const TqxGrid& grid)
{
    QList<TPrintedColumn> columns;
    for (const TGridColumn& column : grid.Columns()) {
        // Hidden grid columns are left out, and the order follows grid.Columns().
        if (column.Visible)
            columns.append({column.FieldName, column.Width});
    }
    return columns;
}
