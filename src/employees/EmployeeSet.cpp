/*
 * Builds, runs and writes the employee list and its records. ConditionText turns the filled fields
 * of a where-record into ' and ...' pieces, WhereStatement puts them into the joined select of
 * employee, empjoin, the current departure, the duty department and the trial, and OpenWhere or
 * CountWhere runs it. AsEmployee and AsEmployees read the current row into records, SetAsEmployee
 * writes one back, and LoadEmployee and LoadEmpjoin read by id through TRowValues. The Save,
 * Delete and departure methods write through DateParam, DeptParam and NumberParam, mostly inside
 * InTransaction, and count a step as done only when it touched exactly one row. employee.JoutId,
 * naming the departure an employee is away on, ties SaveDeparture, CancelDeparture, SaveReturn and
 * the delete cascade together.
 */
#include "EmployeeSet.h"

#include "ConditionBuilder.h"
#include "EmpimgSet.h"
#include "EntityTable.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PhotoSet.h"
#include "WorkingData.h"
#include "qxLib.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Right that DeleteEmployee asks CurrentOperator for before touching anything; RequireRight gets
// false as its second argument.
constexpr int DeleteRight = 10;
// Setting keys read with KeyValues().GetInt for the contract and certificate hints. Unlike
// SettingOr there is no default: the value is used as returned, so 0 shrinks the window to the
// reference day alone.
constexpr int ContractReminderDays = 122;
constexpr int CertificateReminderDays = 123;
// A setting's positive value, else its default.
int SettingOr(const RReminderSetting& setting)
{
    // Zero and negative values fall back to the default: a stored 0 with Default 30 gives 30, a
    // stored 45 gives 45.
    const int value = KeyValues().GetInt(setting.KeyId);
    return value > 0 ? value : setting.Default;
}

// The first and last birthday of those who reach the age between from and to, both included. A
// birthday on 29 February reaches it on 28 February of a common year, as QDate::addYears counts.
std::pair<QDate, QDate> BirthdaysReaching(int age, const QDate& from, const QDate& to)
{
    // The day a person born on the given birthday reaches the age. The search compares that day
    // with the window instead of subtracting years from its ends, because addYears is not
    // symmetric around 29 February.
    const auto reached = [age](const QDate& birthday) { return birthday.addYears(age); };
    // Starts age years before the window opens, then moves to the earliest birthday whose reached
    // day is on or after from. Example: age 60, window opening on 1 March of a leap year. The
    // start is 1 March; the day before, 29 February, reaches 60 on 29 February, before from, so
    // the first loop does not step and the second keeps 1 March.
    QDate first = from.addYears(-age);
    // Steps back while the previous day still reaches the age inside the window, so that no
    // earlier qualifying birthday is missed.
    while (reached(first.addDays(-1)) >= from)
        first = first.addDays(-1);
    // Steps forward while first reaches the age before the window opens.
    while (reached(first) < from)
        first = first.addDays(1);
    // Same search at the other end: forward while the next day still reaches the age by to, then
    // back while last reaches it after to.
    QDate last = to.addYears(-age);
    while (reached(last.addDays(1)) <= to)
        last = last.addDays(1);
    while (reached(last) > to)
        last = last.addDays(-1);
    // Both ends are included; ConditionText turns last into an exclusive bound with addDays(1).
    return {first, last};
}

// Each employee with left joins to his empjoin row, the one departure that e.JoutId names, his
// duty department and his emptrials row. The %s receives the where clause. DutyDeptName,
// DutyDeptCode, DeptId and TryId are aliases that match field names DeclareFields declares.
// Columns of the same name in several joined tables come back more than once.
const QString SelectTemplate = QStringLiteral(
    "select e.*, j.*, a.Name as DutyDeptName, j.DutyDeptId, a.Code as DutyDeptCode, a.Id as DeptId, "
    "d.Disdate, "
    "d.Distype, d.Disman, d.Dismarks, t.*, t.EmpId as TryId from ((((employee e left join empjoin j on "
    "e.Id=j.EmpId) left join empjout d on e.JoutId=d.Id) left join department a on a.Id=j.DutyDeptId) left "
    "join "
    "emptrials t on e.Id=t.EmpId) %s");

// Label stored in WorkingData under keyId. An empty stored label falls back to builtIn, itself
// empty by default, so the custom S, F and D fields stay unlabelled unless one is stored.
QString Label(int keyId, const QString& builtIn = QString())
{
    const QString custom = WorkingData().Label(keyId);
    return custom.isEmpty() ? builtIn : custom;
}

// A department that is not chosen is stored as null: the column references department(Id).
QVariant DeptParam(const QVariant& id)
{
    // Null, zero and negative ids give a null parameter: 5 stays 5, 0 and -1 become null. A value
    // that toInt cannot read gives 0 and so also null.
    return id.isNull() || id.toInt() <= 0 ? QVariant() : QVariant(id.toInt());
}

// Null and invalid dates become null. A valid QDate stays a QDate. Anything else goes through
// toDateTime and is kept only when valid, so text that does not read as a date is stored as null
// instead of failing.
QVariant DateParam(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? value : QVariant();
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? QVariant(moment) : QVariant();
}

QVariant NumberParam(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(value.toDouble());
}

// Keeps a null field as an empty QVariant instead of the field's zero value, so a blank date does
// not come back as a real date.
QVariant DateOf(const TField* field)
{
    return field->IsNull() ? QVariant() : QVariant(field->AsDateTime());
}

// Same null rule for numbers: a blank custom number stays null and is not turned into 0.
QVariant NumberOf(const TField* field)
{
    return field->IsNull() ? QVariant() : QVariant(field->AsFloat());
}

// Reads one row of a joined select by column name (the first column of that name counts).
class TRowValues
{
public:
    // Holds a reference to the query, so it must not outlive it, and every read sees the row the
    // query is on now. The record is taken once for the name lookup.
    explicit TRowValues(const QSqlQuery& query) : FQuery(query), FRecord(query.record()) {}

    // A name the select does not return gives an empty QVariant, so each reader below returns its
    // empty value for it rather than failing.
    QVariant Raw(const QString& name) const
    {
        // indexOf gives the first column of that name. Where both e.* and j.* carry the same name,
        // the employee's column wins.
        const int index = FRecord.indexOf(name);
        return index < 0 ? QVariant() : FQuery.value(index);
    }
    QString Text(const QString& name) const { return Raw(name).toString(); }
    // A null or missing column reads as 0.
    int Integer(const QString& name) const { return Raw(name).toInt(); }
    QVariant Number(const QString& name) const { return NumberParam(Raw(name)); }
    // Keeps null apart from 0, for the nullable department and account keys.
    QVariant Id(const QString& name) const
    {
        const QVariant value = Raw(name);
        return value.isNull() ? QVariant() : QVariant(value.toInt());
    }
    // A column may come from the driver as QDateTime, QDate or text. Each comes back as a
    // QDateTime; a QDate becomes midnight of that day.
    QVariant Date(const QString& name) const
    {
        const QVariant value = Raw(name);
        if (value.isNull())
            return {};
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        // Text is parsed into the encoded moment that ParseDateTimeText produces and decoded back.
        // Text that does not parse gives null rather than an invalid date.
        qint64 moment = 0;
        if (!ParseDateTimeText(value.toString(), moment))
            return {};
        return DecodeDateTime(moment);
    }

private:
    const QSqlQuery& FQuery;
    QSqlRecord FRecord;
};

// True when the select's first value is not null. The sql must bind :EmpId and select a column
// that is never null on a matching row. No match is taken to give a null scalar, as LoadNeighbour
// also assumes.
bool RowExists(const QString& sql, int empId)
{
    return !Db().ScalarValue(sql, {DBParam(QStringLiteral("EmpId"), empId)}).isNull();
}

bool EmpjoinExists(int empId)
{
    return RowExists(QStringLiteral("select EmpId from empjoin where EmpId=:EmpId"), empId);
}

