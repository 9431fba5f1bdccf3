/*
 * Sets up the one-column tree without a header and creates payload nodes, each under the given
 * parent or at the top level. The parent item or the tree takes ownership of each node.
 */
#include "TreeView2.h"

TTreeView2::TTreeView2(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
}

TTreeNode* TTreeView2::AddNode(QTreeWidgetItem* parent, const QString& caption, const QVariant& payload,
                               TTreeNodeHandler handler)
{
    auto* node = new TTreeNode(caption, payload, std::move(handler));
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}
