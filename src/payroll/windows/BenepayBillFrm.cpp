/*
 * Implements the welfare payment bill window and the dialog that imports employees into its lines.
 * The window shows one bill at a time: a header of title, date, item and department, a grid of
 * lines held by FLines, and a read-only footer of who made and checked it. Saving, dropping,
 * checking and stepping between bills are done by the handlers passed in, each wrapped by Run so
 * that a database error becomes a message. The window keeps FBill for the bill on screen, FShown
 * for the last stored one, and a state that SetState turns into enabled actions and read-only
 * widgets. FLoading stops the change signals raised while ShowHeader fills the widgets from
 * counting as edits.
 */
#include "BenepayBillFrm.h"

#include "BenepayConditions.h"
#include "BenepayList.h"
#include "DataSetModel.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "EditGrid.h"
#include "EmpPickFrm.h"
#include "EmployeeSet.h"
#include "GridView.h"
#include "Operator.h"
#include "ProjRep.h"
#include "ToolBar.h"
#include "ToolEditFrm.h"
#include "WidgetPrompter.h"
#include "qxDateTimePicker.h"
#include "qxLib.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The footer's boxes are display only; ShowHeader fills them from the bill.
QLineEdit* ShownBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

TBenepayBillFrm::TBenepayBillFrm(TBenepayHandlers handlers, QWidget* owner)
    : TWinFrm(owner), FHandlers(std::move(handlers))
{
    setObjectName(QStringLiteral("BenepayBillFrm"));
    // The window deletes itself when it is closed, so the pointer Open returns is good only until
    // then.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 650);

    // The builders create the actions and boxes that the rest of the constructor uses. The grid
    // menu below needs the actions from BuildLineBar, and the connects need the header boxes.
    QWidget* toolBar = BuildToolBar();
    QWidget* header = BuildHeader();
    QWidget* lineBar = BuildLineBar();
    DBGrid1 = new TEditGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FLines.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    // The grid's footer shows the sum of the fund column of the lines.
    DBGrid1->SetFooterSum(FLines.FundFld->FieldName(), QStringLiteral("0.##"));
    QMenu* menu = DBGrid1->PopupMenuQx();
    menu->addSeparator();
    menu->addActions({AddEmpAction1, RemoveEmpAction1});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(toolBar);
    layout->addWidget(header);
    layout->addWidget(lineBar);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(BuildFooter());

    connect(edtTitle1, &QLineEdit::textEdited, this, &TBenepayBillFrm::MarkModified);
    connect(edtPaydate1, &QDateTimeEdit::dateTimeChanged, this, &TBenepayBillFrm::MarkModified);
    connect(edtItem1, &TEdit::ValueChanged, this, &TBenepayBillFrm::MarkModified);
    connect(edtDept1, &TEdit::ValueChanged, this, &TBenepayBillFrm::MarkModified);
    connect(DBGrid1, &TqxGrid::EditValueChanged, this, &TBenepayBillFrm::MarkModified);
    // Inserted and removed rows count as edits too, so adding or deleting lines enables saving a
    // stored bill.
    connect(DBGrid1->Model(), &QAbstractItemModel::rowsInserted, this, &TBenepayBillFrm::MarkModified);
    connect(DBGrid1->Model(), &QAbstractItemModel::rowsRemoved, this, &TBenepayBillFrm::MarkModified);
    // This runs last because SetState touches every action and box built above.
    ShowEmpty();
}

TBenepayBillFrm* TBenepayBillFrm::Open(TBenepayHandlers handlers, QWidget* owner)
{
    // Without the view right, no window is made and null is returned.
    if (!CurrentOperator().RequireRight(ViewRight, false))
        return nullptr;
    auto* window = new TBenepayBillFrm(std::move(handlers), owner);
    window->show();
    return window;
}