// Writes the basic columns of Employee and returns ExecSql's count, which SaveEmployee requires to
// be 1. An insert stores the given id as key and sets JoutId and the custom F and D columns to
// null. An update touches only the fifteen listed columns, so the other-info, custom and JoutId
// columns keep what is stored.
int SaveBasicBlock(const REmployee& e, int id, bool inserting)
{
    TDBParameters params = {DBParam(QStringLiteral("Name"), e.Name),
                            DBParam(QStringLiteral("NickName"), e.NickName),
                            DBParam(QStringLiteral("Sex"), e.Sex),
                            DBParam(QStringLiteral("IsMry"), e.IsMry),
                            DBParam(QStringLiteral("Folk"), e.Folk),
                            DBParam(QStringLiteral("Diploma"), e.Diploma),
                            DBParam(QStringLiteral("Party"), e.Party),
                            DBParam(QStringLiteral("JobTitle"), e.JobTitle),
                            DBParam(QStringLiteral("Native"), e.Native),
                            DBParam(QStringLiteral("BirthPlace"), e.BirthPlace),
                            DBParam(QStringLiteral("IdCode"), e.IdCode),
                            DBParam(QStringLiteral("Birthday"), DateParam(e.Birthday)),
                            DBParam(QStringLiteral("Tel"), e.Tel),
                            DBParam(QStringLiteral("Hukou"), e.Hukou),
                            DBParam(QStringLiteral("Address"), e.Address),
                            DBParam(QStringLiteral("Id"), id)};
    if (inserting) {
        return Db().ExecSql(
            QStringLiteral(
                "insert into Employee(JoutId, Name,NickName,Sex,IsMry,Folk,Diploma,Party,JobTitle,Native,"
                "BirthPlace,IdCode,Birthday,Tel, Hukou, Address, F1, F2, F3, D1, D2, D3,Id)values(null, "
                ":Name,:NickName,:Sex,:IsMry,:Folk,:Diploma,:Party,:JobTitle,:Native,:BirthPlace,:IdCode,"
                ":Birthday,:Tel,:Hukou,:Address,null, null, null, null, null, null, :Id)"),
            params);
    }
    return Db().ExecSql(
        QStringLiteral(
            "update Employee set Name=:Name,NickName=:NickName,Sex=:Sex,IsMry=:IsMry,Folk=:Folk,"
            "Diploma=:Diploma,Party=:Party,JobTitle=:JobTitle,Native=:Native,BirthPlace=:BirthPlace,"
            "IdCode=:IdCode,Birthday=:Birthday,Tel=:Tel,Hukou=:Hukou, Address=:Address where Id=:Id"),
        params);
}

// A job transfer stores the duty date; a record without one (read from a list row, which does not
// carry it) keeps the stored date instead of erasing it.
int SaveEmploymentBlock(const REmployee& e, int id)
{
    // Converted once, because its null test below chooses the statement.
    const QVariant dutyDate = DateParam(e.DutyDate);
    TDBParameters params = {
        DBParam(QStringLiteral("Code"), e.Code), DBParam(QStringLiteral("JoinDate"), DateParam(e.Joindate)),
        DBParam(QStringLiteral("DutyDeptId"), DeptParam(e.DutyDeptId)),
        DBParam(QStringLiteral("DutyName"), e.DutyName), DBParam(QStringLiteral("EmpId"), id)};
    // No empjoin row yet: one is inserted with DutyDate even when that is null. The empjoin
    // columns not listed are left to the table.
    if (!EmpjoinExists(id)) {
        params << DBParam(QStringLiteral("DutyDate"), dutyDate);
        return Db().ExecSql(
            QStringLiteral("insert into empjoin(Code, JoinDate, DutyDate, DutyDeptId, DutyName, "
                           "EmpId)values(:Code,:JoinDate,:DutyDate,:DutyDeptId,:DutyName,:EmpId)"),
            params);
    }
    // The row exists and the record has no duty date: the update leaves DutyDate out, so the
    // stored value stays.
    if (dutyDate.isNull()) {
        return Db().ExecSql(QStringLiteral("update empjoin set Code=:Code,JoinDate=:JoinDate, "
                                           "DutyDeptId=:DutyDeptId, DutyName=:DutyName where EmpId=:EmpId"),
                            params);
    }
    // The row exists and the record carries a duty date, so it overwrites the stored one.
    params << DBParam(QStringLiteral("DutyDate"), dutyDate);
    return Db().ExecSql(QStringLiteral("update empjoin set Code=:Code,JoinDate=:JoinDate,DutyDate=:DutyDate, "
                                       "DutyDeptId=:DutyDeptId, DutyName=:DutyName where EmpId=:EmpId"),
                        params);
}

// Insert-or-update of the employee's emptrials row, writing only TestDate. An update leaves the
// other trial columns as stored; an insert does not set them.
int SaveConfirmationBlock(const REmployee& e, int id)
{
    const TDBParameters params = {DBParam(QStringLiteral("TestDate"), DateParam(e.TestDate)),
                                  DBParam(QStringLiteral("EmpId"), id)};
    if (!RowExists(QStringLiteral("select EmpId from emptrials where EmpId=:EmpId"), id))
        return Db().ExecSql(QStringLiteral("insert into emptrials(TestDate, EmpId)values(:TestDate, :EmpId)"),
                            params);
    return Db().ExecSql(QStringLiteral("update emptrials set TestDate=:TestDate where EmpId=:EmpId"), params);
}

// Rows of other subsystems that name the employee and that deleting him would leave behind.
struct TDependentRows
{
    // Table checked for a row whose EmpId is the employee's.
    QString Table;
    // Text that names this table's records in the refusal message.
    QString What;
};

// Tables with an EmpId column that CascadeStatements does not clear. A row in any of them blocks
// the delete.
const QList<TDependentRows>& RowsOutsideCascade()
{
    static const QList<TDependentRows> rows = {{QStringLiteral("tooluse"), QStringLiteral("工具领用")},
                                               {QStringLiteral("gz_monthemp"), QStringLiteral("工资表")},
                                               {QStringLiteral("gz_jijians"), QStringLiteral("计件")},
                                               {QStringLiteral("benepaydl"), QStringLiteral("福利发放")}};
    return rows;
}

// One existence check per table. Returns the What text of each table that holds a row, in the
// list's order, and an empty list when none does.
QStringList RecordsNamingEmployee(int id)
{
    QStringList found;
    for (const TDependentRows& rows : RowsOutsideCascade()) {
        // The table name is formatted in because a table name cannot be bound as a parameter; it
        // only ever comes from the fixed list above.
        const QString sql = QStringLiteral("select top 1 EmpId from %1 where EmpId=:EmpId").arg(rows.Table);
        if (RowExists(sql, id))
            found << rows.What;
    }
    return found;
}

// Children first, in the order the employee's data hangs together: returns before the departures
// they belong to, and employee.JoutId cleared before the departure it names goes.
const QStringList& CascadeStatements()
{
    // Each statement runs with :EmpId bound to the employee. trains names the employee in
    // TrnEmpid, which the same parameter binds. The empback delete finds its rows through the
    // employee's empjout rows, so it has to run while they still exist. The employee row itself
    // goes last, in DeleteEmployee.
    static const QStringList statements = {
        QStringLiteral("delete from certificates where EmpId=:EmpId"),
        QStringLiteral("delete from empimages where EmpId=:EmpId"),
        QStringLiteral("delete from contracts where EmpId=:EmpId"),
        QStringLiteral("delete from postmove where EmpId=:EmpId"),
        QStringLiteral("delete from trains where TrnEmpid=:EmpId"),
        QStringLiteral("delete from tests where EmpId=:EmpId"),
        QStringLiteral("delete from vacation where EmpId=:EmpId"),
        QStringLiteral("delete from rewards where EmpId=:EmpId"),
        QStringLiteral("delete from Zpapply where EmpId=:EmpId"),
        QStringLiteral("delete from emptrials where EmpId=:EmpId"),
        QStringLiteral("delete from empjoin where EmpId=:EmpId"),
        QStringLiteral("delete from empback where JoutId in (select Id from empjout where EmpId=:EmpId)"),
        QStringLiteral("update employee set JoutId=null where Id=:EmpId"),
        QStringLiteral("delete from empjout where EmpId=:EmpId"),
        QStringLiteral("delete from photo where EmpId=:EmpId"),
        QStringLiteral("delete from gz_accountemp where EmpId=:EmpId"),
        QStringLiteral("delete from relationship where EmpId=:EmpId"),
        QStringLiteral("delete from workstory where EmpId=:EmpId"),
        QStringLiteral("delete from education where EmpId=:EmpId")};
    return statements;
}

} // namespace

// Member pointers S1 to S12 in column order. Index i pairs with field S(i+1), label key 101+i and
// parameter S(i+1). AsEmployee, SetAsEmployee, LoadEmployee and SaveCustomFields all rely on this
// order and length.
const QList<QString REmployee::*>& REmployee::CustomTexts()
{
    static const QList<QString REmployee::*> members = {
        &REmployee::S1, &REmployee::S2, &REmployee::S3, &REmployee::S4,  &REmployee::S5,  &REmployee::S6,
        &REmployee::S7, &REmployee::S8, &REmployee::S9, &REmployee::S10, &REmployee::S11, &REmployee::S12};
    return members;
}

// F1 to F3 in order, paired by index with CustomNumberFields, label keys 113 to 115 and parameters
// F1 to F3.
const QList<QVariant REmployee::*>& REmployee::CustomNumbers()
{
    static const QList<QVariant REmployee::*> members = {&REmployee::F1, &REmployee::F2, &REmployee::F3};
    return members;
}

// D1 to D3 in order, paired by index with CustomDateFields, label keys 116 to 118 and parameters
// D1 to D3.
const QList<QVariant REmployee::*>& REmployee::CustomDates()
{
    static const QList<QVariant REmployee::*> members = {&REmployee::D1, &REmployee::D2, &REmployee::D3};
    return members;
}

