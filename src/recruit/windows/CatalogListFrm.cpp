/*
 * Builds the list window shared by the catalogues: a toolbar whose actions call the subclass's
 * virtuals, a search panel built from the given form fields, and a grid. The subclass must call
 * Bind with its set and conditions before StartUp, because querying, refreshing, printing and
 * IsEmpty all go through FRows and FWhere. A query copies each search value onto the condition
 * field of the same name and leaves running it to the subclass's OpenWhere.
 */
#include "CatalogListFrm.h"

#include "ComboBox.h"
#include "CustomWhere.h"
#include "DBGrid.h"
#include "ProjRep.h"
#include "RecordSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int SearchColumns = 4;

} // namespace

TCatalogListFrm::TCatalogListFrm(QList<TFormField> search, QWidget* owner)
    : TWinFrm(owner), FSearch(std::move(search))
{
    // The window deletes itself on close, so callers create it with new and keep no ownership.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetIndicator(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* edit = NewAction("EditAction1", QStringLiteral("修改"), [this] { EditActionExecute(); });
    bar->addActions({NewAction("NewAction1", QStringLiteral("新建"), [this] { NewActionExecute(); }), edit,
                     NewAction("DeleteAction1", QStringLiteral("删除"), [this] { DeleteActionExecute(); }),
                     NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { RefreshActionExecute(); }),
                     NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintActionExecute(); }),
                     NewAction("ExitAction1", QStringLiteral(" 退出 "), [this] { close(); })});
    // A double-click in the grid runs the same edit action as the toolbar button.
    connect(DBGrid1, &TqxGrid::DblClick, edit, &QAction::trigger);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(NewSearchPanel(
        this, FSearch, DBGrid1, [this] { QueryButtonClick(); }, [this] { ResetButtonClick(); }));
    layout->addWidget(DBGrid1, 1);
}

void TCatalogListFrm::Bind(TRecordSet& rows, TCustomWhere& where, int layoutId)
{
    FRows = &rows;
    FWhere = &where;
    DBGrid1->SetDataSet(&rows.DataSet());
    DBGrid1->LoadLayout(layoutId);
}

TFormField CatalogField(const char* label, const char* name, const char* field, int width, TFieldKind kind,
                        const QString& items)
{
    // label is decoded as UTF-8 so it may hold Chinese text; name and field are read as Latin-1.
    TFormField control{QString::fromUtf8(label), QLatin1String(name), kind, QLatin1String(field), width};
    if (!items.isEmpty())
        control.Items = TComboBox::ListItems(items);
    return control;
}

QWidget* NewSearchPanel(QWidget* owner, TFormBinder& search, TDBGrid* grid,
                        const std::function<void()>& query, const std::function<void()>& reset)
{
    auto* panel = new QWidget(owner);
    panel->setObjectName(QStringLiteral("pnlSearch1"));
    auto* fields = new QWidget(panel);
    fields->setLayout(search.Build(fields, SearchColumns));

    auto* buttons = new QVBoxLayout;
    // Every button is parented to the panel and stacked in the button column.
    const auto button = [panel, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    // owner is the connection's context, so these handlers stop firing once the owner is
    // destroyed.
    QObject::connect(button("btnQuery1", QStringLiteral("查询")), &QPushButton::clicked, owner, query);
    QObject::connect(button("btnReset1", QStringLiteral("重置")), &QPushButton::clicked, owner, reset);
    QPushButton* functions = button("btnFunction1", QStringLiteral("功能▼"));
    QObject::connect(functions, &QPushButton::clicked, owner, [grid, functions] {
        // The menu opens just below the button's lower-left corner.
        grid->PopupMenuQx()->exec(functions->mapToGlobal(QPoint(0, functions->height())));
    });
    buttons->addStretch();

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(fields);
    row->addLayout(buttons);
    row->addStretch();
    return panel;
}

void TCatalogListFrm::StartUp()
{
    show();
    // Reset comes before the query, so the first listing runs with every search value cleared.
    ResetButtonClick();
    QueryButtonClick();
}

void TCatalogListFrm::QueryButtonClick()
{
    // Clearing first keeps a value removed from the panel from surviving the last query. Every
    // search field's name must also be the name of a condition, since FieldByName looks it up
    // directly.
    FWhere->Clear();
    const QVariantMap values = FSearch.Values();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        FWhere->DataSet().FieldByName(it.key()).SetValue(it.value());
    OpenWhere();
}

void TCatalogListFrm::ResetButtonClick()
{
    FSearch.Clear();
}

void TCatalogListFrm::RefreshActionExecute()
{
    // The catalogues keep their key in their first field.
    TDataSet& rows = FRows->DataSet();
    // The key is read before OpenWhere replaces the rows; with a closed or empty set there is no
    // row to return to.
    const QVariant key = IsEmpty() ? QVariant() : rows.Field(0)->Value();
    OpenWhere();
    // A row the conditions no longer find cannot be located again.
    if (!key.isNull() && !IsEmpty())
        rows.Locate(rows.Field(0)->FieldName(), key);
}

void TCatalogListFrm::PrintActionExecute()
{
    // The condition values are taken in first so the report prints them as they stand.
    FWhere->UpdateRecord();
    TProjRep::ShowReports({&FRows->DataSet(), &FWhere->DataSet()}, ReportGroup(), windowTitle(), this,
                          TProjRep::GridColumns(*DBGrid1));
}

bool TCatalogListFrm::IsEmpty() const
{
    // A closed set counts as empty, so callers need not check Active first.
    return !FRows->DataSet().Active() || FRows->DataSet().IsEmpty();
}
