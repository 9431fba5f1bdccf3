/*
 * Builds the employee search conditions as one record of fields. Each condition is added through a
 * small helper that fixes its type (whole number, sized text, date or Boolean) and its printed
 * label, and the record's data set is created once all of them exist. Ranges come as pairs of
 * fields ending in 1 and 2. Assign copies another condition record into this one, both the values
 * and the reference day.
 */
#include "EmployeeWhere.h"

TEmployeeWhere::TEmployeeWhere()
{
    // Each range is two separate fields, From (…1) and To (…2), and each counts as set on its own.
    Age1Fld = Integer(QStringLiteral("Age1"), QStringLiteral("年龄从"));
    Age2Fld = Integer(QStringLiteral("Age2"), QStringLiteral("年龄到"));
    BirthMonthFld = Integer(QStringLiteral("BirthMonth"), QStringLiteral("生日月份"));
    BirthDayFld = Integer(QStringLiteral("BirthDay"), QStringLiteral("生日日期"));
    DeptCodeFld = Text(QStringLiteral("DeptCode"), 50, QStringLiteral("部门编号"));
    // EmpId alone skips the helpers: it carries no label and passes false where each helper passes
    // true.
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), false);
    CodeFld = Text(QStringLiteral("Code"), 30, QStringLiteral("编号"));
    NameFld = Text(QStringLiteral("Name"), 30, QStringLiteral("姓名"));
    WorkAge1Fld = Integer(QStringLiteral("WorkAge1"), QStringLiteral("工龄从"));
    WorkAge2Fld = Integer(QStringLiteral("WorkAge2"), QStringLiteral("工龄到"));
    DutyFld = Text(QStringLiteral("Duty"), 30, QStringLiteral("岗位"));
    DiplomaFld = Text(QStringLiteral("Diploma"), 30, QStringLiteral("学历"));
    SexFld = Text(QStringLiteral("Sex"), 30, QStringLiteral("性别"));
    FolkFld = Text(QStringLiteral("Folk"), 30, QStringLiteral("民族"));
    TelFld = Text(QStringLiteral("Tel"), 50, QStringLiteral("联系电话"));
    SchoolFld = Text(QStringLiteral("School"), 50, QStringLiteral("毕业学校"));
    MarryFld = Text(QStringLiteral("Marry"), 30, QStringLiteral("婚姻"));
    NativeFld = Text(QStringLiteral("Native"), 50, QStringLiteral("籍贯"));
    IdCodeFld = Text(QStringLiteral("IdCode"), 50, QStringLiteral("身份证号"));
    ComeFromFld = Text(QStringLiteral("ComeFrom"), 30, QStringLiteral("聘用来源"));
    EmployTypeFld = Text(QStringLiteral("EmployType"), 50, QStringLiteral("用工形式"));
    PartyFld = Text(QStringLiteral("Party"), 30, QStringLiteral("政貌"));
    KeywordFld = Text(QStringLiteral("Keyword"), 30, QStringLiteral("关键字"));
    MiliviceFld = Text(QStringLiteral("Milivice"), 50, QStringLiteral("兵役状况"));
    Stature1Fld = Integer(QStringLiteral("Stature1"), QStringLiteral("身高从"));
    Stature2Fld = Integer(QStringLiteral("Stature2"), QStringLiteral("身高到"));
    BloodtypeFld = Text(QStringLiteral("Bloodtype"), 20, QStringLiteral("血型"));
    ReligionFld = Text(QStringLiteral("Religion"), 50, QStringLiteral("宗教信仰"));
    GraduateDate1Fld = Date(QStringLiteral("GraduateDate1"), QStringLiteral("毕业日期从"));
    GraduateDate2Fld = Date(QStringLiteral("GraduateDate2"), QStringLiteral("毕业日期到"));
    DegreeFld = Text(QStringLiteral("Degree"), 50, QStringLiteral("学位"));
    JobTitleFld = Text(QStringLiteral("JobTitle"), 50, QStringLiteral("职称"));
    Joindate1Fld = Date(QStringLiteral("Joindate1"), QStringLiteral("入职日期从"));
    Joindate2Fld = Date(QStringLiteral("Joindate2"), QStringLiteral("入职日期到"));
    BankIdFld = Text(QStringLiteral("BankId"), 50, QStringLiteral("工资账号"));
    YangBaoIdFld = Text(QStringLiteral("YangBaoId"), 50, QStringLiteral("养老账号"));
    YiBaoIdFld = Text(QStringLiteral("YiBaoId"), 50, QStringLiteral("医保账号"));
    // Disyes, Trying, TrialDue and the other Flag fields are Boolean, so null means the condition
    // is off, while false is a set value.
    DisyesFld = Flag(QStringLiteral("Disyes"), QStringLiteral("离职人员"));
    DisMonthFld = Integer(QStringLiteral("DisMonth"), QStringLiteral("离职月份"));
    DisDate1Fld = Date(QStringLiteral("DisDate1"), QStringLiteral("离职日期从"));
    DisDate2Fld = Date(QStringLiteral("DisDate2"), QStringLiteral("离职日期到"));
    DisTypeFld = Text(QStringLiteral("DisType"), 20, QStringLiteral("离职原因"));
    DismarksFld = Text(QStringLiteral("Dismarks"), 250, QStringLiteral("离职叙述"));
    DismanFld = Text(QStringLiteral("Disman"), 20, QStringLiteral("批准人"));
    TryingFld = Flag(QStringLiteral("Trying"), QStringLiteral("试用人员"));
    ContractHintFld = Flag(QStringLiteral("ContractHint"), QStringLiteral("合同提醒"));
    CertHintFld = Flag(QStringLiteral("CertHint"), QStringLiteral("证照提醒"));
    TryMonthFld = Integer(QStringLiteral("TryMonth"), QStringLiteral("转正月份"));
    TrialDueFld = Flag(QStringLiteral("TrialDue"), QStringLiteral("试用到期"));
    RetiringFld = Flag(QStringLiteral("Retiring"), QStringLiteral("即将退休"));
    // Comes last, once every condition field has been added.
    CreateDataSet();
}

// The four helpers differ only in the field type they ask for. Text alone goes through
// AddFieldDef, the call that takes a size (30 or 50 above, 250 for Dismarks).
TField* TEmployeeWhere::Integer(const QString& name, const QString& label)
{
    return AddField(TFieldType::Integer, name, true, label);
}

TField* TEmployeeWhere::Text(const QString& name, int size, const QString& label)
{
    return AddFieldDef(TFieldType::WideText, name, size, true, label);
}

TField* TEmployeeWhere::Date(const QString& name, const QString& label)
{
    return AddField(TFieldType::DateTime, name, true, label);
}

TField* TEmployeeWhere::Flag(const QString& name, const QString& label)
{
    return AddField(TFieldType::Boolean, name, true, label);
}

void TEmployeeWhere::Assign(const TEmployeeWhere& other)
{
    // Fields are matched by index, which lines up because every TEmployeeWhere adds the same
    // fields in the same order in its constructor.
    const TDataSet& source = other.DataSet();
    for (int i = 0; i < DataSet().FieldCount(); ++i)
        DataSet().Field(i)->SetValue(source.Field(i)->Value());
    // ReferenceDate is not a field of the data set, so the loop misses it and it is copied on its
    // own.
    ReferenceDate = other.ReferenceDate;
}