QWidget* TBenepayBillFrm::BuildToolBar()
{
    auto* bar = new TToolBar(this);
    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), [this] { NewAction1Execute(); });
    SaveAction1 = NewAction("SaveAction1", QStringLiteral("保存"), [this] { SaveAction1Execute(); });
    CancelAction1 = NewAction("CancelAction1", QStringLiteral("取消"), [this] { CancelAction1Execute(); });
    DropAction1 = NewAction("DropAction1", QStringLiteral("删除"), [this] { DropAction1Execute(); });
    PriorAction1 = NewAction("PriorAction1", QStringLiteral("上一张"), [this] { PriorAction1Execute(); });
    NextAction1 = NewAction("NextAction1", QStringLiteral("下一张"), [this] { NextAction1Execute(); });
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintAction1Execute(); });
    CheckAction1 = NewAction("CheckAction1", QStringLiteral("审核"), [this] { CheckAction1Execute(); });
    // Exit goes through close, so closeEvent can still ask about unsaved changes.
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });
    bar->addActions({NewAction1, SaveAction1, CancelAction1, DropAction1});
    bar->addSeparator();
    bar->addActions({PriorAction1, NextAction1});
    bar->addSeparator();
    bar->addActions({PrintAction1, CheckAction1});
    bar->addSeparator();
    bar->addAction(ExitAction1);
    return bar;
}

QWidget* TBenepayBillFrm::BuildHeader()
{
    auto* panel = new QWidget(this);
    edtTitle1 = new QLineEdit(panel);
    edtTitle1->setObjectName(QStringLiteral("edtTitle1"));
    edtTitle1->setMaxLength(50);
    // Item and department are lookup boxes; AsBill reads their keys and names into the bill.
    edtItem1 = TBenepayConditions::LookupBox(panel, "edtItem1", TLookupKind::BeneItem);
    edtPaydate1 = new TqxDateTimePicker(panel);
    edtPaydate1->setObjectName(QStringLiteral("edtPaydate1"));
    edtDept1 = TBenepayConditions::LookupBox(panel, "edtDept1", TLookupKind::Department);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 2);
    grid->addWidget(new QLabel(QStringLiteral("名称"), panel), 0, 0);
    grid->addWidget(edtTitle1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("日期"), panel), 0, 2);
    grid->addWidget(edtPaydate1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("项目"), panel), 1, 0);
    grid->addWidget(edtItem1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("部门"), panel), 1, 2);
    grid->addWidget(edtDept1, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    return panel;
}

QWidget* TBenepayBillFrm::BuildLineBar()
{
    AddEmpAction1 = NewAction("AddEmpAction1", QStringLiteral("添加"), [this] { AddEmpAction1Execute(); });
    RemoveEmpAction1 =
        NewAction("RemoveEmpAction1", QStringLiteral("删除"), [this] { RemoveEmpAction1Execute(); });
    auto* bar = new TToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar2"));
    bar->addWidget(new QLabel(QStringLiteral("  发放明细: "), bar));
    bar->addActions({AddEmpAction1, RemoveEmpAction1});
    return bar;
}

QWidget* TBenepayBillFrm::BuildFooter()
{
    auto* panel = new QWidget(this);
    edtBillman1 = ShownBox(panel, "edtBillman1");
    edtBillTime1 = ShownBox(panel, "edtBillTime1");
    edtCheckman1 = ShownBox(panel, "edtCheckman1");
    edtCheckTime1 = ShownBox(panel, "edtCheckTime1");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 2, 8, 6);
    const QList<QPair<QString, QLineEdit*>> boxes{{QStringLiteral("制表人"), edtBillman1},
                                                  {QStringLiteral("制表时间"), edtBillTime1},
                                                  {QStringLiteral("审核人"), edtCheckman1},
                                                  {QStringLiteral("审核时间"), edtCheckTime1}};
    for (const auto& [caption, box] : boxes) {
        row->addWidget(new QLabel(caption, panel));
        row->addWidget(box, 1);
    }
    return panel;
}

