/*
 * Builds and drives a generic event editor. From the kind's field declarations it creates a
 * stacked pair of pages: a read-only view with a toolbar, and an edit form with OK and Cancel.
 * Further pairs can be added under other numbers. The record in front is FCurrent, and the view
 * page loads from it. The edit page loads a copy kept in the pair's Editing and writes changes
 * back into that copy through the form binder. Saving, deleting and moving use OnPost, OnDrop,
 * OnNext and OnPrev when they are set, otherwise the kind directly. Free helpers build the custom
 * controls the binder places for dates, lookups, read-only values and pictures.
 */
#include "EventEditFrm.h"

#include "ComboBox.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "EmpPickFrm.h"
#include "EmployeeSet.h"
#include "EventList.h"
#include "FormBinder.h"
#include "ImageDlgFrm.h"
#include "Operator.h"
#include "PickListSet.h"
#include "PictureCodec.h"
#include "qxDateTimePicker.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int FormColumns = 2;
constexpr int MemoHeight = 80;
constexpr QSize PictureSize(240, 160);
// A dynamic property on a picture box that holds its encoded bytes; Store hands these back, so the
// value saved is whatever was last loaded or chosen.
const char* const PictureBytes = "PictureBytes";

// Swaps the first three characters of an edit control's name for "txt", so "edtDate" becomes
// "txtDate"; a name shorter than three characters becomes just "txt".
QString ViewName(const QString& name)
{
    return QStringLiteral("txt") + name.mid(3);
}

// Dates and date-times become yyyy-MM-dd text with any time dropped; every other value passes
// through unchanged.
QVariant ShownValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    return value;
}

// With canBeEmpty the picker shows a checkbox. Load ticks it only for a non-null value and never
// unticks it itself.
TCustomControl DatePicker(const QString& field, bool canBeEmpty)
{
    TCustomControl control;
    control.Create = [canBeEmpty](QWidget* parent) {
        auto* picker = new TqxDateTimePicker(parent);
        picker->SetShowCheckbox(canBeEmpty);
        return picker;
    };
    control.Load = [field](QWidget* widget, const TCustomControl::TGetter& get) {
        auto* picker = static_cast<TqxDateTimePicker*>(widget);
        const QVariant value = get(field);
        picker->SetAsDate(value);
        if (!value.isNull())
            picker->SetChecked(true);
    };
    control.Store = [field](const QWidget* widget, const TCustomControl::TSetter& set) {
        set(field, static_cast<const TqxDateTimePicker*>(widget)->AsDate());
    };
    return control;
}

// Stores both the key and the name. With no key chosen, the name is stored as a null string, so an
// old name is not left behind without its key.
TCustomControl LookupBox(TLookupKind kind, const QString& keyField, const QString& nameField)
{
    TCustomControl control;
    control.Create = [kind](QWidget* parent) {
        auto* edit = new TEdit(parent);
        edit->SetKind(kind);
        return edit;
    };
    control.Load = [keyField, nameField](QWidget* widget, const TCustomControl::TGetter& get) {
        static_cast<TEdit*>(widget)->SetKeyAndName(get(keyField), get(nameField).toString());
    };
    control.Store = [keyField, nameField](const QWidget* widget, const TCustomControl::TSetter& set) {
        const auto* edit = static_cast<const TEdit*>(widget);
        set(keyField, edit->Key());
        set(nameField, edit->Key().isNull() ? QString() : edit->Value().Name);
    };
    return control;
}

// Shows a value as the view page does and never hands it back: the record keeps what it had.
TCustomControl ReadOnlyBox(const QString& field)
{
    TCustomControl control;
    control.Create = [](QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        return edit;
    };
    control.Load = [field](QWidget* widget, const TCustomControl::TGetter& get) {
        static_cast<QLineEdit*>(widget)->setText(ShownValue(get(field)).toString());
    };
    control.Store = [](const QWidget*, const TCustomControl::TSetter&) {};
    return control;
}

