/*
 * A small chooser that lists the report definitions of one group and lets the user preview one or,
 * when allowed, create, rename, delete or design one. Calling SetGroupId fills the list; when the
 * group has no definitions it shows a single 默认样式 row carrying TRep::DefaultReportId, and that row
 * refuses delete, rename and design. Preview and design go through FReper and do nothing while it
 * is unset. Each non-spontaneous show moves the window next to the mouse pointer.
 */
#include "ReporterFrm.h"

#include "DatabaseError.h"
#include "Rep.h"
#include "RepSet.h"
#include "ReportStore.h"
#include "qxLib.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 25;
constexpr int IdRole = Qt::UserRole;

const QString& DefaultTitle()
{
    static const QString title = QStringLiteral("默认样式");
    return title;
}

} // namespace

TReporterFrm::TReporterFrm(QWidget* owner)
    : TaFrm(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ReporterFrm"));
    setWindowTitle(QStringLiteral("打印"));
    SetEscapeCloses(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbReporter1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto addAction = [this, bar](const char* name, const QString& text, void (TReporterFrm::*slot)()) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actNew1 = addAction("actNew1", QStringLiteral("新建"), &TReporterFrm::NewReport);
    actDelete1 = addAction("actDelete1", QStringLiteral("删除"), &TReporterFrm::DeleteSelected);
    actRename1 = addAction("actRename1", QStringLiteral("重命名"), &TReporterFrm::RenameSelected);
    actDesign1 = addAction("actDesign1", QStringLiteral("设计"), &TReporterFrm::DesignSelected);

    auto* label = new QLabel(QStringLiteral("请选择一种打印样式"), this);
    label->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Tall enough for ten rows of RowHeight plus 4 pixels.
    ListBox1->setFixedSize(240, 10 * RowHeight + 4);
    ListBox1->setUniformItemSizes(true);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TReporterFrm::PreviewSelected);

    btnPreview1 = new QPushButton(QStringLiteral("预览"), this);
    btnPreview1->setObjectName(QStringLiteral("btnPreview1"));
    btnPreview1->setDefault(true);
    connect(btnPreview1, &QPushButton::clicked, this, &TReporterFrm::PreviewSelected);

    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(ListBox1);
    auto* right = new QVBoxLayout;
    // A spacer as tall as the label lines the button up with the top of the list.
    right->addSpacing(label->sizeHint().height());
    right->addWidget(btnPreview1);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    // The window takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(bar);
    layout->addLayout(body);
}

void TReporterFrm::SetGroupId(int groupId)
{
    FGroupId = groupId;
    LoadList();
}

void TReporterFrm::SetCanDesign(bool canDesign)
{
    // The four editing actions are switched together; preview stays available either way.
    for (QAction* action : {actNew1, actDelete1, actRename1, actDesign1})
        action->setEnabled(canDesign);
}

// Rebuilds the list from the database for FGroupId. Each item keeps its definition id under
// IdRole, and the first row is selected after every load.
void TReporterFrm::LoadList()
{
    ListBox1->clear();
    TRepSet reports;
    reports.OpenGroup(FGroupId);
    TDataSet& rows = reports.DataSet();
    auto addRow = [this](const QString& title, int id) {
        auto* item = new QListWidgetItem(title, ListBox1);
        item->setData(IdRole, id);
        item->setSizeHint(QSize(1, RowHeight));
    };
    for (rows.First(); !rows.Eof(); rows.Next())
        addRow(reports.TitleField->AsString(), reports.IdField->AsInteger());
    if (ListBox1->count() == 0)
        addRow(DefaultTitle(), TRep::DefaultReportId);
    ListBox1->setCurrentRow(0);
}

// True only when the list holds just the default row, that is, the group has no stored
// definitions.
bool TReporterFrm::ListsDefault() const
{
    return ListBox1->count() == 1 && ListBox1->item(0)->data(IdRole).toInt() == TRep::DefaultReportId;
}

// Needs a current item that is also selected; otherwise it tells the user and returns false,
// leaving id unchanged.
bool TReporterFrm::SelectedId(int& id) const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected()) {
        Prompter().Ask(TPrompter::Information, QStringLiteral("请先从左框列表中选中您要操作的项目."),
                       TPrompter::Ok, TPrompter::Ok);
        return false;
    }
    id = item->data(IdRole).toInt();
    return true;
}

