/*
 * Lists the pick lists in a tree, where each node carries its list position and its text, and
 * shows the current node's text in a memo. Edits in the memo are copied into the current node as
 * they are typed, so several lists can be changed before saving. SaveOptions writes every node's
 * text into the pick list set, commits it and broadcasts the change. Stored text separates items
 * with CR LF, and the memo with LF alone.
 */
#include "EmpOptionPickItemsFra.h"

#include "PickListSet.h"
#include "WindowMessages.h"
#include "WorkingData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The roles under which each tree node keeps its list position and its edited text.
constexpr int PositionRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1;

const QString StoredBreak = QStringLiteral("\r\n");
const QString MemoBreak = QStringLiteral("\n");

} // namespace

TEmpOptionPickItemsFra::TEmpOptionPickItemsFra(QWidget* parent) : TOptionFrame(parent)
{
    setObjectName(QStringLiteral("EmpOptionPickItemsFra"));
    tvPickItems1 = new QTreeWidget(this);
    tvPickItems1->setObjectName(QStringLiteral("tvPickItems1"));
    tvPickItems1->setHeaderLabel(QStringLiteral("项目"));
    tvPickItems1->setRootIsDecorated(false);
    tvPickItems1->setFixedWidth(160);

    memPickList1 = new QPlainTextEdit(this);
    memPickList1->setObjectName(QStringLiteral("memPickList1"));
    memPickList1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("内容(一行一项,切勿空行)"), this));
    right->addWidget(memPickList1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tvPickItems1);
    layout->addLayout(right, 1);

    connect(tvPickItems1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowNode(node); });
    connect(memPickList1, &QPlainTextEdit::textChanged, this, [this] { StoreMemo(); });
}

QList<TPickListItem> TEmpOptionPickItemsFra::Items()
{
    const TWorkingData& labels = WorkingData();
    // Positions are not contiguous (11, 12, 14 and 16 to 24 are absent); three captions come from
    // the user labels, so renaming a label renames its list here too.
    return {
        {0, QStringLiteral("民族")},      {1, QStringLiteral("学历")},      {2, labels.Caption(126)},
        {3, QStringLiteral("职称")},      {4, QStringLiteral("婚姻")},      {5, QStringLiteral("来源")},
        {6, labels.Caption(127)},         {7, QStringLiteral("学位")},      {8, labels.Caption(128)},
        {9, QStringLiteral("批准人")},    {10, QStringLiteral("调职原因")}, {13, QStringLiteral("离职类型")},
        {15, QStringLiteral("休假类型")}, {25, QStringLiteral("岗次")},     {26, QStringLiteral("岗次标准")},
        {27, QStringLiteral("技能")},     {28, QStringLiteral("技能标准")}};
}

void TEmpOptionPickItemsFra::LoadOptions()
{
    tvPickItems1->clear();
    for (const TPickListItem& item : Items()) {
        auto* node = new QTreeWidgetItem(tvPickItems1, {item.Caption});
        node->setData(0, PositionRole, item.Position);
        node->setData(0, TextRole, PickLists().GetList(item.Position));
    }
    // Selecting the first node fires currentItemChanged, which fills the memo.
    tvPickItems1->setCurrentItem(tvPickItems1->topLevelItem(0));
}

void TEmpOptionPickItemsFra::ShowNode(QTreeWidgetItem* node)
{
    // Without the blocker, filling the memo would fire textChanged, and StoreMemo would write the
    // same text straight back into the node.
    const QSignalBlocker blocker(memPickList1);
    QString text = node ? node->data(0, TextRole).toString() : QString();
    // Example: a stored "A\r\nB" shows as two lines, A and B.
    memPickList1->setPlainText(text.replace(StoredBreak, MemoBreak));
}

void TEmpOptionPickItemsFra::StoreMemo()
{
    if (QTreeWidgetItem* node = tvPickItems1->currentItem())
        node->setData(0, TextRole, memPickList1->toPlainText().replace(MemoBreak, StoredBreak));
}

void TEmpOptionPickItemsFra::SaveOptions()
{
    TPickListSet& lists = PickLists();
    // The count covers the highest position, so 28 gives 29 lists and every position written below
    // exists.
    lists.SetCount(Items().last().Position + 1);
    for (int i = 0; i < tvPickItems1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = tvPickItems1->topLevelItem(i);
        lists.SetList(node->data(0, PositionRole).toInt(), node->data(0, TextRole).toString());
    }
    lists.SaveAll();
    BroadcastMessage(PickListsChangedMessage);
}
