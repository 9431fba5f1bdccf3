#include "EventEditFrm.h"

#include "ComboBox.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "EmpPickFrm.h"
#include "EventList.h"
#include "FormBinder.h"
#include "Operator.h"
#include "PickListSet.h"
#include "qxDateTimePicker.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int FormColumns = 2;
constexpr int MemoHeight = 80;

QString ViewName(const QString& name)
{
    return QStringLiteral("txt") + name.mid(3);
}

QVariant ShownValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    return value;
}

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

TCustomControl DepartmentBox(const QString& keyField, const QString& nameField)
{
    TCustomControl control;
    control.Create = [](QWidget* parent) {
        auto* edit = new TEdit(parent);
        edit->SetKind(TLookupKind::Department);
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

QStringList ComboItems(const TEventKind& kind, const TEditorField& field)
{
    if (field.PickList >= 0)
        return TComboBox::ListItems(PickLists().GetList(field.PickList));
    if (!field.DistinctColumn.isEmpty())
        return kind.StoredValues(field.DistinctColumn);
    return {};
}

TFormField EditField(const TEventKind& kind, const TEditorField& field)
{
    switch (field.Control) {
    case TEditorControl::ReadOnly:
    case TEditorControl::Text:
        return {field.Label, field.Name, TFieldKind::Text, field.Field};
    case TEditorControl::Combo:
        return {field.Label, field.Name, TFieldKind::Combo, field.Field, 0, ComboItems(kind, field)};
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
        return {field.Label,
                field.Name,
                TFieldKind::Custom,
                field.Field,
                0,
                {},
                {},
                DepartmentBox(field.Field, field.NameField)};
    case TEditorControl::Memo:
        return {field.Label, field.Name, TFieldKind::Memo, field.Field};
    }
    return {};
}

// The view page shows a department by its name.
TFormField ViewField(const TEditorField& field)
{
    const bool memo = field.Control == TEditorControl::Memo;
    const QString shown = field.Control == TEditorControl::Department ? field.NameField : field.Field;
    return {field.Label, ViewName(field.Name), memo ? TFieldKind::Memo : TFieldKind::Text, shown};
}

bool IsEmptyValue(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

TEventEditFrm::TEventEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TWinFrm(owner), FKind(std::move(kind))
{
    setObjectName(QStringLiteral("EventEditFrm"));
    setWindowTitle(FKind->EditorCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    QList<TFormField> viewFields, editFields;
    for (const TEditorField& field : FKind->EditorFields) {
        viewFields << ViewField(field);
        editFields << EditField(*FKind, field);
    }
    FViewFields = std::make_unique<TFormBinder>(viewFields);
    FEditFields = std::make_unique<TFormBinder>(editFields, FKind->Table);

    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("Pages1"));
    pnlView1 = BuildViewPage();
    pnlEdit1 = BuildEditPage();
    FPages->addWidget(pnlView1);
    FPages->addWidget(pnlEdit1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPages);
}

TEventEditFrm::~TEventEditFrm() = default;

QWidget* TEventEditFrm::BuildViewPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlView1"));
    auto* bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(NewAction("NewAction1", QStringLiteral(" 新建 "), [this] { NewActionExecute(); }));
    bar->addAction(NewAction("EditAction1", QStringLiteral("修改"), [this] { EditActionExecute(); }));
    bar->addAction(NewAction("DeleteAction1", QStringLiteral("删除"), [this] { DeleteActionExecute(); }));
    bar->addSeparator();
    bar->addAction(NewAction("PriorAction1", QStringLiteral("前一个"), [this] { PriorActionExecute(); }));
    bar->addAction(NewAction("NextAction1", QStringLiteral("后一个"), [this] { NextActionExecute(); }));
    bar->addAction(NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { RefreshActionExecute(); }));
    bar->addSeparator();
    bar->addAction(NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintActionExecute(); }));
    bar->addAction(NewAction("ExitAction1", QStringLiteral("退出"), [this] { ExitActionExecute(); }));

    auto* form = new QWidget(page);
    form->setLayout(FViewFields->Build(form, FormColumns));
    FViewFields->SetReadOnly(true);
    for (const TFormField& field : FViewFields->Fields()) {
        if (field.Kind == TFieldKind::Memo)
            FViewFields->Control(field.Name)->setFixedHeight(MemoHeight);
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(form);
    layout->addStretch();
    return page;
}

