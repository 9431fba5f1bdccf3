/*
 * Lists the Tools menu links by title, each item carrying its link id under Qt::UserRole, and
 * opens TToolEditorFrm to create or edit them; the editor stores the link itself, so this window
 * only refreshes its list. A new link reloads the whole list, an edit sets the current item's
 * text, and a delete removes the item. A link found missing on edit is dropped from the list, and
 * deleting a link already gone just removes its item.
 */
#include "ToolsFrm.h"

#include "DatabaseError.h"
#include "Link.h"
#include "ToolEditorFrm.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TToolsFrm::TToolsFrm(QWidget* owner) : TAInfoDlgFrm(owner)
{
    setObjectName(QStringLiteral("ToolsFrm"));
    setWindowTitle(QStringLiteral("工具菜单设置"));
    QWidget* area = ClientArea();
    ListView1 = new QListWidget(area);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setMinimumSize(300, 220);
    btnNew1 = new QPushButton(QStringLiteral("创建新链接..."), area);
    btnNew1->setObjectName(QStringLiteral("btnNew1"));
    btnProperties1 = new QPushButton(QStringLiteral("属性..."), area);
    btnProperties1->setObjectName(QStringLiteral("btnProperties1"));
    btnDelete1 = new QPushButton(QStringLiteral("删除(&D)"), area);
    btnDelete1->setObjectName(QStringLiteral("btnDelete1"));

    const auto note = [area](const QString& text) {
        auto* label = new QLabel(text, area);
        label->setWordWrap(true);
        return label;
    };
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnNew1);
    buttons->addWidget(btnProperties1);
    buttons->addWidget(btnDelete1);
    buttons->addStretch();
    auto* layout = new QGridLayout(area);
    layout->addWidget(note(QStringLiteral("要新建链接，请单击“创建新链接”按钮。")), 0, 0, 1, 2);
    layout->addWidget(ListView1, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(
        note(QStringLiteral("要删除或修改项目，请先选定列表中的项目，然后单击“删除”或“属性”按钮")), 2, 0, 1,
        2);

    connect(btnNew1, &QPushButton::clicked, this, &TToolsFrm::NewClick);
    connect(btnProperties1, &QPushButton::clicked, this, &TToolsFrm::PropertiesClick);
    connect(btnDelete1, &QPushButton::clicked, this, &TToolsFrm::DeleteClick);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &TToolsFrm::PropertiesClick);
    LoadList();
}

void TToolsFrm::LoadList()
{
    // Cleared first so that a reload does not repeat entries.
    ListView1->clear();
    for (const TLink& link : TLink::LoadAll()) {
        auto* item = new QListWidgetItem(link.Title, ListView1);
        // The id is kept on the item so that edits and deletes load by id, not by title, which may
        // repeat.
        item->setData(Qt::UserRole, link.Id);
    }
}

int TToolsFrm::SelectedId() const
{
    const QListWidgetItem* item = ListView1->currentItem();
    // With no selection the user is told here, so callers only test for -1.
    if (!item) {
        Prompter().Ask(TPrompter::Information, QStringLiteral("请先从列表中选中一个项目再操作."),
                       TPrompter::Ok, TPrompter::Ok);
        return -1;
    }
    return item->data(Qt::UserRole).toInt();
}

void TToolsFrm::NewClick()
{
    TToolEditorFrm editor(this);
    editor.NewLink();
    if (ExecModal(editor) != QDialog::Accepted)
        return;
    try {
        // Reloaded rather than appended, so the new link takes the place LoadAll gives it; a load
        // error is reported, but the link is already stored.
        LoadList();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TToolsFrm::PropertiesClick()
{
    const int id = SelectedId();
    if (id < 0)
        return;
    try {
        TLink link;
        // Load returning false means the row is gone, so the stale item is removed.
        if (!link.Load(id)) {
            ShowInfo(QStringLiteral("该链接已被其他工作站删除."));
            delete ListView1->currentItem();
            return;
        }
        TToolEditorFrm editor(this);
        editor.ShowLink(link);
        // Only the title is refreshed; the item keeps its id.
        if (ExecModal(editor) == QDialog::Accepted)
            ListView1->currentItem()->setText(editor.Link().Title);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TToolsFrm::DeleteClick()
{
    const int id = SelectedId();
    // The confirmation names the link by its title.
    if (id < 0 || !ConfirmDelete(ListView1->currentItem()->text()))
        return;
    try {
        TLink link;
        // If Load fails the link is already gone and the item is still removed; only a failed
        // Delete keeps it.
        if (link.Load(id) && !link.Delete()) {
            ShowInfo(QStringLiteral("链接没有删除, 它可能已被其他工作站删除."));
            return;
        }
        delete ListView1->currentItem();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}
