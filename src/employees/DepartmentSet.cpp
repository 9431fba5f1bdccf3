/*
 * Holds the department tree as one in-memory set in code order, shared through Departments().
 * InsertDepartment, UpdateDepartment and DeleteBranch each write to the department table and then
 * call Reload, also when the database throws. Codes grow by SegmentLength digits per level. This
 * lets NextChildCode, DeleteBranch and CountBelow find children and whole branches by prefix, and
 * Reload build each full path from the names of a code's prefixes.
 */
#include "DepartmentSet.h"

#include "Database.h"
#include "EntityTable.h"
#include "qxLib.h"

#include <QHash>
#include <QSqlQuery>

namespace {
// Two digits per level allow children 00 through 99 under one parent, hence MaxChildren of 100.
constexpr int SegmentLength = 2;
constexpr int MaxChildren = 100;
} // namespace

TDepartmentSet& Departments()
{
    static TDepartmentSet departments;
    return departments;
}

TDepartmentSet::TDepartmentSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), false);
    CodeFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Code"), 50, true, QStringLiteral("编码"));
    NameFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Name"), 30, true, QStringLiteral("类别名称"));
    ManagerFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("Manager"), 30, true, QStringLiteral("联系人"));
    TelFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Tel"), 30, true, QStringLiteral("电话"));
    FaxFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Fax"), 30, true, QStringLiteral("传真"));
    AddressFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("Address"), 50, true, QStringLiteral("地址"));
    NoteFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Note"), 50, true, QStringLiteral("备注"));
    FatherIndexFld =
        AddField(TFieldType::Integer, QStringLiteral("FatherIdx"), true, QStringLiteral("父节点位置"));
    PathFld = AddField(TFieldType::Memo, QStringLiteral("Path"), true, QStringLiteral("类别全称"));
}

void TDepartmentSet::Reload()
{
    TDataSet& rows = DataSet();
    // Controls stay disabled for the whole rebuild and come back when disabled goes out of scope.
    TControlsDisabled disabled(rows);
    CreateDataSet();
    // FatherIdx counts the codes that sort at or before the code with its last two digits cut off.
    // For an existing parent, that is its one-based position in code order.
    QSqlQuery query = Db().Query(QStringLiteral(
        "select Code, Name, Manager, Tel, Fax, Address, [Note], (select count(code) from department where "
        "code<=left(a.code,len(a.code)-2)) as FatherIdx, Id from department a order by a.code"));
    // Every code's name is collected before any path is built, so the path pass does not depend on
    // row order.
    QHash<QString, QString> names;
    while (query.next()) {
        rows.Append();
        CodeFld->SetAsString(query.value(0).toString());
        NameFld->SetAsString(query.value(1).toString());
        ManagerFld->SetAsString(query.value(2).toString());
        TelFld->SetAsString(query.value(3).toString());
        FaxFld->SetAsString(query.value(4).toString());
        AddressFld->SetAsString(query.value(5).toString());
        NoteFld->SetAsString(query.value(6).toString());
        FatherIndexFld->SetAsInteger(query.value(7).toInt());
        IdFld->SetAsInteger(query.value(8).toInt());
        rows.Post();
        names.insert(query.value(0).toString(), query.value(1).toString());
    }
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString code = CodeFld->AsString();
        QString path;
        // The path joins the names of every prefix without separators. Code "010203" gives
        // name("01") + name("0102") + name("010203"), and a missing prefix adds nothing.
        for (int length = SegmentLength; length <= code.size(); length += SegmentLength)
            path += names.value(code.left(length));
        rows.Edit();
        PathFld->SetAsString(path);
        rows.Post();
    }
    rows.First();
}

QString TDepartmentSet::NextChildCode(const QString& parentCode, const QString& greatestChild)
{
    // A parent without children gets "00" first. Otherwise the last segment is incremented:
    // greatest "0107" under "01" gives "0108", while "0199" gives 100 and is refused as full.
    if (greatestChild.isEmpty())
        return parentCode + QStringLiteral("00");
    const int next = greatestChild.right(SegmentLength).toInt() + 1;
    if (next >= MaxChildren)
        return {};
    return parentCode + QStringLiteral("%1").arg(next, SegmentLength, 10, QLatin1Char('0'));
}

