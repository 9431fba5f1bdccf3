/*
 * Builds and drives the list window of one kind of event over a TEventList it owns. The
 * constructor builds the toolbar, a search panel generated from the kind's search fields, the grid
 * bound to the list's dataset and, for kinds with links, a row of link labels. It then empties the
 * panel and folds its further rows; no query runs until StartUp. 查询 copies each control into its
 * condition and reopens the list, while LinkClicked and ShowForCode set conditions in code.
 * FSearchControls maps each field's name to its control, which the query and reset switches cast
 * back by the field's control kind.
 */
#include "EventListFrm.h"

#include "ComboBox.h"
#include "DBGrid.h"
#include "EventEditFrm.h"
#include "ProjRep.h"
#include "ToolBar.h"
#include "WaitCursor.h"
#include "qxDateTimePicker.h"
#include "qxLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every search control gets this fixed width in pixels.
constexpr int ControlWidth = 130;

QStringList SearchItems(const TEventKind& kind, const TSearchField& field)
{
    // A field's own items come first; otherwise the kind supplies them from a pick list, a column
    // or a label.
    if (!field.Items.isEmpty())
        return field.Items;
    return EventComboItems(kind, field.PickList, field.DistinctColumn, field.PickListLabel);
}

} // namespace

TEventListFrm::TEventListFrm(std::unique_ptr<TEventList> list, QWidget* owner)
    : TWinFrm(owner), FList(std::move(list))
{
    setObjectName(QStringLiteral("EventListFrm"));
    setWindowTitle(FList->Kind().ListCaption);
    // The window deletes itself when closed, and the list it owns goes with it, closing the list's
    // editors.
    setAttribute(Qt::WA_DeleteOnClose);
    FList->SetOwner(this);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is bound to the list's own dataset, whose current row EditCurrent and RemoveCurrent
    // act on.
    DBGrid1->SetDataSet(&FList->DataSet());
    DBGrid1->LoadLayout(FList->Kind().ListLayoutId);
    DBGrid1->SetIndicator(true);

    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), [this] { FList->AddNew(); });
    EditAction1 = NewAction("EditAction1", QStringLiteral("修改"), [this] { FList->EditCurrent(); });
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] { FList->RemoveCurrent(); });
    RefreshAction1 = NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { FList->Refresh(); });
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"),
                             [this] { FList->PrintList(TProjRep::GridColumns(*DBGrid1)); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral(" 退出 "), [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildToolBar());
    layout->addWidget(BuildSearchPanel());
    layout->addWidget(DBGrid1, 1);
    if (!FList->Kind().Links.isEmpty())
        layout->addWidget(BuildLinkPanel());

    BuildGridMenu();
    connect(DBGrid1, &TqxGrid::DblClick, EditAction1, &QAction::trigger);
    FitToScreen();
    // Needs the controls BuildSearchPanel made; it only empties them and runs no query.
    ResetButtonClick();
    SetMoreConditions(false);
}

// The list goes before the window's children, so its editors close first.
TEventListFrm::~TEventListFrm()
{
    FList.reset();
}

void TEventListFrm::FitToScreen()
{
    // The base size comes first. A screen at least 1024 wide then gives width 900, and one at
    // least 768 high gives height 600, each checked alone; e.g. 1280×720 gives 900×437.
    resize(638, 437);
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QSize area = screen->size();
    resize(area.width() >= 1024 ? 900 : width(), area.height() >= 768 ? 600 : height());
}

QWidget* TEventListFrm::BuildToolBar()
{
    auto* bar = new TToolBar(this);
    ToolBar1 = bar;
    bar->addActions({NewAction1, EditAction1, DeleteAction1, RefreshAction1});
    bar->AddDropDown("btnExport1", QStringLiteral("导出"),
                     {DBGrid1->ActionExport2Excel(), DBGrid1->ActionExport2Html()});
    bar->addAction(PrintAction1);
    bar->AddDropDown("btnSetup1", QStringLiteral("设置"),
                     {DBGrid1->ActionColVisible(), DBGrid1->ActionTableStyleSave()});
    bar->addAction(ExitAction1);
    return bar;
}

QWidget* TEventListFrm::NewSearchControl(const TSearchField& field, QWidget* parent)
{
    QWidget* control = nullptr;
    switch (field.Control) {
    case TSearchControl::Text:
    case TSearchControl::Number: {
        auto* edit = new QLineEdit(parent);
        // A bound is a whole number, so nothing else can be typed.
        if (field.Control == TSearchControl::Number)
            edit->setValidator(new QIntValidator(edit));
        // Enter in a text or number box runs 查询 at once.
        connect(edit, &QLineEdit::returnPressed, this, &TEventListFrm::QueryButtonClick);
        control = edit;
        break;
    }
    case TSearchControl::Combo:
    case TSearchControl::List: {
        auto* combo = new TComboBox(parent);
        combo->setEditable(field.Control == TSearchControl::Combo);
        combo->addItems(SearchItems(FList->Kind(), field));
        control = combo;
        break;
    }
    case TSearchControl::Date: {
        auto* picker = new TqxDateTimePicker(parent);
        // The checkbox lets the date stay empty, as ResetButtonClick leaves it.
        picker->SetShowCheckbox(true);
        control = picker;
        break;
    }
    }
    control->setObjectName(field.Name);
    control->setFixedWidth(ControlWidth);
    // Keyed by field name, as the query and reset look controls up; a second field of the same
    // name would replace the first's entry.
    FSearchControls.insert(field.Name, control);
    return control;
}

