#pragma once

#include "OptionFrame.h"

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// One pick list as the page lists it: its position in the pick list set and its caption.
struct TPickListItem
{
    int Position;
    QString Caption;
};

// "下拉选项": the drop-down lists of the profile and the event editors, one tree node each. The
// nodes hold the edited texts until the page is saved.
class TEmpOptionPickItemsFra : public TOptionFrame
{
    Q_OBJECT

public:
    explicit TEmpOptionPickItemsFra(QWidget* parent = nullptr);

    void LoadOptions() override;
    // Stores every node's list, commits the pick lists and tells the open windows.
    void SaveOptions() override;

    // The lists in tree order; the post, party and employment type lists carry the user's captions.
    static QList<TPickListItem> Items();

    QTreeWidget* tvPickItems1;
    QPlainTextEdit* memPickList1;

private:
    void ShowNode(QTreeWidgetItem* node);
    void StoreMemo();
};
