#pragma once

#include "Employee.h"
#include "EmployeeWhere.h"
#include "RecordSet.h"

#include <QDate>

// The employees with their employment, departure and probation data: the set every employee list
// is built on, and the class operations that write the employee tables.
class TEmployeeSet : public TRecordSet
{
public:
    TEmployeeSet();

    TEmployeeWhere& Where() { return FWhere; }

    // Builds the statement from Where (the operator's department restriction first), opens it and
    // returns the record count (-1 after a statement error was shown).
    int OpenWhere();
    // The statement OpenWhere opens for the current conditions.
    QString WhereStatement();
    // How many persons the conditions find, without loading them.
    int CountWhere();

    REmployee AsEmployee() const;
    // Writes the record into the current row, which the caller has put into edit or insert state
    // and posts afterwards.
    void SetAsEmployee(const REmployee& employee);
    // The current row with its departure, probation, photo and scanned images.
    REmployees AsEmployees() const;

    // The conditions set in where, each beginning with " and ", over the aliases of the employee
    // query (e employee, j empjoin, a department, d departure, t probation); with viewRestriction the
    // operator's department restriction comes first.
    static QString ConditionText(TEmployeeWhere& where, bool viewRestriction = true);

    // Age and AgeOfWork count calendar years up to this day; an invalid date means today.
    void SetReferenceDate(const QDate& date) { FReferenceDate = date; }
    // Re-reads the captions of the customisable fields.
    void ApplyLabels();

    // True when exactly one row was found; a null JoutId reads as 0.
    static bool LoadEmployee(int id, REmployee& employee);
    static bool LoadEmpjoin(int empId, REmpjoin& empjoin);
    // The basic, employment and confirmation blocks in one transaction; a new employee receives
    // its Id. A failure is shown, nothing is kept, and false is returned.
    static bool SaveEmployee(REmployee& employee);
    static bool SaveOtherInfo(const REmployee& employee);
    static bool SaveCustomFields(const REmployee& employee);
    static bool SaveJoinInfo(const REmpjoin& empjoin);
    static bool SaveWageInfo(const REmpjoin& empjoin);
    // Removes the employee and every row of his that the program keeps with him, after checking
    // right 10. Refused while tool issues, wage sheets, piece work or welfare lines still name
    // him. Failures are shown; true when the employee row went.
    static bool DeleteEmployee(int id);
    // Direction 0 the employee itself, 1 the next by Id, 2 the previous.
    static bool LoadNeighbour(int id, int direction, REmployees& employees);

    // Raises an EDatabaseError that says why when no stored employee has the id: nothing of an
    // employee is saved for nobody.
    static void RequireEmployee(int id);
    // Departures and returns. Each runs in one transaction that keeps nothing unless every write
    // hit one row; database errors reach the caller. A new departure marks the employee departed
    // (refused while he is) and receives its key; cancelling marks him present again (only his
    // open departure); a new return completes his open departure, marks him present and receives
    // JoutId. Editing a stored departure or return changes only its row.
    static bool SaveDeparture(REmpback& departure);
    static bool CancelDeparture(const REmpback& departure);
    static bool SaveReturn(REmpback& departure);

    TField* IdFld;
    TField* JoutIdFld;
    TField* NameFld;
    TField* NickNameFld;
    TField* SexFld;
    TField* BirthPlaceFld;
    TField* BirthdayFld;
    TField* NativeFld;
    TField* HukouFld;
    TField* AddressFld;
    TField* MiliviceFld;
    TField* IsMryFld;
    TField* StatureFld;
    TField* BloodtypeFld;
    TField* ReligionFld;
    TField* FolkFld;
    TField* DiplomaFld;
    TField* DegreeFld;
    TField* PartyFld;
    TField* JobTitleFld;
    TField* IdCodeFld;
    TField* AgeFld;
    TField* AgeOfWorkFld;
    TField* TelFld;
    TField* SchoolFld;
    TField* GraduateDateFld;
    TField* SpecialtyFld;
    TField* BiographyFld;
    TField* SocialRelationFld;
    TField* RewardsFld;
    TField* TechtitlesFld;
    TField* TrainingFld;
    TField* OtherNoteFld;
    TField* S1Fld;
    TField* S2Fld;
    TField* S3Fld;
    TField* S4Fld;
    TField* S5Fld;
    TField* S6Fld;
    TField* S7Fld;
    TField* S8Fld;
    TField* S9Fld;
    TField* S10Fld;
    TField* S11Fld;
    TField* S12Fld;
    TField* F1Fld;
    TField* F2Fld;
    TField* F3Fld;
    TField* D1Fld;
    TField* D2Fld;
    TField* D3Fld;
    TField* CodeFld;
    TField* YangBaoIdFld;
    TField* YiBaoIdFld;
    TField* JoindateFld;
    TField* EmployTypeFld;
    TField* ComeFromFld;
    TField* DeptIdFld;
    TField* DutyDeptCodeFld;
    TField* DutyDeptNameFld;
    TField* DutyNameFld;
    TField* BankIdFld;
    TField* DisDateFld;
    TField* DisTypeFld;
    TField* DismarksFld;
    TField* DismanFld;
    TField* TryIdFld;
    TField* TryJobFld;
    TField* TryDate1Fld;
    TField* TryDate2Fld;
    TField* TryWageFld;
    TField* TryPlanFld;
    TField* TestDateFld;
    TField* TestmanFld;
    TField* TryResultFld;

protected:
    // S1..S12, F1..F3, D1..D3 in the order of REmployee's lists.
    QList<TField*> CustomTextFields() const;
    QList<TField*> CustomNumberFields() const;
    QList<TField*> CustomDateFields() const;

private:
    void DeclareFields();
    void CalculateAges(TDataSet& rows) const;

    TEmployeeWhere FWhere;
    QDate FReferenceDate;
};
