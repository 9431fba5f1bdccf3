#pragma once

#include "gzAccountSet.h"
#include "gzAccountfieldsSet.h"

#include <QList>
#include <QStringList>

// An item of a demo account: its label, its formula (empty for an entered item) and whether it is
// the account's total.
struct TDemoItem
{
    const char* Label;
    const char* Formula = "";
    bool Total = false;
};

// An account saved as "sa" made it at the time given.
inline RgzAccount AddDemoAccount(TgzAccountSet& accounts, const QString& name, const QDateTime& made,
                                 const QString& notes = {}, bool active = true)
{
    RgzAccount account;
    account.AcountName = name;
    account.AcountNotes = notes;
    account.Active = active;
    account.Architect = QStringLiteral("sa");
    account.Architime = made;
    accounts.Apply(account);
    return account;
}

// Saves the items in their order; returns their columns in the account's wage table.
inline QStringList AddDemoItems(const RgzAccount& account, const QList<TDemoItem>& demo)
{
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    QStringList columns;
    for (const TDemoItem& entry : demo) {
        RgzAccountfield item;
        item.AcountId = account.Id;
        item.TableName = account.Acountable;
        item.FieldLabel = QString::fromUtf8(entry.Label);
        item.FieldFormula = QString::fromUtf8(entry.Formula);
        item.IsTotal = entry.Total;
        item.Xiaoshu = 2;
        items.Apply(item);
        columns << item.FieldName();
    }
    return columns;
}
