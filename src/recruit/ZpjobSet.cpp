/*
 * Stores and lists recruitment projects in table Zpjobs. Jobs describes the table and its insert,
 * update and delete statements; SaveJob and DeleteCurrentRow write through it first and then
 * repeat the change in the open dataset, so the grid matches the table without a reopen.
 * TZpjobWhere declares the search conditions, each tied to a column, and OpenWhere turns them into
 * the select's clause. AsData reads the current row into an RZpjob.
 */
#include "ZpjobSet.h"

#include "DatabaseError.h"
#include "EntityTable.h"

#include <QSqlQuery>

namespace {

// Built anew on each call. The statements bind by name, so every :param other than :Id must match
// a DBParam name that SaveJob passes; :Id is not among those and comes from the key.
TEntityTable Jobs()
{
    TEntityTable entity;
    entity.Table = QStringLiteral("Zpjobs");
    entity.KeyColumn = QStringLiteral("Id");
    entity.InsertSql = QStringLiteral(
        "insert into Zpjobs(JobName, Requirement, InviteWay, ForDept, Amount, Confirmday, Beginday, Enday, "
        "Notes, Id)values(:JobName,:Requirement,:InviteWay,:ForDept,:Amount,:Confirmday,:Beginday,:Enday,"
        ":Notes,:Id)");
    entity.UpdateSql = QStringLiteral(
        "update Zpjobs set JobName=:JobName, Requirement=:Requirement, InviteWay=:InviteWay, "
        "ForDept=:ForDept, Amount=:Amount, Confirmday=:Confirmday, Beginday=:Beginday, Enday=:Enday, "
        "Notes=:Notes where Id=:Id");
    entity.DeleteSql = QStringLiteral("delete from Zpjobs where Id=:Id");
    return entity;
}

// A bound of 0 or less is no bound.
void DropNonPositive(TField& bound)
{
    // For example, a bound of 0 or -2 becomes null and 5 is kept; a null bound is never read as an
    // integer.
    if (!bound.IsNull() && bound.AsInteger() <= 0)
        bound.Clear();
}

} // namespace

TZpjobWhere::TZpjobWhere()
{
    using C = TConditionKind;
    // Each call gives the kind, the condition's name, its caption and the column it tests. The
    // From/To pairs share one column, so Amount1 and Amount2 are the two ends of one range on
    // Amount.
    IdFld = AddCondition(C::Key, QStringLiteral("Id"), QString(), {QStringLiteral("Id")});
    JobNameFld = AddCondition(C::TextContains, QStringLiteral("JobName"), QStringLiteral("岗位名称"),
                              {QStringLiteral("JobName")});
    RequirementFld = AddCondition(C::TextContains, QStringLiteral("Requirement"), QStringLiteral("岗位要求"),
                                  {QStringLiteral("Requirement")});
    InviteWayFld = AddCondition(C::TextContains, QStringLiteral("InviteWay"), QStringLiteral("招聘渠道"),
                                {QStringLiteral("InviteWay")});
    ForDeptFld = AddCondition(C::TextContains, QStringLiteral("ForDept"), QStringLiteral("需求部门"),
                              {QStringLiteral("ForDept")});
    Amount1Fld = AddCondition(C::NumberFrom, QStringLiteral("Amount1"), QStringLiteral("需求数量从"),
                              {QStringLiteral("Amount")});
    Amount2Fld = AddCondition(C::NumberTo, QStringLiteral("Amount2"), QStringLiteral("需求数量至"),
                              {QStringLiteral("Amount")});
    Confirmday1Fld = AddCondition(C::DateFrom, QStringLiteral("Confirmday1"), QStringLiteral("确立日期从"),
                                  {QStringLiteral("Confirmday")});
    Confirmday2Fld = AddCondition(C::DateTo, QStringLiteral("Confirmday2"), QStringLiteral("确立日期至"),
                                  {QStringLiteral("Confirmday")});
    Beginday1Fld = AddCondition(C::DateFrom, QStringLiteral("Beginday1"), QStringLiteral("开始日期从"),
                                {QStringLiteral("Beginday")});
    Beginday2Fld = AddCondition(C::DateTo, QStringLiteral("Beginday2"), QStringLiteral("开始日期至"),
                                {QStringLiteral("Beginday")});
    Enday1Fld = AddCondition(C::DateFrom, QStringLiteral("Enday1"), QStringLiteral("结束日期从"),
                             {QStringLiteral("Enday")});
    Enday2Fld = AddCondition(C::DateTo, QStringLiteral("Enday2"), QStringLiteral("结束日期至"),
                             {QStringLiteral("Enday")});
    NotesFld = AddCondition(C::TextContains, QStringLiteral("Notes"), QStringLiteral("备注"),
                            {QStringLiteral("Notes")});
    // Runs only after every condition has been added, so the dataset it builds covers all of them.
    CreateDataSet();
}

