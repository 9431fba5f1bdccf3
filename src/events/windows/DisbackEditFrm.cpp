/*
 * Edits a departure and, on a second set of pages, the employee's return from it. The view shows
 * the return page when the record carries a return id, and the window title follows whichever page
 * is current. Return actions work on a copy of the current record, save through OnPostBack or the
 * departures' SaveReturn and undo through OnDropBack or UndoReturn, so callers can redirect
 * storage by setting those hooks; SavingThrough does the same for the departure itself.
 */
#include "DisbackEditFrm.h"

#include "qxLib.h"

#include <QAction>
#include <QDate>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>

TDisbackEditFrm::TDisbackEditFrm(QWidget* owner) : TDisbackEditFrm(std::make_shared<TEmpbackKind>(), owner) {}

TDisbackEditFrm::TDisbackEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("DisbackEditFrm"));
    // The return action goes just before delete on the view toolbar.
    ViewToolBar()->insertAction(Action("DeleteAction1"), NewAction("BackAction1", QStringLiteral("复职"),
                                                                   [this] { BackActionExecute(); }));
    // The return pages reuse the shared new, navigation, refresh, print and exit actions and add
    // their own edit and undo.
    FReturn =
        AddPages(Departures().ReturnEditorFields, 2,
                 {Action("NewAction1"),
                  NewAction("BackEditAction1", QStringLiteral("修改"), [this] { BackEditActionExecute(); }),
                  NewAction("BackUndoAction1", QStringLiteral("撤消"), [this] { BackUndoActionExecute(); }),
                  nullptr, Action("PriorAction1"), Action("NextAction1"), Action("RefreshAction1"), nullptr,
                  Action("PrintAction1"), Action("ExitAction1")});
    // The buttons are found by name, so these connections come after AddPages has added the return
    // pages.
    connect(findChild<QPushButton*>(QStringLiteral("OkBtn2")), &QPushButton::clicked, this,
            &TDisbackEditFrm::BackOkButtonClick);
    connect(findChild<QPushButton*>(QStringLiteral("CancelBtn2")), &QPushButton::clicked, this,
            &TDisbackEditFrm::BackCancelButtonClick);
    // Any page change retitles the window.
    connect(Pages(), &QStackedWidget::currentChanged, this, &TDisbackEditFrm::UpdateCaption);
}

TDisbackEditFrm::~TDisbackEditFrm() = default;

TDisbackEditFrm* TDisbackEditFrm::SavingThrough(QWidget* owner, std::function<bool(REmpback&)> save)
{
    auto* editor = new TDisbackEditFrm(owner);
    editor->SetViewVisible(false);
    // The event is saved as an REmpback; on success it is replaced by the saved record, so
    // whatever save changed shows, and on failure it is left as it was.
    editor->OnPostJout = [save = std::move(save)](REvent& event) {
        REmpback departure = MembersOf<REmpback>().FromEvent(event);
        if (!save(departure))
            return false;
        event = MembersOf<REmpback>().ToEvent(departure);
        return true;
    };
    return editor;
}

void TDisbackEditFrm::PrepareNew(const REmployee& employee, REvent& event) const
{
    TEventEditFrm::PrepareNew(employee, event);
    // The Out fields come from the employee as StoredEmployee returns him, not from the one passed
    // in.
    const REmployee stored = StoredEmployee(employee);
    event.SetValue(QStringLiteral("OutDutydate"), stored.Joindate);
    event.SetValue(QStringLiteral("OutDeptId"), stored.DutyDeptId);
    event.SetValue(QStringLiteral("OutDeptName"), stored.DutyDeptName);
    event.SetValue(QStringLiteral("OutDuty"), stored.DutyName);
    // Clears the return fields so a new departure starts without a return.
    TEmpbackKind::ClearReturn(event);
}

bool TDisbackEditFrm::HasReturn() const
{
    // A null or missing JoutId converts to 0 and so counts as no return.
    return Current().Value(QStringLiteral("JoutId")).toInt() > 0;
}

void TDisbackEditFrm::ShowViewPage()
{
    if (HasReturn())
        ShowView(*FReturn);
    else
        TEventEditFrm::ShowViewPage();
    UpdateCaption();
}

void TDisbackEditFrm::UpdateCaption()
{
    setWindowTitle(Shows(*FReturn) ? QStringLiteral("复职") : QStringLiteral("离职"));
}

void TDisbackEditFrm::EditDeparture(const REmpback& departure)
{
    ShowRecord(MembersOf<REmpback>().ToEvent(departure));
    EditActionExecute();
}

void TDisbackEditFrm::BackActionExecute()
{
    // Works on a copy: the default date goes only into the record shown for editing.
    REvent event = Current();
    // A new return starts on today, as a new departure does.
    if (event.Value(QStringLiteral("Backdate")).isNull())
        event.SetValue(QStringLiteral("Backdate"), QDate::currentDate());
    ShowEdit(*FReturn, event);
}

void TDisbackEditFrm::BackEditActionExecute()
{
    ShowEdit(*FReturn, Current());
}

void TDisbackEditFrm::BackUndoActionExecute()
{
    REvent event = Current();
    // Stops when the user does not confirm.
    if (!Departures().ConfirmUndoReturn(event))
        return;
    bool undone = false;
    try {
        // A database error shows its message and leaves the shown record as it was; a false result
        // shows the kind's delete failure text instead.
        undone = OnDropBack ? OnDropBack(event) : Departures().UndoReturn(event);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    if (!undone) {
        ShowInfo(Kind().DeleteFailedText);
        return;
    }
    // Shows the copy as it stands after the undo call.
    ShowRecord(event);
}

void TDisbackEditFrm::BackOkButtonClick()
{
    // Submits the return page against ReturnRequired; the hook, when set, takes the place of
    // SaveReturn.
    Submit(*FReturn, Departures().ReturnRequired,
           [this](REvent& event) { return OnPostBack ? OnPostBack(event) : Departures().SaveReturn(event); });
}

void TDisbackEditFrm::BackCancelButtonClick()
{
    // The return view is kept only when a return exists and the view is in use; otherwise the
    // departure's view page comes back.
    if (HasReturn() && ViewVisible())
        ShowView(*FReturn);
    else
        TEventEditFrm::ShowViewPage();
    UpdateCaption();
}