QWidget* TEventListFrm::BuildSearchPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlSearch1"));
    auto* first = new QHBoxLayout;
    pnlMore1 = new QWidget(panel);
    pnlMore1->setObjectName(QStringLiteral("pnlMore1"));
    auto* more = new QGridLayout(pnlMore1);
    more->setContentsMargins(0, 0, 0, 0);
    QHash<int, int> columns;
    for (const TSearchField& field : FList->Kind().SearchFields) {
        // Row 0 fields share the always-shown first line with the buttons; a field of row n goes
        // to grid row n-1 of the folding panel.
        if (field.Row == 0) {
            first->addWidget(new QLabel(field.Label, panel));
            first->addWidget(NewSearchControl(field, panel));
            continue;
        }
        // Each field takes two grid columns, label then control: the third field of row 2 gets
        // count 2, so it lands in grid row 1, columns 4 and 5.
        const int column = columns[field.Row]++;
        more->addWidget(new QLabel(field.Label, pnlMore1), field.Row - 1, column * 2, Qt::AlignRight);
        more->addWidget(NewSearchControl(field, pnlMore1), field.Row - 1, column * 2 + 1);
    }
    // A stretching empty column after the last one keeps the fields packed to the left.
    more->setColumnStretch(more->columnCount(), 1);

    const auto button = [panel, first](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        first->addWidget(b);
        return b;
    };
    connect(button("btnQuery1", QStringLiteral("查询")), &QPushButton::clicked, this,
            &TEventListFrm::QueryButtonClick);
    connect(button("btnReset1", QStringLiteral("重置")), &QPushButton::clicked, this,
            &TEventListFrm::ResetButtonClick);
    QPushButton* functions = button("btnFunction1", QStringLiteral("功能▼"));
    connect(functions, &QPushButton::clicked, this, [this, functions] {
        // Opens the grid's popup menu, the one BuildGridMenu extends, just below the button.
        DBGrid1->PopupMenuQx()->exec(functions->mapToGlobal(QPoint(0, functions->height())));
    });
    chkMore1 = new QCheckBox(QStringLiteral("更多条件"), panel);
    chkMore1->setObjectName(QStringLiteral("chkMore1"));
    // SetMoreConditions also sets this box; setChecked to the state it already has emits no
    // toggled, so the two do not loop.
    connect(chkMore1, &QCheckBox::toggled, this, &TEventListFrm::SetMoreConditions);
    first->addWidget(chkMore1);
    first->addStretch();

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(first);
    layout->addWidget(pnlMore1);
    return panel;
}

QWidget* TEventListFrm::BuildLinkPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlLinks1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(new QLabel(QStringLiteral("快捷标签:"), panel));
    const QList<TEventLink>& links = FList->Kind().Links;
    for (int i = 0; i < links.size(); ++i) {
        auto* label = new TqxLabel(panel);
        label->setObjectName(links[i].Name);
        // The index is each label's place in Links, FLinks and FLinkCounts, which are kept in
        // step; counts start at 0, so a click before the first query does nothing.
        connect(label, &TqxLabel::Clicked, this, [this, i] { LinkClicked(i); });
        row->addWidget(label);
        FLinks << label;
        FLinkCounts << 0;
    }
    row->addStretch();
    return panel;
}

void TEventListFrm::BuildGridMenu()
{
    QMenu* menu = DBGrid1->PopupMenuQx();
    menu->addSeparator();
    const auto item = [this, menu](const char* name, const QString& caption, QAction* action) {
        QAction* added = menu->addAction(caption);
        added->setObjectName(QLatin1String(name));
        connect(added, &QAction::triggered, action, &QAction::trigger);
    };
    item("DeleteItem1", QStringLiteral("删除..."), DeleteAction1);
    item("EditItem1", QStringLiteral("修改"), EditAction1);
    item("AddItem1", QStringLiteral("添加"), NewAction1);
}

void TEventListFrm::StartUp()
{
    show();
    QueryButtonClick();
}

void TEventListFrm::RunQuery()
{
    // Reads nothing from the search panel, so conditions set in code, as by ShowForCode, are the
    // ones that run.
    FList->Where().UpdateRecord();
    RunOpenWhere();
    RefreshLinks();
}

