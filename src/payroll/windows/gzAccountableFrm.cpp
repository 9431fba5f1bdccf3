/*
 * Editing window for one stored monthly wage sheet, FMonth, shown across one grid tab per active
 * account. A second constructor builds a small employee-import dialog that keeps a pointer to the
 * sheet window in FSheet and skips all sheet-state handling. LoadMonth opens every tab's set and
 * then calls ShowHeader, which ends in ChooseState. ChooseState derives a TViewState from the
 * sheet and from the edit flags, and ApplyState enables grids, fields and actions from that state.
 * Commands pass through Command for the right check, change the stored sheet through TgzMonthSet
 * or the tab's set, and report refusals through Changed and Tell.
 */
#include "gzAccountableFrm.h"

#include "ComboBox.h"
#include "DataSetModel.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "EmpPickFrm.h"
#include "EmployeeList.h"
#include "Operator.h"
#include "ProjRep.h"
#include "WaitCursor.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "gzAccountableSet.h"
#include "gzBankFileFrm.h"
#include "gzGrid.h"
#include "gzMonthNewFrm.h"
#include "gzMonthOpenFrm.h"
#include "gzToolBar.h"
#include "gzWageSlips.h"
#include "qxLib.h"

#include <QCloseEvent>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

// These are pick-list ids and caption ids for the import dialog's duty and employment-type fields.
constexpr int DutyList = 2;
constexpr int EmployTypeList = 8;
constexpr int DutyLabel = 126;
constexpr int EmployTypeLabel = 128;
// Format for the bill and check times shown in the status bar.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

TPrompter::Button Say(TPrompter::Icon icon, const QString& text, TPrompter::Buttons buttons = TPrompter::Ok)
{
    // Whenever Cancel is offered it becomes the default button, so the default press never
    // confirms. Otherwise Ok is the default.
    return Prompter().Ask(icon, text, buttons,
                          buttons.testFlag(TPrompter::Cancel) ? TPrompter::Cancel : TPrompter::Ok);
}

bool Confirmed(TPrompter::Icon icon, const QString& text)
{
    // Any answer other than Ok counts as no, including Cancel.
    return Say(icon, text, TPrompter::Ok | TPrompter::Cancel) == TPrompter::Ok;
}

// Reasons from the data layer come padded for the box already; others get the padding here.
void Tell(const QString& text)
{
    if (text.startsWith(QStringLiteral("\r\n")))
        Say(TPrompter::Information, text);
    else
        ShowInfo(text);
}

// Runs a change of the stored sheet; a refusal it gives, or the database's error, is said.
bool Changed(const std::function<bool(QString* reason)>& change)
{
    // change fills reason when it returns false. A thrown database error skips Tell and shows its
    // own message instead.
    QString reason;
    try {
        if (change(&reason))
            return true;
        Tell(reason);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    return false;
}

QString MomentText(const QVariant& moment)
{
    // A null value gives an empty field rather than the text of an invalid date.
    return moment.isNull() ? QString() : moment.toDateTime().toString(DateTimeFormat);
}

QLineEdit* ShownField(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFixedWidth(140);
    return edit;
}

// One message for a list of names: the heading, then the names, a few to a line.
QString NameList(const QString& heading, const QStringList& names)
{
    QString text = heading;
    // A line break comes before names 0, 8, 16 and so on, and 、 separates the rest. For example,
    // 10 names give one line of 8 and one line of 2 under the heading.
    for (int i = 0; i < names.size(); ++i)
        text += (i % 8 == 0 ? QStringLiteral("\r\n") : QStringLiteral("、")) + names[i];
    return text;
}

} // namespace

