/*
 * Enters one employee's piece-work for one day. The grid lists FEntries filtered to that employee
 * and date, and the row above adds a new entry from a production step and a quantity. A step is
 * taken by typing its code and pressing Return, or through the "..." picker. TakeStep stores it in
 * FStep and moves focus to the quantity, and any typing in the code box drops it again. Adds,
 * edits and deletes set FChanged, which Execute returns after the modal run so the caller can
 * reload. Moving between employees goes through the stepEmployee callback, which may be empty.
 */
#include "gzJJEditFrm.h"

#include "DBGrid.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "GongxuPicker.h"
#include "JijianEditFrm.h"
#include "ToolEditFrm.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* NewBox(QWidget* parent, const char* name, bool readOnly, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    box->setFixedWidth(width);
    return box;
}

} // namespace

TgzJJEditFrm::TgzJJEditFrm(const RJjEmp& employee, const QDate& day, TJjEmpStep stepEmployee, QWidget* owner)
    : TaFrm(owner), FDay(day), FStepEmployee(std::move(stepEmployee))
{
    setObjectName(QStringLiteral("gzJJEditFrm"));
    setWindowTitle(QStringLiteral("计件工资录入"));
    SetEscapeCloses(true);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FEntries.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    DBGrid1->SetFooterSum(FEntries.BizQtyFld->FieldName());
    DBGrid1->SetFooterSum(FEntries.FundFld->FieldName(), QStringLiteral("0.00"));
    // A double-click edits the current entry, as the modify button does.
    connect(DBGrid1, &TqxGrid::DblClick, this, &TgzJJEditFrm::Button9Click);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildEntryRow());
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(BuildButtons());
    resize(720, 460);
    SetEmployee(employee);
}

QLayout* TgzJJEditFrm::BuildEntryRow()
{
    edtEmp1 = new TEdit(this);
    edtEmp1->setObjectName(QStringLiteral("edtEmp1"));
    edtEmp1->SetKind(TLookupKind::Employee);
    edtEmp1->setReadOnly(true);
    edtEmp1->setFixedWidth(150);
    // Only a different employee id reopens the entries, so a change naming the employee already
    // shown does nothing.
    connect(edtEmp1, &TEdit::ValueChanged, this, [this] {
        RJjEmp picked;
        picked.EmpId = edtEmp1->Key().toInt();
        picked.EmpName = edtEmp1->Value().Name;
        if (picked.EmpId != FEmployee.EmpId)
            SetEmployee(picked);
    });
    edtBizDate1 = NewBox(this, "edtBizDate1", true, 100);
    // The date stays fixed for the dialog's whole life.
    edtBizDate1->setText(FDay.toString(QStringLiteral("yyyy-MM-dd")));
    edtGongXu1 = NewBox(this, "edtGongXu1", false, 100);
    edtGongXu1->setMaxLength(30);
    connect(edtGongXu1, &QLineEdit::returnPressed, this, &TgzJJEditFrm::TakeStepCode);
    // textEdited fires only on user typing, not on setText. So TakeStep keeps FStep while any
    // keystroke in the box clears it.
    connect(edtGongXu1, &QLineEdit::textEdited, this, &TgzJJEditFrm::ClearStep);
    QPushButton* pick = NewButton(this, "btnGongXu1", QStringLiteral("..."));
    pick->setFixedWidth(28);
    connect(pick, &QPushButton::clicked, this, &TgzJJEditFrm::PickStep);
    edtGongXuName1 = NewBox(this, "edtGongXuName1", true, 150);
    edtBizQty1 = NewBox(this, "edtBizQty1", false, 80);
    // The validator allows 0 to 9999999; CheckEntry still rejects 0 and an empty box.
    edtBizQty1->setValidator(new QIntValidator(0, 9999999, edtBizQty1));
    // Return in the quantity box adds the entry.
    connect(edtBizQty1, &QLineEdit::returnPressed, this, &TgzJJEditFrm::btnAdd1Click);
    QPushButton* add = NewButton(this, "btnAdd1", QStringLiteral("添加"));
    connect(add, &QPushButton::clicked, this, &TgzJJEditFrm::btnAdd1Click);
    cbNextIf1 = new QCheckBox(QStringLiteral("回车自动跳到下一位"), this);
    cbNextIf1->setObjectName(QStringLiteral("cbNextIf1"));
    cbNextIf1->setChecked(true);

    auto* grid = new QGridLayout;
    const auto label = [this](const QString& text) { return new QLabel(text, this); };
    grid->addWidget(label(QStringLiteral("计件员工")), 0, 0);
    grid->addWidget(edtEmp1, 0, 1);
    grid->addWidget(label(QStringLiteral("计件日期")), 0, 2);
    grid->addWidget(edtBizDate1, 0, 3);
    grid->addWidget(cbNextIf1, 0, 4, 1, 3);
    grid->addWidget(label(QStringLiteral("工序编号")), 1, 0);
    auto* code = new QHBoxLayout;
    code->setSpacing(2);
    code->addWidget(edtGongXu1);
    code->addWidget(pick);
    grid->addLayout(code, 1, 1);
    grid->addWidget(label(QStringLiteral("工序名称")), 1, 2);
    grid->addWidget(edtGongXuName1, 1, 3);
    grid->addWidget(label(QStringLiteral("数量")), 1, 4);
    grid->addWidget(edtBizQty1, 1, 5);
    grid->addWidget(add, 1, 6);
    grid->setColumnStretch(7, 1);
    return grid;
}