// Keeps the bytes on the box even when they do not decode. The icon shows them scaled to fit 240
// by 160 with the aspect ratio kept, and bytes that do not decode, empty ones included, clear the
// icon.
void ShowPicture(QWidget* box, const QByteArray& bytes)
{
    box->setProperty(PictureBytes, bytes);
    const QImage picture = QImage::fromData(bytes);
    box->findChild<QToolButton*>()->setIcon(
        picture.isNull() ? QIcon()
                         : QIcon(QPixmap::fromImage(picture.scaled(PictureSize, Qt::KeepAspectRatio))));
}

// "图像" on the box's picture; its OK replaces the picture, stored as JPEG.
void ChoosePicture(QWidget* box)
{
    QImage picture = QImage::fromData(box->property(PictureBytes).toByteArray());
    QString ext = QStringLiteral(".jpg");
    if (!TImageDlgFrm::Execute(picture, ext, {}, box->window()))
        return;
    // A picture emptied in the dialog stores empty bytes rather than an encoded null image.
    ShowPicture(box, picture.isNull() ? QByteArray() : TPictureCodec::Encode(picture, "JPEG"));
}

// Read-only boxes get no "..." button and an inert picture; editable boxes open ChoosePicture from
// either the button or the picture.
TCustomControl PictureBox(const QString& field, bool readOnly)
{
    TCustomControl control;
    control.Create = [readOnly](QWidget* parent) {
        auto* box = new QWidget(parent);
        auto* picture = new QToolButton(box);
        picture->setIconSize(PictureSize);
        picture->setFixedSize(PictureSize + QSize(8, 8));
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(picture);
        if (!readOnly) {
            auto* more = new QPushButton(QStringLiteral("..."), box);
            more->setObjectName(QStringLiteral("btnPicture1"));
            more->setFixedWidth(30);
            layout->addWidget(more, 0, Qt::AlignTop);
            QObject::connect(more, &QPushButton::clicked, box, [box] { ChoosePicture(box); });
            QObject::connect(picture, &QToolButton::clicked, box, [box] { ChoosePicture(box); });
        }
        layout->addStretch();
        return box;
    };
    control.Load = [field](QWidget* widget, const TCustomControl::TGetter& get) {
        ShowPicture(widget, get(field).toByteArray());
    };
    control.Store = [field](const QWidget* widget, const TCustomControl::TSetter& set) {
        set(field, widget->property(PictureBytes));
    };
    return control;
}

// Maps each declared control to a binder field. Date and DateOrNull share the picker and differ
// only in its checkbox. Department forces the department lookup, while Lookup uses the field's own
// lookup kind.
TFormField EditField(const TEventKind& kind, const TEditorField& field)
{
    switch (field.Control) {
    case TEditorControl::ReadOnly: {
        TFormField shown{field.Label, field.Name, TFieldKind::Custom, field.Field};
        shown.Custom = ReadOnlyBox(field.Field);
        return shown;
    }
    case TEditorControl::Text:
        return {field.Label, field.Name, TFieldKind::Text, field.Field};
    case TEditorControl::Combo:
        return {field.Label,
                field.Name,
                TFieldKind::Combo,
                field.Field,
                0,
                EventComboItems(kind, field.PickList, field.DistinctColumn, field.PickListLabel)};
    case TEditorControl::Number:
        return {field.Label, field.Name, TFieldKind::Float, field.Field};
    case TEditorControl::Date:
    case TEditorControl::DateOrNull:
        return {field.Label,
                field.Name,
                TFieldKind::Custom,
                field.Field,
                0,
                {},
                {},
                DatePicker(field.Field, field.Control == TEditorControl::DateOrNull)};
    case TEditorControl::Department:
    case TEditorControl::Lookup:
        return {
            field.Label,
            field.Name,
            TFieldKind::Custom,
            field.Field,
            0,
            {},
            {},
            LookupBox(field.Control == TEditorControl::Department ? TLookupKind::Department : field.Lookup,
                      field.Field, field.NameField)};
    case TEditorControl::Memo:
        return {field.Label, field.Name, TFieldKind::Memo, field.Field};
    case TEditorControl::Picture:
        return {field.Label,
                field.Name,
                TFieldKind::Custom,
                field.Field,
                0,
                {},
                {},
                PictureBox(field.Field, false)};
    }
    // Reached only for a control value outside the listed cases, giving an empty field.
    return {};
}

