#pragma once

#include "CustomWhere.h"

#include <QDate>

// The settings of the probation and retirement reminders, with what an unset one (0) counts as.
struct RReminderSetting
{
    int KeyId;
    int Default;
};
inline constexpr RReminderSetting TrialDueDaysSetting{141, 30};
inline constexpr RReminderSetting RetiringDaysSetting{142, 30};
inline constexpr RReminderSetting MenRetirementAgeSetting{143, 60};
inline constexpr RReminderSetting WomenRetirementAgeSetting{144, 50};

// The search conditions of the employee lists. TEmployeeSet::OpenWhere turns the filled-in fields
// into the statement's conditions; a field counts as set when its text is not empty, its whole
// number is above 0, or its date or Boolean is not null (EmpId: not null).
class TEmployeeWhere : public TCustomWhere
{
public:
    TEmployeeWhere();

    // Copies the values of the other conditions field by field.
    void Assign(const TEmployeeWhere& other);

    TField* Age1Fld;
    TField* Age2Fld;
    TField* BirthMonthFld;
    TField* BirthDayFld;
    TField* DeptCodeFld;
    TField* EmpIdFld;
    TField* CodeFld;
    TField* NameFld;
    TField* WorkAge1Fld;
    TField* WorkAge2Fld;
    TField* DutyFld;
    TField* DiplomaFld;
    TField* SexFld;
    TField* FolkFld;
    TField* TelFld;
    TField* SchoolFld;
    TField* MarryFld;
    TField* NativeFld;
    TField* IdCodeFld;
    TField* ComeFromFld;
    TField* EmployTypeFld;
    TField* PartyFld;
    TField* KeywordFld;
    TField* MiliviceFld;
    TField* Stature1Fld;
    TField* Stature2Fld;
    TField* BloodtypeFld;
    TField* ReligionFld;
    TField* GraduateDate1Fld;
    TField* GraduateDate2Fld;
    TField* DegreeFld;
    TField* JobTitleFld;
    TField* Joindate1Fld;
    TField* Joindate2Fld;
    TField* BankIdFld;
    TField* YangBaoIdFld;
    TField* YiBaoIdFld;
    TField* DisyesFld;
    TField* DisMonthFld;
    TField* DisDate1Fld;
    TField* DisDate2Fld;
    TField* DisTypeFld;
    TField* DismarksFld;
    TField* DismanFld;
    TField* TryingFld;
    TField* ContractHintFld;
    TField* CertHintFld;
    TField* TryMonthFld;
    // Employed persons whose probation ends within the days of setting 141 (30 when unset) and who
    // are not confirmed yet.
    TField* TrialDueFld;
    // Employed persons who reach their retirement age (settings 143 for men and 144 for women, 60
    // and 50 when unset) within the days of setting 142 (30 when unset).
    TField* RetiringFld;

    // The day the date conditions count from; invalid means the server's today.
    QDate ReferenceDate;

private:
    // Each condition is labelled, as the printed condition line names it.
    TField* Integer(const QString& name, const QString& label);
    TField* Text(const QString& name, int size, const QString& label);
    TField* Date(const QString& name, const QString& label);
    TField* Flag(const QString& name, const QString& label);
};
