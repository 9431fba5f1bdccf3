/*
 * Runs the welfare bill list. The shared condition boxes plus a check-state combo fill
 * TBenepayList's where, and the grid shows the result. Bill windows open as children of this
 * window, with handlers bound to FList, so saving, checking, dropping and stepping through bills
 * all go through the same list. The first query runs on the first show rather than in the
 * constructor. Closing asks each child bill window to close first.
 */
#include "BenepayListFrm.h"

#include "BeneItemEditFrm.h"
#include "BenepayDetailsFrm.h"
#include "DBGrid.h"
#include "Edit.h"
#include "ProjRep.h"
#include "ToolBar.h"
#include "ToolEditFrm.h"
#include "qxDateTimePicker.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Each lambda captures the list by reference, so the handlers work only while that TBenepayList
// lives. The bill windows given them here are children of the list window that owns FList.
TBenepayHandlers BillHandlers(TBenepayList& list)
{
    TBenepayHandlers handlers;
    handlers.Save = [&list](RBenepayBill& bill) { return list.SaveBill(bill); };
    handlers.Check = [&list](RBenepayBill& bill) { return list.CheckBill(bill); };
    handlers.Drop = [&list](const RBenepayBill& bill) { return list.DropBill(bill); };
    handlers.Prior = [&list](RBenepayBill& bill) { return list.PriorBill(bill); };
    handlers.Next = [&list](RBenepayBill& bill) { return list.NextBill(bill); };
    return handlers;
}

TBenepayListFrm::TBenepayListFrm(QWidget* owner) : TWinFrm(owner), FConditions(this)
{
    setObjectName(QStringLiteral("BenepayListFrm"));
    setWindowTitle(QStringLiteral("福利费发放"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(850, 600);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetIndicator(true);
    DBGrid1->SetDataSet(&FList.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    // Double-clicking a row does what 打开 does: it opens the current row's bill.
    connect(DBGrid1, &TqxGrid::DblClick, this, &TBenepayListFrm::OpenBill);

    auto* bar = new TToolBar(this);
    bar->addActions({NewAction("NewAction1", QStringLiteral("新建"), [this] { NewBill(); }),
                     NewAction("OpenAction1", QStringLiteral("打开"), [this] { OpenBill(); })});
    bar->addSeparator();
    bar->addActions(
        {NewAction("QueryAction1", QStringLiteral("查询"),
                   [this] { TBenepayDetailsFrm::Open(parentWidget()); }),
         NewAction("ItemAction1", QStringLiteral("项目"), [this] { ShowBeneItemList(parentWidget()); }),
         NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintList(); })});
    bar->addSeparator();
    bar->addAction(NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(BuildConditions());
    layout->addWidget(DBGrid1, 1);
}

QWidget* TBenepayListFrm::BuildConditions()
{
    auto* panel = new QWidget(this);
    cbxCheckState1 = new QComboBox(panel);
    cbxCheckState1->setObjectName(QStringLiteral("cbxCheckState1"));
    // The combo's current text, including the blank first entry, is what btnOpen1Click passes to
    // CheckStateFld as the check-state condition.
    cbxCheckState1->addItems({QString(), TBenepayWhere::UncheckedText, TBenepayWhere::CheckedText});
    QPushButton* query = NewButton(panel, "btnOpen1", QStringLiteral("查询"));
    connect(query, &QPushButton::clicked, this, &TBenepayListFrm::btnOpen1Click);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    const QList<QPair<QString, QWidget*>> controls{{QStringLiteral("发放日期"), FConditions.dtpPaydate1},
                                                   {QStringLiteral("截止日期"), FConditions.dtpPaydate2},
                                                   {QStringLiteral("项目"), FConditions.edtItem1},
                                                   {QStringLiteral("部门"), FConditions.edtDept1},
                                                   {QStringLiteral("状态"), cbxCheckState1}};
    for (const auto& [caption, control] : controls) {
        row->addWidget(new QLabel(caption, panel));
        row->addWidget(control);
    }
    row->addWidget(query);
    row->addStretch();
    return panel;
}

void TBenepayListFrm::showEvent(QShowEvent* event)
{
    TWinFrm::showEvent(event);
    // FQueried makes the automatic query run only on the first show, so hiding and showing the
    // window again keeps the rows the user had.
    if (!FQueried) {
        FQueried = true;
        btnOpen1Click();
    }
}

void TBenepayListFrm::closeEvent(QCloseEvent* event)
{
    // Only direct children are asked. The first bill window that refuses to close ignores the
    // event and ends the loop, so the list and any later bill windows stay open.
    for (TBenepayBillFrm* bill : findChildren<TBenepayBillFrm*>(Qt::FindDirectChildrenOnly)) {
        if (!bill->close()) {
            event->ignore();
            return;
        }
    }
    TWinFrm::closeEvent(event);
}

void TBenepayListFrm::btnOpen1Click()
{
    TBenepayWhere& where = FList.Where();
    // Store clears the where, so the check state must be set after it.
    FConditions.Store(where);
    where.CheckStateFld->SetAsString(cbxCheckState1->currentText());
    FList.OpenWhere();
}

TBenepayBillFrm* TBenepayListFrm::NewBill()
{
    // A window exists only when Open passed its right check; only then is it switched to a new
    // bill.
    TBenepayBillFrm* window = TBenepayBillFrm::Open(BillHandlers(FList), this);
    if (window)
        window->NewAction1Execute();
    return window;
}

TBenepayBillFrm* TBenepayListFrm::OpenBill()
{
    RBenepayBill bill;
    // On an empty list LoadCurrent fails and no window is made.
    if (!FList.LoadCurrent(bill))
        return nullptr;
    TBenepayBillFrm* window = TBenepayBillFrm::Open(BillHandlers(FList), this);
    if (window)
        window->ShowBill(bill);
    return window;
}

void TBenepayListFrm::PrintList()
{
    // The report gets both the list's rows and the where's data set, and its columns follow the
    // grid's current layout.
    TProjRep::ShowReports({&FList.DataSet(), &FList.Where().DataSet()}, ReportGroup, windowTitle(), this,
                          TProjRep::GridColumns(*DBGrid1));
}
