#pragma once

#include "gzSheetItem.h"

#include <QList>

class QWidget;
class TDataSet;
class TgzAccountableSet;

// "工资条": the wage slips of one account's rows of a sheet through the report chooser of group
// 60000 + the account's Id, whose "默认样式" (and every definition not designed yet) is the
// generated slip layout. Says so instead when there are no rows.
void ShowWageSlips(TDataSet& rows, const QList<RgzSheetItem>& items, int accountId, int year, int month,
                   QWidget* owner = nullptr);
// The same for the rows of the sheet window's current tab.
void ShowWageSlips(TgzAccountableSet& sheet, QWidget* owner = nullptr);