TgzAccountableFrm::TgzAccountableFrm(QWidget* owner) : TgzAccountTabsFrm(owner)
{
    QVBoxLayout* layout = CreateTabWindow(QStringLiteral("gzAccountableFrm"), QStringLiteral("工资表"));
    CreateActions();
    layout->addWidget(BuildToolBar());
    layout->addWidget(BuildHeader());
    layout->addWidget(PageControl1, 1);
    lblExplain1 = new QLabel(this);
    lblExplain1->setObjectName(QStringLiteral("lblExplain1"));
    lblExplain1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblExplain1);
    layout->addWidget(BuildStatusBar());
    resize(960, 620);

    pnlHint1->setText(QStringLiteral("正在创建工资表,请稍候...."));
    {
        const TWaitCursor wait;
        // With no account, BuildTabs has already shown the message, and the constructor stops here
        // without connecting tabs or loading a month. Open then deletes the window.
        if (!BuildTabs())
            return;
    }
    // The slot is called once by hand, so the menus, the state and the hint match the first tab
    // before any tab change.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TgzAccountableFrm::CurrentTabChanged);
    CurrentTabChanged();
    RGzMonth latest;
    try {
        // This opens the latest stored sheet. When there is none, or the query throws, the header
        // is cleared instead.
        if (TgzMonthSet::Latest(latest)) {
            LoadMonth(latest);
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    ClearHeader();
}

// Import dialog. It is parented to the sheet window and sets FSheet, which makes ChooseState and
// closeEvent skip their sheet work and lets the button handlers add to that sheet. Its own FTabs
// stays empty.
TgzAccountableFrm::TgzAccountableFrm(TgzAccountableFrm& sheet) : TgzAccountTabsFrm(&sheet), FSheet(&sheet)
{
    setObjectName(QStringLiteral("gzAccountableFrm"));
    setWindowTitle(QStringLiteral("导入..."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildLoadPanel());
    // The size is at least 360x180, never smaller than what the layout asks for, and fixed.
    setFixedSize(sizeHint().expandedTo(QSize(360, 180)));
}

TgzAccountableFrm::~TgzAccountableFrm() = default;

TgzAccountableFrm* TgzAccountableFrm::Open(QWidget* owner)
{
    auto* window = new TgzAccountableFrm(owner);
    // No message is needed here, because BuildTabs has already shown it.
    if (!window->HasAccounts()) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

// ---------------------------------------------------------------- building

QAction* TgzAccountableFrm::Command(const char* name, const QString& caption, int right,
                                    void (TgzAccountableFrm::*command)())
{
    // The right and the member pointer are captured by value. A right of 0 or less runs the
    // command with no check at all, as OpenAction1 does with OpenMonth.
    return NewAction(name, caption, [this, right, command] {
        if (right <= 0 || CurrentOperator().RequireRight(right, false))
            (this->*command)();
    });
}

void TgzAccountableFrm::CreateActions()
{
    // Commands that change the sheet need EditRight, deleting needs DeleteRight and checking needs
    // CheckRight. Navigation, cancelling, refreshing, printing and adding employees pass 0.
    NewAction1 = Command("NewAction1", QStringLiteral("新建"), EditRight, &TgzAccountableFrm::NewMonth);
    OpenAction1 = Command("OpenAction1", QStringLiteral("打开"), 0, &TgzAccountableFrm::OpenMonth);
    PrevAction1 = Command("PrevAction1", QStringLiteral("上张"), 0, &TgzAccountableFrm::PrevMonth);
    NextAction1 = Command("NextAction1", QStringLiteral("下张"), 0, &TgzAccountableFrm::NextMonth);
    SaveAction1 = Command("SaveAction1", QStringLiteral("保存"), EditRight, &TgzAccountableFrm::SaveCurrent);
    CancelAction1 = Command("CancelAction1", QStringLiteral("取消"), 0, &TgzAccountableFrm::CancelCurrent);
    DeleteAction1 =
        Command("DeleteAction1", QStringLiteral("删除"), DeleteRight, &TgzAccountableFrm::DeleteMonth);
    LockAction1 = Command("LockAction1", QStringLiteral("锁定"), EditRight, &TgzAccountableFrm::LockMonth);
    UnlockAction1 =
        Command("UnlockAction1", QStringLiteral("解锁"), EditRight, &TgzAccountableFrm::UnlockMonth);
    CheckAction1 =
        Command("CheckAction1", QStringLiteral("审核"), CheckRight, &TgzAccountableFrm::ToggleCheck);
    AddEmpAction1 = Command("AddEmpAction1", QStringLiteral("添加"), 0, &TgzAccountableFrm::AddEmployees);
    RemoveEmployeeAction1 = Command("RemoveEmployeeAction1", QStringLiteral("去除"), EditRight,
                                    &TgzAccountableFrm::RemoveEmployee);
    LoadJjianAction1 = Command("LoadJjianAction1", QStringLiteral("导入计件工资..."), EditRight,
                               &TgzAccountableFrm::ImportPieceWork);
    LoadExcelAction1 = Command("LoadExcelAction1", QStringLiteral("从Excel导入工资..."), EditRight,
                               &TgzAccountableFrm::ImportExcel);
    RefreshAction1 = Command("RefreshAction1", QStringLiteral("刷新"), 0, &TgzAccountableFrm::RefreshCurrent);
    PrintAction1 = Command("PrintAction1", QStringLiteral("打印"), 0, &TgzAccountableFrm::PrintCurrent);
    SlipAction1 = Command("SlipAction1", QStringLiteral("工资条"), 0, &TgzAccountableFrm::PrintWageSlips);
    BankFileAction1 =
        Command("BankFileAction1", QStringLiteral("代发工资文件"), 0, &TgzAccountableFrm::WriteBankFile);
}

QWidget* TgzAccountableFrm::BuildToolBar()
{
    auto* bar = new TgzToolBar(this);
    bar->addActions({NewAction1, OpenAction1, PrevAction1, NextAction1});
    bar->addSeparator();
    bar->addActions({SaveAction1, CancelAction1, DeleteAction1});
    // A tool button is used rather than a plain action so that ShowHeader can swap its default
    // action between LockAction1 and UnlockAction1.
    btnLock1 = new QToolButton(bar);
    btnLock1->setObjectName(QStringLiteral("btnLock1"));
    btnLock1->setDefaultAction(LockAction1);
    bar->addWidget(btnLock1);
    bar->addAction(CheckAction1);
    bar->addSeparator();
    bar->addAction(AddEmpAction1);
    auto* employees = new QMenu(bar);
    employees->addAction(RemoveEmployeeAction1);
    employees->addSeparator();
    employees->addActions({LoadJjianAction1, LoadExcelAction1});
    bar->AddDropDown("btnEmployee1", QStringLiteral("人员"), employees);
    bar->addActions({RefreshAction1, PrintAction1, SlipAction1, BankFileAction1});
    EndToolBar(*bar);
    return bar;
}

QWidget* TgzAccountableFrm::BuildHeader()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlHeader1"));
    lblTableNo1 = new QLabel(panel);
    lblTableNo1->setObjectName(QStringLiteral("lblTableNo1"));
    edtTitle1 = new QLineEdit(panel);
    edtTitle1->setObjectName(QStringLiteral("edtTitle1"));
    edtTitle1->setMaxLength(30);
    edtTitle1->setMinimumWidth(260);
    QFont big = edtTitle1->font();
    big.setPixelSize(16);
    big.setBold(true);
    edtTitle1->setFont(big);
    edtDept1 = new TEdit(panel);
    edtDept1->setObjectName(QStringLiteral("edtDept1"));
    edtDept1->SetKind(TLookupKind::Department);
    edtDept1->setFixedWidth(160);
    lblStatus1 = new QLabel(panel);
    lblStatus1->setObjectName(QStringLiteral("lblStatus1"));
    QFont status = lblStatus1->font();
    status.setPixelSize(16);
    status.setBold(true);
    lblStatus1->setFont(status);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 2);
    layout->addWidget(new QLabel(QStringLiteral("标题"), panel));
    layout->addWidget(edtTitle1, 1);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("部门"), panel));
    layout->addWidget(edtDept1);
    layout->addSpacing(12);
    layout->addWidget(lblStatus1);
    layout->addStretch();
    layout->addWidget(lblTableNo1);
    // textEdited fires only when the user types, not on setText. HeaderEdited also ignores the
    // department signal while FShowingHeader is set, so ShowHeader never marks the header as
    // modified.
    connect(edtTitle1, &QLineEdit::textEdited, this, &TgzAccountableFrm::HeaderEdited);
    connect(edtDept1, &TEdit::ValueChanged, this, &TgzAccountableFrm::HeaderEdited);
    return panel;
}