// The fields must exist before ApplyLabels sets their labels. The calc hook fills the two
// calculated age fields through CalculateAges.
TEmployeeSet::TEmployeeSet()
{
    DeclareFields();
    ApplyLabels();
    DataSet().SetOnCalcFields([this](TDataSet& rows) { CalculateAges(rows); });
}

// Field names match the select's column names. The text helper makes a visible WideText of the
// given size; the field helper makes a field of size 0 whose visibility can be turned off. Labels
// left empty here, such as those of Party, Code, EmployType and DutyName, are set by ApplyLabels.
void TEmployeeSet::DeclareFields()
{
    using T = TFieldType;
    auto text = [this](const char* name, int size, const QString& label) {
        return AddField(T::WideText, QString::fromLatin1(name), size, true, label);
    };
    auto field = [this](T type, const char* name, const QString& label, bool visible = true) {
        return AddField(type, QString::fromLatin1(name), 0, visible, label);
    };
    // JoutId names the departure the employee is away on and is null when there is none;
    // SaveDeparture sets it and SaveReturn or CancelDeparture clear it.
    IdFld = field(T::Integer, "Id", {}, false);
    JoutIdFld = field(T::Integer, "JoutId", {}, false);
    NameFld = text("Name", 30, QStringLiteral("姓名"));
    NickNameFld = text("NickName", 30, QStringLiteral("曾用名"));
    SexFld = text("Sex", 4, QStringLiteral("性别"));
    BirthPlaceFld = text("BirthPlace", 50, QStringLiteral("出生地"));
    BirthdayFld = field(T::DateTime, "Birthday", QStringLiteral("出生日期"));
    NativeFld = text("Native", 40, QStringLiteral("籍贯"));
    HukouFld = text("Hukou", 50, QStringLiteral("户口地址"));
    AddressFld = text("Address", 50, QStringLiteral("居住地址"));
    MiliviceFld = text("Milivice", 20, QStringLiteral("兵役状况"));
    IsMryFld = text("IsMry", 4, QStringLiteral("婚否"));
    StatureFld = field(T::Integer, "Stature", QStringLiteral("身高"));
    BloodtypeFld = text("Bloodtype", 10, QStringLiteral("血型"));
    ReligionFld = text("Religion", 20, QStringLiteral("宗教信仰"));
    FolkFld = text("Folk", 20, QStringLiteral("民族"));
    DiplomaFld = text("Diploma", 10, QStringLiteral("学历"));
    DegreeFld = text("Degree", 10, QStringLiteral("学位"));
    PartyFld = text("Party", 20, QString());
    JobTitleFld = text("JobTitle", 20, QStringLiteral("职称"));
    IdCodeFld = text("IdCode", 50, QStringLiteral("身份证号"));
    // Age and AgeOfWork come from no column; CalculateAges fills them.
    AgeFld = field(T::Integer, "Age", QStringLiteral("年龄"));
    AgeFld->SetCalculated(true);
    AgeOfWorkFld = field(T::Integer, "AgeOfWork", QStringLiteral("工龄"));
    AgeOfWorkFld->SetCalculated(true);
    TelFld = text("Tel", 50, QStringLiteral("联系电话"));
    SchoolFld = text("School", 50, QStringLiteral("毕业学校"));
    GraduateDateFld = field(T::DateTime, "GraduateDate", QStringLiteral("毕业日期"));
    SpecialtyFld = text("Specialty", 50, QStringLiteral("所学专业"));
    // The long texts of the other-info page are hidden in the grid. Dismarks, TryPlan and
    // TryResult, declared further down, stay visible.
    BiographyFld = field(T::Memo, "Biography", QStringLiteral("个人简历"), false);
    SocialRelationFld = field(T::Memo, "SocialRelation", QStringLiteral("社会关系"), false);
    RewardsFld = field(T::Memo, "Rewards", QStringLiteral("奖惩记录"), false);
    TechtitlesFld = field(T::Memo, "Techtitles", QStringLiteral("职称评定"), false);
    TrainingFld = field(T::Memo, "Training", QStringLiteral("培训记录"), false);
    OtherNoteFld = field(T::Memo, "OtherNote", QStringLiteral("备注"), false);
    // The twelve custom text fields get no label here. Their order must match CustomTextFields and
    // REmployee::CustomTexts.
    TField** texts[] = {&S1Fld, &S2Fld, &S3Fld, &S4Fld,  &S5Fld,  &S6Fld,
                        &S7Fld, &S8Fld, &S9Fld, &S10Fld, &S11Fld, &S12Fld};
    for (int i = 0; i < 12; ++i)
        *texts[i] = AddField(T::WideText, QStringLiteral("S%1").arg(i + 1), 50);
    // Three custom numbers and, below, three custom dates, in the order of CustomNumberFields and
    // CustomDateFields.
    TField** numbers[] = {&F1Fld, &F2Fld, &F3Fld};
    for (int i = 0; i < 3; ++i)
        *numbers[i] = AddField(T::Float, QStringLiteral("F%1").arg(i + 1));
    TField** dates[] = {&D1Fld, &D2Fld, &D3Fld};
    for (int i = 0; i < 3; ++i)
        *dates[i] = AddField(T::DateTime, QStringLiteral("D%1").arg(i + 1));
    CodeFld = text("Code", 20, QString());
    YangBaoIdFld = text("YangBaoId", 50, QStringLiteral("养保帐号"));
    YiBaoIdFld = text("YiBaoId", 50, QStringLiteral("医保帐号"));
    JoindateFld = field(T::DateTime, "Joindate", QStringLiteral("入职日期"));
    EmployTypeFld = text("EmployType", 20, QString());
    ComeFromFld = text("ComeFrom", 50, QStringLiteral("聘用来源"));
    DeptIdFld = field(T::Integer, "DeptId", {}, false);
    // The department code is plain Text rather than WideText, and hidden.
    DutyDeptCodeFld = AddField(T::Text, QStringLiteral("DutyDeptCode"), 50, false);
    DutyDeptNameFld = text("DutyDeptName", 50, QStringLiteral("部门"));
    DutyNameFld = text("DutyName", 50, QString());
    BankIdFld = text("BankId", 50, QStringLiteral("工资帐号"));
    DisDateFld = field(T::DateTime, "DisDate", QStringLiteral("离职日期"));
    DisTypeFld = text("DisType", 20, QStringLiteral("离职原因"));
    DismarksFld = field(T::Memo, "Dismarks", QStringLiteral("离职描述"));
    DismanFld = text("Disman", 20, QStringLiteral("离职批准人"));
    TryIdFld = field(T::Integer, "TryId", {}, false);
    TryJobFld = text("TryJob", 50, QStringLiteral("试用职位"));
    TryDate1Fld = field(T::DateTime, "TryDate1", QStringLiteral("试用日期"));
    TryDate2Fld = field(T::DateTime, "TryDate2", QStringLiteral("试用截止"));
    TryWageFld = field(T::Float, "TryWage", QStringLiteral("试用工资"));
    TryPlanFld = field(T::Memo, "TryPlan", QStringLiteral("试用计划"));
    TestDateFld = field(T::DateTime, "TestDate", QStringLiteral("转正日期"));
    TestmanFld = text("Testman", 30, QStringLiteral("考核人"));
    TryResultFld = field(T::Memo, "TryResult", QStringLiteral("考核结果"));
}

// Same order as REmployee::CustomTexts; the copying loops pair the two lists by index.
QList<TField*> TEmployeeSet::CustomTextFields() const
{
    return {S1Fld, S2Fld, S3Fld, S4Fld, S5Fld, S6Fld, S7Fld, S8Fld, S9Fld, S10Fld, S11Fld, S12Fld};
}

QList<TField*> TEmployeeSet::CustomNumberFields() const
{
    return {F1Fld, F2Fld, F3Fld};
}

QList<TField*> TEmployeeSet::CustomDateFields() const
{
    return {D1Fld, D2Fld, D3Fld};
}

// Keys 125 to 128 label four fields and fall back to built-in texts. The custom fields take keys
// 101 to 112 for S1 to S12, 113 to 115 for F1 to F3 and 116 to 118 for D1 to D3, with no fallback.
void TEmployeeSet::ApplyLabels()
{
    CodeFld->SetDisplayLabel(Label(125, QStringLiteral("档案号")));
    DutyNameFld->SetDisplayLabel(Label(126, QStringLiteral("岗位")));
    PartyFld->SetDisplayLabel(Label(127, QStringLiteral("政貌")));
    EmployTypeFld->SetDisplayLabel(Label(128, QStringLiteral("用工形式")));
    const QList<TField*> texts = CustomTextFields();
    for (int i = 0; i < texts.size(); ++i)
        texts[i]->SetDisplayLabel(Label(101 + i));
    const QList<TField*> numbers = CustomNumberFields();
    for (int i = 0; i < numbers.size(); ++i)
        numbers[i]->SetDisplayLabel(Label(113 + i));
    const QList<TField*> dates = CustomDateFields();
    for (int i = 0; i < dates.size(); ++i)
        dates[i]->SetDisplayLabel(Label(116 + i));
}

