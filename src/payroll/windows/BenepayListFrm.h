#pragma once

#include "BenepayBillFrm.h"
#include "BenepayConditions.h"
#include "BenepayList.h"
#include "WinFrm.h"

class QComboBox;
class TDBGrid;

// What every bill window opened from the list calls, so that the list's rows follow the bills.
TBenepayHandlers BillHandlers(TBenepayList& list);

// "福利费发放": the welfare bills by pay date, item, department and check state. The bill windows
// it opens are its own and close with it.
class TBenepayListFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 51;
    static constexpr int ReportGroup = 40;

    explicit TBenepayListFrm(QWidget* owner = MainForm());

    TBenepayList& List() { return FList; }
    TDBGrid* Grid() const { return DBGrid1; }

    // Takes the conditions shown; an unticked date gives no bound, and the last day counts whole.
    void btnOpen1Click();
    // A bill window on a new bill; nullptr without the rights.
    TBenepayBillFrm* NewBill();
    // A bill window on the current row's bill; nullptr on an empty list.
    TBenepayBillFrm* OpenBill();

protected:
    void showEvent(QShowEvent* event) override;
    // Its bill windows close first, each asking about unsaved changes; one that stays keeps the
    // list open.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildConditions();
    void PrintList();

    TBenepayList FList;
    bool FQueried = false;
    TBenepayConditions FConditions;
    QComboBox* cbxCheckState1;
    TDBGrid* DBGrid1;
};
