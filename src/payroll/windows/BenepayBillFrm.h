#pragma once

#include "AFrm.h"
#include "BenepaydlSet.h"
#include "WinFrm.h"

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class TEdit;
class TEditGrid;
class TqxDateTimePicker;
struct REmployee;

// What a bill window asks of the list that opened it; each answers whether it succeeded and
// tells the user why not.
struct TBenepayHandlers
{
    std::function<bool(RBenepayBill&)> Save;
    std::function<bool(RBenepayBill&)> Check;
    std::function<bool(const RBenepayBill&)> Drop;
    std::function<bool(RBenepayBill&)> Prior;
    std::function<bool(RBenepayBill&)> Next;
};

// One welfare bill: its header, its lines and the commands its state allows. The caption shows
// the state word.
class TBenepayBillFrm : public TWinFrm
{
    Q_OBJECT

public:
    enum TViewState
    {
        NewState,
        ModifiedState,
        EmptyState,
        StoredState,
        CheckedState
    };

    static constexpr int ViewRight = 57;
    static constexpr int MakeRight = 58;
    static constexpr int CheckRight = 56;
    static constexpr int ReportGroup = 39;
    static constexpr int GridLayoutId = 50;

    explicit TBenepayBillFrm(TBenepayHandlers handlers, QWidget* owner = MainForm());

    // Right 57 first; nullptr without it. The window is shown empty.
    static TBenepayBillFrm* Open(TBenepayHandlers handlers, QWidget* owner);

    TViewState State() const { return FState; }
    TBenepaydlSet& Lines() { return FLines; }
    TEditGrid* Grid() const { return DBGrid1; }

    // A stored bill, checked or not.
    void ShowBill(const RBenepayBill& bill);
    // The window's bill as it stands.
    RBenepayBill AsBill();
    // A line for the employee unless the bill has one; false when it had.
    bool AddEmployee(const REmployee& employee);

    void NewAction1Execute();
    bool SaveAction1Execute();
    void CancelAction1Execute();
    void DropAction1Execute();
    void CheckAction1Execute();
    void PriorAction1Execute();
    void NextAction1Execute();
    void PrintAction1Execute();
    void AddEmpAction1Execute();
    void RemoveEmpAction1Execute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildFooter();
    QWidget* BuildToolBar();
    QWidget* BuildLineBar();
    void SetState(TViewState state);
    void ShowHeader(const RBenepayBill& bill);
    void ShowEmpty();
    void MarkModified();
    void PostOpenEditor();
    // A statement error is shown and counts as a failure.
    bool Run(const std::function<bool()>& call);
    void ShowNeighbour(const std::function<bool(RBenepayBill&)>& handler);

    TBenepayHandlers FHandlers;
    TBenepaydlSet FLines;
    TViewState FState = EmptyState;
    // The bill shown: the window keeps its key, maker and checker, which it does not edit.
    RBenepayBill FBill;
    // The last stored bill shown, which "取消" goes back to.
    RBenepayBill FShown;
    bool FHasShown = false;
    bool FLoading = false;

    QLineEdit* edtTitle1;
    TEdit* edtItem1;
    TqxDateTimePicker* edtPaydate1;
    TEdit* edtDept1;
    QLineEdit* edtBillman1;
    QLineEdit* edtBillTime1;
    QLineEdit* edtCheckman1;
    QLineEdit* edtCheckTime1;
    TEditGrid* DBGrid1;
    QAction* NewAction1;
    QAction* SaveAction1;
    QAction* CancelAction1;
    QAction* DropAction1;
    QAction* PriorAction1;
    QAction* NextAction1;
    QAction* PrintAction1;
    QAction* CheckAction1;
    QAction* AddEmpAction1;
    QAction* RemoveEmpAction1;
    QAction* ExitAction1;
};

// "导入...": adds the employees of a sex and a department, or one picked employee, to a bill.
class TBenepayImportFrm : public TaFrm
{
    Q_OBJECT

public:
    using TAddEmployee = std::function<void(const REmployee&)>;
    explicit TBenepayImportFrm(TAddEmployee add, QWidget* owner = nullptr);

    // Every employee found, in the query's order, after the user agreed to the count.
    void btnLoad1Click();
    void btnPick1Click();

private:
    TAddEmployee FAdd;
    QComboBox* cbxSex1;
    TEdit* edtFindDept1;
};