void TBenepayBillFrm::SetState(TViewState state)
{
    FState = state;
    // editing means there are unsaved changes. editable also covers a stored, unchecked bill: its
    // widgets accept input, and the first change turns it into ModifiedState. A checked bill is
    // read-only but can be printed and unchecked.
    const bool editing = state == NewState || state == ModifiedState;
    const bool editable = editing || state == StoredState;
    const bool stored = state == StoredState || state == CheckedState;
    setWindowTitle(state == NewState     ? QStringLiteral("新建")
                   : state == EmptyState ? QStringLiteral("关闭")
                                         : QStringLiteral("浏览"));
    edtTitle1->setReadOnly(!editable);
    edtPaydate1->setReadOnly(!editable);
    edtItem1->PickButton()->setEnabled(editable);
    edtDept1->PickButton()->setEnabled(editable);
    DBGrid1->SetReadOnly(!editable);
    // While editing, moving to another bill or starting a new one is blocked. Unsaved changes are
    // therefore left only through Save, Cancel or the close prompt.
    NewAction1->setEnabled(!editing);
    SaveAction1->setEnabled(editing);
    CancelAction1->setEnabled(editing);
    // Only a stored, unchecked bill can be dropped.
    DropAction1->setEnabled(state == StoredState);
    PriorAction1->setEnabled(!editing);
    NextAction1->setEnabled(!editing);
    PrintAction1->setEnabled(stored);
    CheckAction1->setEnabled(stored);
    // On a checked bill, the same action is labelled for unchecking.
    CheckAction1->setText(state == CheckedState ? QStringLiteral("反审") : QStringLiteral("审核"));
    AddEmpAction1->setEnabled(editable);
    RemoveEmpAction1->setEnabled(editable);
}

// An unsaved new bill stays "新建": it is no stored bill being browsed.
void TBenepayBillFrm::MarkModified()
{
    // FLoading ignores the signals raised while ShowHeader fills the boxes.
    if (!FLoading && FState == StoredState)
        SetState(ModifiedState);
}

void TBenepayBillFrm::ShowHeader(const RBenepayBill& bill)
{
    FLoading = true;
    // FBill keeps the fields that no box shows, such as the Id, and AsBill and the handlers start
    // from it.
    FBill = bill;
    edtTitle1->setText(bill.Title);
    // An item key of 0 or less is shown as no key; an invalid pay date is likewise shown as empty.
    edtItem1->SetKeyAndName(bill.ItemId > 0 ? QVariant(bill.ItemId) : QVariant(), bill.ItemName);
    edtPaydate1->SetAsDateTime(bill.Paydate.isValid() ? QVariant(bill.Paydate) : QVariant());
    edtDept1->SetKeyAndName(bill.DeptId, bill.DeptName);
    edtBillman1->setText(bill.Billman);
    edtBillTime1->setText(BillTimeText(bill.BillTime));
    edtCheckman1->setText(bill.Checkman);
    edtCheckTime1->setText(BillTimeText(bill.CheckTime));
    // The lines are loaded while FLoading is still set.
    FLines.LoadLines(bill.Lines);
    FLoading = false;
}

void TBenepayBillFrm::ShowBill(const RBenepayBill& bill)
{
    ShowHeader(bill);
    // FShown is the bill that Cancel goes back to.
    FShown = bill;
    FHasShown = true;
    // A bill without a check time is stored and editable; one with a check time is checked.
    SetState(bill.CheckTime.isNull() ? StoredState : CheckedState);
}

void TBenepayBillFrm::ShowEmpty()
{
    ShowHeader(RBenepayBill());
    // With FHasShown cleared, Cancel after New returns to this empty view.
    FHasShown = false;
    SetState(EmptyState);
}

// A value still in a cell's editor counts: the toolbar does not take the focus from the editor,
// so nothing else would write it into its row.
void TBenepayBillFrm::PostOpenEditor()
{
    TGridView* view = DBGrid1->View();
    // The open editor is the widget at the current index; when no editor is open, nothing is
    // committed.
    if (QWidget* editor = view->indexWidget(view->currentIndex()))
        emit view->itemDelegate()->commitData(editor);
}

RBenepayBill TBenepayBillFrm::AsBill()
{
    // This runs first, so the lines include a value still being typed.
    PostOpenEditor();
    // Starting from FBill carries the Id, maker and times over. Only the edited parts are read
    // back from the boxes and the grid.
    RBenepayBill bill = FBill;
    bill.Title = edtTitle1->text().trimmed();
    bill.ItemId = edtItem1->Key().toInt();
    bill.ItemName = edtItem1->Value().Name;
    bill.DeptId = edtDept1->Key();
    bill.DeptName = edtDept1->Value().Name;
    bill.Paydate = edtPaydate1->AsDateTime().toDateTime();
    bill.Lines = FLines.LinesAsArray();
    return bill;
}