// Counts by calendar year only: the year of FReferenceDate, or of today when it is unset, minus
// the birth year. A birth year 34 years before the reference year gives 34 for the whole reference
// year. AgeOfWork adds 1, so a join in the reference year itself gives 1. A null date leaves its
// field unset.
void TEmployeeSet::CalculateAges(TDataSet&) const
{
    const int year = (FReferenceDate.isValid() ? FReferenceDate : QDate::currentDate()).year();
    if (!BirthdayFld->IsNull())
        AgeFld->SetAsInteger(year - BirthdayFld->AsDate().year());
    if (!JoindateFld->IsNull())
        AgeOfWorkFld->SetAsInteger(year - JoindateFld->AsDate().year() + 1);
}

QString TEmployeeSet::ConditionText(TEmployeeWhere& w, bool viewRestriction)
{
    w.UpdateRecord();
    TDatabase& db = Db();
    TConditionBuilder c(db);
    // The department view restriction comes first, so that no condition after it can widen it.
    if (viewRestriction)
        c.Append(EmployeeDeptRestriction(CurrentOperatorRight(), QStringLiteral("a.Code")));

    // A null field reads as 0, and each numeric filter below is added only above 0, so 0 and
    // negative values mean no filter.
    auto number = [](const TField* f) { return f->IsNull() ? 0 : f->AsInteger(); };
    auto text = [](const TField* f) { return f->AsString(); };
    auto flagSet = [](const TField* f) { return !f->IsNull(); };
    // The server date is fetched only when a date-based filter needs it and w.ReferenceDate is not
    // valid, and at most once, so all conditions use the same day.
    QDate serverToday = w.ReferenceDate;
    auto today = [&] {
        if (!serverToday.isValid())
            serverToday = db.ServerNow().date();
        return serverToday;
    };
    // The number is formatted into the SQL as an integer read from a field, never as text. Both
    // bounds are included: Age1 20 and Age2 30 keep ages 20 through 30.
    auto atLeast = [&](const QString& expression, const TField* f) {
        if (number(f) > 0)
            c.Append(QStringLiteral(" and %1>=%2").arg(expression).arg(number(f)));
    };
    auto atMost = [&](const QString& expression, const TField* f) {
        if (number(f) > 0)
            c.Append(QStringLiteral(" and %1<=%2").arg(expression).arg(number(f)));
    };
    auto equalTo = [&](const QString& expression, const TField* f) {
        if (number(f) > 0)
            c.Append(QStringLiteral(" and %1=%2").arg(expression).arg(number(f)));
    };
    // A month of the reference year: month 3 gives year(column) equal to today()'s year and
    // month(column)=3.
    auto inMonthOfThisYear = [&](const QString& column, const TField* f) {
        if (number(f) > 0)
            c.Append(QStringLiteral(" and year(%1)=%2 and month(%1)=%3")
                         .arg(column)
                         .arg(today().year())
                         .arg(number(f)));
    };

    // Age here comes from the database's own expression on e.Birthday, not from CalculateAges.
    const QString age = db.AgeExpression(QStringLiteral("e.Birthday"));
    atLeast(age, w.Age1Fld);
    atMost(age, w.Age2Fld);
    equalTo(QStringLiteral("month(e.Birthday)"), w.BirthMonthFld);
    equalTo(QStringLiteral("day(e.Birthday)"), w.BirthDayFld);
    c.TextStartsWith(QStringLiteral("a.Code"), text(w.DeptCodeFld));
    // The employee id is used whenever it is set, even at 0, unlike the numeric filters;
    // LoadNeighbour sets it to open one employee.
    if (!w.EmpIdFld->IsNull())
        c.Append(QStringLiteral(" and e.Id=%1").arg(w.EmpIdFld->AsLargeInt()));
    c.TextContains(QStringLiteral("j.Code"), text(w.CodeFld));
    // The name field is matched as a keyword over both the name and the former name.
    c.Keyword({QStringLiteral("e.Name"), QStringLiteral("e.NickName")}, text(w.NameFld));
    const QString workAge = db.AgeExpression(QStringLiteral("j.JoinDate"));
    atLeast(workAge, w.WorkAge1Fld);
    atMost(workAge, w.WorkAge2Fld);
    c.TextEquals(QStringLiteral("j.DutyName"), text(w.DutyFld));
    c.TextEquals(QStringLiteral("e.Diploma"), text(w.DiplomaFld));
    c.TextEquals(QStringLiteral("e.Sex"), text(w.SexFld));
    c.TextContains(QStringLiteral("e.Tel"), text(w.TelFld));
    c.TextEquals(QStringLiteral("e.Folk"), text(w.FolkFld));
    c.TextContains(QStringLiteral("e.Native"), text(w.NativeFld));
    c.TextContains(QStringLiteral("e.School"), text(w.SchoolFld));
    c.TextContains(QStringLiteral("e.IdCode"), text(w.IdCodeFld));
    c.TextEquals(QStringLiteral("e.IsMry"), text(w.MarryFld));
    c.TextEquals(QStringLiteral("j.ComeFrom"), text(w.ComeFromFld));
    c.TextEquals(QStringLiteral("j.EmployType"), text(w.EmployTypeFld));
    c.TextEquals(QStringLiteral("e.Party"), text(w.PartyFld));
    c.TextEquals(QStringLiteral("e.Degree"), text(w.DegreeFld));
    // A general keyword matched over nine columns at once.
    c.Keyword({QStringLiteral("j.Code"), QStringLiteral("e.Name"), QStringLiteral("e.NickName"),
               QStringLiteral("e.Sex"), QStringLiteral("e.Tel"), QStringLiteral("e.Folk"),
               QStringLiteral("e.Native"), QStringLiteral("e.School"), QStringLiteral("e.Idcode")},
              text(w.KeywordFld));
    c.TextEquals(QStringLiteral("e.Milivice"), text(w.MiliviceFld));
    atLeast(QStringLiteral("e.Stature"), w.Stature1Fld);
    atMost(QStringLiteral("e.Stature"), w.Stature2Fld);
    c.TextEquals(QStringLiteral("e.Bloodtype"), text(w.BloodtypeFld));
    c.TextEquals(QStringLiteral("e.Religion"), text(w.ReligionFld));
    c.DateFrom(QStringLiteral("e.GraduateDate"), w.GraduateDate1Fld->AsDate());
    c.DateTo(QStringLiteral("e.GraduateDate"), w.GraduateDate2Fld->AsDate());
    c.TextEquals(QStringLiteral("e.JobTitle"), text(w.JobTitleFld));
    c.DateFrom(QStringLiteral("j.Joindate"), w.Joindate1Fld->AsDate());
    c.DateTo(QStringLiteral("j.Joindate"), w.Joindate2Fld->AsDate());
    c.TextContains(QStringLiteral("j.BankId"), text(w.BankIdFld));
    c.TextContains(QStringLiteral("j.YangBaoId"), text(w.YangBaoIdFld));
    c.TextContains(QStringLiteral("j.YiBaoId"), text(w.YiBaoIdFld));
    // Three states: null adds nothing. True keeps those whose current departure is dated on or
    // before the reference day. False keeps those with no current departure or one dated after
    // that day.
    if (flagSet(w.DisyesFld)) {
        const QString day = db.DateLiteral(today());
        c.Append(w.DisyesFld->AsBoolean()
                     ? QStringLiteral(" and (d.DisDate<=%1)").arg(day)
                     : QStringLiteral(" and (d.DisDate is null or d.DisDate>%1)").arg(day));
    }
    c.TextEquals(QStringLiteral("d.DisType"), text(w.DisTypeFld));
    inMonthOfThisYear(QStringLiteral("d.DisDate"), w.DisMonthFld);
    c.DateFrom(QStringLiteral("d.DisDate"), w.DisDate1Fld->AsDate());
    c.DateTo(QStringLiteral("d.DisDate"), w.DisDate2Fld->AsDate());
    c.TextContains(QStringLiteral("d.Dismarks"), text(w.DismarksFld));
    c.TextEquals(QStringLiteral("d.Disman"), text(w.DismanFld));
    // Only true filters: a trial start date with no confirmation date. False acts like null.
    if (flagSet(w.TryingFld) && w.TryingFld->AsBoolean())
        c.Append(QStringLiteral(" and (not t.TryDate1 is null) and (t.TestDate is null)"));
    inMonthOfThisYear(QStringLiteral("t.TryDate2"), w.TryMonthFld);
    // Contracts and certificates are valid up to and including their last day, as their lists count.
    auto endingWithin = [&](const QString& table, const QString& column, int days) {
        // Both ends included: with 30 days, rows whose date falls from the reference day to 30
        // days later qualify. The employee matches when any one of his rows does.
        c.Append(QStringLiteral(" and e.Id in (select distinct EmpId from %1 where %2 >= %3 and %2 <= %4)")
                     .arg(table, column, db.DateLiteral(today()), db.DateLiteral(today().addDays(days))));
    };
    if (flagSet(w.ContractHintFld) && w.ContractHintFld->AsBoolean())
        endingWithin(QStringLiteral("contracts"), QStringLiteral("Invalidate"),
                     KeyValues().GetInt(ContractReminderDays));
    if (flagSet(w.CertHintFld) && w.CertHintFld->AsBoolean())
        endingWithin(QStringLiteral("certificates"), QStringLiteral("ValidateTo"),
                     KeyValues().GetInt(CertificateReminderDays));
    // Still employed on the reference day: no current departure, or one dated after it.
    const auto employed = [&] {
        return QStringLiteral("(d.DisDate is null or d.DisDate>%1)").arg(db.DateLiteral(today()));
    };
    // Trials ending from today up to and including today plus N days, N being the setting or its
    // default; the upper bound is exclusive at N+1. With N 15, TryDate2 >= today and < today+16.
    // Confirmed employees, with TestDate set, are left out.
    if (flagSet(w.TrialDueFld) && w.TrialDueFld->AsBoolean())
        c.Append(QStringLiteral(" and %1 and t.TestDate is null and t.TryDate2>=%2 and t.TryDate2<%3")
                     .arg(employed(), db.DateLiteral(today()),
                          db.DateLiteral(today().addDays(SettingOr(TrialDueDaysSetting) + 1))));
    // Employed people who reach the retirement age of their sex within today to today plus N days.
    // The birthday range comes from BirthdaysReaching and becomes exclusive at its end through
    // addDays(1). An employee whose Sex holds neither literal never matches.
    if (flagSet(w.RetiringFld) && w.RetiringFld->AsBoolean()) {
        const QDate to = today().addDays(SettingOr(RetiringDaysSetting));
        const auto reaching = [&](const QString& sex, int age) {
            const auto [first, last] = BirthdaysReaching(age, today(), to);
            return QStringLiteral("(e.Sex='%1' and e.Birthday>=%2 and e.Birthday<%3)")
                .arg(sex, db.DateLiteral(first), db.DateLiteral(last.addDays(1)));
        };
        c.Append(QStringLiteral(" and %1 and (%2 or %3)")
                     .arg(employed(), reaching(QStringLiteral("男"), SettingOr(MenRetirementAgeSetting)),
                          reaching(QStringLiteral("女"), SettingOr(WomenRetirementAgeSetting))));
    }
    // Each piece starts with ' and'; WhereStatement passes the text through ReplaceFirstAnd before
    // formatting.
    return c.Text();
}