// The view page shows a department or a looked-up record by its name.
TFormField ViewField(const TEditorField& field)
{
    if (field.Control == TEditorControl::Picture)
        return {field.Label, ViewName(field.Name),         TFieldKind::Custom, field.Field, 0, {},
                {},          PictureBox(field.Field, true)};
    // Memos stay memos so the view can fix their height; all other non-picture fields show as
    // text, named lookups by their name field.
    const bool memo = field.Control == TEditorControl::Memo;
    const bool named = field.Control == TEditorControl::Department || field.Control == TEditorControl::Lookup;
    const QString shown = named ? field.NameField : field.Field;
    return {field.Label, ViewName(field.Name), memo ? TFieldKind::Memo : TFieldKind::Text, shown};
}

// A null value, or one whose text is only whitespace, counts as empty. A number 0 has the text "0"
// and so is not empty.
bool IsEmptyValue(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

// Chooses the item source in order: the pick list by index when pickList is 0 or more, else the
// stored distinct values of a column, else a pick list found by its label. With no label, the
// items come from empty text.
QStringList EventComboItems(const TEventKind& kind, int pickList, const QString& distinctColumn,
                            const QString& pickListLabel)
{
    if (pickList >= 0)
        return TComboBox::ListItems(PickLists().GetList(pickList));
    if (!distinctColumn.isEmpty())
        return kind.StoredValues(distinctColumn);
    QString items;
    if (!pickListLabel.isEmpty())
        PickLists().GetListByLabel(pickListLabel, items);
    return TComboBox::ListItems(items);
}

TEventEditFrm::TEditorPages::TEditorPages() = default;
TEventEditFrm::TEditorPages::~TEditorPages() = default;

TEventEditFrm::TEventEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TWinFrm(owner), FKind(std::move(kind))
{
    setObjectName(QStringLiteral("EventEditFrm"));
    setWindowTitle(FKind->EditorCaption);
    // The editor deletes itself once closed, so every close() also ends its life.
    setAttribute(Qt::WA_DeleteOnClose);

    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("Pages1"));
    // The main pages are pair number 1; null entries in the toolbar list become separators.
    FMain = AddPages(
        FKind->EditorFields, 1,
        {NewAction("NewAction1", QStringLiteral(" 新建 "), [this] { NewActionExecute(); }),
         NewAction("EditAction1", QStringLiteral("修改"), [this] { EditActionExecute(); }),
         NewAction("DeleteAction1", FKind->DeleteCaption, [this] { DeleteActionExecute(); }), nullptr,
         NewAction("PriorAction1", QStringLiteral("前一个"), [this] { PriorActionExecute(); }),
         NewAction("NextAction1", QStringLiteral("后一个"), [this] { NextActionExecute(); }),
         NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { RefreshActionExecute(); }), nullptr,
         NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintActionExecute(); }),
         NewAction("ExitAction1", QStringLiteral("退出"), [this] { ExitActionExecute(); })});
    // AddPages named the main pair's buttons OkBtn1 and CancelBtn1, so they are found by name
    // here. Buttons of other pairs carry their own number and are not connected here.
    connect(findChild<QPushButton*>(QStringLiteral("OkBtn1")), &QPushButton::clicked, this,
            &TEventEditFrm::OkButtonClick);
    connect(findChild<QPushButton*>(QStringLiteral("CancelBtn1")), &QPushButton::clicked, this,
            &TEventEditFrm::CancelButtonClick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPages);
}

TEventEditFrm::~TEventEditFrm() = default;

