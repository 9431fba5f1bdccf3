#pragma once

#include "EmpbackKind.h"
#include "EventEditFrm.h"

// "离职"/"复职": the editor of one departure and its return, on four pages: the departure's view
// and edit pages and the return's. The caption names the part in front.
class TDisbackEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TDisbackEditFrm(QWidget* owner = MainForm());
    TDisbackEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);
    ~TDisbackEditFrm() override;

    // An editor that saves a departure through save alone (the employee list's or the profile's)
    // and closes after saving.
    static TDisbackEditFrm* SavingThrough(QWidget* owner, std::function<bool(REmpback&)> save);

    // The departure's callbacks are the framework's OnPost and OnDrop under this editor's names.
    // Without OnDropBack the return is withdrawn directly; OnPostBack must be set while view
    // pages are shown (a return is entered from there), else the return is saved directly.
    TDataEvent& OnPostJout = OnPost;
    TDataEvent& OnDropJout = OnDrop;
    TDataEvent OnPostBack;
    TDataEvent OnDropBack;

    // The departure on both departure pages, its edit page in front.
    void EditDeparture(const REmpback& departure);

    // "复职" of the departure's view page; "修改" and "撤消" of the return's.
    void BackActionExecute();
    void BackEditActionExecute();
    void BackUndoActionExecute();
    // "确定" and "取消" of the return's edit page.
    void BackOkButtonClick();
    void BackCancelButtonClick();

protected:
    // The department and duty he leaves and his hiring date, as stored now.
    void PrepareNew(const REmployee& employee, REvent& event) const override;
    // A departure with a return shows on the return's view page.
    void ShowViewPage() override;

private:
    const TEmpbackKind& Departures() const { return static_cast<const TEmpbackKind&>(Kind()); }
    bool HasReturn() const;
    void UpdateCaption();

    std::unique_ptr<TEditorPages> FReturn;
};
