/*
 * Edits the hiring block of one employee's hiring record: code, name, join date, form of
 * employment, department, post, source and remarks. A TFormBinder builds a grid of these fields.
 * OpenRow then pushes the lower rows down, so the department lookup box, which the binder does not
 * make, can sit in row 4. SetEmpjoin loads the boxes from a kept record. accept copies them back,
 * checks the three required choices and saves through the callback or SaveJoinInfo, closing only
 * when a row was written. Execute and ExecuteFor run the window modally on a record.
 */
#include "EmpjoinEditFrm.h"

#include "ComboBox.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "EmployeeSet.h"
#include "Operator.h"
#include "PickListSet.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "qxLib.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// EditRight is the right number ExecuteFor checks. CodeLabelSetting is the WorkingData label key
// for the code field's caption, and the list constants are PickLists() positions for the three
// combos.
constexpr int EditRight = 9;
constexpr int CodeLabelSetting = 125;
constexpr int EmployTypeList = 8;
constexpr int DutyList = 2;
constexpr int ComeFromList = 5;
// The department box sits between the form of employment and the post.
constexpr int DepartmentRow = 4;

// Combo items of one pick list, read once when the window is built.
QStringList PickList(int position)
{
    return TComboBox::ListItems(PickLists().GetList(position));
}

// The code field's caption: the custom label from WorkingData when one is set, otherwise a fixed
// default.
QString CodeLabel()
{
    const QString custom = WorkingData().Label(CodeLabelSetting);
    return custom.isEmpty() ? QStringLiteral("档案号") : custom;
}

// Moves every cell from row on one row down, leaving that row free.
void OpenRow(QGridLayout* grid, int row)
{
    struct TCell
    {
        QLayoutItem* Item;
        int Row, Column, RowSpan, ColumnSpan;
    };
    QList<TCell> moved;
    // The loop walks backwards because takeAt(i) shifts every later item down by one. Going from
    // the end keeps the indices of the items not yet visited valid.
    for (int i = grid->count() - 1; i >= 0; --i) {
        TCell cell{nullptr, 0, 0, 0, 0};
        // The position is read before the item is taken out, because it cannot be read once the
        // item has left the grid.
        grid->getItemPosition(i, &cell.Row, &cell.Column, &cell.RowSpan, &cell.ColumnSpan);
        if (cell.Row < row)
            continue;
        cell.Item = grid->takeAt(i);
        moved << cell;
    }
    // Every taken cell goes back one row lower with its column, spans and alignment. The row given
    // to OpenRow is left empty, for example cells in rows 4 to 6 end up in rows 5 to 7.
    for (const TCell& cell : moved)
        grid->addItem(cell.Item, cell.Row + 1, cell.Column, cell.RowSpan, cell.ColumnSpan,
                      cell.Item->alignment());
}

} // namespace

// The memo field has no width, so the binder sizes it. The name field's last argument names the
// column whose size limits the box.
TEmpjoinEditFrm::TEmpjoinEditFrm(QWidget* owner)
    : TADlgFrm(owner),
      FBinder({{CodeLabel(), QStringLiteral("edtCode1"), TFieldKind::Text, QStringLiteral("Code"), 220},
               {QStringLiteral("姓名"), QStringLiteral("edtName1"), TFieldKind::Text,
                QStringLiteral("EmpName"), 220, QStringList(), QStringLiteral("employee.Name")},
               {QStringLiteral("入职日期"), QStringLiteral("edtJoinDate1"), TFieldKind::Date,
                QStringLiteral("JoinDate"), 220},
               {QStringLiteral("用工方式"), QStringLiteral("cbxEmployType1"), TFieldKind::Combo,
                QStringLiteral("EmployType"), 220, PickList(EmployTypeList)},
               {QStringLiteral("岗位"), QStringLiteral("cbxJoinDuty1"), TFieldKind::Combo,
                QStringLiteral("JoinDuty"), 220, PickList(DutyList)},
               {QStringLiteral("聘用来源"), QStringLiteral("cbxComeFrom1"), TFieldKind::Combo,
                QStringLiteral("ComeFrom"), 220, PickList(ComeFromList)},
               {QStringLiteral("入职描述"), QStringLiteral("memJoinmarks1"), TFieldKind::Memo,
                QStringLiteral("Joinmarks")}},
              QStringLiteral("empjoin"))
{
    setObjectName(QStringLiteral("EmpjoinEditFrm"));
    setWindowTitle(QStringLiteral("入职"));
    OkBtn1()->setText(QStringLiteral("确定"));
    HelpBtn1()->hide();

    // The edit panel is the window's only panel.
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("EditPanel1"));
    QGridLayout* grid = FBinder.Build(panel);
    edtJoinDept1 = new TEdit(panel);
    edtJoinDept1->setObjectName(QStringLiteral("edtJoinDept1"));
    edtJoinDept1->SetKind(TLookupKind::Department);
    edtJoinDept1->setFixedWidth(220);
    auto* deptLabel = new QLabel(QStringLiteral("入职部门"), panel);
    deptLabel->setBuddy(edtJoinDept1);
    // The row must be free before the department label and box are placed in it, or they would
    // overlap the post field.
    OpenRow(grid, DepartmentRow);
    grid->addWidget(deptLabel, DepartmentRow, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edtJoinDept1, DepartmentRow, 1, Qt::AlignLeft);
    panel->setLayout(grid);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    // These controls are looked up once after Build. CheckRequired moves the focus to them and
    // accept reads the name from edtName1.
    edtName1 = static_cast<QLineEdit*>(FBinder.Control(QStringLiteral("edtName1")));
    cbxEmployType1 = static_cast<QComboBox*>(FBinder.Control(QStringLiteral("cbxEmployType1")));
    cbxJoinDuty1 = static_cast<QComboBox*>(FBinder.Control(QStringLiteral("cbxJoinDuty1")));
    FBinder.Control(QStringLiteral("memJoinmarks1"))->setFixedHeight(90);
}

