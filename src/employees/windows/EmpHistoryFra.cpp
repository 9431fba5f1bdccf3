/*
 * Shows one kind of employee history (family, work or education) in a grid over a history set
 * chosen by that kind, with add, edit and delete buttons. ShowEmployee has to run first: it opens
 * the set for one employee and records whether that worked, and adding depends on it. Adding and
 * editing go through the other-data editor dialogs, which save through the set. Deleting asks
 * first and reloads when no success comes back. Every change checks the operator's right before
 * anything else.
 */
#include "EmpHistoryFra.h"

#include "DBGrid.h"
#include "DatabaseError.h"
#include "EmpEditOtherFrm.h"
#include "Operator.h"
#include "qxLib.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The operator right checked before a row is added, edited or deleted.
constexpr int EditRight = 9;
// Grid layout ids of the family, work and education grids.
constexpr int FirstLayoutId = 38;

// The kind picks the set class; Family, and any value the switch does not name, falls through to
// the relationship set.
std::unique_ptr<THistorySet> NewSet(TEmpHistoryFra::TKind kind)
{
    switch (kind) {
    case TEmpHistoryFra::Work:
        return std::make_unique<TWorkstorySet>();
    case TEmpHistoryFra::Education:
        return std::make_unique<TEducationSet>();
    case TEmpHistoryFra::Family:
        break;
    }
    return std::make_unique<TRelationshipSet>();
}

// Runs the dialog on a new row of the employee or on the current row, saving through the set so
// that the grid shows the saved row.
template <class TSet, class TData>
bool EditIn(TSet& set, bool isNew, int empId, QWidget* owner,
            bool (*edit)(TData&, const std::function<bool(TData&)>&, QWidget*))
{
    // A new row carries only the employee Id; an existing one starts as a copy of the set's
    // current row.
    TData row;
    if (isNew)
        row.EmpId = empId;
    else
        row = set.AsData();
    return edit(
        row, [&set](TData& data) { return set.Save(data); }, owner);
}

} // namespace

TEmpHistoryFra::TEmpHistoryFra(TKind kind, QWidget* parent)
    : QWidget(parent), FKind(kind), FSet(NewSet(kind)), FGrid(new TDBGrid(this))
{
    // Indexed by TKind, so this order has to follow the enum: Family, Work, Education.
    static const char* const names[] = {"EmpRelationshipFra", "EmpWorkstoryFra", "EmpEducationFra"};
    setObjectName(QLatin1String(names[kind]));
    FGrid->setObjectName(QStringLiteral("DBGrid1"));
    FGrid->SetDataSet(&FSet->DataSet());
    // Family, work and education load grid layouts 38, 39 and 40.
    FGrid->LoadLayout(FirstLayoutId + kind);
    FGrid->SetIndicator(true);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& text,
                                        void (TEmpHistoryFra::*handler)()) {
        auto* btn = new QPushButton(text, this);
        btn->setObjectName(QLatin1String(name));
        connect(btn, &QPushButton::clicked, this, handler);
        buttons->addWidget(btn);
    };
    button("btnAdd1", QStringLiteral("添加"), &TEmpHistoryFra::AddRow);
    button("btnEdit1", QStringLiteral("修改"), &TEmpHistoryFra::EditRow);
    button("btnDelete1", QStringLiteral("删除"), &TEmpHistoryFra::DeleteRow);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
}

TEmpHistoryFra::~TEmpHistoryFra() = default;

void TEmpHistoryFra::ShowEmployee(int empId, bool force)
{
    // Repeated calls for the same loaded employee do not query again; after a failed load FLoaded
    // stays false, so the next call retries.
    if (FLoaded && empId == FEmpId && !force)
        return;
    FEmpId = empId;
    FLoaded = FSet->OpenFor(empId) >= 0;
}

bool TEmpHistoryFra::EditData(bool isNew)
{
    try {
        // Each static_cast matches NewSet, which created exactly this set class for the kind.
        switch (FKind) {
        case Family:
            return EditIn(static_cast<TRelationshipSet&>(*FSet), isNew, FEmpId, this,
                          &TEmpEditOtherFrm::EditRelationship);
        case Work:
            return EditIn(static_cast<TWorkstorySet&>(*FSet), isNew, FEmpId, this,
                          &TEmpEditOtherFrm::EditWorkstory);
        case Education:
            return EditIn(static_cast<TEducationSet&>(*FSet), isNew, FEmpId, this,
                          &TEmpEditOtherFrm::EditEducation);
        }
    } catch (const EAbort&) {
    }
    // An EAbort thrown while editing ends here as false, with nothing reported.
    return false;
}

void TEmpHistoryFra::AddRow()
{
    // Adding needs a loaded employee, since the new row takes FEmpId as its employee.
    if (!CurrentOperator().RequireRight(EditRight, false) || !FLoaded)
        return;
    EditData(true);
}

void TEmpHistoryFra::EditRow()
{
    if (!CurrentOperator().RequireRight(EditRight, false))
        return;
    // Editing and deleting need a current row in an open, non-empty set.
    if (!FSet->DataSet().Active() || FSet->DataSet().IsEmpty())
        return;
    EditData(false);
}

void TEmpHistoryFra::DeleteRow()
{
    if (!CurrentOperator().RequireRight(EditRight, false))
        return;
    if (!FSet->DataSet().Active() || FSet->DataSet().IsEmpty())
        return;
    if (Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n确定要删除吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    try {
        if (FSet->DeleteCurrentRow())
            return;
        // The delete returned false, so the row may already be gone; the grid is reloaded for the
        // same employee with force.
        ShowInfo(QStringLiteral("没有返回成功删除的标志,记录可能已被其他用户删除."));
        ShowEmployee(FEmpId, true);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}
