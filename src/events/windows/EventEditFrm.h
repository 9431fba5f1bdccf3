#pragma once

#include "Employee.h"
#include "EventKind.h"
#include "WinFrm.h"

#include <functional>
#include <memory>

class QAction;
class QStackedWidget;
class TFormBinder;

// An editor callback: takes the event by reference (a save gives a new one its key, a move hands
// back the neighbour) and answers whether it succeeded.
using TDataEvent = std::function<bool(REvent& event)>;

// The editor of one kind of event: a read-only view page under a toolbar, and an edit page, both
// built from the kind's editor fields. It saves, deletes and moves through the four callbacks its
// opener sets; a missing one falls back to the kind's class operation (Save, Delete,
// LoadNeighbour over the whole table).
class TEventEditFrm : public TWinFrm
{
    Q_OBJECT

public:
    explicit TEventEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner = MainForm());
    ~TEventEditFrm() override;

    const TEventKind& Kind() const { return *FKind; }

    TDataEvent OnPost;
    TDataEvent OnPrev;
    TDataEvent OnNext;
    TDataEvent OnDrop;
    // After a save the view page shows the record; otherwise the editor closes.
    bool ViewVisible() const { return FViewVisible; }
    void SetViewVisible(bool visible) { FViewVisible = visible; }

    // A new event for the employee on the edit page.
    void NewRecord(const REmployee& employee);
    // The event on the view page; it becomes the current one.
    void ShowRecord(const REvent& event);
    const REvent& Current() const { return FCurrent; }
    bool Editing() const;
    // The record the edit page holds now.
    REvent EditedRecord() const;

    void NewActionExecute();
    void EditActionExecute();
    void DeleteActionExecute();
    void PriorActionExecute();
    void NextActionExecute();
    void RefreshActionExecute();
    void PrintActionExecute();
    void ExitActionExecute();
    // "确定": right, required fields, the kind's checks, then OnPost.
    void OkButtonClick();
    void CancelButtonClick();

protected:
    // A new event pre-filled from the employee: his id, code and name, today in the date pickers
    // that cannot be empty.
    virtual void PrepareNew(const REmployee& employee, REvent& event) const;
    // The kind's checks after the required fields; false (after saying why) stops the save.
    virtual bool Validate(REvent& event);
    // Through the callbacks, or the class operations when they are not set.
    virtual bool Post(REvent& event);
    virtual bool Drop(REvent& event);
    virtual bool Neighbour(REvent& event, int direction);

    QStackedWidget* Pages() const { return FPages; }
    QWidget* ViewPage() const { return pnlView1; }
    QWidget* EditPage() const { return pnlEdit1; }
    // The edit page's control of a record field.
    QWidget* EditControl(const QString& field) const;
    void ShowEditPage(const REvent& event);
    void ShowViewPage();

private:
    QWidget* BuildViewPage();
    QWidget* BuildEditPage();
    void ShowError(const QString& text);

    std::shared_ptr<const TEventKind> FKind;
    std::unique_ptr<TFormBinder> FViewFields;
    std::unique_ptr<TFormBinder> FEditFields;
    REvent FCurrent;
    // The record the edit page was filled from: what the page does not show travels back unchanged.
    REvent FEditing;
    bool FViewVisible = true;

    QStackedWidget* FPages;
    QWidget* pnlView1;
    QWidget* pnlEdit1;
};
