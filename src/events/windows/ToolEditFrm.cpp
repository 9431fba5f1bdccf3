/*
 * Implements two dialogs in one class, chosen by the constructor. The first is the article editor,
 * which binds an RTool's fields to form controls and saves through the caller's callback. The
 * second is the issue-record window, which lists one article's issues and edits them through a
 * TTooluseList. Execute and ShowIssues run each dialog modally on the stack. The editor's issue
 * and view buttons act on Shown, the values currently on screen. NewButton is also used by the
 * picker's buttons.
 */
#include "ToolEditFrm.h"

#include "DBGrid.h"
#include "TooluseEditFrm.h"
#include "WidgetPrompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The width of every control except the memo, which is given none.
constexpr int ControlWidth = 200;
// The grid layout id of the issue-record window.
constexpr int IssuesLayoutId = 56;

// Each entry holds a caption, a control name, a field kind, a key and a width. The keys must match
// those used by Load and by Shown, or values are lost between them.
QList<TFormField> Fields()
{
    using K = TFieldKind;
    return {{QStringLiteral("物品类别"), QStringLiteral("cbxCata1"), K::Combo, QStringLiteral("Cata"),
             ControlWidth},
            {QStringLiteral("物品名称"), QStringLiteral("edtName1"), K::Text, QStringLiteral("Name"),
             ControlWidth},
            {QStringLiteral("物品编码"), QStringLiteral("edtCode1"), K::Text, QStringLiteral("Code"),
             ControlWidth},
            {QStringLiteral("型号规格"), QStringLiteral("edtPartno1"), K::Text, QStringLiteral("Partno"),
             ControlWidth},
            {QStringLiteral("单位"), QStringLiteral("cbxUnitx1"), K::Combo, QStringLiteral("Unitx"),
             ControlWidth},
            {QStringLiteral("单价"), QStringLiteral("edtPrice1"), K::Float, QStringLiteral("Price"),
             ControlWidth},
            {QStringLiteral("数量"), QStringLiteral("edtQtyTotal1"), K::Float, QStringLiteral("QtyTotal"),
             ControlWidth},
            {QStringLiteral("可用数量"), QStringLiteral("edtQtyFree1"), K::Float, QStringLiteral("QtyFree"),
             ControlWidth},
            {QStringLiteral("备注"), QStringLiteral("memNotes1"), K::Memo, QStringLiteral("Notes")}};
}

} // namespace

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // With autoDefault off, focusing one of these buttons does not make it the dialog's default
    // button.
    button->setAutoDefault(false);
    return button;
}

TToolEditFrm::TToolEditFrm(const RTool& tool, TToolSave onSave, QWidget* owner)
    : TADlgFrm(owner), FTool(tool), FOnSave(std::move(onSave)), FBinder(Fields(), QStringLiteral("tools"))
{
    setObjectName(QStringLiteral("ToolEditFrm"));
    // An Id above 0 marks an article that is already stored. Any other Id is treated as a new one.
    setWindowTitle(tool.Id > 0 ? QStringLiteral("修改") : QStringLiteral("添加"));
    HelpBtn1()->hide();
    auto* panel = new QWidget(ClientArea());
    panel->setLayout(FBinder.Build(panel, 2));
    // The free quantity is shown but cannot be edited. Shown never reads it back, so it keeps
    // FTool's value.
    FBinder.Control(QStringLiteral("edtQtyFree1"))->setEnabled(false);
    FBinder.Load(QVariantMap{{QStringLiteral("Cata"), tool.Cata},
                             {QStringLiteral("Name"), tool.Name},
                             {QStringLiteral("Code"), tool.Code},
                             {QStringLiteral("Partno"), tool.Partno},
                             {QStringLiteral("Unitx"), tool.Unitx},
                             {QStringLiteral("Price"), tool.Price},
                             {QStringLiteral("QtyTotal"), tool.QtyTotal},
                             {QStringLiteral("QtyFree"), tool.QtyFree},
                             {QStringLiteral("Notes"), tool.Notes}});

    auto* buttons = new QHBoxLayout;
    QPushButton* issue = NewButton(ClientArea(), "btnIssue1", QStringLiteral("领用"));
    QPushButton* view = NewButton(ClientArea(), "btnView1", QStringLiteral("查看"));
    // Issuing and viewing need a stored article, so both buttons stay disabled for a new one.
    issue->setEnabled(tool.Id > 0);
    view->setEnabled(tool.Id > 0);
    // The issue and view buttons pass the values on screen, which may not have been saved yet.
    connect(issue, &QPushButton::clicked, this, [this] { TTooluseEditFrm::IssueTool(Shown(), this); });
    connect(view, &QPushButton::clicked, this, [this] { ShowIssues(Shown(), this); });
    buttons->addWidget(issue);
    buttons->addWidget(view);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addLayout(buttons);
}

