/*
 * Runs the new current node's handler with its payload each time the current item changes.
 */
#include "TreeView.h"

TTreeView::TTreeView(QWidget* parent) : TTreeView2(parent)
{
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { RunHandler(current); });
}

void TTreeView::RunHandler(QTreeWidgetItem* item)
{
    const TTreeNode* node = NodeOf(item);
    // Skipped when there is no current item, when the item is not a TTreeNode, or when the node
    // has no handler.
    if (node && node->Handler)
        node->Handler(node->Payload);
}
