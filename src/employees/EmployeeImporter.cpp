/*
 * Checks and stores the rows of an employee worksheet held in FSet's data set. PrepareCheck
 * rebuilds the department maps and, once per importer, loads a snapshot of stored employees
 * indexed by number key and by code. CheckRow then resolves the department, checks the identity
 * number and dates, and matches a stored employee, keeping the row's keys under its bookmark in
 * FRowKeys; CheckAcrossRows compares those keys between rows. StoreRow reads the keys again:
 * unmatched rows go to the TEmployeeInserter that lives between BeginStore and EndStore, matched
 * rows are saved block by block after the stored employee is confirmed unchanged.
 */
#include "EmployeeImporter.h"

#include "DepartmentSet.h"
#include "IdentityNumber.h"
#include "ProgramHome.h"
#include "WorkingData.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Settings that name the custom fields S1..S12, F1..F3, D1..D3.
constexpr int FirstCustomLabel = 101;
// Youngest age at which a person is taken on.
constexpr int WorkingAge = 16;

// CheckDates reports any date field outside this range as an error.
const QDate EarliestDate(1900, 1, 1);
const QDate LatestDate(2100, 12, 31);

// The form two numbers of the same person share.
QString NumberKey(const QString& text)
{
    // Invalid text still gets a key, so rows repeating the same wrong number are still caught
    // across rows and against stored employees.
    const TIdentityNumber number(text);
    return number.IsValid() ? number.Upgraded() : text.trimmed().toUpper();
}

// Levenshtein distance kept in two rows of the table; each cell is the cheapest of deletion,
// insertion and substitution. For example "财务部" against "财务科" gives 1 (one substitution), and "人事"
// against "人事部" gives 1 (one insertion).
int EditDistance(const QString& a, const QString& b)
{
    std::vector<int> previous(size_t(b.size()) + 1);
    std::vector<int> current(size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitute = previous[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[size_t(j)] = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, substitute});
        }
        // After the swap previous holds the finished row, so after the last i it holds row
        // a.size(); with an empty a the loop never runs and the result is b.size().
        std::swap(previous, current);
    }
    return previous[size_t(b.size())];
}

// A null cell and one holding only spaces both count as empty.
bool HasText(const TField* field)
{
    return !field->IsNull() && !field->AsString().trimmed().isEmpty();
}

} // namespace

TEmployeeImporter::TEmployeeImporter()
{
    FStateFld = FSet.AddField(TFieldType::WideText, QStringLiteral("ImportState"), 0, true,
                              QStringLiteral("检查结果"));
    // Check results land in this column; it is read-only so only the checks write it.
    FStateFld->SetReadOnly(true);
    // Ages are no target: the rows need not work them out at every value put in.
    FSet.DataSet().SetOnCalcFields({});
    FSet.DataSet().Open();
}

QList<TField*> TEmployeeImporter::TargetFields()
{
    TEmployeeSet& s = FSet;
    QList<TField*> fields = {
        s.NameFld,         s.NickNameFld,     s.ComeFromFld,  s.SexFld,      s.IsMryFld,     s.FolkFld,
        s.DiplomaFld,      s.DegreeFld,       s.PartyFld,     s.JobTitleFld, s.NativeFld,    s.BirthPlaceFld,
        s.IdCodeFld,       s.BirthdayFld,     s.TelFld,       s.HukouFld,    s.AddressFld,   s.CodeFld,
        s.DutyDeptNameFld, s.DutyNameFld,     s.JoindateFld,  s.TestDateFld, s.BankIdFld,    s.YangBaoIdFld,
        s.YiBaoIdFld,      s.EmployTypeFld,   s.MiliviceFld,  s.StatureFld,  s.BloodtypeFld, s.ReligionFld,
        s.SchoolFld,       s.GraduateDateFld, s.SpecialtyFld, s.OtherNoteFld};
    // The custom fields a user has named; the others mean nothing to him.
    const QList<TField*> custom = {s.S1Fld, s.S2Fld, s.S3Fld, s.S4Fld,  s.S5Fld,  s.S6Fld,
                                   s.S7Fld, s.S8Fld, s.S9Fld, s.S10Fld, s.S11Fld, s.S12Fld,
                                   s.F1Fld, s.F2Fld, s.F3Fld, s.D1Fld,  s.D2Fld,  s.D3Fld};
    // Setting 101 + i labels custom[i]: i = 0 reads 101 for S1, i = 12 reads 113 for F1, i = 17
    // reads 118 for D3. An unnamed field is left out of the targets.
    for (int i = 0; i < custom.size(); ++i) {
        if (!WorkingData().Label(FirstCustomLabel + i).isEmpty())
            fields << custom[i];
    }
    return fields;
}

