#include "EmployeeListPrint.h"

#include "EmployeeList.h"
#include "ProjRep.h"

void PrintEmployeeList(TEmployeeList& list, QWidget* owner)
{
    TProjRep::ShowReports(list.ReportDataSets(), TEmployeeList::ReportGroup, QStringLiteral("职员列表"),
                          owner);
}
