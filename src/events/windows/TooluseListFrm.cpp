/*
 * One window class in two forms, chosen when it is built. The article form shows the article grid
 * with a keyword search and three reminder links. Each link shows a count and opens a new report
 * window preset to that condition. The report form turns its condition fields into the issue
 * list's conditions and queries that list; double-clicking a row opens the issue editor. The
 * article form needs BuildArticles to have created the reminder labels before FindButtonClick
 * fills them.
 */
#include "TooluseListFrm.h"

#include "DBGrid.h"
#include "ToolBar.h"
#include "ToolEditFrm.h"
#include "TooluseEditFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ids of the saved grid column layouts for the two forms.
constexpr int ToolsLayoutId = 54;
constexpr int ReportLayoutId = 57;
constexpr int ControlWidth = 120;

QList<TFormField> ReportFields()
{
    using K = TFieldKind;
    return {{QStringLiteral("日期"), QStringLiteral("dtpBizdate1"), K::Date, QStringLiteral("Bizdate1"),
             ControlWidth},
            {QStringLiteral("至"), QStringLiteral("dtpBizdate2"), K::Date, QStringLiteral("Bizdate2"),
             ControlWidth},
            LookupField("部门", "edtDept1", TLookupKind::Department, "DeptId", "DeptName"),
            LookupField("职员", "edtEmp1", TLookupKind::Employee, "EmpId", "EmpName"),
            LookupField("物品", "edtTool1", TLookupKind::Tool, "ToolId", "ToolName"),
            {QStringLiteral("归还"),
             QStringLiteral("cbxRetFlag1"),
             K::ListIndex,
             QStringLiteral("RetFlag"),
             ControlWidth,
             {QString(), QStringLiteral("未归还"), QStringLiteral("已归还"), QStringLiteral("需归还"),
              QStringLiteral("不需归还")}},
            {QStringLiteral("提醒"),
             QStringLiteral("cbxHintFlag1"),
             K::ListIndex,
             QStringLiteral("HintFlag"),
             ControlWidth,
             {QString(), QStringLiteral("本周"), QStringLiteral("下周")}}};
}

// The list's first, empty choice is no condition.
void SetChoice(TField& field, const QVariant& index)
{
    if (index.toInt() > 0)
        field.SetAsInteger(index.toInt() - 1);
}

} // namespace

TTooluseListFrm::TTooluseListFrm(TForm form, QWidget* owner)
    : TWinFrm(owner), FForm(form), FTools(this), FIssues(this),
      FSearch(form == Report ? ReportFields() : QList<TFormField>{})
{
    // Each window, report windows included, is deleted when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetIndicator(true);
    if (form == Articles)
        BuildArticles();
    else
        BuildReport();
}

void TTooluseListFrm::BuildArticles()
{
    setObjectName(QStringLiteral("TooluseListFrm"));
    setWindowTitle(QStringLiteral("物品管理"));
    resize(900, 600);
    DBGrid1->SetDataSet(&FTools.DataSet());
    DBGrid1->LoadLayout(ToolsLayoutId);

    auto* bar = new TToolBar(this);
    QAction* edit = NewAction("EditAction1", QStringLiteral("修改"), [this] { FTools.EditTool(); });
    bar->addActions({NewAction("AddAction1", QStringLiteral("添加"), [this] { FTools.AddTool(); }), edit,
                     NewAction("DeleteAction1", QStringLiteral("删除"), [this] { FTools.DeleteTool(); }),
                     NewAction("CopyAction1", QStringLiteral("复制"), [this] { FTools.CopyTool(); }),
                     NewAction("IssueAction1", QStringLiteral("领用"),
                               [this] {
                                   // Issuing goes straight to the store without a list, so the
                                   // reminder counts stay as they are until the next find.
                                   if (!FTools.DataSet().IsEmpty())
                                       TTooluseEditFrm::IssueTool(FTools.AsData(), this);
                               }),
                     NewAction("ReturnAction1", QStringLiteral("归还"),
                               [this] {
                                   if (!FTools.DataSet().IsEmpty())
                                       TToolEditFrm::ShowIssues(FTools.AsData(), this);
                               }),
                     NewAction("ReportAction1", QStringLiteral("报表"), [this] { OpenReport(-1, -1); })});
    bar->AddDropDown("OutputAction1", QStringLiteral("输出"), DBGrid1->PopupMenuQx());
    bar->addAction(NewAction("ExitAction1", QStringLiteral("退出 "), [this] { close(); }));
    // A double-click in the grid runs the same action as the "修改" button.
    connect(DBGrid1, &TqxGrid::DblClick, edit, &QAction::trigger);

    auto* search = new QHBoxLayout;
    auto* keyword = new QLineEdit(this);
    keyword->setObjectName(QStringLiteral("edtKeyword1"));
    QPushButton* find = NewButton(this, "btnFind1", QStringLiteral("查找"));
    connect(find, &QPushButton::clicked, this, [this] { FindButtonClick(); });
    // Enter in the keyword box runs the find button.
    connect(keyword, &QLineEdit::returnPressed, find, &QPushButton::click);
    search->addWidget(new QLabel(QStringLiteral("关键字:"), this));
    search->addWidget(keyword);
    search->addWidget(find);
    search->addStretch();

    auto* hints = new QHBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("快捷提醒:"), this));
    // Each link opens a report with one flag set and -1, meaning no condition, for the other.
    const auto link = [this, hints](const char* name, int retFlag, int hintFlag) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::RichText);
        connect(label, &QLabel::linkActivated, this,
                [this, retFlag, hintFlag] { OpenReport(retFlag, hintFlag); });
        hints->addWidget(label);
        return label;
    };
    FNotReturned = link("lblNotReturned1", TTooluseWhere::NotReturned, -1);
    FThisWeek = link("lblThisWeek1", -1, TTooluseWhere::ThisWeek);
    FNextWeek = link("lblNextWeek1", -1, TTooluseWhere::NextWeek);
    hints->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(hints);
    // The first find runs while the window is built, so the grid and the counts are filled when it
    // first shows.
    FindButtonClick();
}

