#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "ToolList.h"

#include <functional>

class QPushButton;
class TDBGrid;

// A named button that does not take Enter from the dialog's default button.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption);

using TToolSave = std::function<bool(RTool&)>;

// The article editor ("添加" or "修改"), or, in list mode, the article's issues ("领用记录").
class TToolEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TToolEditFrm(const RTool& tool, TToolSave onSave, QWidget* owner = nullptr);
    // List mode over the article's issues.
    TToolEditFrm(const RTool& tool, QWidget* owner = nullptr);

    const RTool& Tool() const { return FTool; }
    void accept() override;
    TTooluseList* Issues() const { return FIssues.get(); }

    // Modal editor; true when the article was saved.
    static bool Execute(const RTool& tool, const TToolSave& onSave, QWidget* owner = nullptr);
    static void ShowIssues(const RTool& tool, QWidget* owner = nullptr);

private:
    RTool Shown() const;

    RTool FTool;
    TToolSave FOnSave;
    TFormBinder FBinder;
    std::unique_ptr<TTooluseList> FIssues;
};
