#pragma once

#include "qxComboBox.h"

#include <QVariantMap>
#include <functional>

// The drop-down of the windows: filled from a pick list by its position, or with records (the wage
// accounts) of which each item keeps its own copy.
class TComboBox : public TqxComboBox
{
    Q_OBJECT

public:
    using TPickListProvider = std::function<QString(int position)>;

    explicit TComboBox(QWidget* parent = nullptr);

    // The program installs the source of the pick-list texts once, when the lists are loaded.
    static void SetPickListProvider(TPickListProvider provider);
    // The items of a pick-list text: one per line (CR LF, or a lone CR or LF); blank lines are
    // items too; a final line break makes none.
    static QStringList ListItems(const QString& text);

    // Fills the items with the list at position; -1 while the box is bound to none.
    void BindPickList(int position);
    int PickListPosition() const { return FPickListPosition; }

    void AddRecordItem(const QString& text, const QVariantMap& record);
    // Selects the item whose record's Id equals key; none when no item has it.
    void SelectKey(const QVariant& key);
    // The chosen item's record; an Id of -1 when nothing is chosen.
    QVariantMap SelectedRecord() const;

private:
    int FPickListPosition = -1;
};
