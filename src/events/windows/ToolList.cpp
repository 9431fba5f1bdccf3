/*
 * Article and issue lists that act through modal editors and keep their open grid rows in step
 * with what is stored. Each editor gets a save callback that stores the record first; only a
 * successful store then edits or appends the matching list row. Deleting asks the user first,
 * deletes the stored key, and only then removes the row.
 */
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
    // Locate is skipped on an empty set, so an empty list always appends.
    if (!rows.IsEmpty() && rows.Locate(QStringLiteral("Id"), key))
        rows.Edit();
    else
        rows.Append();
}

// Save, and an open list's row follows.
template <class TSet, class TRecord> bool SaveMirrored(TSet& set, TRecord& record)
{
    // Storing comes first, so a refused save leaves the list row as it was.
    if (!TSet::Save(record))
        return false;
    // A closed list is not touched, and it shows the record at its next query.
    if (set.DataSet().Active()) {
        EditOrAppend(set.DataSet(), record.Id);
        set.SetAsData(record);
        set.DataSet().Post();
    }
    return true;
}

// Asks, deletes the current key and removes its row; nothing on an empty list.
template <class TSet> bool DeleteAsked(TSet& set)
{
    // The conditions are checked left to right: an empty list never prompts, and the row is
    // removed only when the stored delete succeeded.
    if (IsEmpty(set.DataSet()) || !ConfirmDeleteRecord() || !TSet::Delete(set.IdFld->AsInteger()))
        return false;
    set.DataSet().Delete();
    return true;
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
    // Id zero makes the copy a new article rather than a second edit of the current one.
    copy.Id = 0;
    return Edit(copy);
}

bool TToolList::EditTool()
{
    return !IsEmpty(DataSet()) && Edit(AsData());
}

bool TToolList::DeleteTool()
{
    return DeleteAsked(*this);
}

bool TToolList::SaveTool(RTool& tool)
{
    return SaveMirrored(*this, tool);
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
    return DeleteAsked(*this);
}

bool TTooluseList::SaveIssue(RTooluse& issue)
{
    return SaveMirrored(*this, issue);
}

bool TTooluseList::Edit(const RTooluse& issue)
{
    return TTooluseEditFrm::Execute(
        issue, [this](RTooluse& saved) { return SaveIssue(saved); }, FOwner);
}