QWidget* TEventEditFrm::BuildEditPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlEdit1"));
    auto* form = new QWidget(page);
    form->setLayout(FEditFields->Build(form, FormColumns));
    for (const TEditorField& field : FKind->EditorFields) {
        QWidget* control = FEditFields->Control(field.Name);
        if (field.Control == TEditorControl::ReadOnly)
            static_cast<QLineEdit*>(control)->setReadOnly(true);
        else if (field.Control == TEditorControl::Memo)
            control->setFixedHeight(MemoHeight);
    }

    auto* ok = new QPushButton(QStringLiteral("确定"), page);
    ok->setObjectName(QStringLiteral("OkBtn1"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TEventEditFrm::OkButtonClick);
    auto* cancel = new QPushButton(QStringLiteral("取消"), page);
    cancel->setObjectName(QStringLiteral("CancelBtn1"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &TEventEditFrm::CancelButtonClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(form);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget* TEventEditFrm::EditControl(const QString& field) const
{
    for (const TEditorField& declared : FKind->EditorFields) {
        if (declared.Field == field)
            return FEditFields->Control(declared.Name);
    }
    return nullptr;
}

bool TEventEditFrm::Editing() const
{
    return FPages->currentWidget() == pnlEdit1;
}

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
    FCurrent = event;
    ShowEditPage(event);
}

void TEventEditFrm::ShowRecord(const REvent& event)
{
    FCurrent = event;
    ShowViewPage();
}

void TEventEditFrm::ShowViewPage()
{
    FViewFields->Load([this](const QString& field) { return ShownValue(FCurrent.Value(field)); });
    FPages->setCurrentWidget(pnlView1);
}

void TEventEditFrm::ShowEditPage(const REvent& event)
{
    FEditing = event;
    FEditFields->Load([&event](const QString& field) { return event.Value(field); });
    FPages->setCurrentWidget(pnlEdit1);
    for (const TEditorField& field : FKind->EditorFields) {
        if (field.Control != TEditorControl::ReadOnly) {
            FEditFields->Control(field.Name)->setFocus();
            break;
        }
    }
}

REvent TEventEditFrm::EditedRecord() const
{
    REvent event = FEditing;
    FEditFields->Store(
        [&event](const QString& field, const QVariant& value) { event.SetValue(field, value); });
    return event;
}

void TEventEditFrm::ShowError(const QString& text)
{
    Prompter().Ask(TPrompter::Critical, QStringLiteral("\r\n") + text + u'\t', TPrompter::Ok, TPrompter::Ok);
}

bool TEventEditFrm::Validate(REvent&)
{
    return true;
}

bool TEventEditFrm::Post(REvent& event)
{
    return OnPost ? OnPost(event) : FKind->Save(event);
}

bool TEventEditFrm::Drop(REvent& event)
{
    return OnDrop ? OnDrop(event) : FKind->Delete(event.Id);
}

bool TEventEditFrm::Neighbour(REvent& event, int direction)
{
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
            return true;
        },
        this);
}

void TEventEditFrm::EditActionExecute()
{
    ShowEditPage(FCurrent);
}

void TEventEditFrm::DeleteActionExecute()
{
    if (FKind->DeleteRight != TEventKind::NoRight &&
        !CurrentOperator().RequireRight(FKind->DeleteRight, false))
        return;
    if (Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n") + FKind->DeleteConfirmText + u'\t',
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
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
    if (FKind->DeleteMovesOn) {
        for (int direction : {1, -1}) {
            REvent neighbour = FCurrent;
            if (Neighbour(neighbour, direction)) {
                ShowRecord(neighbour);
                return;
            }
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
    if (FKind->LoadNeighbour(FCurrent.Id, 0, event))
        ShowRecord(event);
}

void TEventEditFrm::PrintActionExecute()
{
    TEventList::PrintRecord(FKind, FCurrent.Id, this);
}

void TEventEditFrm::ExitActionExecute()
{
    close();
}

void TEventEditFrm::OkButtonClick()
{
    if (FKind->SaveRight != TEventKind::NoRight && !CurrentOperator().RequireRight(FKind->SaveRight, false))
        return;
    REvent event = EditedRecord();
    for (const TRequiredField& required : FKind->Required) {
        if (!IsEmptyValue(event.Value(required.Field)))
            continue;
        ShowInfo(required.Message);
        if (QWidget* control = EditControl(required.Field))
            control->setFocus();
        return;
    }
    if (!Validate(event))
        return;
    bool posted = false;
    try {
        posted = Post(event);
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

void TEventEditFrm::CancelButtonClick()
{
    if (FCurrent.Id > 0 && FViewVisible)
        ShowViewPage();
    else
        close();
}
