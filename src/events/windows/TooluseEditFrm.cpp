/*
 * Issue editor built from a field list that the form binder turns into controls. Values maps an
 * issue to the binder's field names, and accept reads the same names back. The three lookup boxes
 * each hold a key field and a name field. Changing the article fills in its part number, and
 * changing the employee fills in that employee's department. accept passes the edited copy to the
 * save callback; the dialog closes and FIssue changes only when the save succeeds.
 */
#include "TooluseEditFrm.h"

#include "Edit.h"
#include "WidgetPrompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The width passed to every sized field of this editor, lookup boxes included.
constexpr int ControlWidth = 200;

} // namespace

TFormField LookupField(const char* label, const char* name, TLookupKind kind, const char* keyField,
                       const char* nameField)
{
    // Custom kind: the binder reads and writes this control only through the Create, Load and
    // Store callbacks below, using two record fields instead of one.
    TFormField field{QString::fromUtf8(label), QLatin1String(name), TFieldKind::Custom, QString(),
                     ControlWidth};
    const QString key = QLatin1String(keyField);
    const QString text = QLatin1String(nameField);
    field.Custom.Create = [kind](QWidget* parent) {
        auto* box = new TEdit(parent);
        box->SetKind(kind);
        // Read-only, so the key and name change only through the box's picker and never by typing.
        box->setReadOnly(true);
        return box;
    };
    field.Custom.Load = [key, text](QWidget* control, const TCustomControl::TGetter& get) {
        // Load and Store use the same two field names, so a box puts back exactly the key and name
        // it was given.
        static_cast<TEdit*>(control)->SetKeyAndName(get(key), get(text).toString());
    };
    field.Custom.Store = [key, text](const QWidget* control, const TCustomControl::TSetter& set) {
        const auto* box = static_cast<const TEdit*>(control);
        set(key, box->Key());
        set(text, box->Value().Name);
    };
    return field;
}

namespace {

QList<TFormField> Fields()
{
    using K = TFieldKind;
    const TFormField tool = LookupField("物品名称", "edtTool1", TLookupKind::Tool, "ToolId", "ToolName");
    // The field names here must match the keys used in Values and in accept, or a control loads or
    // stores nothing.
    return {
        {QStringLiteral("日期"), QStringLiteral("dtpBizdate1"), K::Date, QStringLiteral("Bizdate"),
         ControlWidth},
        tool,
        {QStringLiteral("型号规格"), QStringLiteral("edtPartno1"), K::Text, QStringLiteral("ToolPartno"),
         ControlWidth},
        LookupField("领用人", "edtEmp1", TLookupKind::Employee, "EmpId", "EmpName"),
        LookupField("部门", "edtDept1", TLookupKind::Department, "DeptId", "DeptName"),
        {QStringLiteral("数量"), QStringLiteral("edtQty1"), K::Float, QStringLiteral("Qty"), ControlWidth},
        {QStringLiteral("需要归还"), QStringLiteral("chkRetmust1"), K::Check, QStringLiteral("Retmust")},
        {QStringLiteral("归还数量"), QStringLiteral("edtQtyReturn1"), K::Float, QStringLiteral("QtyReturn"),
         ControlWidth},
        {QStringLiteral("提醒日期"), QStringLiteral("dtpHintdate1"), K::Date, QStringLiteral("Hintdate"),
         ControlWidth},
        {QStringLiteral("备注"), QStringLiteral("memNotes1"), K::Memo, QStringLiteral("Notes")}};
}

QVariantMap Values(const RTooluse& issue)
{
    return {{QStringLiteral("Bizdate"), issue.Bizdate},
            {QStringLiteral("ToolId"), issue.ToolId},
            {QStringLiteral("ToolName"), issue.ToolName},
            {QStringLiteral("ToolPartno"), issue.ToolPartno},
            {QStringLiteral("EmpId"), issue.EmpId},
            {QStringLiteral("EmpName"), issue.EmpName},
            {QStringLiteral("DeptId"), issue.DeptId},
            {QStringLiteral("DeptName"), issue.DeptName},
            {QStringLiteral("Qty"), issue.Qty},
            {QStringLiteral("Retmust"), issue.Retmust},
            {QStringLiteral("QtyReturn"), issue.QtyReturn},
            {QStringLiteral("Hintdate"), issue.Hintdate},
            {QStringLiteral("Notes"), issue.Notes}};
}

} // namespace

