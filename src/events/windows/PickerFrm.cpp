/*
 * Runs a modal picker over any TPickerList. A combo offers the list's visible text fields, and
 * text typed in the search box filters the rows with a like-match on the chosen field. A double
 * click or OK tries to pick the current row, and the dialog closes only if the list accepts it.
 * The settings menu and the add button hand delete, edit and add back to the list.
 * RegisterToolPicker installs the article picker for tool lookup boxes, which copies the picked
 * article into the box's value.
 */
#include "PickerFrm.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "Edit.h"
#include "ToolEditFrm.h"
#include "WidgetPrompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid layout id that the tool picker passes to LoadLayout.
constexpr int ToolPickerLayoutId = 55;

} // namespace

TPickerFrm::TPickerFrm(TPickerList& list, int layoutId, QWidget* owner) : TADlgFrm(owner), FList(list)
{
    setObjectName(QStringLiteral("PickerFrm"));
    setWindowTitle(QStringLiteral("选择"));
    HelpBtn1()->hide();
    TDataSet& rows = list.PickerDataSet();

    FField = new QComboBox(ClientArea());
    FField->setObjectName(QStringLiteral("cbxField1"));
    // Only fields that are both visible and of text type are offered. Each item's data holds the
    // field name that ApplyFilter matches against.
    for (int i = 0; i < rows.FieldCount(); ++i) {
        const TField* field = rows.Field(i);
        if (field->Visible() && IsTextType(field->DataType()))
            FField->addItem(field->DisplayLabel(), field->FieldName());
    }
    FValue = new QLineEdit(ClientArea());
    FValue->setObjectName(QStringLiteral("edtValue1"));
    connect(FValue, &QLineEdit::textChanged, this, &TPickerFrm::ApplyFilter);
    // Clearing a non-empty value fires textChanged, which makes ApplyFilter drop the old field's
    // filter before a new value is typed.
    connect(FField, &QComboBox::currentIndexChanged, this, [this] {
        FValue->clear();
        FValue->setFocus();
    });

    DBGrid1 = new TDBGrid(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&rows);
    DBGrid1->LoadLayout(layoutId);
    DBGrid1->setMinimumSize(640, 320);
    // A double click goes through accept, so it is subject to the same checks as OK.
    connect(DBGrid1, &TqxGrid::DblClick, this, &TPickerFrm::accept);
    QMenu* menu = DBGrid1->PopupMenuQx();
    menu->addAction(QStringLiteral("删除"), this, [this] { FList.PickerDelete(); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("修改"), this, [this] { FList.PickerEdit(); });
    menu->addAction(QStringLiteral("添加"), this, [this] { FList.PickerAdd(); });

    QPushButton* settings = NewButton(ClientArea(), "btnSettings1", QStringLiteral("设置 ▼"));
    // The menu pops up just below the button's bottom-left corner.
    connect(settings, &QPushButton::clicked, this,
            [settings, menu] { menu->exec(settings->mapToGlobal(QPoint(0, settings->height()))); });
    QPushButton* add = NewButton(ClientArea(), "btnAdd1", QStringLiteral("新添"));
    connect(add, &QPushButton::clicked, this, [this] { FList.PickerAdd(); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("搜索项"), ClientArea()));
    top->addWidget(FField);
    top->addWidget(new QLabel(QStringLiteral("搜索值"), ClientArea()));
    top->addWidget(FValue, 1);
    top->addWidget(settings);
    top->addWidget(add);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
}

// Each of the three operations returns true no matter what the list's own call did.
bool TViewListPicker::PickerAdd()
{
    FList.AddNew();
    return true;
}

bool TViewListPicker::PickerEdit()
{
    FList.EditCurrent();
    return true;
}

bool TViewListPicker::PickerDelete()
{
    FList.DeleteSelected();
    return true;
}

void TPickerFrm::ApplyFilter()
{
    TDataSet& rows = FList.PickerDataSet();
    const QString value = FValue->text();
    // An empty search value removes the filter, which shows every row again.
    if (value.isEmpty()) {
        rows.SetFiltered(false);
        return;
    }
    rows.SetFilter(TDataSet::LikeFilterText(FField->currentData().toString(), value));
    rows.SetFiltered(true);
}

void TPickerFrm::accept()
{
    const TDataSet& rows = FList.PickerDataSet();
    // The picker stays open when the rows are not open, when there are none, or when PickerPick
    // refuses the current row.
    if (!rows.Active() || rows.IsEmpty() || !FList.PickerPick())
        return;
    TADlgFrm::accept();
}

int TPickerFrm::Execute(TPickerList& list, int layoutId, QWidget* owner)
{
    TPickerFrm picker(list, layoutId, owner);
    return ExecModal(picker);
}

void RegisterToolPicker()
{
    TEdit::SetPicker(TLookupKind::Tool, [](QWidget* parent, TLookupValue& value) {
        // A new article list is opened for each lookup.
        TToolList tools(parent);
        tools.OpenWhere();
        // value is captured by reference. This works because Execute runs modally inside this
        // lambda, so value outlives every call of OnPick. The value is reset first, so no key,
        // name or field from an earlier pick survives.
        tools.OnPick = [&value](const RTool& tool) {
            value = TLookupValue();
            value.Key = tool.Id;
            value.Name = tool.Name;
            value.Fields = {{QStringLiteral("Partno"), tool.Partno}};
            return true;
        };
        // The lookup succeeds only when the picker closes with OK, which happens only after OnPick
        // returned true.
        return TPickerFrm::Execute(tools, ToolPickerLayoutId, parent) == QDialog::Accepted;
    });
}
