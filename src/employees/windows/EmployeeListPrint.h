#pragma once

class QWidget;
class TEmployeeList;

// "打印" of every employee list window: the report chooser of the employee list group over the
// list's rows and its conditions. Kept here, not in the list, because the chooser is a window.
void PrintEmployeeList(TEmployeeList& list, QWidget* owner = nullptr);