// Fills SelectTemplate's %s with the conditions read from FWhere.
QString TEmployeeSet::WhereStatement()
{
    return TConditionBuilder::FormatStatement(SelectTemplate,
                                              TConditionBuilder::ReplaceFirstAnd(ConditionText(FWhere)));
}

// LoadNeighbour treats the result as the number of rows opened and expects 1.
int TEmployeeSet::OpenWhere()
{
    return Open(WhereStatement());
}

// Counts with the same select wrapped by CountStatement, without opening the rows.
int TEmployeeSet::CountWhere()
{
    return Db().ScalarValue(TConditionBuilder::CountStatement(WhereStatement())).toInt();
}

// Copies the current row into a record. Null dates and custom numbers stay null through DateOf and
// NumberOf, while null integers and texts read as 0 and empty. DutyDate, the wage columns and the
// account are not in the row and keep their defaults, so SaveEmploymentBlock keeps the stored duty
// date.
REmployee TEmployeeSet::AsEmployee() const
{
    REmployee e;
    e.Id = IdFld->AsInteger();
    e.JoutId = JoutIdFld->AsInteger();
    e.Name = NameFld->AsString();
    e.NickName = NickNameFld->AsString();
    e.Sex = SexFld->AsString();
    e.IsMry = IsMryFld->AsString();
    e.Folk = FolkFld->AsString();
    e.Diploma = DiplomaFld->AsString();
    e.Degree = DegreeFld->AsString();
    e.Party = PartyFld->AsString();
    e.JobTitle = JobTitleFld->AsString();
    e.Native = NativeFld->AsString();
    e.BirthPlace = BirthPlaceFld->AsString();
    e.Hukou = HukouFld->AsString();
    e.Bloodtype = BloodtypeFld->AsString();
    e.Religion = ReligionFld->AsString();
    e.Milivice = MiliviceFld->AsString();
    e.IdCode = IdCodeFld->AsString();
    e.Birthday = DateOf(BirthdayFld);
    e.GraduateDate = DateOf(GraduateDateFld);
    e.Stature = StatureFld->AsInteger();
    e.Tel = TelFld->AsString();
    e.Address = AddressFld->AsString();
    e.School = SchoolFld->AsString();
    e.Specialty = SpecialtyFld->AsString();
    e.Biography = BiographyFld->AsString();
    e.SocialRelation = SocialRelationFld->AsString();
    e.Rewards = RewardsFld->AsString();
    e.Techtitles = TechtitlesFld->AsString();
    e.Training = TrainingFld->AsString();
    e.OtherNote = OtherNoteFld->AsString();
    const QList<TField*> texts = CustomTextFields();
    for (int i = 0; i < texts.size(); ++i)
        e.*REmployee::CustomTexts()[i] = texts[i]->AsString();
    const QList<TField*> numbers = CustomNumberFields();
    for (int i = 0; i < numbers.size(); ++i)
        e.*REmployee::CustomNumbers()[i] = NumberOf(numbers[i]);
    const QList<TField*> dates = CustomDateFields();
    for (int i = 0; i < dates.size(); ++i)
        e.*REmployee::CustomDates()[i] = DateOf(dates[i]);
    e.Code = CodeFld->AsString();
    e.YangBaoId = YangBaoIdFld->AsString();
    e.YiBaoId = YiBaoIdFld->AsString();
    e.ComeFrom = ComeFromFld->AsString();
    e.EmployType = EmployTypeFld->AsString();
    // A null department stays null, so saving the record passes null through DeptParam.
    e.DutyDeptId = DeptIdFld->IsNull() ? QVariant() : QVariant(DeptIdFld->AsInteger());
    e.DutyDeptCode = DutyDeptCodeFld->AsString();
    e.DutyDeptName = DutyDeptNameFld->AsString();
    e.DutyName = DutyNameFld->AsString();
    e.Joindate = DateOf(JoindateFld);
    e.TestDate = DateOf(TestDateFld);
    e.AgeOfWork = AgeOfWorkFld->AsInteger();
    e.BankId = BankIdFld->AsString();
    return e;
}

// Writes the basic, custom and employment parts of a record into the current row. JoutId, BankId
// and the other-info columns except Degree are not written. Dates, numbers and the department go
// through the same helpers as query parameters, so an invalid date or a department of 0 lands as
// null.
void TEmployeeSet::SetAsEmployee(const REmployee& e)
{
    IdFld->SetAsInteger(e.Id);
    NameFld->SetAsString(e.Name);
    NickNameFld->SetAsString(e.NickName);
    SexFld->SetAsString(e.Sex);
    IsMryFld->SetAsString(e.IsMry);
    FolkFld->SetAsString(e.Folk);
    DiplomaFld->SetAsString(e.Diploma);
    DegreeFld->SetAsString(e.Degree);
    PartyFld->SetAsString(e.Party);
    JobTitleFld->SetAsString(e.JobTitle);
    NativeFld->SetAsString(e.Native);
    BirthPlaceFld->SetAsString(e.BirthPlace);
    BirthdayFld->SetValue(DateParam(e.Birthday));
    HukouFld->SetAsString(e.Hukou);
    AddressFld->SetAsString(e.Address);
    IdCodeFld->SetAsString(e.IdCode);
    TelFld->SetAsString(e.Tel);
    OtherNoteFld->SetAsString(e.OtherNote);
    const QList<TField*> texts = CustomTextFields();
    for (int i = 0; i < texts.size(); ++i)
        texts[i]->SetAsString(e.*REmployee::CustomTexts()[i]);
    const QList<TField*> numbers = CustomNumberFields();
    for (int i = 0; i < numbers.size(); ++i)
        numbers[i]->SetValue(NumberParam(e.*REmployee::CustomNumbers()[i]));
    const QList<TField*> dates = CustomDateFields();
    for (int i = 0; i < dates.size(); ++i)
        dates[i]->SetValue(DateParam(e.*REmployee::CustomDates()[i]));
    CodeFld->SetAsString(e.Code);
    YangBaoIdFld->SetAsString(e.YangBaoId);
    YiBaoIdFld->SetAsString(e.YiBaoId);
    ComeFromFld->SetAsString(e.ComeFrom);
    EmployTypeFld->SetAsString(e.EmployType);
    JoindateFld->SetValue(DateParam(e.Joindate));
    DeptIdFld->SetValue(DeptParam(e.DutyDeptId));
    DutyDeptCodeFld->SetAsString(e.DutyDeptCode);
    DutyDeptNameFld->SetAsString(e.DutyDeptName);
    DutyNameFld->SetAsString(e.DutyName);
    TestDateFld->SetValue(DateParam(e.TestDate));
}

