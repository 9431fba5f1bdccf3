#pragma once

#include "TreeView2.h"

// A node tree that runs a node's handler with its payload when the node becomes the chosen one.
class TTreeView : public TTreeView2
{
    Q_OBJECT

public:
    explicit TTreeView(QWidget* parent = nullptr);

private:
    void RunHandler(QTreeWidgetItem* item);
};
