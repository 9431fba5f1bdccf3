/*
 * Lists the wage sheets for choosing one, with the grid placed on the sheet whose Id is currentId
 * when that Id is positive. "打开" and a double click both hand the current row to the caller's
 * function. The dialog closes only when that function returns true; a database error is shown and
 * the dialog stays open.
 */
#include "gzMonthOpenFrm.h"

#include "DBGrid.h"
#include "DatabaseError.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TgzMonthOpenFrm::TgzMonthOpenFrm(int currentId, TgzMonthChosen chosen, QWidget* owner)
    : TADlgFrm(owner), FChosen(std::move(chosen))
{
    setObjectName(QStringLiteral("gzMonthOpenFrm"));
    setWindowTitle(QStringLiteral("打开"));
    OkBtn1()->setText(QStringLiteral("打开"));
    OkBtn1()->setObjectName(QStringLiteral("btnOpen1"));
    HelpBtn1()->hide();

    auto* heading = new QLabel(QStringLiteral("请选择打开的年月"), ClientArea());
    heading->setObjectName(QStringLiteral("lblHeading1"));
    DBGrid1 = new TDBGrid(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMinimumSize(560, 320);
    DBGrid1->SetDataSet(&FMonths.DataSet());
    // The list is opened with -1 before the saved layout is applied.
    FMonths.OpenList(-1);
    DBGrid1->LoadLayout(GridLayoutId);
    // An Id of zero or less skips the search and leaves the grid on its first row.
    if (currentId > 0)
        FMonths.DataSet().Locate(QStringLiteral("Id"), currentId);
    connect(DBGrid1, &TqxGrid::DblClick, this, &TgzMonthOpenFrm::accept);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(heading);
    layout->addWidget(DBGrid1, 1);
}

bool TgzMonthOpenFrm::LocateYearMonth(int year, int month)
{
    TDataSet& months = FMonths.DataSet();
    // The Active check comes first, so Locate is never tried on a closed set; the search matches
    // year and month together.
    return months.Active() && months.Locate(QStringLiteral("YearX;MonthX"), {year, month});
}

void TgzMonthOpenFrm::accept()
{
    // With no open list or no row there is nothing to hand over, so the click does nothing.
    if (!FMonths.DataSet().Active() || FMonths.DataSet().IsEmpty())
        return;
    try {
        // The caller receives the current row's data; a false result keeps the dialog open.
        if (!FChosen(FMonths.AsData()))
            return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    TADlgFrm::accept();
}

bool TgzMonthOpenFrm::Execute(int currentId, TgzMonthChosen chosen, QWidget* owner)
{
    TgzMonthOpenFrm window(currentId, std::move(chosen), owner);
    return ExecModal(window) == QDialog::Accepted;
}