TToolEditFrm::TToolEditFrm(const RTool& tool, QWidget* owner)
    : TADlgFrm(owner), FTool(tool), FBinder({}), FIssues(std::make_unique<TTooluseList>(this))
{
    setObjectName(QStringLiteral("ToolIssuesFrm"));
    setWindowTitle(QStringLiteral("领用记录"));
    HelpBtn1()->hide();
    OkBtn1()->hide();
    CancelBtn1()->setText(QStringLiteral("退出"));

    auto* head =
        new QLabel(QStringLiteral("物品名称: %1    规格型号: %2").arg(tool.Name, tool.Partno), ClientArea());
    head->setObjectName(QStringLiteral("lblTool1"));
    auto* grid = new TDBGrid(ClientArea());
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->SetDataSet(&FIssues->DataSet());
    grid->LoadLayout(IssuesLayoutId);
    grid->setMinimumSize(760, 320);

    auto* buttons = new QHBoxLayout;
    QPushButton* issue = NewButton(ClientArea(), "btnIssue1", QStringLiteral("领用"));
    QPushButton* edit = NewButton(ClientArea(), "btnEdit1", QStringLiteral("编辑"));
    QPushButton* drop = NewButton(ClientArea(), "btnDelete1", QStringLiteral("删除"));
    connect(issue, &QPushButton::clicked, this, [this] { FIssues->IssueFor(FTool); });
    connect(edit, &QPushButton::clicked, this, [this] { FIssues->EditIssue(); });
    // A double click on a row does the same as pressing the edit button.
    connect(grid, &TqxGrid::DblClick, edit, &QPushButton::click);
    connect(drop, &QPushButton::clicked, this, [this] { FIssues->DeleteIssue(); });
    for (QPushButton* button : {issue, edit, drop})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(head);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // The issues are limited to this article's Id before the set is opened.
    FIssues->Where().ToolIdFld->SetAsInteger(tool.Id);
    FIssues->OpenWhere();
}

// Starts from FTool, so the Id and the free quantity come from FTool unchanged. Only the bound
// editable fields are taken from the controls.
RTool TToolEditFrm::Shown() const
{
    const QVariantMap values = FBinder.Values();
    const auto value = [&values](const char* field) { return values.value(QLatin1String(field)); };
    RTool tool = FTool;
    tool.Cata = value("Cata").toString();
    tool.Name = value("Name").toString();
    tool.Code = value("Code").toString();
    tool.Partno = value("Partno").toString();
    tool.Unitx = value("Unitx").toString();
    tool.Price = value("Price");
    tool.QtyTotal = value("QtyTotal");
    tool.Notes = value("Notes").toString();
    return tool;
}

void TToolEditFrm::accept()
{
    // Without a save callback, as in the issue-record window, OK or 退出 closes the dialog without
    // saving.
    if (!FOnSave) {
        TADlgFrm::accept();
        return;
    }
    RTool tool = Shown();
    // When the callback returns false, the dialog stays open and FTool is left unchanged.
    if (!FOnSave(tool))
        return;
    FTool = tool;
    TADlgFrm::accept();
}

bool TToolEditFrm::Execute(const RTool& tool, const TToolSave& onSave, QWidget* owner)
{
    // Returns true only when the editor closed with OK, which with a callback means the save
    // succeeded.
    TToolEditFrm editor(tool, onSave, owner);
    return ExecModal(editor) == QDialog::Accepted;
}

void TToolEditFrm::ShowIssues(const RTool& tool, QWidget* owner)
{
    // The result is ignored, because this window only shows and edits issues through its own
    // buttons.
    TToolEditFrm issues(tool, owner);
    ExecModal(issues);
}