QString TEmployeeImporter::ExampleFile()
{
    const QString path = HomeFile(QStringLiteral("employee.xlsx"));
    // Copying only when missing keeps a user's edits to the example.
    if (!QFileInfo::exists(path))
        QFile::copy(QStringLiteral(":/examples/employee.xlsx"), path);
    // Files copied out of Qt resources come out read-only; the owner write bit lets the user
    // change the example.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    // An empty string means the copy failed.
    return QFileInfo::exists(path) ? path : QString();
}

QStringList TEmployeeImporter::SimilarNames(const QString& name, const QStringList& names)
{
    const QString wanted = name.trimmed();
    QList<QPair<int, QString>> scored;
    for (const QString& candidate : names) {
        // Containment in either direction caps the distance at 1, so "财务" still finds "财务部".
        int distance = EditDistance(wanted, candidate);
        if (candidate.contains(wanted) || wanted.contains(candidate))
            distance = std::min(distance, 1);
        // The limit is half the typed name rounded up, at least 1: two characters allow 1, four
        // allow 2, five allow 3.
        if (distance <= std::max<qsizetype>(1, (wanted.size() + 1) / 2))
            scored.append({distance, candidate});
    }
    // Pairs sort by distance, then by name, so equal distances come in name order.
    std::sort(scored.begin(), scored.end());
    QStringList best;
    for (const auto& [distance, candidate] : scored) {
        if (!best.contains(candidate) && best.size() < 3)
            best << candidate;
    }
    return best;
}

void TEmployeeImporter::PrepareCheck()
{
    FRowKeys.clear();
    FDepartments.clear();
    FDepartmentCodes.clear();
    const TDataSet& departments = Departments().DataSet();
    const TDepartmentSet& d = Departments();
    // The department maps are rebuilt on every check, so departments added meanwhile are seen.
    for (int r = departments.RecordCount() - 1; r >= 0; --r) {
        const int id = departments.ValueAt(d.IdFld->Index(), r).toInt();
        FDepartments.insert(departments.TextAt(d.NameFld->Index(), r), id);
        FDepartmentCodes.insert(id, departments.TextAt(d.CodeFld->Index(), r));
    }
    // The stored snapshot is loaded only while it is empty; with no stored employees the query
    // runs again on each check.
    if (!FStored.isEmpty())
        return;
    // The left join keeps employees without an empjoin row; their null code trims to empty and is
    // not indexed by code.
    QSqlQuery query = Db().Query(QStringLiteral("select e.Id, e.Name, e.IdCode, j.Code from employee e left "
                                                "join empjoin j on e.Id=j.EmpId order by e.Id"));
    while (query.next()) {
        TStored stored;
        stored.Id = query.value(0).toInt();
        stored.Name = query.value(1).toString();
        stored.Code = query.value(3).toString().trimmed();
        const QString number = query.value(2).toString();
        // Employees with no number are never found by number.
        if (!number.trimmed().isEmpty()) {
            stored.NumberKey = NumberKey(number);
            FStoredByNumber.insert(stored.NumberKey, stored.Id);
        }
        if (!stored.Code.isEmpty())
            FStoredByCode.insert(stored.Code, stored.Id);
        FStored.insert(stored.Id, stored);
    }
}

void TEmployeeImporter::CheckRow(QList<TImportIssue>& issues)
{
    TRowKeys keys;
    // The order matters: CheckIdentity may fill the birthday that CheckDates then checks, and it
    // sets keys.NumberKey that MatchStored reads.
    ResolveDepartment(issues);
    CheckIdentity(issues, keys);
    CheckDates(issues);
    MatchStored(issues, keys);
    // The keys are kept per bookmark for CheckAcrossRows, RowAction, RowUpdates and StoreRow.
    FRowKeys.insert(Rows().Bookmark(), keys);
}