bool TDepartmentSet::InsertDepartment(RDepartment& department)
{
    int inserted = 0;
    QString code;
    int id = 0;
    // Key, sibling lookup and insert share one transaction, which commits only when exactly one
    // row went in.
    Db().BeginTrans();
    try {
        id = NextKey(QStringLiteral("department"), QStringLiteral("Id"));
        // Two single-character wildcards after ParentCode match only direct children; the
        // descending order puts the greatest first.
        const QVariant greatest = Db().ScalarValue(
            QStringLiteral("select Code from department where Code like :Father order by Code desc"),
            {DBParam(QStringLiteral("Father"), department.ParentCode + QStringLiteral("__"))});
        code = NextChildCode(department.ParentCode, greatest.toString());
        if (!code.isEmpty()) {
            inserted = Db().ExecSql(
                QStringLiteral("insert into department(Code,Name,Manager,Tel,Fax,Address,[Note], Id)"
                               "values(:Code,:Name,:Manager,:Tel,:Fax,:Address,:Note,:Id)"),
                {DBParam(QStringLiteral("Code"), code), DBParam(QStringLiteral("Name"), department.Name),
                 DBParam(QStringLiteral("Manager"), department.Manager),
                 DBParam(QStringLiteral("Tel"), department.Tel),
                 DBParam(QStringLiteral("Fax"), department.Fax),
                 DBParam(QStringLiteral("Address"), department.Address),
                 DBParam(QStringLiteral("Note"), department.Note), DBParam(QStringLiteral("Id"), id)});
        }
        if (inserted == 1)
            Db().CommitTrans();
        else
            Db().RollbackTrans();
    } catch (...) {
        // The cache is rebuilt before the exception is rethrown, so callers see the table after
        // the rollback.
        Db().RollbackTrans();
        Reload();
        throw;
    }
    Reload();
    if (code.isEmpty()) {
        ShowInfo(QStringLiteral("上级部门下已有 %1 个子部门,不能再添加.").arg(MaxChildren));
        return false;
    }
    if (inserted != 1)
        return false;
    // The record's Code and Id change only on success.
    department.Code = code;
    department.Id = id;
    return true;
}

bool TDepartmentSet::UpdateDepartment(const RDepartment& department)
{
    int changed = 0;
    try {
        // Rows are matched by Code, which this statement never changes; true only when exactly one
        // row matched.
        changed = Db().ExecSql(
            QStringLiteral(
                "update department set Name=:Name, Manager=:Manager, Tel=:Tel, Fax=:Fax, Address=:Address, "
                "[Note]=:Note where Code=:Code"),
            {DBParam(QStringLiteral("Name"), department.Name),
             DBParam(QStringLiteral("Manager"), department.Manager),
             DBParam(QStringLiteral("Tel"), department.Tel), DBParam(QStringLiteral("Fax"), department.Fax),
             DBParam(QStringLiteral("Address"), department.Address),
             DBParam(QStringLiteral("Note"), department.Note),
             DBParam(QStringLiteral("Code"), department.Code)});
    } catch (...) {
        Reload();
        throw;
    }
    Reload();
    return changed == 1;
}

void TDepartmentSet::DeleteBranch(const QString& code)
{
    try {
        // The trailing % also matches every code below: "01" removes "01", "0105" and "010512".
        Db().Execute(QStringLiteral("delete from department where Code like :Code"),
                     {DBParam(QStringLiteral("Code"), code + u'%')});
    } catch (...) {
        Reload();
        throw;
    }
    Reload();
}

RDepartment TDepartmentSet::AsData() const
{
    RDepartment department;
    // An inactive or empty set gives a default record, whose IsEmpty is true.
    if (!DataSet().Active() || DataSet().IsEmpty())
        return department;
    department.Id = IdFld->AsInteger();
    department.Code = CodeFld->AsString();
    // Dropping the last segment turns "0105" into "01"; a top-level code gives an empty parent.
    // ParentPath is left empty.
    department.ParentCode = department.Code.left(department.Code.size() - SegmentLength);
    department.Name = NameFld->AsString();
    department.Manager = ManagerFld->AsString();
    department.Tel = TelFld->AsString();
    department.Fax = FaxFld->AsString();
    department.Address = AddressFld->AsString();
    department.Note = NoteFld->AsString();
    department.FatherIdx = FatherIndexFld->AsInteger();
    department.Path = PathFld->AsString();
    return department;
}

QString TDepartmentSet::NameOfCode(const QString& code) const
{
    const TDataSet& rows = DataSet();
    // Scans cached rows by index without moving the cursor; empty when no code matches or the set
    // is closed.
    for (int row = 0; rows.Active() && row < rows.RecordCount(); ++row) {
        if (rows.TextAt(CodeFld->Index(), row) == code)
            return rows.TextAt(NameFld->Index(), row);
    }
    return {};
}

int TDepartmentSet::CountBelow(const QString& code) const
{
    const TDataSet& rows = DataSet();
    int below = 0;
    for (int row = 0; rows.Active() && row < rows.RecordCount(); ++row) {
        const QString other = rows.TextAt(CodeFld->Index(), row);
        // Only strictly longer codes with this prefix count, so the department itself is excluded.
        // For "01" among "01", "0101", "010102" and "02", the result is 2.
        if (other.size() > code.size() && other.startsWith(code))
            ++below;
    }
    return below;
}
