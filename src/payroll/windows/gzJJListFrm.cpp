/*
 * Builds the piece-work entry list: a panel of six search conditions bound through a TFormBinder,
 * "查询" and "重置" buttons, and a grid over the TJijianSet entries with footer sums of quantity and
 * amount. The conditions are custom controls: two date pickers with checkboxes and four read-only
 * lookup boxes, each storing its value under its own key. A query clears the set's where record,
 * copies every value the binder reports into the where field of the same name, then opens the set.
 * The constructor ends with a reset, so the window opens with empty conditions and runs no query.
 */
#include "gzJJListFrm.h"

#include "DBGrid.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "Title1Fra.h"
#include "ToolEditFrm.h"
#include "qxDateTimePicker.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ControlWidth = 150;
constexpr int FundColumnWidth = 90;

// The label and object name come from label and name, but the value is loaded and stored under
// field, so DateField("至", "dtpBizDate2", "BizDate2") writes its date under BizDate2.
TFormField DateField(const char* label, const char* name, const char* field)
{
    TFormField date{QString::fromUtf8(label), QLatin1String(name), TFieldKind::Custom, QString(),
                    ControlWidth};
    // The key is copied into the lambdas because they are called long after this function has
    // returned.
    const QString key = QLatin1String(field);
    date.Custom.Create = [](QWidget* parent) {
        auto* picker = new TqxDateTimePicker(parent);
        picker->SetShowCheckbox(true);
        return picker;
    };
    date.Custom.Load = [key](QWidget* control, const TCustomControl::TGetter& get) {
        static_cast<TqxDateTimePicker*>(control)->SetAsDate(get(key));
    };
    date.Custom.Store = [key](const QWidget* control, const TCustomControl::TSetter& set) {
        set(key, static_cast<const TqxDateTimePicker*>(control)->AsDate());
    };
    return date;
}

// A read-only box of the kind ("..." picks) whose condition is the picked record's key, or for a
// department its code.
TFormField ConditionBox(const char* label, const char* name, TLookupKind kind, const char* field)
{
    TFormField lookup{QString::fromUtf8(label), QLatin1String(name), TFieldKind::Custom, QString(),
                      ControlWidth};
    const QString key = QLatin1String(field);
    lookup.Custom.Create = [kind](QWidget* parent) {
        auto* box = new TEdit(parent);
        box->SetKind(kind);
        box->setReadOnly(true);
        return box;
    };
    // The box is only ever cleared: a key alone could not show the record's name.
    lookup.Custom.Load = [](QWidget* control, const TCustomControl::TGetter&) {
        static_cast<TEdit*>(control)->Clear();
    };
    // Departments store their code and every other kind stores its record key, so edtDept1 writes
    // under DeptCode while edtEmp1 writes the employee's key under EmpId.
    lookup.Custom.Store = [key, kind](const QWidget* control, const TCustomControl::TSetter& set) {
        const TLookupValue& value = static_cast<const TEdit*>(control)->Value();
        set(key, kind == TLookupKind::Department ? QVariant(value.Code) : value.Key);
    };
    return lookup;
}

QList<TFormField> SearchFields()
{
    // Each key here must name a field of the where record, because the query looks every stored
    // value up with FieldByName.
    return {DateField("计件日期", "dtpBizDate1", "BizDate1"),
            DateField("至", "dtpBizDate2", "BizDate2"),
            ConditionBox("员工", "edtEmp1", TLookupKind::Employee, "EmpId"),
            ConditionBox("部门", "edtDept1", TLookupKind::Department, "DeptCode"),
            ConditionBox("产品", "edtFacture1", TLookupKind::Facture, "FactureId"),
            ConditionBox("工序", "edtGongxu1", TLookupKind::Gongxu, "GongxuId")};
}

} // namespace

TgzJJListFrm::TgzJJListFrm(QWidget* owner) : TWinFrm(owner), FSearch(SearchFields())
{
    setObjectName(QStringLiteral("gzJJListFrm"));
    setWindowTitle(QStringLiteral("计件明细表"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    Title1Fra1 = new TTitle1Fra(windowTitle(), this);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FEntries.DataSet());
    // The month's sum needs more room than one entry's amount.
    if (!DBGrid1->LoadLayout(GridLayoutId))
        DBGrid1->SetColumnWidth(FEntries.FundFld->FieldName(), FundColumnWidth);
    // The footer sums the quantity column, and sums the amount column with two decimals.
    DBGrid1->SetFooterSum(FEntries.BizQtyFld->FieldName());
    DBGrid1->SetFooterSum(FEntries.FundFld->FieldName(), QStringLiteral("0.00"));

    auto* fields = new QWidget(this);
    fields->setLayout(FSearch.Build(fields, 3));
    QPushButton* query = NewButton(this, "btnQuery1", QStringLiteral("查询"));
    QPushButton* reset = NewButton(this, "btnReset1", QStringLiteral("重置"));
    connect(query, &QPushButton::clicked, this, &TgzJJListFrm::btnQuery1Click);
    connect(reset, &QPushButton::clicked, this, &TgzJJListFrm::btnReset1Click);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(query);
    buttons->addWidget(reset);
    buttons->addStretch();
    auto* panel = new QHBoxLayout;
    panel->setContentsMargins(6, 4, 6, 4);
    panel->addWidget(fields);
    panel->addLayout(buttons);
    panel->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Title1Fra1);
    layout->addLayout(panel);
    layout->addWidget(DBGrid1, 1);
    btnReset1Click();
}

void TgzJJListFrm::btnQuery1Click()
{
    // Clearing first drops every condition of the last query, so a box left empty now no longer
    // filters.
    TJijianWhere& where = FEntries.Where();
    where.Clear();
    const QVariantMap values = FSearch.Values();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        where.DataSet().FieldByName(value.key()).SetValue(value.value());
    // On a database error the message is shown and the window stays open.
    try {
        FEntries.OpenWhere();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void TgzJJListFrm::btnReset1Click()
{
    // Only the conditions are cleared; the grid keeps the rows of the last query.
    FSearch.Clear();
}