// The name typed into the department column picks the department, also after it was mended in the
// grid. A name that matches none leaves the employee without a department.
void TEmployeeImporter::ResolveDepartment(QList<TImportIssue>& issues)
{
    TDataSet& rows = Rows();
    const QString name = FSet.DutyDeptNameFld->AsString().trimmed();
    QVariant id;
    if (!name.isEmpty()) {
        const QList<int> found = FDepartments.values(name);
        if (found.isEmpty()) {
            const QStringList similar = SimilarNames(name, FDepartments.uniqueKeys());
            QString text = QStringLiteral("部门“%1”不存在, 将不设部门").arg(name);
            if (!similar.isEmpty())
                text += QStringLiteral("(相近的部门: %1)").arg(similar.join(QStringLiteral("、")));
            issues.append({TImportIssue::Warning, text});
        } else {
            // Among several departments of one name the one with the smallest code wins, compared
            // as strings: codes "0102" and "03" pick "0102".
            id = *std::min_element(found.begin(), found.end(), [this](int a, int b) {
                return FDepartmentCodes.value(a) < FDepartmentCodes.value(b);
            });
            if (found.size() > 1)
                issues.append({TImportIssue::Warning, QStringLiteral("有%1个部门名为“%2”, 取了编码%3的一个")
                                                          .arg(found.size())
                                                          .arg(name, FDepartmentCodes.value(id.toInt()))});
        }
    }
    // An empty or unknown name leaves id null, which clears the department id and code.
    const QString code = id.isNull() ? QString() : FDepartmentCodes.value(id.toInt());
    const bool same = id.isNull() ? FSet.DeptIdFld->IsNull()
                                  : !FSet.DeptIdFld->IsNull() && FSet.DeptIdFld->AsInteger() == id.toInt();
    // Rows whose department id and code already agree are not edited again.
    if (same && FSet.DutyDeptCodeFld->AsString() == code)
        return;
    rows.Edit();
    FSet.DeptIdFld->SetValue(id);
    FSet.DutyDeptCodeFld->SetAsString(code);
    rows.Post();
}

void TEmployeeImporter::CheckIdentity(QList<TImportIssue>& issues, TRowKeys& keys)
{
    const QString text = FSet.IdCodeFld->AsString().trimmed();
    if (text.isEmpty())
        return;
    const TIdentityNumber number(text);
    keys.NumberKey = NumberKey(text);
    if (!number.IsValid()) {
        QString why = QStringLiteral("%1: %2").arg(number.Error(), text);
        // An 18-character text of digits ending in one or more zeros gets the extra hint about
        // Excel rounding long numbers.
        static const QRegularExpression rounded(QStringLiteral("^\\d{15,17}0+$"));
        if (text.size() == 18 && rounded.match(text).hasMatch())
            why += QStringLiteral("(末几位被Excel当作数字舍成了0, 请把该列设为文本格式后重新输入)");
        issues.append({TImportIssue::Error, why});
        // An invalid number fills neither birthday nor sex, but its key stays set.
        return;
    }
    TDataSet& rows = Rows();
    // As the profile does: a valid number gives the birthday and sex that were left empty.
    if (FSet.BirthdayFld->IsNull() || !HasText(FSet.SexFld)) {
        rows.Edit();
        if (FSet.BirthdayFld->IsNull())
            FSet.BirthdayFld->SetAsDate(number.Birthday());
        if (!HasText(FSet.SexFld))
            FSet.SexFld->SetAsString(number.Sex());
        rows.Post();
    }
    // Runs after the filling, so it compares the number with the row's final birthday and sex.
    for (const QString& conflict : number.Conflicts(FSet.BirthdayFld->Value(), FSet.SexFld->AsString()))
        issues.append({TImportIssue::Warning, conflict});
}