QLayout* TgzJJEditFrm::BuildButtons()
{
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& caption, auto click) {
        QPushButton* created = NewButton(this, name, caption);
        connect(created, &QPushButton::clicked, this, click);
        buttons->addWidget(created);
    };
    button("btnPrior1", QStringLiteral("前一个"), [this] { MoveEmployee(-1); });
    button("btnNext1", QStringLiteral("后一个"), [this] { MoveEmployee(1); });
    buttons->addStretch();
    button("Button9", QStringLiteral("修改"), [this] { Button9Click(); });
    button("Button2", QStringLiteral("删除"), [this] { Button2Click(); });
    button("btnClose1", QStringLiteral("关闭"), [this] { close(); });
    return buttons;
}

void TgzJJEditFrm::SetEmployee(const RJjEmp& employee)
{
    FEmployee = employee;
    // An id of 0 or less is shown as no key, but the name still shows.
    edtEmp1->SetKeyAndName(employee.EmpId > 0 ? QVariant(employee.EmpId) : QVariant(), employee.EmpName);
    OpenEntries();
}

void TgzJJEditFrm::OpenEntries()
{
    // Both date bounds are set to the same day, so only that day's entries of the employee are
    // listed.
    TJijianWhere& where = FEntries.Where();
    where.Clear();
    where.EmpIdFld->SetAsInteger(FEmployee.EmpId);
    where.BizDate1Fld->SetAsDate(FDay);
    where.BizDate2Fld->SetAsDate(FDay);
    FEntries.OpenWhere();
}

void TgzJJEditFrm::TakeStep(const RGongxu& step)
{
    FStep = step;
    edtGongXu1->setText(step.Code);
    edtGongXuName1->setText(step.Name);
    edtBizQty1->setFocus();
    edtBizQty1->selectAll();
}

void TgzJJEditFrm::ClearStep()
{
    FStep = RGongxu();
    edtGongXuName1->clear();
}