QWidget* TgzAccountableFrm::BuildStatusBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    pnlHint1 = new QLabel(bar);
    pnlHint1->setObjectName(QStringLiteral("pnlHint1"));
    pnlHint1->setFrameShape(QFrame::StyledPanel);
    edtBillman1 = ShownField("edtBillman1", bar);
    edtBillTime1 = ShownField("edtBillTime1", bar);
    edtCheckman1 = ShownField("edtCheckman1", bar);
    edtCheckTime1 = ShownField("edtCheckTime1", bar);
    ProgressBar1 = new QProgressBar(bar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(160);
    // It stays hidden until Progress gets a position below its count.
    ProgressBar1->hide();

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(pnlHint1, 1);
    const QList<QPair<QString, QLineEdit*>> fields = {{QStringLiteral("制表人"), edtBillman1},
                                                      {QStringLiteral("制表时间"), edtBillTime1},
                                                      {QStringLiteral("审核人"), edtCheckman1},
                                                      {QStringLiteral("审核时间"), edtCheckTime1}};
    // Each read-only field follows its caption, in the order of the list above.
    for (const auto& [caption, edit] : fields) {
        layout->addWidget(new QLabel(caption, bar));
        layout->addWidget(edit);
    }
    layout->addWidget(ProgressBar1);
    return bar;
}

QWidget* TgzAccountableFrm::BuildLoadPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlLoad1"));
    edtFindDept1 = new TEdit(panel);
    edtFindDept1->setObjectName(QStringLiteral("edtFindDept1"));
    edtFindDept1->SetKind(TLookupKind::Department);
    edtFindDept1->PickButton()->setObjectName(QStringLiteral("btnFindDept1"));
    edtDuty1 = new TComboBox(panel);
    edtDuty1->setObjectName(QStringLiteral("edtDuty1"));
    edtDuty1->BindPickList(DutyList);
    // An index of -1 leaves the combo box with no choice, so btnLoad1Click reads empty text until
    // the user picks a value.
    edtDuty1->setCurrentIndex(-1);
    edtEmployType1 = new TComboBox(panel);
    edtEmployType1->setObjectName(QStringLiteral("edtEmployType1"));
    edtEmployType1->BindPickList(EmployTypeList);
    edtEmployType1->setCurrentIndex(-1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("部门"), edtFindDept1);
    form->addRow(WorkingData().Caption(DutyLabel), edtDuty1);
    form->addRow(WorkingData().Caption(EmployTypeLabel), edtEmployType1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The buttons never act as default on Enter. Each click calls the given member, and 取消 rejects
    // the dialog.
    const auto button = [&](const QString& caption, const char* name, void (TgzAccountableFrm::*click)()) {
        auto* pushButton = new QPushButton(caption, panel);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, click);
        buttons->addWidget(pushButton);
    };
    button(QStringLiteral("确定"), "btnLoad1", &TgzAccountableFrm::btnLoad1Click);
    button(QStringLiteral("选择"), "btnPick1", &TgzAccountableFrm::btnPick1Click);
    button(QStringLiteral("取消"), "btnCancel1", &TgzAccountableFrm::reject);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return panel;
}

bool TgzAccountableFrm::BuildTabs()
{
    AddAccountTabs(LayoutBase);
    for (TgzGrid* grid : std::as_const(FTabs)) {
        // Row computations in every set report into the one shared progress bar.
        grid->Set().OnProgress = [this](int count, int position) { Progress(count, position); };
        QMenu* popup = grid->PopupMenuQx();
        // value(0) is null on an empty menu, and insertAction then appends. Otherwise the
        // separator goes before the first entry and the remove action before the separator, so the
        // popup starts with 去除.
        popup->insertSeparator(popup->actions().value(0));
        popup->insertAction(popup->actions().value(0), RemoveEmployeeAction1);
        // A grid's modified flag and its hint feed back into the window state and into the
        // explanation label.
        connect(grid, &TgzGrid::ModifiedChanged, this, &TgzAccountableFrm::ChooseState);
        connect(grid, &TgzGrid::CurrentHintChanged, this, &TgzAccountableFrm::ShowHint);
    }
    if (!FTabs.isEmpty())
        return true;
    SayNoAccount();
    return false;
}