bool TBenepayBillFrm::AddEmployee(const REmployee& employee)
{
    return FLines.AddEmployee(employee);
}

bool TBenepayBillFrm::Run(const std::function<bool()>& call)
{
    try {
        // Only EDatabaseError is caught; other exceptions pass on to the caller.
        return call();
    } catch (const EDatabaseError& error) {
        ShowInfo(error.Message());
        return false;
    }
}

void TBenepayBillFrm::NewAction1Execute()
{
    if (!CurrentOperator().RequireRight(MakeRight, false))
        return;
    RBenepayBill bill;
    // The pay date and the bill time start as the same current time, cut to whole seconds.
    bill.Paydate = WholeSeconds(QDateTime::currentDateTime());
    bill.BillTime = bill.Paydate;
    bill.Billman = CurrentOperator().LoginId;
    ShowHeader(bill);
    // ShowHeader without ShowBill leaves FShown and FHasShown as they were, so Cancel restores the
    // earlier view.
    SetState(NewState);
    edtTitle1->setFocus();
}

bool TBenepayBillFrm::SaveAction1Execute()
{
    if (!CurrentOperator().RequireRight(MakeRight, false))
        return false;
    RBenepayBill bill = AsBill();
    // A missing Save handler counts as a failed save. On success, the same bill object that went
    // to the handler is shown as stored.
    if (!FHandlers.Save || !Run([&] { return FHandlers.Save(bill); }))
        return false;
    ShowBill(bill);
    return true;
}

void TBenepayBillFrm::CancelAction1Execute()
{
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要放弃所做的修改吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    // FHasShown tells whether a stored bill was on screen before. If none was, cancelling a new
    // bill returns to the empty view.
    if (FHasShown)
        ShowBill(FShown);
    else
        ShowEmpty();
}

void TBenepayBillFrm::DropAction1Execute()
{
    if (!CurrentOperator().RequireRight(MakeRight, false))
        return;
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要删除当前整张表格的数据吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    // The bill dropped is the one last shown, not the box contents. Drop is enabled only in
    // StoredState, where the two match.
    const RBenepayBill bill = FBill;
    if (FHandlers.Drop && Run([&] { return FHandlers.Drop(bill); }))
        ShowEmpty();
}

void TBenepayBillFrm::CheckAction1Execute()
{
    if (!CurrentOperator().RequireRight(CheckRight, false))
        return;
    RBenepayBill bill = FBill;
    // After a successful check, the bill is shown again, and its check time decides between
    // StoredState and CheckedState.
    if (FHandlers.Check && Run([&] { return FHandlers.Check(bill); }))
        ShowBill(bill);
}

void TBenepayBillFrm::ShowNeighbour(const std::function<bool(RBenepayBill&)>& handler)
{
    // The handler starts from the bill on screen and replaces it with its neighbour. A missing
    // handler or a failure leaves the view as it is.
    RBenepayBill bill = FBill;
    if (handler && Run([&] { return handler(bill); }))
        ShowBill(bill);
}

void TBenepayBillFrm::PriorAction1Execute()
{
    ShowNeighbour(FHandlers.Prior);
}

void TBenepayBillFrm::NextAction1Execute()
{
    ShowNeighbour(FHandlers.Next);
}

// The lines are the list, the header's one row the conditions above it.
void TBenepayBillFrm::PrintAction1Execute()
{
    TBenepayList header;
    // The header list is opened on the shown bill's Id alone, so it holds that bill's one row.
    header.Where().IdFld->SetAsInteger(FBill.Id);
    header.OpenWhere();
    // The grid's columns go to the report along with the two datasets.
    TProjRep::ShowReports({&FLines.DataSet(), &header.DataSet()}, ReportGroup, QStringLiteral("福利费发放单"),
                          this, TProjRep::GridColumns(*DBGrid1));
}