void TEventListFrm::FoldDeleteUnderNew(const QList<QAction*>& further)
{
    // The menu runs 新建, the further actions, and 删除 after a separator; a click on the button
    // itself runs 新建.
    auto* menu = new QMenu(ToolBar1);
    menu->addAction(NewAction1);
    menu->addActions(further);
    menu->addSeparator();
    menu->addAction(DeleteAction1);
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QStringLiteral("btnNew1"));
    button->setText(NewAction1->text());
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    connect(button, &QToolButton::clicked, NewAction1, &QAction::trigger);
    // The button takes 新建's place before both actions leave the toolbar; they still work from the
    // menu and the grid's popup.
    ToolBar1->insertWidget(NewAction1, button);
    ToolBar1->removeAction(NewAction1);
    ToolBar1->removeAction(DeleteAction1);
}

void TEventListFrm::AddSetupAction(QAction* action)
{
    // Finds the setup drop-down made by BuildToolBar through its name btnSetup1.
    QMenu* menu = ToolBar1->findChild<QToolButton*>(QStringLiteral("btnSetup1"))->menu();
    menu->addSeparator();
    menu->addAction(action);
}

void TEventListFrm::SetMoreConditions(bool shown)
{
    chkMore1->setChecked(shown);
    pnlMore1->setVisible(shown);
}

void TEventListFrm::RunOpenWhere()
{
    TWaitCursor wait;
    FList->OpenWhere();
}

void TEventListFrm::QueryButtonClick()
{
    // Clearing first drops conditions set by ShowForCode or a link, so only the panel's contents
    // count.
    TEventWhere& where = FList->Where();
    where.Clear();
    for (const TSearchField& field : FList->Kind().SearchFields) {
        QWidget* control = FSearchControls.value(field.Name);
        // Each field names the condition it fills; text and number boxes and combos give their
        // text, and date pickers give their date.
        TField* condition = where.Condition(field.Condition);
        switch (field.Control) {
        case TSearchControl::Text:
        case TSearchControl::Number:
            condition->SetAsString(static_cast<QLineEdit*>(control)->text());
            break;
        case TSearchControl::Combo:
        case TSearchControl::List:
            condition->SetAsString(static_cast<QComboBox*>(control)->currentText());
            break;
        case TSearchControl::Date:
            condition->SetValue(static_cast<TqxDateTimePicker*>(control)->AsDate());
            break;
        }
    }
    where.UpdateRecord();
    RunOpenWhere();
    RefreshLinks();
}

void TEventListFrm::ResetButtonClick()
{
    // Only empties the panel; the grid keeps the last query's rows until 查询.
    for (const TSearchField& field : FList->Kind().SearchFields) {
        QWidget* control = FSearchControls.value(field.Name);
        switch (field.Control) {
        case TSearchControl::Text:
        case TSearchControl::Number:
            static_cast<QLineEdit*>(control)->clear();
            break;
        case TSearchControl::Combo:
        case TSearchControl::List: {
            auto* combo = static_cast<QComboBox*>(control);
            // Index -1 selects nothing; an editable combo may still hold typed text, which is
            // cleared too.
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(QString());
            break;
        }
        case TSearchControl::Date:
            static_cast<TqxDateTimePicker*>(control)->SetAsDate(QVariant());
            break;
        }
    }
}

void TEventListFrm::ShowForCode(const QString& code, int empId)
{
    TEventWhere& where = FList->Where();
    where.Clear();
    TField* byCode = where.Condition(QStringLiteral("EmpCode"));
    // An id above 0 wins when the conditions have an employee id field; otherwise the code goes to
    // the EmpCode condition, and with neither field the query runs with the cleared conditions.
    if (empId > 0 && where.EmpIdFld)
        where.EmpIdFld->SetAsInteger(empId);
    else if (byCode)
        byCode->SetAsString(code);
    RunQuery();
}

void TEventListFrm::RefreshLinks()
{
    const QList<TEventLink>& links = FList->Kind().Links;
    for (int i = 0; i < FLinks.size(); ++i) {
        // Each link's count comes from the list over that link's own conditions; the label shows
        // it through the format and becomes a link only above 0.
        FLinkCounts[i] = FList->Count(links[i].Apply);
        FLinks[i]->setText(links[i].Format.arg(FLinkCounts[i]));
        FLinks[i]->SetLinkMode(FLinkCounts[i] > 0);
    }
}

void TEventListFrm::LinkClicked(int index)
{
    // value() gives 0 for an index out of range, so such a call returns here too.
    if (FLinkCounts.value(index) <= 0)
        return;
    TEventWhere& where = FList->Where();
    where.Clear();
    // The link's conditions replace the panel's without changing the panel, and the counts are not
    // taken again.
    FList->Kind().Links[index].Apply(where);
    where.UpdateRecord();
    RunOpenWhere();
}

void TEventListFrm::ShowAllConditions()
{
    // The box is hidden so the further rows cannot be folded away.
    SetMoreConditions(true);
    chkMore1->hide();
}