TTooluseEditFrm::TTooluseEditFrm(const RTooluse& issue, TTooluseSave onSave, QWidget* owner)
    : TADlgFrm(owner), FIssue(issue), FOnSave(std::move(onSave)), FBinder(Fields(), QStringLiteral("tooluse"))
{
    setObjectName(QStringLiteral("TooluseEditFrm"));
    // Id above zero means a stored issue, for example Id 7 gives "修改"; a new issue has no positive
    // Id.
    setWindowTitle(issue.Id > 0 ? QStringLiteral("修改") : QStringLiteral("添加"));
    HelpBtn1()->hide();
    auto* panel = new QWidget(ClientArea());
    panel->setLayout(FBinder.Build(panel, 2));
    // The part number comes only from the chosen article, through the handler below.
    FBinder.Control(QStringLiteral("edtPartno1"))->setEnabled(false);
    FBinder.Load(Values(issue));
    // These handlers are connected after Load, so the values that Load sets do not reach them and
    // a stored department is not overwritten when the dialog opens.
    connect(Box("edtTool1"), &TEdit::ValueChanged, this, [this] {
        const TLookupValue& tool = Box("edtTool1")->Value();
        static_cast<QLineEdit*>(FBinder.Control(QStringLiteral("edtPartno1")))
            ->setText(tool.Fields.value(QStringLiteral("Partno")).toString());
    });
    // The department follows the employee chosen, as he stands now.
    connect(Box("edtEmp1"), &TEdit::ValueChanged, this, [this] {
        const TLookupValue& employee = Box("edtEmp1")->Value();
        Box("edtDept1")
            ->SetKeyAndName(employee.Fields.value(QStringLiteral("DutyDeptId")),
                            employee.Fields.value(QStringLiteral("DutyDeptName")).toString());
    });
    // Only the date part of the bill time is shown.
    auto* billed =
        new QLabel(QStringLiteral("编制人: %1    编制时间: %2")
                       .arg(issue.Billman, issue.BillTime.date().toString(QStringLiteral("yyyy-MM-dd"))),
                   ClientArea());
    billed->setObjectName(QStringLiteral("lblBill1"));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addWidget(billed);
}

TEdit* TTooluseEditFrm::Box(const char* name) const
{
    return static_cast<TEdit*>(FBinder.Control(QLatin1String(name)));
}

void TTooluseEditFrm::accept()
{
    const QVariantMap values = FBinder.Values();
    const auto value = [&values](const char* field) { return values.value(QLatin1String(field)); };
    // The edit starts from FIssue, so fields that the form does not show, such as Id and Billman,
    // pass through unchanged.
    RTooluse issue = FIssue;
    issue.Bizdate = value("Bizdate");
    issue.ToolId = value("ToolId");
    issue.ToolName = value("ToolName").toString();
    issue.ToolPartno = value("ToolPartno").toString();
    issue.EmpId = value("EmpId");
    issue.EmpName = value("EmpName").toString();
    issue.DeptId = value("DeptId");
    issue.DeptName = value("DeptName").toString();
    issue.Qty = value("Qty");
    issue.Retmust = value("Retmust").toBool();
    issue.QtyReturn = value("QtyReturn");
    issue.Hintdate = value("Hintdate");
    issue.Notes = value("Notes").toString();
    // When the save fails the dialog stays open with the user's input, and FIssue keeps the
    // previous values.
    if (!FOnSave(issue))
        return;
    FIssue = issue;
    TADlgFrm::accept();
}

bool TTooluseEditFrm::Execute(const RTooluse& issue, const TTooluseSave& onSave, QWidget* owner)
{
    // The editor lives on the stack for the modal run only; the caller gets just the accepted
    // flag.
    TTooluseEditFrm editor(issue, onSave, owner);
    return ExecModal(editor) == QDialog::Accepted;
}

bool TTooluseEditFrm::IssueTool(const RTool& tool, QWidget* owner)
{
    // The save goes straight to the store and not through a list, so no grid row is mirrored.
    return Execute(
        TTooluseSet::NewIssue(tool), [](RTooluse& issue) { return TTooluseSet::Save(issue); }, owner);
}