// ---------------------------------------------------------------- tabs

const RgzAccount& TgzAccountableFrm::Account(int tab) const
{
    // There is no range check, so tab must index FTabs.
    return FTabs[tab]->Set().Account();
}

void TgzAccountableFrm::SetCurrentTab(int tab)
{
    PageControl1->setCurrentIndex(tab);
}

TgzGrid* TgzAccountableFrm::SheetGrid() const
{
    // This is null while no sheet is loaded, so every sheet command returns early.
    return FMonth.Id > 0 ? CurrentGrid() : nullptr;
}

void TgzAccountableFrm::CurrentTabChanged()
{
    FillTabMenus();
    ChooseState();
    ShowHint();
}

void TgzAccountableFrm::ShowHint()
{
    TgzGrid* grid = CurrentGrid();
    const QString hint = grid ? grid->CurrentHint() : QString();
    // An empty hint clears the label instead of showing the prefix alone.
    lblExplain1->setText(hint.isEmpty() ? QString() : QStringLiteral("为什么是这个数: ") + hint);
}

void TgzAccountableFrm::Progress(int count, int position)
{
    ProgressBar1->setRange(0, count);
    ProgressBar1->setValue(position);
    // The bar shows only while position < count, and Progress(0, 0) hides it. For example,
    // LoadMonth with three tabs shows 0/3, 1/3 and 2/3, then hides the bar.
    ProgressBar1->setVisible(position < count);
    // repaint, not update, so the bar is drawn during long work that does not return to the event
    // loop.
    ProgressBar1->repaint();
}

// ---------------------------------------------------------------- header and state

QString TgzAccountableFrm::StateHint(TViewState state)
{
    // The key hint is added only in the two editable states.
    const QString keys = QStringLiteral("  提示: 回车跳格,上下键换行,计算项目不允许修改.");
    switch (state) {
    case Closed:
        return QStringLiteral("已关闭");
    case Browsing:
        return QStringLiteral("浏览中") + keys;
    case Modified:
        return QStringLiteral("已修改") + keys;
    case ReadOnly:
        return QStringLiteral("只读");
    case Locked:
        return QStringLiteral("已锁定");
    case Checked:
        return QStringLiteral("已审核");
    }
    // Reached only for a value outside the listed states.
    return QString();
}

bool TgzAccountableFrm::IsMaker() const
{
    // Locking and unlocking need the sheet's maker, matched by login id. BaseState also gives the
    // Browsing state only to the maker.
    return FMonth.Billman == CurrentOperator().LoginId;
}

TgzAccountableFrm::TViewState TgzAccountableFrm::BaseState() const
{
    // The order of the tests matters: checked beats locked, and locked beats the maker test. A
    // sheet that is both checked and locked shows Checked.
    if (FMonth.Id <= 0)
        return Closed;
    if (FMonth.IsChecked())
        return Checked;
    if (FMonth.Locked)
        return Locked;
    return IsMaker() ? Browsing : ReadOnly;
}

void TgzAccountableFrm::ChooseState()
{
    // The import dialog has no sheet state, and its widgets differ from the sheet window's.
    if (FSheet)
        return;
    FState = BaseState();
    const TgzGrid* grid = CurrentGrid();
    // Only Browsing can become Modified. A read-only, locked or checked sheet never shows
    // Modified, even when a grid reports changes.
    if (FState == Browsing && (FHeaderModified || (grid && grid->Modified())))
        FState = Modified;
    ApplyState();
}

void TgzAccountableFrm::ApplyState()
{
    // editing covers both Browsing and Modified. All grids, the title's read-only flag and the
    // department field follow it.
    const bool editing = FState == Browsing || FState == Modified;
    const bool shown = FState != Closed;
    for (TgzGrid* grid : std::as_const(FTabs))
        grid->SetReadOnly(!editing);
    LockAction1->setEnabled(FState == Browsing);
    UnlockAction1->setEnabled(FState == Locked);
    // Checking is offered on a locked sheet and again on a checked one. There the caption becomes
    // 反审 and ToggleCheck reverses it.
    CheckAction1->setEnabled(FState == Locked || FState == Checked);
    CheckAction1->setText(FState == Checked ? QStringLiteral("反审") : QStringLiteral("审核"));
    for (QAction* action : {DeleteAction1, AddEmpAction1, RemoveEmployeeAction1, LoadJjianAction1})
        action->setEnabled(editing);
    SaveAction1->setEnabled(FState == Modified);
    CancelAction1->setEnabled(FState == Modified);
    // Refreshing reopens the tab from the database, so it is disabled while edits are unsaved.
    RefreshAction1->setEnabled(shown && FState != Modified);
    // Printed and paid values are the saved ones.
    for (QAction* action : {PrintAction1, SlipAction1, BankFileAction1})
        action->setEnabled(shown && FState != Modified);
    edtTitle1->setEnabled(shown);
    edtTitle1->setReadOnly(!editing);
    edtDept1->setEnabled(editing);
    pnlHint1->setText(StateHint(FState));
    // The header label shows only the locked and checked states: checked in red, the rest in blue.
    lblStatus1->setText(FState == Locked || FState == Checked ? StateHint(FState) : QString());
    lblStatus1->setStyleSheet(FState == Checked ? QStringLiteral("color: red")
                                                : QStringLiteral("color: blue"));
}