void TTooluseListFrm::BuildReport()
{
    setObjectName(QStringLiteral("TooluseReportFrm"));
    setWindowTitle(QStringLiteral("报表"));
    DBGrid1->SetDataSet(&FIssues.DataSet());
    DBGrid1->LoadLayout(ReportLayoutId);
    connect(DBGrid1, &TqxGrid::DblClick, this, [this] { FIssues.EditIssue(); });

    auto* title = new QLabel(QStringLiteral("物品领用记录表"), this);
    title->setObjectName(QStringLiteral("lblTitle1"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(16);
    font.setBold(true);
    title->setFont(font);

    auto* fields = new QWidget(this);
    fields->setLayout(FSearch.Build(fields, 3));
    auto* buttons = new QVBoxLayout;
    QPushButton* query = NewButton(this, "btnQuery1", QStringLiteral("查询"));
    QPushButton* reset = NewButton(this, "btnReset1", QStringLiteral("重置"));
    QPushButton* edit = NewButton(this, "btnEdit1", QStringLiteral("修改"));
    connect(query, &QPushButton::clicked, this, [this] { QueryButtonClick(); });
    connect(reset, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
    connect(edit, &QPushButton::clicked, this, [this] { FIssues.EditIssue(); });
    for (QPushButton* button : {query, reset, edit})
        buttons->addWidget(button);
    auto* panel = new QHBoxLayout;
    panel->addWidget(fields);
    panel->addLayout(buttons);
    panel->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addLayout(panel);
    layout->addWidget(DBGrid1, 1);
}

void TTooluseListFrm::FindButtonClick()
{
    // Earlier conditions are cleared, so only the keyword applies.
    FTools.Where().Clear();
    FTools.Where().KeywordFld->SetAsString(findChild<QLineEdit*>(QStringLiteral("edtKeyword1"))->text());
    FTools.OpenWhere();
    const auto show = [](QLabel* label, const QString& caption, int count) {
        // The caption and count are written as a link, so activating the label emits
        // linkActivated.
        label->setText(QStringLiteral("<a href=\"#\">%1(%2)</a>").arg(caption).arg(count));
    };
    // Counts are queried from the store on each find and do not depend on the keyword.
    show(FNotReturned, QStringLiteral("未归还"), TTooluseSet::CountIssues(TTooluseWhere::NotReturned, -1));
    show(FThisWeek, QStringLiteral("本周提醒"), TTooluseSet::CountIssues(-1, TTooluseWhere::ThisWeek));
    show(FNextWeek, QStringLiteral("下周提醒"), TTooluseSet::CountIssues(-1, TTooluseWhere::NextWeek));
}

void TTooluseListFrm::QueryButtonClick()
{
    TTooluseWhere& where = FIssues.Where();
    where.Clear();
    const QVariantMap values = FSearch.Values();
    // These fields are copied by name, so the binder's names must match the where set's field
    // names.
    for (const char* field : {"Bizdate1", "Bizdate2", "DeptId", "EmpId", "ToolId"})
        where.DataSet().FieldByName(QLatin1String(field)).SetValue(values.value(QLatin1String(field)));
    SetChoice(*where.RetFlagFld, values.value(QStringLiteral("RetFlag")));
    SetChoice(*where.HintFlagFld, values.value(QStringLiteral("HintFlag")));
    // The query runs over whatever conditions are set, so with no conditions it runs with none.
    FIssues.OpenWhere();
}

void TTooluseListFrm::ResetButtonClick()
{
    FSearch.Clear();
}

void TTooluseListFrm::OpenReport(int retFlag, int hintFlag)
{
    // The new report has the same parent as this window, not this window itself.
    auto* report = new TTooluseListFrm(Report, parentWidget());
    // Flags are loaded as list indexes one higher. For example, -1 becomes index 0, the empty
    // choice, and flag f becomes index f+1, which SetChoice turns back into f.
    report->FSearch.Load(
        QVariantMap{{QStringLiteral("RetFlag"), retFlag + 1}, {QStringLiteral("HintFlag"), hintFlag + 1}});
    report->showMaximized();
    // The query runs after the window is shown, with the preset conditions already in place.
    report->QueryButtonClick();
}
