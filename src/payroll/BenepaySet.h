#pragma once

#include "CustomWhere.h"
#include "RecordSet.h"

#include <QDateTime>
#include <QVariant>

// One line of a welfare bill: an employee and the amount paid to him.
struct RBenepaydl
{
    int dlId = 0;
    int MastId = 0;
    int EmpId = 0;
    QVariant DeptId; // the employee's department when the line was added
    QString EmpName;
    QString DeptName;
    QString EmpSex;
    QVariant Joindate;
    QVariant Passdate; // the probation's confirmation date
    QString dlNote;
    double Fund = 0;
};
using RBenepaydls = QList<RBenepaydl>;

// A welfare bill (福利费单据): its header and its lines. CheckTime is null exactly while the bill
// is unchecked.
struct RBenepayBill
{
    int Id = 0;
    int ItemId = 0;
    QString Title;
    QString ItemName;
    QString DeptName;
    QString Note;
    QVariant DeptId; // null for none
    QDateTime Paydate;
    QString Billman;
    QString Checkman;
    QVariant BillTime;
    QVariant CheckTime;
    RBenepaydls Lines;

    bool Checked() const { return !Checkman.isEmpty(); }
};

// A make or check time as bills show it, "yyyy-MM-dd hh:mm:ss"; empty for none.
QString BillTimeText(const QVariant& moment);

// The conditions of the bill list and of the line query. The department is the bill's, with
// every department below it; a bill list has no line to match an employee with.
class TBenepayWhere : public TCustomWhere
{
public:
    enum TScope
    {
        Bills,
        Lines
    };
    explicit TBenepayWhere(TScope scope);

    TField* IdFld;
    TField* DeptIdFld;
    TField* DeptCodeFld;
    TField* ItemIdFld;
    TField* EmpIdFld;
    TField* Paydate1Fld;
    TField* Paydate2Fld;
    // UncheckedText, CheckedText, or empty for either.
    TField* CheckStateFld;

    static const QString UncheckedText;
    static const QString CheckedText;

    // The select template with the where clause of the declared conditions and the check state.
    QString StatementWithState(const QString& selectTemplate);
};

// The welfare bills' headers. A bill is written only by its maker while it is unchecked; every
// guarded statement names the state it expects, so that another workstation's change is never
// overwritten.
class TBenepaySet : public TQuerySet
{
public:
    TBenepaySet();

    int OpenWhere();
    TBenepayWhere& Where() { return FWhere; }
    // The header of the current row (no lines).
    RBenepayBill AsData() const;
    // The header into the current row, which the caller has put into edit or insert state.
    void SetAsData(const RBenepayBill& bill);

    // The header, then the lines by replacement, in one transaction. A new bill receives its key,
    // make time and maker, new lines their keys, only once everything is stored. A refusal is told
    // to the user and changes nothing.
    static bool SaveBill(RBenepayBill& bill);
    // The header and its lines; false when the bill does not exist.
    static bool LoadBill(int id, RBenepayBill& bill);
    // An unchecked bill with its lines; a refusal is told to the user.
    static bool DeleteBill(const RBenepayBill& bill);
    // Checks an unchecked bill, or lets its checker uncheck it; the bill receives the stored
    // checker and check time. A bill whose state changed elsewhere is refused with the reason.
    static bool ToggleCheck(RBenepayBill& bill);

    TField* IdFld;
    TField* TitleFld;
    TField* ItemIdFld;
    TField* ItemNameFld;
    TField* DeptIdFld;
    TField* DeptNameFld;
    TField* PaydateFld;
    TField* BillmanFld;
    TField* BillTimeFld;
    TField* CheckmanFld;
    TField* CheckTimeFld;
    TField* NoteFld;

private:
    TBenepayWhere FWhere;
};
