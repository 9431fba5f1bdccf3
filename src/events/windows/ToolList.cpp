#include "ToolList.h"

#include "ToolEditFrm.h"
#include "TooluseEditFrm.h"
#include "qxLib.h"

namespace {

bool IsEmpty(const TDataSet& rows)
{
    return !rows.Active() || rows.IsEmpty();
}

// Locates the key, else appends a row, for the caller to fill and post.
void EditOrAppend(TDataSet& rows, int key)
{
    if (!rows.IsEmpty() && rows.Locate(QStringLiteral("Id"), key))
        rows.Edit();
    else
        rows.Append();
}

} // namespace

bool ConfirmDeleteRecord()
{
    return Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要删除记录吗?\t\t"),
                          TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) == TPrompter::Ok;
}

bool TToolList::AddTool()
{
    return Edit(RTool());
}

bool TToolList::CopyTool()
{
    if (IsEmpty(DataSet()))
        return false;
    RTool copy = AsData();
    copy.Id = 0;
    return Edit(copy);
}

bool TToolList::EditTool()
{
    return !IsEmpty(DataSet()) && Edit(AsData());
}

bool TToolList::DeleteTool()
{
    if (IsEmpty(DataSet()) || !ConfirmDeleteRecord() || !Delete(IdFld->AsInteger()))
        return false;
    DataSet().Delete();
    return true;
}

bool TToolList::SaveTool(RTool& tool)
{
    if (!Save(tool))
        return false;
    if (DataSet().Active()) {
        EditOrAppend(DataSet(), tool.Id);
        SetAsData(tool);
        DataSet().Post();
    }
    return true;
}

bool TToolList::Edit(const RTool& tool)
{
    return TToolEditFrm::Execute(
        tool, [this](RTool& saved) { return SaveTool(saved); }, FOwner);
}

bool TTooluseList::IssueFor(const RTool& tool)
{
    return Edit(NewIssue(tool));
}

bool TTooluseList::EditIssue()
{
    return !IsEmpty(DataSet()) && Edit(AsData());
}

bool TTooluseList::DeleteIssue()
{
    if (IsEmpty(DataSet()) || !ConfirmDeleteRecord() || !Delete(IdFld->AsInteger()))
        return false;
    DataSet().Delete();
    return true;
}

bool TTooluseList::SaveIssue(RTooluse& issue)
{
    if (!Save(issue))
        return false;
    if (DataSet().Active()) {
        EditOrAppend(DataSet(), issue.Id);
        SetAsData(issue);
        DataSet().Post();
    }
    return true;
}

bool TTooluseList::Edit(const RTooluse& issue)
{
    return TTooluseEditFrm::Execute(
        issue, [this](RTooluse& saved) { return SaveIssue(saved); }, FOwner);
}
