#pragma once

#include <QTreeWidgetItem>
#include <QVariant>
#include <functional>

using TTreeNodeHandler = std::function<void(const QVariant& payload)>;

// A tree node that owns a small record (its payload) and the handler that runs when the node is
// chosen; both go with the node when the tree frees it.
class TTreeNode : public QTreeWidgetItem
{
public:
    TTreeNode(const QString& caption, const QVariant& payload, TTreeNodeHandler handler)
        : QTreeWidgetItem(QStringList{caption}), Payload(payload), Handler(std::move(handler))
    {
    }

    QVariant Payload;
    TTreeNodeHandler Handler;
};
