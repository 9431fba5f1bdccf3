#pragma once

#include "gzTotalByItemSet.h"
#include "gzTotalFrm.h"

#include <memory>
#include <vector>

class QPushButton;
class QRadioButton;
class QTabWidget;
class TDBGrid;
class TqxEdit;

// "工资项目统计表": one tab per active account with the sums of its numeric items, the gross total
// and the employee-months, by department, employee or employment type over a range of years and
// months (empty edits: no bound). The employee and employment-type modes may keep to a department.
class TgzTotalByItemFrm : public TgzTotalFrm
{
    Q_OBJECT

public:
    // Layout ids and report groups are per account: the account's Id is added.
    static constexpr int LayoutBase = 40000;
    static constexpr int ReportGroupBase = 40000;

    enum class TMode
    {
        Department,
        Employee,
        EmployType
    };

    explicit TgzTotalByItemFrm(QWidget* owner = MainForm());
    ~TgzTotalByItemFrm() override;

    // Shows a new window; without an active account it has said so and is gone (null).
    static TgzTotalByItemFrm* Open(QWidget* owner = MainForm());

    // False when there is no active account: the window has said so and is not to be shown.
    bool HasAccounts() const { return !FTabs.empty(); }
    TgzTotalByItemSet& Totals(int tab) const { return *FTabs[size_t(tab)].Totals; }
    TDBGrid* Grid(int tab) const { return FTabs[size_t(tab)].Grid; }
    int CurrentTab() const;
    void SetCurrentTab(int tab);

    TMode Mode() const;
    // The department the employee and employment-type modes keep to; empty: every department.
    QString DeptCode() const { return FDeptCode; }

    // Recomputes every tab in the chosen mode over the bounds in the edits.
    void Compute();
    // Opens the department picker; a choice (or none) recomputes.
    void PickDept();

protected:
    void Print() override;

private:
    struct TTab
    {
        std::unique_ptr<TgzTotalByItemSet> Totals;
        TDBGrid* Grid;
    };

    QWidget* BuildSelector();
    QRadioButton* AddModeButton(const char* name, const QString& caption);
    void BuildTabs();
    TDBGrid* NewGrid(TgzTotalByItemSet& totals, int accountId);
    void ModeChosen();
    TgzPeriod Period() const;
    void ComputeTab(TTab& tab, const TgzPeriod& period);
    void ShowFooter(TTab& tab);
    void CurrentTabChanged();

    std::vector<TTab> FTabs;
    QTabWidget* PageControl1;
    QRadioButton* RadioButton1;
    QRadioButton* rbEmployee1;
    QRadioButton* rbEmployType1;
    TqxEdit* Edit1;
    TqxEdit* Edit2;
    TqxEdit* Edit3;
    TqxEdit* Edit4;
    TqxEdit* Edit5;
    QPushButton* Button1;
    QPushButton* Button2;
    QString FDeptCode;
};