// Builds one view/edit pair, with one binder field per declaration on each page and the view using
// the "txt" names. All widgets are parented to the editor and stacked view first. FPairs keeps a
// raw pointer to the pair, so the caller must keep the returned pair alive as long as the editor.
std::unique_ptr<TEventEditFrm::TEditorPages>
TEventEditFrm::AddPages(const QList<TEditorField>& fields, int number, const QList<QAction*>& toolbar)
{
    const auto named = [number](const char* name) { return QLatin1String(name) + QString::number(number); };
    auto pages = std::make_unique<TEditorPages>();
    pages->Fields = fields;
    QList<TFormField> viewFields, editFields;
    for (const TEditorField& field : fields) {
        viewFields << ViewField(field);
        editFields << EditField(*FKind, field);
    }
    pages->ViewFields = std::make_unique<TFormBinder>(viewFields);
    pages->EditFields = std::make_unique<TFormBinder>(editFields, FKind->Table);

    pages->View = new QWidget(this);
    pages->View->setObjectName(named("pnlView"));
    auto* bar = new QToolBar(pages->View);
    bar->setObjectName(named("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* action : toolbar) {
        if (action)
            bar->addAction(action);
        else
            bar->addSeparator();
    }
    auto* viewForm = new QWidget(pages->View);
    viewForm->setLayout(pages->ViewFields->Build(viewForm, FormColumns));
    // Every view control is read-only, and memos are fixed at 80 pixels high on both pages.
    pages->ViewFields->SetReadOnly(true);
    for (const TFormField& field : pages->ViewFields->Fields()) {
        if (field.Kind == TFieldKind::Memo)
            pages->ViewFields->Control(field.Name)->setFixedHeight(MemoHeight);
    }
    auto* viewLayout = new QVBoxLayout(pages->View);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->addWidget(bar);
    viewLayout->addWidget(viewForm);
    viewLayout->addStretch();

    pages->Edit = new QWidget(this);
    pages->Edit->setObjectName(named("pnlEdit"));
    auto* editForm = new QWidget(pages->Edit);
    editForm->setLayout(pages->EditFields->Build(editForm, FormColumns));
    for (const TEditorField& field : fields) {
        if (field.Control == TEditorControl::Memo)
            pages->EditFields->Control(field.Name)->setFixedHeight(MemoHeight);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [name, caption] :
         {std::pair{"OkBtn", QStringLiteral("确定")}, std::pair{"CancelBtn", QStringLiteral("取消")}}) {
        auto* button = new QPushButton(caption, pages->Edit);
        button->setObjectName(named(name));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* editLayout = new QVBoxLayout(pages->Edit);
    editLayout->addWidget(editForm);
    editLayout->addStretch();
    editLayout->addLayout(buttons);

    FPages->addWidget(pages->View);
    FPages->addWidget(pages->Edit);
    FPairs << pages.get();
    return pages;
}

// The main pair's toolbar, taken as the first one found under its view page.
QToolBar* TEventEditFrm::ViewToolBar() const
{
    return FMain->View->findChild<QToolBar*>();
}

QAction* TEventEditFrm::Action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

// Looks up the edit control by stored field name rather than control name; the first matching
// declaration wins, and null means no declaration uses that field.
QWidget* TEventEditFrm::EditControl(const TEditorPages& pages, const QString& field) const
{
    for (const TEditorField& declared : pages.Fields) {
        if (declared.Field == field)
            return pages.EditFields->Control(declared.Name);
    }
    return nullptr;
}

bool TEventEditFrm::Shows(const TEditorPages& pages) const
{
    return FPages->currentWidget() == pages.View || FPages->currentWidget() == pages.Edit;
}

// True when any pair's edit page is in front, whichever pair it is.
bool TEventEditFrm::Editing() const
{
    for (const TEditorPages* pages : FPairs) {
        if (FPages->currentWidget() == pages->Edit)
            return true;
    }
    return false;
}

// The given record is the starting copy, and LoadEmployee's result is not checked, so the copy's
// values stand wherever the load leaves them.
REmployee TEventEditFrm::StoredEmployee(const REmployee& employee)
{
    REmployee stored = employee;
    TEmployeeSet::LoadEmployee(employee.Id, stored);
    return stored;
}

// A new event gets id 0, the employee's id, code and name, and today's date in each Date field;
// DateOrNull fields are left unset.
void TEventEditFrm::PrepareNew(const REmployee& employee, REvent& event) const
{
    event.Id = 0;
    event.EmpId = employee.Id;
    event.SetValue(QStringLiteral("EmpCode"), employee.Code);
    event.SetValue(QStringLiteral("EmpName"), employee.Name);
    for (const TEditorField& field : FKind->EditorFields) {
        if (field.Control == TEditorControl::Date)
            event.SetValue(field.Field, QDate::currentDate());
    }
}

void TEventEditFrm::NewRecord(const REmployee& employee)
{
    REvent event;
    PrepareNew(employee, event);
    // FCurrent becomes the unsaved event with id 0, which CancelButtonClick treats as having no
    // view to return to.
    FCurrent = event;
    ShowEdit(*FMain, event);
}

void TEventEditFrm::ShowRecord(const REvent& event)
{
    FCurrent = event;
    ShowViewPage();
}

// Overridable so a subclass can choose which pair's view comes up.
void TEventEditFrm::ShowViewPage()
{
    ShowView(*FMain);
}

void TEventEditFrm::ShowView(TEditorPages& pages)
{
    // The view loads from FCurrent through ShownValue, so dates appear as yyyy-MM-dd text.
    pages.ViewFields->Load([this](const QString& field) { return ShownValue(FCurrent.Value(field)); });
    FPages->setCurrentWidget(pages.View);
}

void TEventEditFrm::ShowEdit(TEditorPages& pages, const REvent& event)
{
    // The pair keeps its own copy, so fields the form does not cover carry over into EditedRecord
    // unchanged.
    pages.Editing = event;
    pages.EditFields->Load([&event](const QString& field) { return event.Value(field); });
    FPages->setCurrentWidget(pages.Edit);
    // Focus goes to the first declared field that is not read-only; if every field is read-only,
    // nothing is focused.
    for (const TEditorField& field : pages.Fields) {
        if (field.Control != TEditorControl::ReadOnly) {
            pages.EditFields->Control(field.Name)->setFocus();
            break;
        }
    }
}

REvent TEventEditFrm::EditedRecord(const TEditorPages& pages) const
{
    // Starts from the pair's Editing copy and writes each control back. Read-only boxes store
    // nothing, so their values stay as loaded.
    REvent event = pages.Editing;
    pages.EditFields->Store(
        [&event](const QString& field, const QVariant& value) { event.SetValue(field, value); });
    return event;
}

void TEventEditFrm::ShowError(const QString& text)
{
    // A critical box with OK as its only button; the text is padded with a line break before it
    // and a tab after it.
    Prompter().Ask(TPrompter::Critical, QStringLiteral("\r\n") + text + u'\t', TPrompter::Ok, TPrompter::Ok);
}

// Accepts everything. An override can veto a save by returning false, and it runs after the
// required-field check.
bool TEventEditFrm::Validate(REvent&)
{
    return true;
}

bool TEventEditFrm::Post(REvent& event)
{
    // The callback, when set, decides success alone; otherwise the kind saves the event.
    return OnPost ? OnPost(event) : FKind->Save(event);
}

bool TEventEditFrm::Drop(REvent& event)
{
    return OnDrop ? OnDrop(event) : FKind->Delete(event.Id);
}

bool TEventEditFrm::Neighbour(REvent& event, int direction)
{
    // Any direction above 0 uses OnNext and every other value uses OnPrev, 0 included. Without a
    // callback, the kind loads the neighbour by id into event in place.
    const TDataEvent& callback = direction > 0 ? OnNext : OnPrev;
    if (callback)
        return callback(event);
    return FKind->LoadNeighbour(event.Id, direction, event);
}

void TEventEditFrm::NewActionExecute()
{
    TEmpPickFrm::Execute(
        0,
        [this](REmployee& employee) {
            NewRecord(employee);
            // The picker's callback always reports success after opening the new record in this
            // editor.
            return true;
        },
        this);
}

void TEventEditFrm::EditActionExecute()
{
    ShowEdit(*FMain, FCurrent);
}

void TEventEditFrm::DeleteActionExecute()
{
    // The right is checked only when the kind names one; a refusal stops before any question is
    // asked.
    if (FKind->DeleteRight != TEventKind::NoRight &&
        !CurrentOperator().RequireRight(FKind->DeleteRight, false))
        return;
    QString question = FKind->DeleteConfirmText;
    // Every %1 in the confirmation text is replaced by the current employee's name.
    question.replace(QStringLiteral("%1"), FCurrent.Text(QStringLiteral("EmpName")));
    if (Prompter().Ask(TPrompter::Question, question, TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) !=
        TPrompter::Ok)
        return;
    REvent event = FCurrent;
    bool dropped = false;
    try {
        dropped = Drop(event);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    if (!dropped) {
        ShowInfo(FKind->DeleteFailedText);
        return;
    }
    // After a successful drop, each direction in DeleteMovesTo is tried from the deleted record
    // and the first neighbour found is shown; if none is found, the editor closes.
    for (int direction : FKind->DeleteMovesTo) {
        // Each attempt starts again from FCurrent, because Neighbour writes into its argument.
        REvent neighbour = FCurrent;
        if (Neighbour(neighbour, direction)) {
            ShowRecord(neighbour);
            return;
        }
    }
    close();
}

void TEventEditFrm::PriorActionExecute()
{
    REvent event = FCurrent;
    if (Neighbour(event, -1))
        ShowRecord(event);
}

void TEventEditFrm::NextActionExecute()
{
    REvent event = FCurrent;
    if (Neighbour(event, 1))
        ShowRecord(event);
}

void TEventEditFrm::RefreshActionExecute()
{
    REvent event;
    // Direction 0 reloads the record itself straight from the kind, bypassing OnNext and OnPrev;
    // if the load fails, the page stays as it was.
    if (FKind->LoadNeighbour(FCurrent.Id, 0, event))
        ShowRecord(event);
}

void TEventEditFrm::PrintActionExecute()
{
    // Prints by id, so what prints is the stored record, not unsaved edits.
    TEventList::PrintRecord(FKind, FCurrent.Id, this);
}

void TEventEditFrm::ExitActionExecute()
{
    close();
}

// Collects the edits, stops at the first required field that is empty (showing its message and
// focusing its control), then runs Validate, then post. For example, a required field holding only
// spaces fails because its trimmed text is empty. A database error shows its message and leaves
// the edit page open, and a false result shows SaveFailedText. After success the view shows the
// saved event when FViewVisible is set; otherwise the editor closes.
void TEventEditFrm::Submit(TEditorPages& pages, const QList<TRequiredField>& required, const TDataEvent& post)
{
    REvent event = EditedRecord(pages);
    for (const TRequiredField& field : required) {
        if (!IsEmptyValue(event.Value(field.Field)))
            continue;
        ShowInfo(field.Message);
        if (QWidget* control = EditControl(pages, field.Field))
            control->setFocus();
        return;
    }
    if (!Validate(event))
        return;
    bool posted = false;
    try {
        posted = post(event);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    if (!posted) {
        ShowError(FKind->SaveFailedText);
        return;
    }
    if (FViewVisible)
        ShowRecord(event);
    else
        close();
}

void TEventEditFrm::OkButtonClick()
{
    // The save right is checked only when the kind names one; a refusal leaves the edit page
    // untouched.
    if (FKind->SaveRight != TEventKind::NoRight && !CurrentOperator().RequireRight(FKind->SaveRight, false))
        return;
    Submit(*FMain, FKind->Required, [this](REvent& event) { return Post(event); });
}

void TEventEditFrm::CancelButtonClick()
{
    // Returns to the view only when a saved record (id above 0) is current and view pages are in
    // use; cancelling a new record closes the editor.
    if (FCurrent.Id > 0 && FViewVisible)
        ShowViewPage();
    else
        close();
}
