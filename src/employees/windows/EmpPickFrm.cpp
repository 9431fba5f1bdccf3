/*
 * Lists employees in a grid over a TEmployeeList and lets the user narrow the list with a keyword
 * or with the advanced search window, whose conditions are copied into the list's own conditions
 * before it queries. "确定" or a double-click hands the current row to the callback, and the window
 * closes only when the callback takes the row. The static Execute overloads open the window
 * modally on a full list placed at a given Id. RegisterEmployeePicker puts the window behind the
 * employee lookup of the edit boxes.
 */
#include "EmpPickFrm.h"

#include "DBGrid.h"
#include "DataSetModel.h"
#include "Edit.h"
#include "EmpFindFrm.h"
#include "EmponEditFrm.h"
#include "WidgetPrompter.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* NewButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TEmpPickFrm::TEmpPickFrm(TEmpPickCallback callback, QWidget* owner)
    : TaFrm(owner, Qt::Dialog), FCallback(std::move(callback))
{
    setObjectName(QStringLiteral("EmpPickFrm"));
    setWindowTitle(QStringLiteral("职员查找"));
    SetEscapeCloses(true);
    SetPosition(TPosition::OwnerFormCenter);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FList.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    DBGrid1->SetIndicator(true);
    InstallProfileEditor(FList, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildSearchBar());
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(BuildButtonBar());

    // A double-click takes the same path as "确定", so without a callback it does nothing.
    connect(DBGrid1, &TqxGrid::DblClick, this, [this] {
        if (OkBtn1->isEnabled())
            OkButtonClick();
    });
    resize(640, 420);
}

QWidget* TEmpPickFrm::BuildSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 2);
    row->addWidget(new QLabel(QStringLiteral("输入关键字"), bar));
    edtKeyword1 = new QLineEdit(bar);
    edtKeyword1->setObjectName(QStringLiteral("edtKeyword1"));
    edtKeyword1->setMaximumWidth(200);
    connect(edtKeyword1, &QLineEdit::returnPressed, this, &TEmpPickFrm::FindButtonClick);
    row->addWidget(edtKeyword1);
    QPushButton* find = NewButton(QStringLiteral("查找"), "btnFind1", bar);
    connect(find, &QPushButton::clicked, this, &TEmpPickFrm::FindButtonClick);
    row->addWidget(find);
    QPushButton* advanced = NewButton(QStringLiteral("高级"), "btnAdvanced1", bar);
    connect(advanced, &QPushButton::clicked, this, &TEmpPickFrm::AdvancedButtonClick);
    row->addWidget(advanced);
    QPushButton* added = NewButton(QStringLiteral("新建"), "btnNew1", bar);
    connect(added, &QPushButton::clicked, this, &TEmpPickFrm::NewButtonClick);
    row->addWidget(added);
    row->addStretch(1);
    return bar;
}

QWidget* TEmpPickFrm::BuildButtonBar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 6);
    auto* line = new QFrame(bar);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 4, 8, 0);
    row->addStretch(1);
    OkBtn1 = NewButton(QStringLiteral("确定"), "OkBtn1", bar);
    // Without a callback nothing can take a row, so "确定" stays disabled.
    OkBtn1->setEnabled(bool(FCallback));
    connect(OkBtn1, &QPushButton::clicked, this, &TEmpPickFrm::OkButtonClick);
    row->addWidget(OkBtn1);
    CancelBtn1 = NewButton(QStringLiteral("取消"), "CancelBtn1", bar);
    connect(CancelBtn1, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(CancelBtn1);
    layout->addLayout(row);
    return bar;
}

void TEmpPickFrm::RunQuery()
{
    // The wait cursor shows while the query runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FList.OpenWhere();
    QApplication::restoreOverrideCursor();
}

void TEmpPickFrm::ShowAll(int id)
{
    FList.Where().Clear();
    RunQuery();
    TDataSet& rows = FList.DataSet();
    // A closed or empty list skips positioning altogether.
    if (rows.Active() && !rows.IsEmpty() && !rows.Locate(QStringLiteral("Id"), id))
        rows.First();
}

void TEmpPickFrm::FindButtonClick()
{
    // Each keyword search starts from cleared conditions, which drops any earlier advanced
    // conditions.
    TEmployeeWhere& where = FList.Where();
    where.Clear();
    where.KeywordFld->SetAsString(edtKeyword1->text());
    where.UpdateRecord();
    RunQuery();
}

bool TEmpPickFrm::ApplyWhere(const TEmployeeWhere& where)
{
    FList.Where().Assign(where);
    RunQuery();
    // The advanced window closes only on true, so an empty result leaves it open for new
    // conditions.
    return ReportFound(FList);
}

void TEmpPickFrm::AdvancedButtonClick()
{
    TEmpFindFrm::Execute([this](TEmployeeWhere& where) { return ApplyWhere(where); }, this);
}

void TEmpPickFrm::NewButtonClick()
{
    FList.New();
}

void TEmpPickFrm::OkButtonClick()
{
    const TDataSet& rows = FList.DataSet();
    // With no callback, or a closed or empty list, the window stays open and nothing is handed
    // over.
    if (!FCallback || !rows.Active() || rows.IsEmpty())
        return;
    REmployee employee = FList.AsEmployee();
    if (FCallback(employee))
        accept();
}

bool TEmpPickFrm::Execute(int id, REmployee& employee, QWidget* owner)
{
    REmployee chosen;
    TEmpPickFrm window(
        [&chosen](REmployee& current) {
            chosen = current;
            return true;
        },
        owner);
    window.ShowAll(id);
    if (ExecModal(window) != QDialog::Accepted)
        return false;
    employee = chosen;
    return true;
}

bool TEmpPickFrm::Execute(int id, TEmpPickCallback callback, QWidget* owner)
{
    TEmpPickFrm window(std::move(callback), owner);
    window.ShowAll(id);
    return ExecModal(window) == QDialog::Accepted;
}

void TEmpPickFrm::RefreshLabels()
{
    FList.ApplyLabels();
    // Announces every column header as changed so the grid reads the new captions without a
    // requery.
    emit DBGrid1->Model()->headerDataChanged(Qt::Horizontal, 0, DBGrid1->Model()->columnCount() - 1);
}

bool TEmpPickFrm::event(QEvent* event)
{
    if (event->type() == LabelsChangedMessage) {
        RefreshLabels();
        return true;
    }
    return TaFrm::event(event);
}

void RegisterEmployeePicker()
{
    TEdit::SetPicker(TLookupKind::Employee, [](QWidget* parent, TLookupValue& value) {
        // The picker starts at the Id already held by the edit box.
        REmployee employee;
        if (!TEmpPickFrm::Execute(value.Key.toInt(), employee, parent))
            return false;
        // The old value is reset first, so nothing from the previous choice is left beside the new
        // key, name, code and the three department and duty fields.
        value = TLookupValue();
        value.Key = employee.Id;
        value.Name = employee.Name;
        value.Code = employee.Code;
        value.Fields = {{QStringLiteral("DutyDeptId"), employee.DutyDeptId},
                        {QStringLiteral("DutyDeptName"), employee.DutyDeptName},
                        {QStringLiteral("DutyName"), employee.DutyName}};
        return true;
    });
}
