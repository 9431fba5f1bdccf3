#pragma once

#include "Employee.h"
#include "EventSet.h"
#include "ReportSources.h"

#include <QList>
#include <QPointer>

class QWidget;
class TEventEditFrm;

// The event set of a list window or a profile frame, with the user's operations on it: add (with
// the employee picker), edit, delete, print, and the editors it opens, which save, delete and move
// through its rows by the callbacks it gives them. Closing the list closes its editors.
class TEventList : public TEventSet
{
public:
    explicit TEventList(std::shared_ptr<const TEventKind> kind, std::unique_ptr<TEventWhere> where = nullptr);
    ~TEventList() override;

    // The window above which pickers and editors open.
    QWidget* Owner() const { return FOwner; }
    void SetOwner(QWidget* owner) { FOwner = owner; }

    // Checks the kind's add right, lets the user pick the employee, then AddFor.
    void AddNew();
    // An editor on a new event of the employee.
    TEventEditFrm* AddFor(const REmployee& employee);
    // An editor on the current row (an empty record on an empty list).
    virtual TEventEditFrm* EditCurrent();
    // The kind's delete right and the confirmation, then the current row's event goes; a delete
    // that finds nothing says nothing.
    virtual void RemoveCurrent();
    // The list report of the kind over the rows and the conditions, in the columns given.
    void PrintList(const QList<TPrintedColumn>& columns = {});
    // The kind's single-record report over the one event of that key.
    static void PrintRecord(const std::shared_ptr<const TEventKind>& kind, int key, QWidget* owner);

    // The editor callbacks. The row follows a save only when it succeeded; moving starts from the
    // event's row (from the cursor when it is no longer listed) and stays at either end.
    bool PostRecord(REvent& event);
    bool PriorRecord(REvent& event);
    bool NextRecord(REvent& event);
    bool DropRecord(REvent& event);
    // Hands the four callbacks to an editor and keeps it, to close it with the list.
    virtual void Wire(TEventEditFrm& editor);
    QList<TEventEditFrm*> Editors() const;

protected:
    virtual TEventEditFrm* CreateEditor(QWidget* owner) const;

private:
    bool MoveFrom(REvent& event, int distance);
    bool ConfirmListDelete() const;

    QWidget* FOwner = nullptr;
    QList<QPointer<TEventEditFrm>> FEditors;
};