void TgzAccountableFrm::ShowHeader()
{
    // FShowingHeader makes HeaderEdited ignore any signal the setters below may emit.
    FShowingHeader = true;
    setWindowTitle(FMonth.Title);
    edtTitle1->setText(FMonth.Title);
    lblTableNo1->setText(QStringLiteral("No.%1").arg(FMonth.Id));
    edtDept1->SetKeyAndName(FMonth.DeptId, FMonth.DeptName, FMonth.DeptCode);
    edtBillman1->setText(FMonth.Billman);
    edtBillTime1->setText(MomentText(FMonth.BillTime));
    edtCheckman1->setText(FMonth.Checkman);
    edtCheckTime1->setText(MomentText(FMonth.CheckTime));
    // The lock button offers the opposite of the sheet's current lock.
    btnLock1->setDefaultAction(FMonth.Locked ? UnlockAction1 : LockAction1);
    FShowingHeader = false;
    // The fields now hold the stored values, so the header counts as unmodified before the state
    // is chosen.
    FHeaderModified = false;
    ChooseState();
}

void TgzAccountableFrm::ClearHeader()
{
    FMonth = RGzMonth();
    ShowHeader();
    // This overwrites the title and the number that ShowHeader just wrote from the empty month.
    setWindowTitle(QStringLiteral("工资表"));
    lblTableNo1->clear();
    for (TgzGrid* grid : std::as_const(FTabs)) {
        // Every set is closed and every grid flag reset before the state is chosen again, so no
        // tab still counts as modified.
        grid->Set().DataSet().Close();
        grid->SetModified(false);
    }
    ChooseState();
}

void TgzAccountableFrm::HeaderEdited()
{
    // Signals fired by ShowHeader itself, or while no sheet is loaded, do not count as edits.
    if (FShowingHeader || FMonth.Id <= 0)
        return;
    FHeaderModified = true;
    ChooseState();
}

bool TgzAccountableFrm::AnyModified() const
{
    for (const TgzGrid* grid : FTabs) {
        if (grid->Modified())
            return true;
    }
    return FHeaderModified;
}

// ---------------------------------------------------------------- loading

bool TgzAccountableFrm::LoadMonth(const RGzMonth& month)
{
    {
        const TWaitCursor wait;
        // A checked sheet is frozen as well, even if it was unlocked afterwards.
        const bool stored = month.Locked || month.IsChecked();
        for (int tab = 0; tab < FTabs.size(); ++tab) {
            // The bar counts the tabs opened so far, and Progress(0, 0) after the loop hides it.
            Progress(int(FTabs.size()), tab);
            FTabs[tab]->Set().OpenSheet(month, QString(), stored);
            FTabs[tab]->SetModified(false);
        }
        Progress(0, 0);
    }
    // FMonth is assigned only after all tabs are open. ShowHeader then resets the header flag and
    // chooses the state from the new sheet.
    FMonth = month;
    ShowHeader();
    // Failures from all tabs are gathered into one message.
    ShowFailures(FTabs);
    return true;
}

void TgzAccountableFrm::ShowFailures(const QList<TgzGrid*>& grids)
{
    // One box for the computation, never one per row: each failing item with its row count.
    QString text;
    for (const TgzGrid* grid : grids) {
        for (const TgzItemFailure& failure : grid->Set().FailureSummary())
            text += QStringLiteral("\r\n%1 %2: %3 行, %4")
                        .arg(grid->Set().Account().AcountName, failure.Item)
                        .arg(failure.Rows)
                        .arg(failure.Reason);
    }
    if (text.isEmpty())
        return;
    text.prepend(QStringLiteral("以下项目有无法计算的行, 这些格子显示为空, 保存时存为空值:\r\n"));
    // During construction the window is still hidden, so the text is kept for showEvent rather
    // than shown in a box before the window appears.
    if (isVisible())
        ShowInfo(text);
    else
        FPendingFailures = text;
}

void TgzAccountableFrm::ReopenTab(int tab)
{
    TgzAccountableSet& set = Set(tab);
    // The current row's Id is remembered so it can be found again after reopening. A closed or
    // empty set gives 0 and no search.
    const int rowId = set.DataSet().Active() && !set.DataSet().IsEmpty() ? set.IdFld->AsInteger() : 0;
    {
        const TWaitCursor wait;
        // The stored rule is the same as in LoadMonth: locked or checked.
        set.OpenSheet(FMonth, QString(), FMonth.Locked || FMonth.IsChecked());
    }
    if (rowId > 0)
        set.DataSet().Locate(QStringLiteral("Id"), rowId);
    // Reopening drops the tab's edits, so its flag is cleared. The header flag is left to the
    // caller, and CancelCurrent resets it with ShowHeader.
    FTabs[tab]->SetModified(false);
    ShowFailures({FTabs[tab]});
}

// ---------------------------------------------------------------- commands

