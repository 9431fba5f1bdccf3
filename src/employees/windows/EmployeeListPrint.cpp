/*
 * Opens the report chooser over the list's report data sets, titled as the employee list.
 */
#include "EmployeeListPrint.h"

#include "EmployeeList.h"
#include "ProjRep.h"

void PrintEmployeeList(TEmployeeList& list, QWidget* owner, const QList<TPrintedColumn>& columns)
{
    TProjRep::ShowReports(list.ReportDataSets(), TEmployeeList::ReportGroup, QStringLiteral("职员列表"),
                          owner, columns);
}
