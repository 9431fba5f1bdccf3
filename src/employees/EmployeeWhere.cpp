#include "EmployeeWhere.h"

TEmployeeWhere::TEmployeeWhere()
{
    Age1Fld = Integer(QStringLiteral("Age1"));
    Age2Fld = Integer(QStringLiteral("Age2"));
    BirthMonthFld = Integer(QStringLiteral("BirthMonth"));
    BirthDayFld = Integer(QStringLiteral("BirthDay"));
    DeptCodeFld = Text(QStringLiteral("DeptCode"), 50);
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), false);
    CodeFld = Text(QStringLiteral("Code"), 30);
    NameFld = Text(QStringLiteral("Name"), 30);
    WorkAge1Fld = Integer(QStringLiteral("WorkAge1"));
    WorkAge2Fld = Integer(QStringLiteral("WorkAge2"));
    DutyFld = Text(QStringLiteral("Duty"), 30);
    DiplomaFld = Text(QStringLiteral("Diploma"), 30);
    SexFld = Text(QStringLiteral("Sex"), 30);
    FolkFld = Text(QStringLiteral("Folk"), 30);
    TelFld = Text(QStringLiteral("Tel"), 50);
    SchoolFld = Text(QStringLiteral("School"), 50);
    MarryFld = Text(QStringLiteral("Marry"), 30);
    NativeFld = Text(QStringLiteral("Native"), 50);
    IdCodeFld = Text(QStringLiteral("IdCode"), 50);
    ComeFromFld = Text(QStringLiteral("ComeFrom"), 30);
    EmployTypeFld = Text(QStringLiteral("EmployType"), 50);
    PartyFld = Text(QStringLiteral("Party"), 30);
    KeywordFld = Text(QStringLiteral("Keyword"), 30);
    MiliviceFld = Text(QStringLiteral("Milivice"), 50);
    Stature1Fld = Integer(QStringLiteral("Stature1"));
    Stature2Fld = Integer(QStringLiteral("Stature2"));
    BloodtypeFld = Text(QStringLiteral("Bloodtype"), 20);
    ReligionFld = Text(QStringLiteral("Religion"), 50);
    GraduateDate1Fld = Date(QStringLiteral("GraduateDate1"));
    GraduateDate2Fld = Date(QStringLiteral("GraduateDate2"));
    DegreeFld = Text(QStringLiteral("Degree"), 50);
    JobTitleFld = Text(QStringLiteral("JobTitle"), 50);
    Joindate1Fld = Date(QStringLiteral("Joindate1"));
    Joindate2Fld = Date(QStringLiteral("Joindate2"));
    BankIdFld = Text(QStringLiteral("BankId"), 50);
    YangBaoIdFld = Text(QStringLiteral("YangBaoId"), 50);
    YiBaoIdFld = Text(QStringLiteral("YiBaoId"), 50);
    DisyesFld = Flag(QStringLiteral("Disyes"));
    DisMonthFld = Integer(QStringLiteral("DisMonth"));
    DisDate1Fld = Date(QStringLiteral("DisDate1"));
    DisDate2Fld = Date(QStringLiteral("DisDate2"));
    DisTypeFld = Text(QStringLiteral("DisType"), 20);
    DismarksFld = Text(QStringLiteral("Dismarks"), 250);
    DismanFld = Text(QStringLiteral("Disman"), 20);
    TryingFld = Flag(QStringLiteral("Trying"));
    ContractHintFld = Flag(QStringLiteral("ContractHint"));
    CertHintFld = Flag(QStringLiteral("CertHint"));
    TryMonthFld = Integer(QStringLiteral("TryMonth"));
    CreateDataSet();
}

TField* TEmployeeWhere::Integer(const QString& name)
{
    return AddField(TFieldType::Integer, name);
}

TField* TEmployeeWhere::Text(const QString& name, int size)
{
    return AddFieldDef(TFieldType::WideText, name, size);
}

TField* TEmployeeWhere::Date(const QString& name)
{
    return AddField(TFieldType::DateTime, name);
}

TField* TEmployeeWhere::Flag(const QString& name)
{
    return AddField(TFieldType::Boolean, name);
}

void TEmployeeWhere::Assign(const TEmployeeWhere& other)
{
    const TDataSet& source = other.DataSet();
    for (int i = 0; i < DataSet().FieldCount(); ++i)
        DataSet().Field(i)->SetValue(source.Field(i)->Value());
}
