/*
 * Shows an options dialog whose tab pages are picked by bit flags. Each page loads its options
 * when it is added, and on OK all pages save in tab order. A failed save or a cancel reloads the
 * pick-list cache. EditOptions checks the operator's options right before it builds the dialog.
 */
#include "OptionEditorFrm.h"

#include "DatabaseError.h"
#include "EmpOptionLabelFra.h"
#include "EmpOptionPickItemsFra.h"
#include "Operator.h"
#include "PickListSet.h"
#include "ReminderOptionFra.h"
#include "TestOptionFra.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int OptionsRight = 6;
} // namespace

TOptionEditorFrm::TOptionEditorFrm(int pages, QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("OptionEditorFrm"));
    setWindowTitle(QStringLiteral("选项"));
    FPageControl1 = new QTabWidget(ClientArea());
    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    FPageControl1->setMinimumSize(520, 340);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPageControl1);

    // The pages always appear in this fixed order, whatever flags are combined. With no flags the
    // dialog has no pages, and OK saves nothing.
    if (pages & PickItemsPage)
        AddPage(new TEmpOptionPickItemsFra(FPageControl1), QStringLiteral("下拉选项"));
    if (pages & LabelPage)
        AddPage(new TEmpOptionLabelFra(FPageControl1), QStringLiteral("标签定义"));
    if (pages & ContractPage)
        AddPage(new TContractOptionFra(FPageControl1), QStringLiteral("合同选项"));
    if (pages & CertificatePage)
        AddPage(new TCertificateOptionFra(FPageControl1), QStringLiteral("证照选项"));
    if (pages & PersonReminderPage)
        AddPage(new TPersonReminderOptionFra(FPageControl1), QStringLiteral("提醒选项"));
    if (pages & TestPage)
        AddPage(new TTestOptionFra(FPageControl1), QStringLiteral("考核选项"));
}

void TOptionEditorFrm::AddPage(TOptionFrame* frame, const QString& caption)
{
    // Options are loaded before the tab is shown, so each page opens filled in.
    frame->LoadOptions();
    FPageControl1->addTab(frame, caption);
    FPages.append(frame);
}

void TOptionEditorFrm::accept()
{
    try {
        // A failing page stops the loop, so the pages after it are not saved.
        for (TOptionFrame* page : std::as_const(FPages))
            page->SaveOptions();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        // What a page put into the cache before the failure is not stored; the user may try again.
        PickLists().Reload(true);
        return;
    }
    TADlgFrm::accept();
}

void TOptionEditorFrm::reject()
{
    // A cancelled edit must not reach the drop-downs of windows opened later.
    PickLists().Reload(true);
    TADlgFrm::reject();
}

bool EditOptions(int pages, QWidget* owner)
{
    // Without the right, no dialog is built and the result is false.
    if (!CurrentOperator().RequireRight(OptionsRight, false))
        return false;
    TOptionEditorFrm dialog(pages, owner);
    // True only when the dialog closed with OK, which accept allows only after every page has
    // saved.
    return ExecModal(dialog) == QDialog::Accepted;
}