void TBenepayBillFrm::AddEmpAction1Execute()
{
    // Each employee chosen in the dialog goes through AddEmployee into the lines; its result is
    // not used.
    TBenepayImportFrm dialog([this](const REmployee& employee) { AddEmployee(employee); }, this);
    ExecModal(dialog);
}

void TBenepayBillFrm::RemoveEmpAction1Execute()
{
    TDataSet& rows = FLines.DataSet();
    // A pending edit of the current row is cancelled first, then that row is deleted. On an empty
    // set, nothing is deleted.
    if (rows.IsEditing())
        rows.Cancel();
    if (!rows.IsEmpty())
        rows.Delete();
}

void TBenepayBillFrm::closeEvent(QCloseEvent* event)
{
    // Save is enabled only in NewState and ModifiedState, so only unsaved work raises the prompt.
    if (SaveAction1->isEnabled()) {
        const TPrompter::Button answer =
            Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n表格已修改,是否保存?\t\t"),
                           TPrompter::Yes | TPrompter::No | TPrompter::Cancel, TPrompter::Yes);
        // Cancel, or Yes followed by a failed save, keeps the window open. No closes the window
        // and drops the changes.
        if (answer == TPrompter::Cancel || (answer == TPrompter::Yes && !SaveAction1Execute())) {
            event->ignore();
            return;
        }
    }
    TWinFrm::closeEvent(event);
}

TBenepayImportFrm::TBenepayImportFrm(TAddEmployee add, QWidget* owner) : TaFrm(owner), FAdd(std::move(add))
{
    setObjectName(QStringLiteral("BenepayImportFrm"));
    setWindowTitle(QStringLiteral("导入..."));
    SetPosition(TPosition::OwnerFormCenter);
    setFixedSize(500, 280);

    cbxSex1 = new QComboBox(this);
    cbxSex1->setObjectName(QStringLiteral("cbxSex1"));
    cbxSex1->addItems({QString(), QStringLiteral("男"), QStringLiteral("女")});
    edtFindDept1 = TBenepayConditions::LookupBox(this, "edtFindDept1", TLookupKind::Department);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("性别"), cbxSex1);
    fields->addRow(QStringLiteral("部门"), edtFindDept1);

    QPushButton* load = NewButton(this, "btnLoad1", QStringLiteral("确定"));
    QPushButton* pick = NewButton(this, "btnPick1", QStringLiteral("选择"));
    QPushButton* cancel = NewButton(this, "btnCancel1", QStringLiteral("取消"));
    connect(load, &QPushButton::clicked, this, &TBenepayImportFrm::btnLoad1Click);
    connect(pick, &QPushButton::clicked, this, &TBenepayImportFrm::btnPick1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(load);
    buttons->addWidget(pick);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TBenepayImportFrm::btnLoad1Click()
{
    TEmployeeSet employees;
    // The sex and the department code chosen in the dialog are the conditions of the employee
    // query.
    employees.Where().SexFld->SetAsString(cbxSex1->currentText());
    employees.Where().DeptCodeFld->SetAsString(edtFindDept1->Value().Code);
    const int found = employees.OpenWhere();
    // A negative count ends without a message. A count of zero shows a message and keeps the
    // dialog open for another try.
    if (found < 0)
        return;
    if (found == 0) {
        ShowInfo(QStringLiteral("找不到符合条件的任何记录, 请重新查询"));
        return;
    }
    if (Prompter().Ask(TPrompter::Question,
                       QStringLiteral("\r\n共查询到 %1 条职员记录, 确定要导入吗?\t").arg(found),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Ok) != TPrompter::Ok)
        return;
    TDataSet& rows = employees.DataSet();
    // Every employee found is passed to the add callback, one row at a time, before the dialog
    // closes.
    for (rows.First(); !rows.Eof(); rows.Next())
        FAdd(employees.AsEmployee());
    accept();
}

void TBenepayImportFrm::btnPick1Click()
{
    REmployee employee;
    // Cancelling the picker leaves the dialog open; a picked employee is added and the dialog
    // closes.
    if (!TEmpPickFrm::Execute(0, employee, this))
        return;
    FAdd(employee);
    accept();
}
