#pragma once

#include "Employee.h"
#include "EventKind.h"
#include "WinFrm.h"

#include <functional>
#include <memory>

class QAction;
class QStackedWidget;
class QToolBar;
class TFormBinder;

// An editor callback: takes the event by reference (a save gives a new one its key, a move hands
// back the neighbour) and answers whether it succeeded.
using TDataEvent = std::function<bool(REvent& event)>;

// The items of a kind's combo box: a pick list by number, the values stored in a column, or the
// pick list of a label, whichever is given first.
QStringList EventComboItems(const TEventKind& kind, int pickList, const QString& distinctColumn,
                            const QString& pickListLabel);

// The editor of one kind of event: a read-only view page under a toolbar, and an edit page, both
// built from the kind's editor fields (a kind may add further pairs). It saves, deletes and moves
// through the four callbacks its opener sets; a missing one falls back to the kind's class
// operation (Save, Delete, LoadNeighbour over the whole table).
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
    // Whether an edit page is in front.
    bool Editing() const;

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
    // A view page under a toolbar and an edit page with "确定" and "取消", both showing one list of
    // fields. The kind's editor fields make the first pair; a kind with more to edit adds pairs.
    struct TEditorPages
    {
        TEditorPages();
        ~TEditorPages();

        QList<TEditorField> Fields;
        std::unique_ptr<TFormBinder> ViewFields;
        std::unique_ptr<TFormBinder> EditFields;
        QWidget* View = nullptr;
        QWidget* Edit = nullptr;
        // The record the edit page was filled from: what the page does not show travels back
        // unchanged.
        REvent Editing;
    };

    // A new event pre-filled from the employee: his id, code and name, today in the date pickers
    // that cannot be empty.
    virtual void PrepareNew(const REmployee& employee, REvent& event) const;
    // The kind's checks after the required fields; false (after saying why) stops the save.
    virtual bool Validate(REvent& event);
    // Through the callbacks, or the class operations when they are not set.
    virtual bool Post(REvent& event);
    virtual bool Drop(REvent& event);
    virtual bool Neighbour(REvent& event, int direction);
    // The current record on the view page of the pair that shows it.
    virtual void ShowViewPage();

    // The employee as stored now: the row he was picked from may be older than his last change.
    static REmployee StoredEmployee(const REmployee& employee);

    QStackedWidget* Pages() const { return FPages; }
    // The toolbar of the first view page and one of the actions of the editor, by name.
    QToolBar* ViewToolBar() const;
    QAction* Action(const char* name) const;
    // Another pair of pages; number tells its controls apart from the first pair's ("2": pnlView2,
    // OkBtn2, ToolBar2). A null action in toolbar stands for a separator.
    std::unique_ptr<TEditorPages> AddPages(const QList<TEditorField>& fields, int number,
                                           const QList<QAction*>& toolbar);
    // Whether one of the pair's pages is in front.
    bool Shows(const TEditorPages& pages) const;
    void ShowView(TEditorPages& pages);
    void ShowEdit(TEditorPages& pages, const REvent& event);
    // The edit page's control of a record field, and the record the edit page holds now.
    QWidget* EditControl(const TEditorPages& pages, const QString& field) const;
    REvent EditedRecord(const TEditorPages& pages) const;
    // "确定" of a pair: reads its edit page, names the first missing required field (which gets
    // the focus) and stops there, runs Validate, then saves with post. A failure is shown and keeps
    // the edit page; a saved record is shown on its view page when ViewVisible, else the editor
    // closes.
    void Submit(TEditorPages& pages, const QList<TRequiredField>& required, const TDataEvent& post);
    void ShowError(const QString& text);

private:
    std::shared_ptr<const TEventKind> FKind;
    std::unique_ptr<TEditorPages> FMain;
    QList<const TEditorPages*> FPairs;
    REvent FCurrent;
    bool FViewVisible = true;
    QStackedWidget* FPages;
};