TZpjobSet::TZpjobSet()
{
    using T = TFieldType;
    IdFld = AddField(T::Integer, QStringLiteral("Id"), 0, false);
    JobNameFld = AddField(T::WideText, QStringLiteral("JobName"), 50, true, QStringLiteral("岗位名称"));
    RequirementFld = AddField(T::Memo, QStringLiteral("Requirement"), 0, true, QStringLiteral("岗位要求"));
    InviteWayFld = AddField(T::WideText, QStringLiteral("InviteWay"), 50, true, QStringLiteral("招聘渠道"));
    ForDeptFld = AddField(T::WideText, QStringLiteral("ForDept"), 50, true, QStringLiteral("需求部门"));
    AmountFld = AddField(T::Integer, QStringLiteral("Amount"), 0, true, QStringLiteral("需求数量"));
    ConfirmdayFld = AddField(T::DateTime, QStringLiteral("Confirmday"), 0, true, QStringLiteral("确立日期"));
    BegindayFld = AddField(T::DateTime, QStringLiteral("Beginday"), 0, true, QStringLiteral("开始日期"));
    EndayFld = AddField(T::DateTime, QStringLiteral("Enday"), 0, true, QStringLiteral("结束日期"));
    NotesFld = AddField(T::Memo, QStringLiteral("Notes"), 0, true, QStringLiteral("备注"));
}

int TZpjobSet::OpenWhere()
{
    // The pending condition values are taken in first, so the Amount bounds checked next are the
    // ones that were entered.
    FWhere.UpdateRecord();
    DropNonPositive(*FWhere.Amount1Fld);
    DropNonPositive(*FWhere.Amount2Fld);
    // Statement puts the clause built from the remaining conditions in place of %s.
    return Open(FWhere.Statement(QStringLiteral("select * from Zpjobs %s")));
}

RZpjob TZpjobSet::AsData() const
{
    RZpjob job;
    job.Id = IdFld->AsInteger();
    job.JobName = JobNameFld->AsString();
    job.Requirement = RequirementFld->AsString();
    job.InviteWay = InviteWayFld->AsString();
    job.ForDept = ForDeptFld->AsString();
    job.Amount = AmountFld->AsInteger();
    // A null date stays a null QVariant rather than an invalid date, so SaveJob writes it back as
    // null.
    job.Confirmday = ConfirmdayFld->IsNull() ? QVariant() : QVariant(ConfirmdayFld->AsDate());
    job.Beginday = BegindayFld->IsNull() ? QVariant() : QVariant(BegindayFld->AsDate());
    job.Enday = EndayFld->IsNull() ? QVariant() : QVariant(EndayFld->AsDate());
    job.Notes = NotesFld->AsString();
    return job;
}

bool TZpjobSet::SaveJob(RZpjob& job)
{
    // Checked before anything is written, so a refused amount leaves both the table and the
    // dataset untouched; 0 is allowed.
    if (job.Amount < 0)
        throw EDatabaseError(QStringLiteral("需求数量不能小于0"));
    // Save reads key and may set it, so job.Id changes only after Save succeeded.
    int key = job.Id;
    if (!Jobs().Save(key, {DBParam(QStringLiteral("JobName"), job.JobName),
                           DBParam(QStringLiteral("Requirement"), job.Requirement),
                           DBParam(QStringLiteral("InviteWay"), job.InviteWay),
                           DBParam(QStringLiteral("ForDept"), job.ForDept),
                           DBParam(QStringLiteral("Amount"), job.Amount),
                           DBParam(QStringLiteral("Confirmday"), job.Confirmday),
                           DBParam(QStringLiteral("Beginday"), job.Beginday),
                           DBParam(QStringLiteral("Enday"), job.Enday),
                           DBParam(QStringLiteral("Notes"), job.Notes)}))
        return false;
    job.Id = key;
    // The open dataset is patched in place so the list shows the change without a reopen; a closed
    // set needs nothing more.
    TDataSet& rows = DataSet();
    if (!rows.Active())
        return true;
    // If project 12 is in the list, its row is edited. A new project, or one the current
    // conditions did not find, is appended, so it shows even if a query would not find it.
    if (!rows.IsEmpty() && rows.Locate(QStringLiteral("Id"), job.Id))
        rows.Edit();
    else
        rows.Append();
    IdFld->SetAsInteger(job.Id);
    JobNameFld->SetAsString(job.JobName);
    RequirementFld->SetAsString(job.Requirement);
    InviteWayFld->SetAsString(job.InviteWay);
    ForDeptFld->SetAsString(job.ForDept);
    AmountFld->SetAsInteger(job.Amount);
    ConfirmdayFld->SetValue(job.Confirmday);
    BegindayFld->SetValue(job.Beginday);
    EndayFld->SetValue(job.Enday);
    NotesFld->SetAsString(job.Notes);
    // Ends the Edit or Append begun above.
    rows.Post();
    return true;
}

bool TZpjobSet::DeleteCurrentRow()
{
    TDataSet& rows = DataSet();
    // Short-circuit order: nothing is deleted from the table when the set is closed or empty, and
    // the dataset row stays when the table delete fails.
    if (!rows.Active() || rows.IsEmpty() || !Jobs().Delete(IdFld->AsInteger()))
        return false;
    // The row leaves the dataset only after it left the table, so grid and table agree.
    rows.Delete();
    return true;
}

QString TZpjobSet::InviteWays()
{
    QStringList ways;
    // Each distinct InviteWay appears once; a null channel reads back as an empty line.
    QSqlQuery query = Db().Query(QStringLiteral("select InviteWay from Zpjobs group by InviteWay"));
    while (query.next())
        ways << query.value(0).toString();
    // Newline-joined, the form that CatalogField's items take.
    return ways.join(u'\n');
}
