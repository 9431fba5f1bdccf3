#pragma once

#include "QxClientDataSet.h"
#include "RecordSet.h"

#include <QStringList>
#include <QVariant>

// The header of one monthly wage sheet (table gz_month).
struct RGzMonth
{
    int Id = 0;
    int YearX = 0;
    int MonthX = 0;
    QVariant DeptId;  // null: every department
    QString DeptCode; // not stored: the department's code, which takes its sub-departments in
    QString DeptName;
    QString Title;
    QString Billman;
    QString Checkman;
    QVariant BillTime;
    QVariant CheckTime; // null while unchecked
    bool Locked = false;

    bool IsChecked() const { return !CheckTime.isNull(); }
};

// Calls progress about a hundred times over count steps, and always at the last one, so that a
// progress bar follows long work without slowing it.
void ReportProgress(const TCalcProgressEvent& progress, int count, int position);

// What creating a sheet did with the persons of its department.
struct TgzMonthCreation
{
    // Persons who got a row.
    int Added = 0;
    // Names of persons left out because a sheet of the same year and month already pays them.
    QStringList AlreadyPaid;
    // Names of persons left out because they belong to no wage account.
    QStringList WithoutAccount;
};

// The wage sheet headers within the current operator's payroll scope, and every operation on a
// whole sheet. The writing operations return false with a Chinese reason, changing nothing, when
// the sheet is not in the state they expect (another workstation may have changed it); statement
// errors reach the caller, with nothing changed.
class TgzMonthSet : public TQuerySet
{
public:
    TgzMonthSet();

    // The headers the current operator may see, newest first; one sheet for a positive id, every
    // one for -1. The record count, -1 after a statement error was shown.
    int OpenList(int monthId = -1);
    RGzMonth AsData() const;
    bool LocateMonth(const RGzMonth& month);

    // The header and one row per employed person of the department (and the departments below
    // it; every department without one), in the wage table of his account, all in one
    // transaction. The month receives its Id, maker and bill time. Persons already on a sheet of
    // that year and month and persons without account get no row; creation says who they were.
    // progress(count, position) follows the persons.
    static bool CreateMonth(RGzMonth& month, TgzMonthCreation* creation = nullptr,
                            const TCalcProgressEvent& progress = {});
    // Title and department, with the server's time as the new bill time.
    static bool UpdateHeader(RGzMonth& month, QString* reason = nullptr);
    // Checks a locked, unchecked sheet as the current operator, or unchecks a checked one when he
    // is its checker.
    static bool ToggleCheck(RGzMonth& month, QString* reason = nullptr);
    // Locks an unlocked sheet or unlocks a locked one; only its maker may.
    static bool SetLocked(RGzMonth& month, bool locked, QString* reason = nullptr);
    static bool IsLocked(int monthId);
    // The sheet with its rows in every wage table; a locked sheet is refused. Without its own
    // transaction it must run inside the caller's.
    static bool DeleteMonth(int monthId, bool ownTransaction = true, QString* reason = nullptr);
    // Every sheet of every department, locked or not, with their rows; inside the caller's
    // transaction.
    static void DeleteAllMonths();
    static bool MonthExists(int year, int month);
    // The item values of every person on a sheet of the source's year and month into his row of
    // the target sheet (by its Id), in one transaction; the rows copied.
    static int CopyValues(const RGzMonth& source, const RGzMonth& target);

    static bool LoadById(int monthId, RGzMonth& month);
    // The newest sheet in scope, the one made before or after the given sheet (by Id).
    static bool Latest(RGzMonth& month);
    static bool Previous(int monthId, RGzMonth& month);
    static bool Next(int monthId, RGzMonth& month);
    // The calendar month before (January goes to December of the year before); Id 0.
    static RGzMonth PreviousMonth(const RGzMonth& month);
    // Whether the current operator sees the sheets of every department.
    static bool IsAllDepts();
    // The server's current time as the sheets store it, in whole seconds, so that a record holds
    // what was written.
    static QDateTime ServerTime();

    TField* IdFld;
    TField* YearXFld;
    TField* MonthXFld;
    TField* TitleFld;
    TField* DeptIdFld;
    TField* DeptNameFld;
    // Hidden: the department's code.
    TField* DeptCodeFld;
    TField* BillmanFld;
    TField* BillTimeFld;
    TField* CheckmanFld;
    TField* CheckTimeFld;
    TField* LockedFld;
};