bool TReporterFrm::RefuseOnDefault(int id, const QString& what) const
{
    if (id != TRep::DefaultReportId)
        return false;
    ShowInfo(QStringLiteral("\"默认样式\"由系统生成,不能%1.请先点击\"新建\"建立一个报表样式.").arg(what));
    return true;
}

void TReporterFrm::PreviewSelected()
{
    int id = 0;
    if (!SelectedId(id) || !FReper)
        return;
    FReper->Preview(id);
    // A successful preview closes the chooser as accepted.
    accept();
}

void TReporterFrm::NewReport()
{
    QString title;
    if (!Prompter().InputText(QStringLiteral("添加报表"), QStringLiteral("请输入报表名称:\t\t"), title))
        return;
    try {
        // The first definition of a group starts as the layout the group printed with so far.
        const bool fromDefault = ListsDefault();
        const int id = TRep::NewReport(title, FGroupId);
        if (fromDefault && FReper)
            TReportStore::SaveTemplate(id, FReper->DefaultTemplate().ToXml());
        LoadList();
        // Selects the new definition after the reload, which has put row 0 current.
        for (int row = 0; row < ListBox1->count(); ++row) {
            if (ListBox1->item(row)->data(IdRole).toInt() == id)
                ListBox1->setCurrentRow(row);
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TReporterFrm::DeleteSelected()
{
    int id = 0;
    if (!SelectedId(id) || RefuseOnDefault(id, QStringLiteral("删除")))
        return;
    const QString text =
        QStringLiteral("确定要删除") + ListBox1->currentItem()->text() + QStringLiteral("吗?");
    // Cancel is the default button, so Enter does not delete.
    if (Prompter().Ask(TPrompter::Warning, text, TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) !=
        TPrompter::Ok)
        return;
    try {
        TRep::DeleteReport(id);
        LoadList();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TReporterFrm::RenameSelected()
{
    int id = 0;
    if (!SelectedId(id) || RefuseOnDefault(id, QStringLiteral("重命名")))
        return;
    // The input starts with the current title.
    QString title = ListBox1->currentItem()->text();
    if (!Prompter().InputText(QStringLiteral("修改报表标题"), QStringLiteral("请输入新的报表名称:\t\t"),
                              title))
        return;
    try {
        TRep::RenameReport(id, title);
        LoadList();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TReporterFrm::DesignSelected()
{
    int id = 0;
    if (!SelectedId(id) || RefuseOnDefault(id, QStringLiteral("设计")) || !FReper)
        return;
    FReper->Design(id);
}

void TReporterFrm::showEvent(QShowEvent* event)
{
    TaFrm::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring; only a show
    // made by the program moves the window.
    if (event->spontaneous())
        return;
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(ChooserPlacement(pointer, frameGeometry().size(), screen->availableGeometry()));
}

// Works in coordinates local to the screen. It centres the window horizontally on the pointer with
// the pointer a quarter of the way down, and falls back to the screen centre when that overflows
// right or bottom. For a 1920 by 1080 screen, a 300 by 400 window and the pointer at 1800,900, it
// tries 1650,800; 800 + 400 > 1080, so it uses 810,340.
QPoint ChooserPlacement(const QPoint& pointer, const QSize& size, const QRect& screen)
{
    const QPoint local = pointer - screen.topLeft();
    int left = local.x() - size.width() / 2;
    int top = local.y() - size.height() / 4;
    if (top + size.height() > screen.height() || left + size.width() > screen.width()) {
        top = screen.height() / 2 - size.height() / 2;
        left = screen.width() / 2 - size.width() / 2;
    }
    // A negative edge is pulled in to 10 pixels; the right and bottom clamps after it win when the
    // window is larger than the screen.
    if (left < 0)
        left = 10;
    if (top < 0)
        top = 10;
    if (left + size.width() > screen.width())
        left = screen.width() - size.width();
    if (top + size.height() > screen.height())
        top = screen.height() - size.height();
    return screen.topLeft() + QPoint(left, top);
}