// Bundles the row's employee, the departure that JoutId names and the trial. Empback.Id is the
// row's JoutId, which reads as 0 when the employee is away on none. Images and photo take two more
// loads for each call.
REmployees TEmployeeSet::AsEmployees() const
{
    REmployees all;
    all.Employee = AsEmployee();
    all.Id = all.Employee.Id;

    REmpback& out = all.Empback;
    out.Id = JoutIdFld->AsInteger();
    out.EmpId = all.Id;
    out.EmpCode = all.Employee.Code;
    out.EmpName = all.Employee.Name;
    out.Disdate = DateOf(DisDateFld);
    out.Distype = DisTypeFld->AsString();
    out.Disman = DismanFld->AsString();
    out.Dismarks = DismarksFld->AsString();

    REmpTrial& trial = all.Trial;
    trial.EmpId = all.Id;
    trial.TryId = TryIdFld->AsInteger();
    trial.EmpCode = all.Employee.Code;
    trial.EmpName = all.Employee.Name;
    trial.TryJob = TryJobFld->AsString();
    trial.TryDate1 = DateOf(TryDate1Fld);
    trial.TryDate2 = DateOf(TryDate2Fld);
    trial.TryWage = TryWageFld->AsFloat();
    trial.TryPlan = TryPlanFld->AsString();
    trial.TestDate = DateOf(TestDateFld);
    trial.Testman = TestmanFld->AsString();
    trial.TryResult = TryResultFld->AsString();

    // Loaded by the employee's id, not read from the row.
    all.Images = TEmpimgSet::LoadList(all.Id);
    all.Photo = TPhotoSet::Load(all.Id);
    return all;
}

// Reads one employee through a wider select than the list's, adding the wage account from
// gz_accountemp and gz_account.
bool TEmployeeSet::LoadEmployee(int id, REmployee& e)
{
    QSqlQuery query = Db().Query(
        QStringLiteral(
            "select e.*, j.*, a.Code as DutyDeptCode, a.Name as DutyDeptName, ae.AccountId, "
            "ac.AcountName, d.Disdate, d.Distype, d.Disman, d.Dismarks, t.*, t.EmpId as TryId from "
            "((((((employee e left join empjoin j on e.Id=j.EmpId) left join empjout d on "
            "e.JoutId=d.Id) left join department a on a.Id=j.DutyDeptId) left join emptrials t on "
            "e.Id=t.EmpId)  left join gz_accountemp ae on ae.EmpId=e.Id)  left join gz_account ac on "
            "ac.Id=ae.AccountId)  where e.Id=:Id"),
        {DBParam(QStringLiteral("Id"), id)});
    // Reset before the result is checked, so a false return for a missing employee leaves an empty
    // record.
    e = REmployee();
    if (!query.next())
        return false;
    const TRowValues row(query);
    e.Id = row.Integer(QStringLiteral("Id"));
    e.JoutId = row.Integer(QStringLiteral("JoutId"));
    e.Name = row.Text(QStringLiteral("Name"));
    e.NickName = row.Text(QStringLiteral("NickName"));
    e.Sex = row.Text(QStringLiteral("Sex"));
    e.IsMry = row.Text(QStringLiteral("IsMry"));
    e.Folk = row.Text(QStringLiteral("Folk"));
    e.Diploma = row.Text(QStringLiteral("Diploma"));
    e.Degree = row.Text(QStringLiteral("Degree"));
    e.Party = row.Text(QStringLiteral("Party"));
    e.JobTitle = row.Text(QStringLiteral("JobTitle"));
    e.Native = row.Text(QStringLiteral("Native"));
    e.BirthPlace = row.Text(QStringLiteral("BirthPlace"));
    e.Hukou = row.Text(QStringLiteral("Hukou"));
    e.Bloodtype = row.Text(QStringLiteral("Bloodtype"));
    e.Religion = row.Text(QStringLiteral("Religion"));
    e.Milivice = row.Text(QStringLiteral("Milivice"));
    e.IdCode = row.Text(QStringLiteral("IdCode"));
    e.Birthday = row.Date(QStringLiteral("Birthday"));
    e.GraduateDate = row.Date(QStringLiteral("GraduateDate"));
    e.Stature = row.Integer(QStringLiteral("Stature"));
    e.Tel = row.Text(QStringLiteral("Tel"));
    e.Address = row.Text(QStringLiteral("Address"));
    e.School = row.Text(QStringLiteral("School"));
    e.Specialty = row.Text(QStringLiteral("Specialty"));
    e.Biography = row.Text(QStringLiteral("Biography"));
    e.SocialRelation = row.Text(QStringLiteral("SocialRelation"));
    e.Rewards = row.Text(QStringLiteral("Rewards"));
    e.Techtitles = row.Text(QStringLiteral("Techtitles"));
    e.Training = row.Text(QStringLiteral("Training"));
    e.OtherNote = row.Text(QStringLiteral("OtherNote"));
    for (int i = 0; i < REmployee::CustomTexts().size(); ++i)
        e.*REmployee::CustomTexts()[i] = row.Text(QStringLiteral("S%1").arg(i + 1));
    for (int i = 0; i < REmployee::CustomNumbers().size(); ++i)
        e.*REmployee::CustomNumbers()[i] = row.Number(QStringLiteral("F%1").arg(i + 1));
    for (int i = 0; i < REmployee::CustomDates().size(); ++i)
        e.*REmployee::CustomDates()[i] = row.Date(QStringLiteral("D%1").arg(i + 1));
    e.Code = row.Text(QStringLiteral("Code"));
    e.YangBaoId = row.Text(QStringLiteral("YangBaoId"));
    e.YiBaoId = row.Text(QStringLiteral("YiBaoId"));
    e.ComeFrom = row.Text(QStringLiteral("ComeFrom"));
    e.EmployType = row.Text(QStringLiteral("EmployType"));
    e.DutyDate = row.Date(QStringLiteral("DutyDate"));
    e.DutyDeptId = row.Id(QStringLiteral("DutyDeptId"));
    e.DutyDeptCode = row.Text(QStringLiteral("DutyDeptCode"));
    e.DutyDeptName = row.Text(QStringLiteral("DutyDeptName"));
    e.DutyName = row.Text(QStringLiteral("DutyName"));
    e.Joindate = row.Date(QStringLiteral("JoinDate"));
    e.TestDate = row.Date(QStringLiteral("TestDate"));
    e.BankId = row.Text(QStringLiteral("BankId"));
    e.Gangchi = row.Text(QStringLiteral("Gangchi"));
    e.Jineng = row.Text(QStringLiteral("Jineng"));
    e.GangchiBZ = row.Number(QStringLiteral("GangchiBZ"));
    e.JinengBZ = row.Number(QStringLiteral("JinengBZ"));
    e.AccountId = row.Id(QStringLiteral("AccountId"));
    e.AcountName = row.Text(QStringLiteral("AcountName"));
    // Uses the current date, not FReferenceDate, with the same plus-1 rule as CalculateAges.
    if (e.Joindate.isValid())
        e.AgeOfWork = QDate::currentDate().year() - e.Joindate.toDate().year() + 1;
    // True only when exactly one row came back. A second row, such as from two account links,
    // makes it false although e is already filled from the first row.
    return !query.next();
}

// Reads the employee's empjoin row with the join department and the employee's name.
bool TEmployeeSet::LoadEmpjoin(int empId, REmpjoin& j)
{
    QSqlQuery query = Db().Query(
        QStringLiteral("select j.*, e.Name as EmpName, d.Code as JoinDeptCode, d.Name as JoinDeptName from "
                       "((empjoin j left join department d on j.JoinDeptId=d.Id) left join employee e on "
                       "e.Id=j.EmpId)  where EmpId=:EmpId"),
        {DBParam(QStringLiteral("EmpId"), empId)});
    // Reset first, so false leaves an empty record, as in LoadEmployee.
    j = REmpjoin();
    if (!query.next())
        return false;
    const TRowValues row(query);
    j.EmpId = row.Integer(QStringLiteral("EmpId"));
    // empjoin is keyed by the employee here, so Id repeats EmpId.
    j.Id = j.EmpId;
    j.EmpName = row.Text(QStringLiteral("EmpName"));
    j.Code = row.Text(QStringLiteral("Code"));
    j.BankId = row.Text(QStringLiteral("BankId"));
    j.YangBaoId = row.Text(QStringLiteral("YangBaoId"));
    j.YiBaoId = row.Text(QStringLiteral("YiBaoId"));
    j.ComeFrom = row.Text(QStringLiteral("ComeFrom"));
    j.EmployType = row.Text(QStringLiteral("EmployType"));
    j.DutyDate = row.Date(QStringLiteral("DutyDate"));
    j.DutyDeptId = row.Id(QStringLiteral("DutyDeptId"));
    j.DutyName = row.Text(QStringLiteral("DutyName"));
    j.JoinDate = row.Date(QStringLiteral("JoinDate"));
    j.JoinDeptId = row.Id(QStringLiteral("JoinDeptId"));
    j.JoinDeptCode = row.Text(QStringLiteral("JoinDeptCode"));
    j.JoinDeptName = row.Text(QStringLiteral("JoinDeptName"));
    j.JoinDuty = row.Text(QStringLiteral("JoinDuty"));
    j.Joinmarks = row.Text(QStringLiteral("Joinmarks"));
    j.Gangchi = row.Text(QStringLiteral("Gangchi"));
    j.Jineng = row.Text(QStringLiteral("Jineng"));
    j.GangchiBZ = row.Number(QStringLiteral("GangchiBZ"));
    j.JinengBZ = row.Number(QStringLiteral("JinengBZ"));
    // Same rule as LoadEmployee: a second matching row makes the result false.
    return !query.next();
}