void TEmployeeImporter::CheckDates(QList<TImportIssue>& issues)
{
    // Today comes from the system clock.
    const QDate today = QDate::currentDate();
    const QDate birthday = FSet.BirthdayFld->IsNull() ? QDate() : FSet.BirthdayFld->AsDate();
    if (birthday.isValid()) {
        // A future birthday is an error; one less than WorkingAge years ago only a warning. Born
        // fifteen years and eleven months ago: addYears(16) lies a month ahead, so the warning is
        // given.
        if (birthday > today)
            issues.append({TImportIssue::Error,
                           QStringLiteral("出生日期%1晚于今天").arg(birthday.toString(Qt::ISODate))});
        else if (birthday.addYears(WorkingAge) > today)
            issues.append({TImportIssue::Warning, QStringLiteral("年龄不满%1周岁").arg(WorkingAge)});
    }
    for (TField* field : CheckedFields()) {
        // Only date fields that hold a value are checked against the range.
        if (field->DataType() != TFieldType::DateTime || field->IsNull())
            continue;
        const QDate day = field->AsDate();
        if (day < EarliestDate || day > LatestDate)
            issues.append({TImportIssue::Error,
                           QStringLiteral("%1%2超出范围(%3至%4)")
                               .arg(field->DisplayLabel(), day.toString(Qt::ISODate),
                                    EarliestDate.toString(Qt::ISODate), LatestDate.toString(Qt::ISODate))});
    }
    if (birthday.isValid() && !FSet.JoindateFld->IsNull() && FSet.JoindateFld->AsDate() < birthday)
        issues.append({TImportIssue::Error, QStringLiteral("入职日期早于出生日期")});
}

QString TEmployeeImporter::StoredText(int id) const
{
    const TStored stored = FStored.value(id);
    // Trimming drops the space when the code is empty; an unknown id gives an empty string.
    return (stored.Code + u' ' + stored.Name).trimmed();
}

void TEmployeeImporter::MatchStored(QList<TImportIssue>& issues, TRowKeys& keys)
{
    const QList<int> byNumber =
        keys.NumberKey.isEmpty() ? QList<int>() : FStoredByNumber.values(keys.NumberKey);
    const QString code = FSet.CodeFld->AsString().trimmed();
    const QList<int> byCode = code.isEmpty() ? QList<int>() : FStoredByCode.values(code);
    // Without updates a number already stored is an error, a code already stored only a warning; a
    // row matching both reports only the number.
    if (!UpdateExisting()) {
        if (!byNumber.isEmpty())
            issues.append({TImportIssue::Error,
                           QStringLiteral("身份证号码已被 %1 使用").arg(StoredText(byNumber.first()))});
        else if (!byCode.isEmpty())
            issues.append(
                {TImportIssue::Warning, QStringLiteral("%1与已有职员 %2 相同")
                                            .arg(FSet.CodeFld->DisplayLabel(), StoredText(byCode.first()))});
        return;
    }
    // With updates the number decides first: several matches are an error, one match is the
    // target, and the code is not consulted.
    if (byNumber.size() > 1) {
        issues.append({TImportIssue::Error,
                       QStringLiteral("身份证号对应%1名已有职员, 无法确定更新哪一位").arg(byNumber.size())});
        return;
    }
    if (byNumber.size() == 1) {
        keys.Updates = byNumber.first();
        return;
    }
    if (byCode.size() > 1) {
        issues.append({TImportIssue::Error, QStringLiteral("%1对应%2名已有职员, 无法确定更新哪一位")
                                                .arg(FSet.CodeFld->DisplayLabel())
                                                .arg(byCode.size())});
        return;
    }
    if (byCode.size() == 1) {
        const TStored stored = FStored.value(byCode.first());
        // Here no stored employee has the row's number; if both sides have numbers they differ, so
        // the code match is refused. If either side lacks a number the code alone picks the
        // target.
        if (!keys.NumberKey.isEmpty() && !stored.NumberKey.isEmpty())
            issues.append(
                {TImportIssue::Error, QStringLiteral("%1属于已有职员 %2, 但身份证号不同")
                                          .arg(FSet.CodeFld->DisplayLabel(), StoredText(stored.Id))});
        else
            keys.Updates = stored.Id;
    }
}