// The record is kept whole, so fields the window does not show travel back to the save.
void TEmpjoinEditFrm::SetEmpjoin(const REmpjoin& empjoin)
{
    FEmpjoin = empjoin;
    const QVariantMap values = {
        {QStringLiteral("Code"), empjoin.Code},          {QStringLiteral("EmpName"), empjoin.EmpName},
        {QStringLiteral("JoinDate"), empjoin.JoinDate},  {QStringLiteral("EmployType"), empjoin.EmployType},
        {QStringLiteral("JoinDuty"), empjoin.JoinDuty},  {QStringLiteral("ComeFrom"), empjoin.ComeFrom},
        {QStringLiteral("Joinmarks"), empjoin.Joinmarks}};
    FBinder.Load(values);
    // The department goes to the lookup box as id, name and code together, because the binder does
    // not hold it.
    edtJoinDept1->SetKeyAndName(empjoin.JoinDeptId, empjoin.JoinDeptName, empjoin.JoinDeptCode);
}

// Every shown field is overwritten from the boxes. The department's id, code and name come from
// the lookup box's current value.
void TEmpjoinEditFrm::CopyFieldsToRecord()
{
    const QVariantMap values = FBinder.Values();
    FEmpjoin.Code = values.value(QStringLiteral("Code")).toString();
    FEmpjoin.EmpName = values.value(QStringLiteral("EmpName")).toString();
    FEmpjoin.JoinDate = values.value(QStringLiteral("JoinDate"));
    FEmpjoin.EmployType = values.value(QStringLiteral("EmployType")).toString();
    FEmpjoin.JoinDuty = values.value(QStringLiteral("JoinDuty")).toString();
    FEmpjoin.ComeFrom = values.value(QStringLiteral("ComeFrom")).toString();
    FEmpjoin.Joinmarks = values.value(QStringLiteral("Joinmarks")).toString();
    FEmpjoin.JoinDeptId = edtJoinDept1->Key();
    FEmpjoin.JoinDeptCode = edtJoinDept1->Value().Code;
    FEmpjoin.JoinDeptName = edtJoinDept1->Value().Name;
}

// Checks in a fixed order: form of employment, department, then post. The first one missing shows
// its message, gets the focus and stops the save.
bool TEmpjoinEditFrm::CheckRequired()
{
    const auto missing = [](const QString& text, QWidget* control) {
        ShowInfo(text);
        control->setFocus();
        return false;
    };
    if (FEmpjoin.EmployType.isEmpty())
        return missing(QStringLiteral("聘用方式必须填写"), cbxEmployType1);
    if (FEmpjoin.JoinDeptId.isNull())
        return missing(QStringLiteral("聘用部门必须填写"), edtJoinDept1);
    if (FEmpjoin.JoinDuty.isEmpty())
        return missing(QStringLiteral("聘用职务必须填写"), cbxJoinDuty1);
    return true;
}

void TEmpjoinEditFrm::accept()
{
    // The copy must come first, because CheckRequired reads FEmpjoin rather than the boxes.
    CopyFieldsToRecord();
    if (!CheckRequired())
        return;
    bool saved = false;
    try {
        // With no callback set, the record goes to SaveJoinInfo. A database error shows its
        // message and keeps the window open.
        saved = FOnSave ? FOnSave(FEmpjoin) : TEmployeeSet::SaveJoinInfo(FEmpjoin);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // False means no row was written, so a critical prompt is shown and the window stays open.
    if (!saved) {
        Prompter().Ask(TPrompter::Critical, QStringLiteral("保存失败, 记录不存在或被删除"), TPrompter::Ok,
                       TPrompter::Ok);
        return;
    }
    // The success message names the employee as typed in the name box, then the dialog closes as
    // accepted.
    ShowInfo(QStringLiteral("操作成功, %1的入职信息已保存.").arg(edtName1->text()));
    TADlgFrm::accept();
}

bool TEmpjoinEditFrm::Execute(const REmpjoin& empjoin, TEmpjoinSave onSave, QWidget* owner)
{
    TEmpjoinEditFrm window(owner);
    window.SetEmpjoin(empjoin);
    // An empty callback is passed on unchanged, and accept then falls back to SaveJoinInfo.
    window.SetOnSave(std::move(onSave));
    return ExecModal(window) == QDialog::Accepted;
}

bool TEmpjoinEditFrm::ExecuteFor(int empId, TEmpjoinSave onSave, QWidget* owner)
{
    // Nothing is loaded or shown when the operator lacks the right.
    if (!CurrentOperator().RequireRight(EditRight, false))
        return false;
    REmpjoin empjoin;
    // Without a stored row the record stays empty and the save inserts one.
    TEmployeeSet::LoadEmpjoin(empId, empjoin);
    // Both ids are set to the employee's id, so a record that was not found still names its
    // employee.
    empjoin.EmpId = empId;
    empjoin.Id = empId;
    return Execute(empjoin, std::move(onSave), owner);
}
