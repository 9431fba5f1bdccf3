#pragma once

#include "TreeNode.h"

#include <QTreeWidget>

// A one-column tree without header whose nodes carry a payload and a handler.
class TTreeView2 : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TTreeView2(QWidget* parent = nullptr);

    // A node under parent, or at the top when parent is null.
    TTreeNode* AddNode(QTreeWidgetItem* parent, const QString& caption, const QVariant& payload = QVariant(),
                       TTreeNodeHandler handler = {});
    // The node of an item; null for an item that is no TTreeNode.
    static TTreeNode* NodeOf(QTreeWidgetItem* item) { return dynamic_cast<TTreeNode*>(item); }
    TTreeNode* CurrentNode() const { return NodeOf(currentItem()); }
};
