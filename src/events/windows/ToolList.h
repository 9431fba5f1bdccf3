#pragma once

#include "PickerFrm.h"
#include "ToolSet.h"
#include "TooluseSet.h"

#include <functional>

class QWidget;

// "确定要删除记录吗?", framed as this subsystem's messages are; true on OK.
bool ConfirmDeleteRecord();

// The articles of "物品管理", edited in the modal article editor.
class TToolList : public TToolSet, public TPickerList
{
public:
    explicit TToolList(QWidget* owner = nullptr) : FOwner(owner) {}

    // The picker's owner takes the picked article; true closes the picker.
    std::function<bool(const RTool&)> OnPick;

    bool AddTool();
    // The editor on a copy of the current article, stored as a new one.
    bool CopyTool();
    bool EditTool();
    bool DeleteTool();
    // Save, and the list's row follows.
    bool SaveTool(RTool& tool);

    TDataSet& PickerDataSet() override { return DataSet(); }
    bool PickerAdd() override { return AddTool(); }
    bool PickerEdit() override { return EditTool(); }
    bool PickerDelete() override { return DeleteTool(); }
    bool PickerPick() override { return !OnPick || OnPick(AsData()); }

private:
    bool Edit(const RTool& tool);
    QWidget* FOwner;
};

// The issues of one article or of a report's conditions.
class TTooluseList : public TTooluseSet
{
public:
    explicit TTooluseList(QWidget* owner = nullptr) : FOwner(owner) {}

    // The editor on a new issue of the article.
    bool IssueFor(const RTool& tool);
    // The editor on the current issue; returned quantities are entered here.
    bool EditIssue();
    bool DeleteIssue();
    bool SaveIssue(RTooluse& issue);

private:
    bool Edit(const RTooluse& issue);
    QWidget* FOwner;
};
