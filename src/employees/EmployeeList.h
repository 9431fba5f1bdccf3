#pragma once

#include "EmployeeSet.h"

#include <functional>

// The employee set of a list window: the commands of the window's actions and the callbacks the
// profile editor saves through. Each callback runs the class operation and, only when it
// succeeded, mirrors the change into the employee's cached row, so that the grid shows it without
// a new query.
class TEmployeeList : public TEmployeeSet
{
public:
    // The report group of a printed employee list.
    static constexpr int ReportGroup = 1;
    static constexpr int ImportRight = 9;

    // Set by the windows that bring the profile editor and the employee importer; while one is
    // not set its command tells the user that it is not finished.
    std::function<void(TEmployeeList& list)> OpenNewEditor;
    std::function<void(TEmployeeList& list, const REmployees& employees)> OpenEditor;
    // True when anything was imported.
    std::function<bool(TEmployeeList& list)> ImportEmployees;

    void New();
    // The profile editor on the current employee; nothing on an empty list.
    void Open();
    // Asks, then deletes the current employee through DropEmployee; true when he was deleted.
    bool Delete();
    // Right 9, then the importer; the list is opened again when something was imported.
    void Import();
    // What a printed list receives, in this order: the rows and the one row of conditions.
    QList<TDataSet*> ReportDataSets();

    // Editor callbacks. PostEmployee appends the row of a new employee.
    bool PostEmployee(REmployee& employee);
    bool PostOtherInfo(const REmployee& employee);
    bool PostCustomFields(const REmployee& employee);
    bool PostJoinInfo(const REmpjoin& empjoin);
    bool PostWageInfo(const REmpjoin& empjoin);
    // SaveDeparture and CancelDeparture; the row shows the departure or none.
    bool PostDeparture(REmpback& departure);
    bool DropDeparture(const REmpback& departure);
    // DeleteEmployee (right 10 and the cascade), then the row goes.
    bool DropEmployee(int id);
    // One row up or down from the given employee in the list's order (the cursor stays when he is
    // not listed, and at either end); false on an empty list.
    bool PriorEmployee(REmployees& employees);
    bool NextEmployee(REmployees& employees);

    // The departure and probation parts of a row after the operations that store them.
    void MirrorDeparture(const REmpback& departure);
    void MirrorDepartureCancelled(int empId);
    void MirrorTrial(const REmpTrial& trial);
    void MirrorTrialDeleted(int empId);
    // The department and duty of a row after a transfer moved the employee.
    void MirrorDuty(const REmployee& employee);

private:
    bool LocateEmployee(int id);
    // Runs write on the employee's row in edit state and posts; a missing row is appended only
    // when asked to.
    void MirrorInto(int id, const std::function<void()>& write, bool appendMissing = false);
    bool MoveFrom(REmployees& employees, int distance);
};
