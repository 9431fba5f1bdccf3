#pragma once

#include "EmployeeCount.h"
#include "WinFrm.h"

class QAction;
class QChartView;
class QListWidget;
class QPieSeries;
class QTabWidget;
class TDBGrid;
class TEmployeeList;

// "统计": counts the employees a list window shows by one item at a time, as a table and a pie
// chart. Owned by the list window; counts only what the list has loaded.
class TStatisticianFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int ReportGroup = 38;

    explicit TStatisticianFrm(QWidget* owner);
    ~TStatisticianFrm() override;

    // Lists the items of the list's employees and counts the first.
    void SetSourceList(TEmployeeList& list);
    // Counts the item selected in the item list and draws its pie.
    void ShowCount();
    // The band editor, modal; the bands count from the next click on an item.
    void EditAgeBands();

    TEmployeeCount& Count() { return FCount; }
    QPieSeries* Series() const { return FSeries; }
    // The chart as a picture, as printed, saved and copied.
    QPixmap ChartPicture() const;

    QAction* PrintAction1;
    QAction* PrintChartAction1;
    QAction* SaveChartAction1;
    QAction* CopyChartAction1;
    QAction* SetupAction1;
    QAction* ExitAction1;
    QListWidget* ListBox1;
    QTabWidget* PageControl2;
    TDBGrid* DBGrid1;
    QChartView* Chart1;

private:
    void BuildChart();
    QWidget* BuildToolBar();
    void PrintChart();
    void SaveChart();

    TEmployeeCount FCount;
    QPieSeries* FSeries = nullptr;
};
