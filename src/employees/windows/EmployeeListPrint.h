#pragma once

#include "ReportSources.h"

#include <QList>

class QWidget;
class TEmployeeList;

// "打印" of every employee list window: the report chooser of the employee list group over the
// list's rows and its conditions, the rows in the columns given (those of the window's grid). Kept
// here, not in the list, because the chooser is a window.
void PrintEmployeeList(TEmployeeList& list, QWidget* owner = nullptr,
                       const QList<TPrintedColumn>& columns = {});
