#pragma once

#include "ADlgFrm.h"

class QTabWidget;
class TOptionFrame;

// "选项": the option pages the caller asks for, in one tab control. "确定" saves every page in tab
// order; "取消" stores nothing and drops what the pages put into the pick list cache.
class TOptionEditorFrm : public TADlgFrm
{
    Q_OBJECT

public:
    // Page flags; a caller adds them up.
    enum TPage
    {
        ContractPage = 1,
        TestPage = 2,
        CertificatePage = 4,
        PickItemsPage = 8,
        LabelPage = 16,
        PersonReminderPage = 32,
        AllPages = 63,
        // The profile editor's choice.
        ProfilePages = PickItemsPage | LabelPage
    };

    explicit TOptionEditorFrm(int pages, QWidget* owner = nullptr);

    QTabWidget* PageControl1() const { return FPageControl1; }

    void accept() override;
    void reject() override;

private:
    void AddPage(TOptionFrame* frame, const QString& caption);

    QTabWidget* FPageControl1;
    QList<TOptionFrame*> FPages;
};

// Opens the dialog with the pages after checking right 6; true when the user saved.
bool EditOptions(int pages, QWidget* owner = nullptr);
