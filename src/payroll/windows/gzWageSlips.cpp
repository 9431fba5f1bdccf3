/*
 * Shows the wage slips of a dataset's rows in the report viewer, under a group and layout from
 * TgzWageSlipLayout. The second overload takes the rows, items, account and month from a sheet.
 */
#include "gzWageSlips.h"

#include "ProjRep.h"
#include "gzAccountableSet.h"
#include "gzWageSlipLayout.h"
#include "qxLib.h"

void ShowWageSlips(TDataSet& rows, const QList<RgzSheetItem>& items, int accountId, int year, int month,
                   QWidget* owner)
{
    if (rows.IsEmpty()) {
        ShowInfo(QStringLiteral("没有可以打印工资条的记录."));
        return;
    }
    const QString title = QStringLiteral("%1年%2月工资条").arg(year).arg(month);
    TProjRep::ShowReports({&rows}, TgzWageSlipLayout::Group(accountId),
                          TgzWageSlipLayout::Make(rows, items, title), owner);
}

void ShowWageSlips(TgzAccountableSet& sheet, QWidget* owner)
{
    ShowWageSlips(sheet.DataSet(), RgzSheetItem::OfItems(sheet.ItemList()), sheet.Account().Id,
                  sheet.Month().YearX, sheet.Month().MonthX, owner);
}