// Writes the basic, employment and confirmation blocks in one transaction. A new employee takes
// its key from NextKey inside the transaction. Only EDatabaseError is caught; its message is shown
// and false returned.
bool TEmployeeSet::SaveEmployee(REmployee& employee)
{
    const bool inserting = employee.Id <= 0;
    int id = employee.Id;
    try {
        const bool saved = InTransaction([&] {
            if (inserting)
                id = NextKey(QStringLiteral("employee"));
            // Evaluated left to right, stopping at the first block that does not report exactly
            // one row; the throw then carries the failure out of the transaction.
            if (SaveBasicBlock(employee, id, inserting) == 1 && SaveEmploymentBlock(employee, id) == 1 &&
                SaveConfirmationBlock(employee, id) == 1)
                return true;
            throw EDatabaseError(QStringLiteral("保存失败, 没有返回有效标志"));
        });
        // Only a committed insert gives the record its key, so that a retry inserts again.
        if (saved)
            employee.Id = id;
        return saved;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
}

bool TEmployeeSet::SaveOtherInfo(const REmployee& e)
{
    // Both blocks or neither: a false result must not leave half of the page stored.
    return InTransaction([&] {
        const int changed = Db().ExecSql(
            QStringLiteral("update Employee set Milivice=:Milivice, Stature=:Stature, Bloodtype=:Bloodtype, "
                           "Religion=:Religion,School=:School,GraduateDate=:GraduateDate,Degree=:Degree,"
                           "Specialty=:Specialty, Biography=:Biography,SocialRelation=:SocialRelation, "
                           "Rewards=:Rewards,Techtitles=:Techtitles,Training=:Training where Id=:Id"),
            {DBParam(QStringLiteral("Milivice"), e.Milivice), DBParam(QStringLiteral("Stature"), e.Stature),
             DBParam(QStringLiteral("Bloodtype"), e.Bloodtype),
             DBParam(QStringLiteral("Religion"), e.Religion), DBParam(QStringLiteral("School"), e.School),
             DBParam(QStringLiteral("GraduateDate"), DateParam(e.GraduateDate)),
             DBParam(QStringLiteral("Degree"), e.Degree), DBParam(QStringLiteral("Specialty"), e.Specialty),
             DBParam(QStringLiteral("Biography"), e.Biography),
             DBParam(QStringLiteral("SocialRelation"), e.SocialRelation),
             DBParam(QStringLiteral("Rewards"), e.Rewards),
             DBParam(QStringLiteral("Techtitles"), e.Techtitles),
             DBParam(QStringLiteral("Training"), e.Training), DBParam(QStringLiteral("Id"), e.Id)});
        // No employee row matched, so the empjoin update is not attempted.
        if (changed != 1)
            return false;
        // Unlike SaveJoinInfo, no empjoin row is inserted when missing: an employee without one
        // makes the whole save false.
        return Db().ExecSql(
                   QStringLiteral(
                       "update empjoin set YangBaoId=:YangBaoId, YiBaoId=:YiBaoId where EmpId=:EmpId"),
                   {DBParam(QStringLiteral("YangBaoId"), e.YangBaoId),
                    DBParam(QStringLiteral("YiBaoId"), e.YiBaoId), DBParam(QStringLiteral("EmpId"), e.Id)}) ==
               1;
    });
}

// Parameter names S1 to S12, F1 to F3 and D1 to D3 are built from the member lists' order and must
// match the statement's placeholders. One update with no transaction, true on exactly one row.
bool TEmployeeSet::SaveCustomFields(const REmployee& e)
{
    TDBParameters params = {DBParam(QStringLiteral("OtherNote"), e.OtherNote)};
    for (int i = 0; i < REmployee::CustomTexts().size(); ++i)
        params << DBParam(QStringLiteral("S%1").arg(i + 1), e.*REmployee::CustomTexts()[i]);
    for (int i = 0; i < REmployee::CustomNumbers().size(); ++i)
        params << DBParam(QStringLiteral("F%1").arg(i + 1), NumberParam(e.*REmployee::CustomNumbers()[i]));
    for (int i = 0; i < REmployee::CustomDates().size(); ++i)
        params << DBParam(QStringLiteral("D%1").arg(i + 1), DateParam(e.*REmployee::CustomDates()[i]));
    params << DBParam(QStringLiteral("Id"), e.Id);
    return Db().ExecSql(
               QStringLiteral("update Employee set OtherNote=:OtherNote, S1=:S1, S2=:S2, S3=:S3, S4=:S4, "
                              "S5=:S5, S6=:S6, S7=:S7, S8=:S8,S9=:S9, S10=:S10, S11=:S11, S12=:S12, "
                              "F1=:F1, F2=:F2, F3=:F3, D1=:D1, D2=:D2, D3=:D3 where Id=:Id"),
               params) == 1;
}

// Insert-or-update of empjoin: the existence check and the write run in one transaction. The duty
// columns are not written; SaveEmployee writes those.
bool TEmployeeSet::SaveJoinInfo(const REmpjoin& j)
{
    const TDBParameters params = {DBParam(QStringLiteral("Code"), j.Code),
                                  DBParam(QStringLiteral("JoinDate"), DateParam(j.JoinDate)),
                                  DBParam(QStringLiteral("JoinDeptId"), DeptParam(j.JoinDeptId)),
                                  DBParam(QStringLiteral("JoinDuty"), j.JoinDuty),
                                  DBParam(QStringLiteral("Joinmarks"), j.Joinmarks),
                                  DBParam(QStringLiteral("EmployType"), j.EmployType),
                                  DBParam(QStringLiteral("ComeFrom"), j.ComeFrom),
                                  DBParam(QStringLiteral("EmpId"), j.EmpId)};
    return InTransaction([&] {
        if (!EmpjoinExists(j.EmpId)) {
            return Db().ExecSql(
                       QStringLiteral("insert into empjoin(Code, JoinDate, JoinDeptId, JoinDuty, Joinmarks, "
                                      "EmployType, ComeFrom, EmpId)values(:Code,:JoinDate,:JoinDeptId, "
                                      ":JoinDuty, :Joinmarks, :EmployType,:ComeFrom,:EmpId)"),
                       params) == 1;
        }
        return Db().ExecSql(
                   QStringLiteral("update empjoin set Code=:Code,JoinDate=:JoinDate,JoinDeptId=:JoinDeptId,"
                                  "JoinDuty=:JoinDuty,Joinmarks=:Joinmarks,EmployType=:EmployType,"
                                  "ComeFrom=:ComeFrom  where EmpId=:EmpId"),
                   params) == 1;
    });
}

// Same insert-or-update pattern for the wage columns. The two numbers pass NumberParam, so blank
// amounts are stored as null.
bool TEmployeeSet::SaveWageInfo(const REmpjoin& j)
{
    const TDBParameters params = {DBParam(QStringLiteral("BankId"), j.BankId),
                                  DBParam(QStringLiteral("Gangchi"), j.Gangchi),
                                  DBParam(QStringLiteral("GangchiBZ"), NumberParam(j.GangchiBZ)),
                                  DBParam(QStringLiteral("Jineng"), j.Jineng),
                                  DBParam(QStringLiteral("JinengBZ"), NumberParam(j.JinengBZ)),
                                  DBParam(QStringLiteral("EmpId"), j.EmpId)};
    return InTransaction([&] {
        if (!EmpjoinExists(j.EmpId)) {
            return Db().ExecSql(
                       QStringLiteral("insert into empjoin(BankId, Gangchi, GangchiBZ, Jineng, JinengBZ, "
                                      "EmpId)values(:BankId,:Gangchi,:GangchiBZ,:Jineng,:JinengBZ,:EmpId)"),
                       params) == 1;
        }
        return Db().ExecSql(
                   QStringLiteral("update empjoin set BankId=:BankId,Gangchi=:Gangchi, GangchiBZ=:GangchiBZ, "
                                  "Jineng=:Jineng, JinengBZ=:JinengBZ where EmpId=:EmpId"),
                   params) == 1;
    });
}

// Refuses without the delete right, then runs the blocking check, the cascade and the employee
// delete in one transaction. The cascade statements' counts are not checked, since an employee may
// have no rows in a table; only the final delete must hit one row.
bool TEmployeeSet::DeleteEmployee(int id)
{
    if (!CurrentOperator().RequireRight(DeleteRight, false))
        return false;
    const TDBParameters byEmployee = {DBParam(QStringLiteral("EmpId"), id)};
    QStringList blocking;
    bool deleted = false;
    try {
        deleted = InTransaction([&] {
            // Checked inside the transaction, so that no such row can appear before the delete.
            blocking = RecordsNamingEmployee(id);
            if (!blocking.isEmpty())
                return false;
            for (const QString& statement : CascadeStatements())
                Db().ExecSql(statement, byEmployee);
            return Db().ExecSql(QStringLiteral("delete from employee where Id=:Id"),
                                {DBParam(QStringLiteral("Id"), id)}) == 1;
        });
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
    // Blocking records are reported before the general message, once the transaction is over.
    if (!blocking.isEmpty()) {
        ShowInfo(QStringLiteral("该职员还有%1记录,不能删除.\r\n请先删除这些记录.").arg(blocking.join(u'、')));
        return false;
    }
    // An employee already gone reaches here with deleted false.
    if (!deleted)
        ShowInfo(QStringLiteral("没有返回成功删除的标志,记录可能已被其他用户删除."));
    return deleted;
}

// Direction 0 finds the same id again, 1 the next higher id and 2 the next lower one, by Id rather
// than by the list's sort; any other direction returns false. The employee found is opened in a
// new set by id, so his row carries the list select's joins, and read with AsEmployees.
bool TEmployeeSet::LoadNeighbour(int id, int direction, REmployees& employees)
{
    struct TNeighbour
    {
        QString Condition;
        QString Order;
    };
    static const QList<TNeighbour> neighbours = {
        {QStringLiteral("e.Id=:Id"), QString()},
        {QStringLiteral("e.Id>:Id"), QStringLiteral(" order by e.Id")},
        {QStringLiteral("e.Id<:Id"), QStringLiteral(" order by e.Id desc")}};
    if (direction < 0 || direction >= neighbours.size())
        return false;
    // The neighbour is chosen among the employees the operator may see, so that moving through
    // the records neither stops at a hidden one nor shows it.
    const QString restriction = EmployeeDeptRestriction(CurrentOperatorRight(), QStringLiteral("a.Code"));
    // The department joins are added only when a restriction exists, because only the restriction
    // refers to a.Code.
    const QString from = restriction.isEmpty()
                             ? QStringLiteral("employee e")
                             : QStringLiteral("(employee e left join empjoin j on e.Id=j.EmpId) left join "
                                              "department a on a.Id=j.DutyDeptId");
    const TNeighbour& neighbour = neighbours[direction];
    // The restriction text follows the id condition directly, so it must carry its own leading
    // connective. With direction 1 and id 7 the select returns the smallest visible id above 7, or
    // null when none.
    const QVariant found = Db().ScalarValue(QStringLiteral("select top 1 e.Id from %1 where %2%3%4")
                                                .arg(from, neighbour.Condition, restriction, neighbour.Order),
                                            {DBParam(QStringLiteral("Id"), id)});
    if (found.isNull())
        return false;
    TEmployeeSet set;
    // The new set's conditions name only this id, so its select should return that one employee.
    set.Where().EmpIdFld->SetAsInteger(found.toInt());
    if (set.OpenWhere() != 1)
        return false;
    employees = set.AsEmployees();
    return true;
}

// Throws instead of returning, and SaveDeparture and SaveReturn do not catch it, so the error
// leaves them. Ids of 0 and below fail without a query.
void TEmployeeSet::RequireEmployee(int id)
{
    if (id <= 0)
        throw EDatabaseError(QStringLiteral("没有指定职员, 记录不能保存."));
    if (Db().ScalarValue(QStringLiteral("select count(*) from employee where Id=:Id"),
                         {DBParam(QStringLiteral("Id"), id)})
            .toInt() != 1)
        throw EDatabaseError(QStringLiteral("该职员不存在或已被删除, 记录不能保存."));
}

// Updates the departure when d.Id is above 0. Otherwise it inserts one with a NextKey id and
// points employee.JoutId at it. The update path leaves employee.JoutId as it is.
bool TEmployeeSet::SaveDeparture(REmpback& d)
{
    const bool inserting = d.Id <= 0;
    int id = d.Id;
    const bool saved = InTransaction([&] {
        RequireEmployee(d.EmpId);
        TDBParameters params = {DBParam(QStringLiteral("EmpId"), d.EmpId),
                                DBParam(QStringLiteral("OutDutyDate"), DateParam(d.OutDutydate)),
                                DBParam(QStringLiteral("OutDeptId"), DeptParam(d.OutDeptId)),
                                DBParam(QStringLiteral("OutDuty"), d.OutDuty),
                                DBParam(QStringLiteral("Disdate"), DateParam(d.Disdate)),
                                DBParam(QStringLiteral("Distype"), d.Distype),
                                DBParam(QStringLiteral("Disman"), d.Disman),
                                DBParam(QStringLiteral("Dismarks"), d.Dismarks)};
        if (!inserting) {
            params << DBParam(QStringLiteral("Id"), id);
            return Db().ExecSql(QStringLiteral("update empjout set EmpId=:EmpId, OutDutyDate=:OutDutyDate, "
                                               "OutDeptId=:OutDeptId, OutDuty=:OutDuty, Disdate=:Disdate, "
                                               "Distype=:Distype, Disman=:Disman, Dismarks=:Dismarks where "
                                               "Id=:Id"),
                                params) == 1;
        }
        // The key is taken inside the transaction, and d.Id receives it only after success.
        id = NextKey(QStringLiteral("empjout"));
        params << DBParam(QStringLiteral("Id"), id);
        if (Db().ExecSql(
                QStringLiteral("insert into empjout(EmpId, OutDutyDate, OutDeptId, OutDuty, Disdate, "
                               "Distype, Disman, Dismarks, Id)values(:EmpId,:OutDutyDate,:OutDeptId,"
                               ":OutDuty,:Disdate,:Distype,:Disman,:Dismarks,:Id)"),
                params) != 1)
            return false;
        // An employee who is away already cannot leave a second time.
        return Db().ExecSql(
                   QStringLiteral("update employee set JoutId=:JoutId where Id=:Id and JoutId is null"),
                   {DBParam(QStringLiteral("JoutId"), id), DBParam(QStringLiteral("Id"), d.EmpId)}) == 1;
    });
    // A failed insert leaves d.Id at 0 or below, so a retry inserts again.
    if (saved)
        d.Id = id;
    return saved;
}

// Both steps must touch one row. The employee must still point at this departure, so a departure
// with its return already stored cannot be cancelled this way; only then is the empjout row
// deleted.
bool TEmployeeSet::CancelDeparture(const REmpback& d)
{
    const TDBParameters departure = {DBParam(QStringLiteral("JoutId"), d.Id)};
    return InTransaction([&] {
        return Db().ExecSql(QStringLiteral("update employee set JoutId=null where JoutId=:JoutId"),
                            departure) == 1 &&
               Db().ExecSql(QStringLiteral("delete from empjout where Id=:JoutId"), departure) == 1;
    });
}

// The return is stored in empback keyed by the departure's id, d.Id. d.JoutId below 1 means no
// return is stored yet: an empback row is inserted and employee.JoutId is cleared. Otherwise the
// existing empback row is updated.
bool TEmployeeSet::SaveReturn(REmpback& d)
{
    const bool inserting = d.JoutId < 1;
    const TDBParameters params = {DBParam(QStringLiteral("Backdate"), DateParam(d.Backdate)),
                                  DBParam(QStringLiteral("BackDeptId"), DeptParam(d.BackDeptId)),
                                  DBParam(QStringLiteral("BackDuty"), d.BackDuty),
                                  DBParam(QStringLiteral("Backman"), d.Backman),
                                  DBParam(QStringLiteral("Backmarks"), d.Backmarks),
                                  DBParam(QStringLiteral("JoutId"), d.Id)};
    const bool saved = InTransaction([&] {
        RequireEmployee(d.EmpId);
        if (!inserting) {
            return Db().ExecSql(
                       QStringLiteral("update empback set Backdate=:Backdate, BackDeptId=:BackDeptId, "
                                      "BackDuty=:BackDuty, Backman=:Backman, Backmarks=:Backmarks "
                                      "where JoutId=:JoutId"),
                       params) == 1;
        }
        if (Db().ExecSql(QStringLiteral("insert into empback(Backdate, BackDeptId, BackDuty, Backman, "
                                        "Backmarks, JoutId)values(:Backdate,:BackDeptId,:BackDuty,:Backman,"
                                        ":Backmarks,:JoutId)"),
                         params) != 1)
            return false;
        // Only the departure the employee is away on can be completed; clearing another one's
        // pointer would leave that departure open with nobody away.
        return Db().ExecSql(
                   QStringLiteral("update employee set JoutId=null where Id=:Id and JoutId=:JoutId"),
                   {DBParam(QStringLiteral("Id"), d.EmpId), DBParam(QStringLiteral("JoutId"), d.Id)}) == 1;
    });
    // After an insert d.JoutId takes the departure id, so the next save of the same record updates
    // instead of inserting.
    if (saved && inserting)
        d.JoutId = d.Id;
    return saved;
}