void TgzJJEditFrm::TakeStepCode()
{
    // Whatever step was taken before no longer goes with the code shown.
    ClearStep();
    const QString code = edtGongXu1->text().trimmed();
    if (code.isEmpty())
        return;
    // The step list is opened once, on the first Return in the code box.
    if (!FStepsOpen) {
        FSteps.OpenByCode();
        FStepsOpen = true;
    }
    RGongxu step;
    // One unique match is taken directly. An empty step list beeps, and otherwise the picker opens
    // seeded with the typed code.
    if (FSteps.FindUnique(code, step)) {
        TakeStep(step);
        return;
    }
    if (FSteps.DataSet().IsEmpty()) {
        QApplication::beep();
        return;
    }
    PickGongxuByCode(
        code,
        [this](const RGongxu& picked) {
            TakeStep(picked);
            return true;
        },
        this);
}

void TgzJJEditFrm::PickStep()
{
    PickGongxu(
        [this](const RGongxu& picked) {
            TakeStep(picked);
            return true;
        },
        this);
}

bool TgzJJEditFrm::CheckEntry()
{
    // The checks run employee, step, then quantity, and the first failure focuses its control. An
    // empty quantity converts to 0 and is rejected.
    if (FEmployee.EmpId <= 0) {
        ShowInfo(QStringLiteral("请选择计件员工"));
        edtEmp1->setFocus();
        return false;
    }
    if (FStep.Id <= 0) {
        ShowInfo(QStringLiteral("请输入工序编号并回车, 或按\"...\"选择生产工序"));
        edtGongXu1->setFocus();
        return false;
    }
    if (edtBizQty1->text().toInt() <= 0) {
        ShowInfo(QStringLiteral("计件数量必须大于0"));
        edtBizQty1->setFocus();
        return false;
    }
    return true;
}

void TgzJJEditFrm::btnAdd1Click()
{
    if (!CheckEntry())
        return;
    RJijian entry;
    entry.BizDate = FDay;
    entry.EmpId = FEmployee.EmpId;
    entry.EmpName = FEmployee.EmpName;
    entry.GongxuId = FStep.Id;
    entry.GongxuName = FStep.Name;
    entry.BizQty = edtBizQty1->text().toInt();
    // The step's current price is copied into the entry.
    entry.Price = FStep.Price;
    // If saving fails, every input stays as typed for correction.
    if (!SaveJijian([this](RJijian& saved) { return FEntries.Apply(saved); }, entry))
        return;
    FChanged = true;
    // The step stays in FStep, so the same step can be added for the next employee with only a new
    // quantity.
    if (cbNextIf1->isChecked())
        MoveEmployee(1);
    edtBizQty1->clear();
    edtGongXu1->setFocus();
    edtGongXu1->selectAll();
}

void TgzJJEditFrm::MoveEmployee(int step)
{
    RJjEmp reached;
    // With no callback, or no row to move to, the dialog keeps its employee.
    if (FStepEmployee && FStepEmployee(step, reached))
        SetEmployee(reached);
}

void TgzJJEditFrm::Button2Click()
{
    if (FEntries.DataSet().IsEmpty())
        return;
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要删除计件记录吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    try {
        // False means the row was already gone, and a database error is only shown. Neither case
        // sets FChanged.
        if (FEntries.DeleteEntry(FEntries.IdFld->AsInteger()))
            FChanged = true;
        else
            ShowInfo(QStringLiteral("计件记录已被其他用户删除."));
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TgzJJEditFrm::Button9Click()
{
    if (FEntries.DataSet().IsEmpty())
        return;
    // Only an edit that Execute reports as done counts as a change.
    if (TJijianEditFrm::Execute(
            FEntries.AsData(), [this](RJijian& entry) { return FEntries.Apply(entry); }, this))
        FChanged = true;
}

bool TgzJJEditFrm::Execute(const RJjEmp& employee, const QDate& day, const TJjEmpStep& stepEmployee,
                           QWidget* owner)
{
    // The window lives on the stack for the modal run, and Changed is read after ExecModal
    // returns.
    TgzJJEditFrm window(employee, day, stepEmployee, owner);
    ExecModal(window);
    return window.Changed();
}