void TgzAccountableFrm::NewMonth()
{
    const QDate today = QDate::currentDate();
    // Handed to the new-month dialog. It creates the sheet, copies the previous month's values
    // when asked, and lists the employees left out. It returns false only when creation itself
    // fails.
    const auto create = [this](RGzMonth& month, bool copy) {
        TgzMonthCreation creation;
        const bool made = TgzMonthSet::CreateMonth(
            month, &creation, [this](int count, int position) { Progress(count, position); });
        Progress(0, 0);
        if (!made)
            return false;
        // The sheet stands even when copying fails: the dialog must not make it a second time.
        try {
            if (copy)
                TgzMonthSet::CopyValues(TgzMonthSet::PreviousMonth(month), month);
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
        }
        // Two lists are possible: employees already on another sheet of that month, and employees
        // without an account. Both go into one message, separated by a blank line.
        QStringList skipped;
        if (!creation.AlreadyPaid.isEmpty())
            skipped << NameList(QStringLiteral("以下人员已在%1年%2月的其他工资表中, 未加入本表:")
                                    .arg(month.YearX)
                                    .arg(month.MonthX),
                                creation.AlreadyPaid);
        if (!creation.WithoutAccount.isEmpty())
            skipped << NameList(QStringLiteral("以下人员没有设置工资账套, 未加入本表:"),
                                creation.WithoutAccount);
        if (!skipped.isEmpty())
            ShowInfo(skipped.join(QStringLiteral("\r\n\r\n")));
        return true;
    };
    RGzMonth created;
    if (TgzMonthNewFrm::Execute(today.year(), today.month(), create, created, this)) {
        RGzMonth stored;
        // The sheet is reloaded as stored by its Id. If that lookup fails, the record the dialog
        // returned is used instead.
        LoadMonth(TgzMonthSet::LoadById(created.Id, stored) ? stored : created);
    }
}

void TgzAccountableFrm::OpenMonth()
{
    // FMonth.Id is handed to the dialog, and each month accepted there is loaded through
    // LoadMonth, whose result goes back to the dialog.
    TgzMonthOpenFrm::Execute(
        FMonth.Id, [this](const RGzMonth& month) { return LoadMonth(month); }, this);
}

void TgzAccountableFrm::PrevMonth()
{
    RGzMonth month;
    // Previous and Next step from the open sheet's Id. When they find no sheet, the current one
    // stays loaded.
    if (TgzMonthSet::Previous(FMonth.Id, month))
        LoadMonth(month);
}

void TgzAccountableFrm::NextMonth()
{
    RGzMonth month;
    if (TgzMonthSet::Next(FMonth.Id, month))
        LoadMonth(month);
}

bool TgzAccountableFrm::SaveTab(int tab)
{
    // The header edits go into a copy. FMonth changes only after both the header and the tab's
    // rows have been saved.
    RGzMonth month = FMonth;
    month.Title = edtTitle1->text().trimmed();
    month.DeptId = edtDept1->Key();
    month.DeptName = edtDept1->Value().Name;
    month.DeptCode = edtDept1->Value().Code;
    QString reason;
    bool saved = false;
    try {
        // The && skips SaveAll when the header update refuses. Only this tab's rows are written;
        // other tabs keep their own modified flags.
        saved = TgzMonthSet::UpdateHeader(month, &reason) && Set(tab).SaveAll(&reason);
    } catch (const EDatabaseError& e) {
        reason = e.Message();
    }
    // This hides any bar that saving may have shown, whether or not the save worked.
    Progress(0, 0);
    if (!saved) {
        Tell(reason);
        return false;
    }
    FMonth = month;
    FTabs[tab]->SetModified(false);
    ShowHeader();
    return true;
}

void TgzAccountableFrm::SaveCurrent()
{
    // Only the current tab is saved, and only in the Modified state.
    if (FState == Modified)
        SaveTab(CurrentTab());
}

void TgzAccountableFrm::CancelCurrent()
{
    // The user is asked first, then only the current tab is reopened. ShowHeader puts the stored
    // title and department back.
    if (FState != Modified ||
        !Confirmed(TPrompter::Question, QStringLiteral("\r\n确定要取消所做的修改吗?\t\t")))
        return;
    ReopenTab(CurrentTab());
    ShowHeader();
}

