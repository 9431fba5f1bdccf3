#include "BenepayDetailsFrm.h"

#include "DBGrid.h"
#include "Edit.h"
#include "Operator.h"
#include "Title1Fra.h"
#include "ToolEditFrm.h"
#include "qxDateTimePicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TqxDateTimePicker* DateBox(QWidget* parent, const char* name)
{
    auto* box = new TqxDateTimePicker(parent);
    box->setObjectName(QLatin1String(name));
    box->SetShowCheckbox(true);
    return box;
}

TEdit* LookupBox(QWidget* parent, const char* name, TLookupKind kind)
{
    auto* box = new TEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->SetKind(kind);
    return box;
}

} // namespace

TBenepayDetailsFrm::TBenepayDetailsFrm(QWidget* owner) : TWinFrm(owner)
{
    setObjectName(QStringLiteral("BenepayDetailsFrm"));
    setWindowTitle(QStringLiteral("福费查询"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(850, 600);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetIndicator(true);
    DBGrid1->SetDataSet(&FDetails.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    DBGrid1->SetFooterSum(QStringLiteral("Fund"), QStringLiteral("0.##"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new TTitle1Fra(QStringLiteral("福利明细查询表"), this));
    layout->addWidget(BuildConditions());
    layout->addWidget(DBGrid1, 1);
    btnReset1Click();
}

TBenepayDetailsFrm* TBenepayDetailsFrm::Open(QWidget* owner)
{
    if (!CurrentOperator().RequireRight(ViewRight, false))
        return nullptr;
    auto* window = new TBenepayDetailsFrm(owner);
    window->show();
    return window;
}

QWidget* TBenepayDetailsFrm::BuildConditions()
{
    auto* panel = new QWidget(this);
    dtpPaydate1 = DateBox(panel, "dtpPaydate1");
    dtpPaydate2 = DateBox(panel, "dtpPaydate2");
    edtItem1 = LookupBox(panel, "edtItem1", TLookupKind::BeneItem);
    edtDept1 = LookupBox(panel, "edtDept1", TLookupKind::Department);
    edtEmp1 = LookupBox(panel, "edtEmp1", TLookupKind::Employee);
    QPushButton* query = NewButton(panel, "btnOpen1", QStringLiteral("查询"));
    QPushButton* reset = NewButton(panel, "btnReset1", QStringLiteral("重置"));
    connect(query, &QPushButton::clicked, this, &TBenepayDetailsFrm::btnOpen1Click);
    connect(reset, &QPushButton::clicked, this, &TBenepayDetailsFrm::btnReset1Click);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 4, 8, 4);
    const QList<QPair<QString, QWidget*>> controls{{QStringLiteral("开始日期"), dtpPaydate1},
                                                   {QStringLiteral("截止日期"), dtpPaydate2},
                                                   {QStringLiteral("项目"), edtItem1},
                                                   {QStringLiteral("部门"), edtDept1},
                                                   {QStringLiteral("职员"), edtEmp1}};
    for (int i = 0; i < controls.size(); ++i) {
        const int row = i / 3;
        const int column = (i % 3) * 2;
        grid->addWidget(new QLabel(controls[i].first, panel), row, column);
        grid->addWidget(controls[i].second, row, column + 1);
    }
    grid->addWidget(query, 0, 6);
    grid->addWidget(reset, 1, 6);
    grid->setColumnStretch(7, 1);
    return panel;
}

void TBenepayDetailsFrm::btnOpen1Click()
{
    TBenepayWhere& where = FDetails.Where();
    where.Clear();
    where.Paydate1Fld->SetValue(dtpPaydate1->AsDate());
    where.Paydate2Fld->SetValue(dtpPaydate2->AsDate());
    where.ItemIdFld->SetValue(edtItem1->Key());
    where.DeptCodeFld->SetAsString(edtDept1->Value().Code);
    where.EmpIdFld->SetValue(edtEmp1->Key());
    FDetails.OpenWhere();
}

void TBenepayDetailsFrm::btnReset1Click()
{
    for (TqxDateTimePicker* box : {dtpPaydate1, dtpPaydate2})
        box->SetAsDate(QVariant());
    for (TEdit* box : {edtItem1, edtDept1, edtEmp1})
        box->Clear();
    btnOpen1Click();
}