void TEmployeeImporter::CheckAcrossRows()
{
    QMultiHash<QString, TBookmark> byNumber;
    QMultiHash<int, TBookmark> byTarget;
    for (auto it = FRowKeys.cbegin(); it != FRowKeys.cend(); ++it) {
        if (!it->NumberKey.isEmpty())
            byNumber.insert(it->NumberKey, it.key());
        if (it->Updates > 0)
            byTarget.insert(it->Updates, it.key());
    }
    // Each row of a group gets an error listing the sheet rows of the others. Rows 3, 7 and 9
    // sharing a number give row 3 "7、9", row 7 "3、9".
    auto report = [this](const QList<TBookmark>& rows, const QString& what) {
        for (const TBookmark row : rows) {
            QStringList others;
            for (const TBookmark other : rows) {
                if (other != row)
                    others << QString::number(SheetRow(other));
            }
            // Numeric order, since sorting the strings would put "10" before "9".
            std::sort(others.begin(), others.end(),
                      [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
            AddIssue(row, TImportIssue::Error, what.arg(others.join(QStringLiteral("、"))));
        }
    };
    for (const QString& key : byNumber.uniqueKeys()) {
        const QList<TBookmark> rows = byNumber.values(key);
        if (rows.size() > 1)
            report(rows, QStringLiteral("身份证号与第%1行重复"));
    }
    for (const int id : byTarget.uniqueKeys()) {
        const QList<TBookmark> rows = byTarget.values(id);
        if (rows.size() > 1)
            report(rows, QStringLiteral("与第%1行更新同一名已有职员"));
    }
}

QString TEmployeeImporter::RowAction()
{
    // A bookmark with no keys gives the default Updates of 0, which means a new employee.
    const int id = FRowKeys.value(Rows().Bookmark()).Updates;
    return id > 0 ? QStringLiteral("更新已有职员 %1").arg(StoredText(id)) : QStringLiteral("新增");
}

bool TEmployeeImporter::RowUpdates()
{
    return FRowKeys.value(Rows().Bookmark()).Updates > 0;
}

void TEmployeeImporter::BeginStore()
{
    // The inserter reads its first key when made, so new employees of one store run are numbered
    // from there.
    FInserter = std::make_unique<TEmployeeInserter>();
}

void TEmployeeImporter::EndStore()
{
    FInserter.reset();
}

bool TEmployeeImporter::StoreRow()
{
    TEmployeeSet& s = FSet;
    const int id = FRowKeys.value(Rows().Bookmark()).Updates;
    REmployee e;
    REmpjoin j;
    if (id > 0) {
        // The employee the check found must still be there as it was; another workstation may have
        // removed him, and a new key may have been given to someone else since.
        const TStored& checked = FStored[id];
        if (!TEmployeeSet::LoadEmployee(id, e) || !TEmployeeSet::LoadEmpjoin(id, j) ||
            (e.IdCode.trimmed().isEmpty() ? QString() : NumberKey(e.IdCode)) != checked.NumberKey ||
            e.Code.trimmed() != checked.Code)
            return false;
    }
    // A new employee takes every cell; an update only the cells that hold something, so that an
    // empty cell never erases what is stored.
    const bool all = id <= 0;
    // Both helpers copy the cell when storing a new employee or when the cell holds something;
    // text also trims.
    auto text = [all](const TField* field, QString& member) {
        if (all || HasText(field))
            member = field->AsString().trimmed();
    };
    auto value = [all](const TField* field, QVariant& member) {
        if (all || !field->IsNull())
            member = field->IsNull() ? QVariant() : field->Value();
    };
    text(s.NameFld, e.Name);
    text(s.NickNameFld, e.NickName);
    text(s.SexFld, e.Sex);
    text(s.IsMryFld, e.IsMry);
    text(s.FolkFld, e.Folk);
    text(s.DiplomaFld, e.Diploma);
    text(s.DegreeFld, e.Degree);
    text(s.PartyFld, e.Party);
    text(s.JobTitleFld, e.JobTitle);
    text(s.NativeFld, e.Native);
    text(s.BirthPlaceFld, e.BirthPlace);
    text(s.IdCodeFld, e.IdCode);
    value(s.BirthdayFld, e.Birthday);
    text(s.TelFld, e.Tel);
    text(s.HukouFld, e.Hukou);
    text(s.AddressFld, e.Address);
    text(s.CodeFld, e.Code);
    // The department id and code are copied together, and on update only when the row resolved a
    // department.
    if (all || !s.DeptIdFld->IsNull()) {
        value(s.DeptIdFld, e.DutyDeptId);
        e.DutyDeptCode = s.DutyDeptCodeFld->AsString();
    }
    text(s.DutyNameFld, e.DutyName);
    value(s.JoindateFld, e.Joindate);
    value(s.TestDateFld, e.TestDate);
    text(s.MiliviceFld, e.Milivice);
    if (all || !s.StatureFld->IsNull())
        e.Stature = s.StatureFld->AsInteger();
    text(s.BloodtypeFld, e.Bloodtype);
    text(s.ReligionFld, e.Religion);
    text(s.SchoolFld, e.School);
    value(s.GraduateDateFld, e.GraduateDate);
    text(s.SpecialtyFld, e.Specialty);
    text(s.OtherNoteFld, e.OtherNote);
    text(s.YangBaoIdFld, e.YangBaoId);
    text(s.YiBaoIdFld, e.YiBaoId);
    const QList<TField*> texts = {s.S1Fld, s.S2Fld, s.S3Fld, s.S4Fld,  s.S5Fld,  s.S6Fld,
                                  s.S7Fld, s.S8Fld, s.S9Fld, s.S10Fld, s.S11Fld, s.S12Fld};
    // The field lists must stay in the same order as CustomTexts, CustomNumbers and CustomDates:
    // texts[i] fills the i-th member pointer.
    for (int i = 0; i < texts.size(); ++i)
        text(texts[i], e.*REmployee::CustomTexts()[i]);
    const QList<TField*> numbers = {s.F1Fld, s.F2Fld, s.F3Fld};
    for (int i = 0; i < numbers.size(); ++i)
        value(numbers[i], e.*REmployee::CustomNumbers()[i]);
    const QList<TField*> dates = {s.D1Fld, s.D2Fld, s.D3Fld};
    for (int i = 0; i < dates.size(); ++i)
        value(dates[i], e.*REmployee::CustomDates()[i]);
    // Taken from e after the merge, so on update an empty code or join-date cell keeps the stored
    // value.
    j.Code = e.Code;
    j.JoinDate = e.Joindate;
    text(s.ComeFromFld, j.ComeFrom);
    text(s.EmployTypeFld, j.EmployType);
    text(s.BankIdFld, j.BankId);
    if (all) {
        // The inserter gives e its Id; a refused statement raises EDatabaseError instead of
        // returning false.
        FInserter->Insert(e, j);
        return true;
    }
    if (!TEmployeeSet::SaveEmployee(e))
        return false;
    // The employee save comes first; the empjoin blocks take its Id.
    j.EmpId = e.Id;
    // Only the blocks the row has anything for are written over the stored employee.
    auto any = [](const QList<TField*>& fields) {
        return std::any_of(fields.begin(), fields.end(),
                           [](const TField* f) { return !f->IsNull() && !f->AsString().isEmpty(); });
    };
    // Each block is saved only when one of its cells holds something; a failing save returns
    // false, and blocks saved before it are not undone here.
    if (any({s.ComeFromFld, s.EmployTypeFld}) && !TEmployeeSet::SaveJoinInfo(j))
        return false;
    if (any({s.MiliviceFld, s.StatureFld, s.BloodtypeFld, s.ReligionFld, s.SchoolFld, s.GraduateDateFld,
             s.DegreeFld, s.SpecialtyFld, s.YangBaoIdFld, s.YiBaoIdFld}) &&
        !TEmployeeSet::SaveOtherInfo(e))
        return false;
    if (any(QList<TField*>{s.OtherNoteFld} + texts + numbers + dates) && !TEmployeeSet::SaveCustomFields(e))
        return false;
    if (any({s.BankIdFld}) && !TEmployeeSet::SaveWageInfo(j))
        return false;
    return true;
}