void TgzAccountableFrm::DeleteMonth()
{
    if (FMonth.Id <= 0)
        return;
    const QString period = QStringLiteral("%1年%2月").arg(FMonth.YearX).arg(FMonth.MonthX);
    try {
        // The lock is read again by Id, not taken from FMonth.
        if (TgzMonthSet::IsLocked(FMonth.Id)) {
            Say(TPrompter::Warning, QStringLiteral("\r\n对不起, %1工资数据已锁定.\t\t").arg(period));
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // Only a confirmed and successful delete clears the header and closes the grids.
    if (Confirmed(TPrompter::Warning, QStringLiteral("\r\n确定要删除%1工资数据吗?\t\t").arg(period)) &&
        Changed([this](QString* reason) { return TgzMonthSet::DeleteMonth(FMonth.Id, true, reason); }))
        ClearHeader();
}

void TgzAccountableFrm::LockMonth()
{
    if (FMonth.Id <= 0)
        return;
    // The maker test comes first, then every tab is checked for unsaved edits.
    if (!IsMaker()) {
        Say(TPrompter::Warning, QStringLiteral("\r\n您不是制表人%1, 不能锁定该工资表\t").arg(FMonth.Billman));
        return;
    }
    // The locked sheet shows what was stored; edits still open in another tab would be lost.
    for (TgzGrid* grid : std::as_const(FTabs)) {
        if (grid->Modified()) {
            ShowInfo(
                QStringLiteral("%1中有未保存的修改, 请先保存或取消.").arg(grid->Set().Account().AcountName));
            return;
        }
    }
    // A refusal or a database error is shown by Changed, and the sheet stays as it was. On success
    // the whole sheet is reloaded through LoadMonth before the notice appears.
    if (!Changed([this](QString* reason) { return TgzMonthSet::SetLocked(FMonth, true, reason); }))
        return;
    LoadMonth(FMonth);
    Say(TPrompter::Information, QStringLiteral("\r\n%1年%2月工资表已锁定,数据将不允许再修改.\t")
                                    .arg(FMonth.YearX)
                                    .arg(FMonth.MonthX));
}

void TgzAccountableFrm::UnlockMonth()
{
    if (FMonth.Id <= 0)
        return;
    if (!IsMaker()) {
        Say(TPrompter::Warning, QStringLiteral("\r\n您不是制表人%1, 不能解锁\t").arg(FMonth.Billman));
        return;
    }
    // There is no unsaved-edit test here, because the action is enabled only in the Locked state,
    // where the grids are read-only.
    if (!Changed([this](QString* reason) { return TgzMonthSet::SetLocked(FMonth, false, reason); }))
        return;
    LoadMonth(FMonth);
    Say(TPrompter::Warning, QStringLiteral("\r\n警告: %1年%2月工资表已解锁,数据以当前公式计算.\t")
                                .arg(FMonth.YearX)
                                .arg(FMonth.MonthX));
}

void TgzAccountableFrm::ToggleCheck()
{
    if (FMonth.Id <= 0)
        return;
    // Only the header is redrawn. Its ChooseState moves the window between the Locked and Checked
    // states and relabels the action.
    if (Changed([this](QString* reason) { return TgzMonthSet::ToggleCheck(FMonth, reason); }))
        ShowHeader();
}

bool TgzAccountableFrm::AddEmployee(const REmployee& employee)
{
    // Rows are added to the current tab's set only. Without a loaded sheet nothing is added and
    // false is returned.
    TgzGrid* grid = SheetGrid();
    if (!grid)
        return false;
    QString reason;
    try {
        // A refusal or a database error is told at once, for each employee the picker hands in.
        if (grid->Set().AddEmployee(FMonth, employee, &reason))
            return true;
    } catch (const EDatabaseError& e) {
        reason = e.Message();
    }
    Tell(reason);
    return false;
}

void TgzAccountableFrm::AddEmployeeList(const QList<REmployee>& employees, QStringList& refusals)
{
    TgzGrid* grid = SheetGrid();
    if (!grid)
        return;
    QString reason;
    try {
        // A negative count means the whole batch failed. Its reason, trimmed of padding, joins the
        // per-employee refusals that AddEmployees collected.
        if (grid->Set().AddEmployees(FMonth, employees, &refusals, &reason) >= 0)
            return;
    } catch (const EDatabaseError& e) {
        reason = e.Message();
    }
    refusals.append(reason.trimmed());
}

void TgzAccountableFrm::AddEmployees()
{
    if (!SheetGrid())
        return;
    // The import dialog is built by the other constructor. It lives on the stack and is modal, so
    // it is gone when ExecModal returns.
    TgzAccountableFrm dialog(*this);
    ExecModal(dialog);
}

void TgzAccountableFrm::btnLoad1Click()
{
    // Only the import dialog has FSheet, so only it acts on the click.
    if (!FSheet)
        return;
    TEmployeeList employees;
    TEmployeeWhere& where = employees.Where();
    where.Clear();
    where.DeptCodeFld->SetAsString(edtFindDept1->Key().isNull() ? QString() : edtFindDept1->Value().Code);
    where.DutyFld->SetAsString(edtDuty1->currentText().trimmed());
    where.EmployTypeFld->SetAsString(edtEmployType1->currentText().trimmed());
    where.UpdateRecord();
    const int count = employees.OpenWhere();
    // A negative count ends here with no message from this window.
    if (count < 0)
        return;
    if (count == 0) {
        Say(TPrompter::Information, QStringLiteral("\r\n找不到符合条件的任何记录, 请重新查询\t"));
        return;
    }
    if (!Confirmed(TPrompter::Question,
                   QStringLiteral("\r\n共查询到 %1 条职员记录, 确定要导入吗?\t").arg(count)))
        return;
    QList<REmployee> found;
    TDataSet& rows = employees.DataSet();
    // The rows are copied out first, so the whole found list goes to the sheet in one
    // AddEmployeeList call.
    for (rows.First(); !rows.Eof(); rows.Next())
        found << employees.AsEmployee();
    QStringList refusals;
    FSheet->AddEmployeeList(found, refusals);
    if (!refusals.isEmpty())
        ShowInfo(refusals.join(QStringLiteral("\r\n")));
    // The dialog closes even when some employees were refused; the refusals are shown before it
    // closes.
    accept();
}

void TgzAccountableFrm::btnPick1Click()
{
    if (!FSheet)
        return;
    // Each employee chosen in the picker is added to the sheet at once, and AddEmployee's result
    // is handed back to the picker.
    TEmpPickFrm::Execute(
        0, [this](REmployee& employee) { return FSheet->AddEmployee(employee); }, this);
}

void TgzAccountableFrm::RemoveEmployee()
{
    TgzGrid* grid = SheetGrid();
    // A current row is needed, because the name and the Id are read from it.
    if (!grid || !grid->Set().DataSet().Active() || grid->Set().DataSet().IsEmpty())
        return;
    TgzAccountableSet& set = grid->Set();
    const QString text = QStringLiteral("\r\n您确定要将%1在%2年%3月%4中的记录移除吗?\t\t")
                             .arg(set.EmpNameFld->AsString())
                             .arg(FMonth.YearX)
                             .arg(FMonth.MonthX)
                             .arg(set.Account().AcountName);
    if (!Confirmed(TPrompter::Warning, text))
        return;
    // The row Id is captured by value for the removal call. A refusal or database error is shown
    // by Changed.
    const int rowId = set.IdFld->AsInteger();
    Changed([&set, rowId](QString* reason) { return set.RemoveRow(rowId, reason); });
}

void TgzAccountableFrm::ImportPieceWork()
{
    TgzGrid* grid = SheetGrid();
    if (!grid)
        return;
    QString reason;
    try {
        const TWaitCursor wait;
        // A negative result means the import was refused, and reason says why.
        if (grid->Set().ImportPieceWork(&reason) < 0)
            Tell(reason);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    // Afterwards the bar is hidden, failing rows are reported in one box and the hint follows the
    // current cell again.
    Progress(0, 0);
    ShowFailures({grid});
    ShowHint();
}

void TgzAccountableFrm::ImportExcel()
{
    TgzGrid* grid = SheetGrid();
    if (!grid)
        return;
    // Imported values reach the database only by saving, which this sheet does not allow now.
    if (FState != Browsing && FState != Modified) {
        ShowInfo(QStringLiteral("%1, 不能导入工资数据.").arg(StateHint(FState)));
        return;
    }
    const QString fileName =
        Prompter().OpenFileName(QStringLiteral("从Excel导入工资"), QString(),
                                QStringLiteral("Excel文件 (*.xls *.xlsx *.csv)|*.xls;*.xlsx;*.csv"));
    if (fileName.isEmpty())
        return;
    TgzImportResult result;
    {
        const TWaitCursor wait;
        result = grid->Set().ImportExcel(fileName);
    }
    Progress(0, 0);
    // A problem ends the import: the grid is not marked modified and no failures are shown.
    if (!result.Problem.isEmpty()) {
        Tell(result.Problem);
        return;
    }
    // Only a positive import count marks the grid modified. A file that matches nobody leaves it
    // unmodified.
    if (result.Imported > 0)
        grid->SetModified(true);
    ShowFailures({grid});
    // People in the file but not on this sheet are listed after the number that were imported.
    if (!result.NotFound.isEmpty())
        ShowInfo(NameList(QStringLiteral("已导入 %1 人; 以下人员不在本表中, 未导入:").arg(result.Imported),
                          result.NotFound));
}

void TgzAccountableFrm::RefreshCurrent()
{
    // Only the current tab is reopened, and it keeps its current row.
    if (FMonth.Id > 0 && CurrentTab() >= 0)
        ReopenTab(CurrentTab());
}

void TgzAccountableFrm::PrintCurrent()
{
    TgzGrid* grid = SheetGrid();
    if (!grid)
        return;
    // The sheet's header record is opened as a second data set for the report.
    TgzMonthSet header;
    header.OpenList(FMonth.Id);
    // The report group is the account Id plus ReportGroupBase, and the window title becomes the
    // caption.
    TProjRep::ShowReports({&grid->Set().DataSet(), &header.DataSet()},
                          grid->Set().Account().Id + ReportGroupBase, windowTitle(), this,
                          TProjRep::GridColumns(*grid));
}

void TgzAccountableFrm::PrintWageSlips()
{
    // Wage slips cover the current tab's set only.
    if (TgzGrid* grid = SheetGrid())
        ShowWageSlips(grid->Set(), this);
}

void TgzAccountableFrm::WriteBankFile()
{
    // The bank file is written from the current tab's set only.
    if (TgzGrid* grid = SheetGrid())
        TgzBankFileFrm::Execute(grid->Set(), this);
}

// ---------------------------------------------------------------- closing

bool TgzAccountableFrm::ConfirmClose()
{
    // Each modified tab is brought to the front and asked about in turn. Cancel, or a Yes whose
    // save fails, stops the close; No skips that tab without saving.
    for (int tab = 0; tab < FTabs.size(); ++tab) {
        if (!FTabs[tab]->Modified())
            continue;
        SetCurrentTab(tab);
        const TPrompter::Button answer = Prompter().Ask(
            TPrompter::Question, QStringLiteral("\r\n%1已修改,是否保存?\t\t").arg(Account(tab).AcountName),
            TPrompter::Yes | TPrompter::No | TPrompter::Cancel, TPrompter::Cancel);
        if (answer == TPrompter::Cancel || (answer == TPrompter::Yes && !SaveTab(tab)))
            return false;
    }
    // SaveTab also saves the header and resets this flag through ShowHeader, so after any Yes
    // above this question is skipped.
    if (!FHeaderModified)
        return true;
    const TPrompter::Button answer =
        Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n表格已修改,是否保存?\t\t"),
                       TPrompter::Yes | TPrompter::No | TPrompter::Cancel, TPrompter::Cancel);
    // Cancel is the default. Only No, or a successful save of the current tab, lets the window
    // close.
    return answer == TPrompter::No || (answer == TPrompter::Yes && SaveTab(CurrentTab()));
}

void TgzAccountableFrm::showEvent(QShowEvent* event)
{
    TgzAccountTabsFrm::showEvent(event);
    if (FPendingFailures.isEmpty())
        return;
    // The text is taken out first, so a second show does not repeat it. The queued call shows the
    // box once the window is on screen.
    const QString text = std::exchange(FPendingFailures, QString());
    QMetaObject::invokeMethod(
        this, [text] { ShowInfo(text); }, Qt::QueuedConnection);
}

void TgzAccountableFrm::closeEvent(QCloseEvent* event)
{
    // The import dialog closes without asking.
    if (!FSheet && !ConfirmClose()) {
        event->ignore();
        return;
    }
    TgzAccountTabsFrm::closeEvent(event);
}
