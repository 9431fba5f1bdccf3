/*
 * Shows the welfare-line query window. The shared date, item and department boxes, plus an
 * employee box, fill the where of TBenepayDetails, which then reopens its data set into the grid.
 * The constructor ends with a reset, so the window opens already queried with every field empty.
 * Both buttons end in btnOpen1Click. Open checks the view right before anything is built.
 */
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

TBenepayDetailsFrm::TBenepayDetailsFrm(QWidget* owner) : TWinFrm(owner), FConditions(this)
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
    // The Fund column gets a footer sum shown with the 0.## pattern.
    DBGrid1->SetFooterSum(QStringLiteral("Fund"), QStringLiteral("0.##"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new TTitle1Fra(QStringLiteral("福利明细查询表"), this));
    layout->addWidget(BuildConditions());
    layout->addWidget(DBGrid1, 1);
    // A reset both clears every box and runs the first query, so no separate query call is needed
    // after construction.
    btnReset1Click();
}

TBenepayDetailsFrm* TBenepayDetailsFrm::Open(QWidget* owner)
{
    // Without right 57 no window is built and the caller gets nullptr.
    if (!CurrentOperator().RequireRight(ViewRight, false))
        return nullptr;
    auto* window = new TBenepayDetailsFrm(owner);
    window->show();
    return window;
}

QWidget* TBenepayDetailsFrm::BuildConditions()
{
    auto* panel = new QWidget(this);
    edtEmp1 = TBenepayConditions::LookupBox(panel, "edtEmp1", TLookupKind::Employee);
    QPushButton* query = NewButton(panel, "btnOpen1", QStringLiteral("查询"));
    QPushButton* reset = NewButton(panel, "btnReset1", QStringLiteral("重置"));
    connect(query, &QPushButton::clicked, this, &TBenepayDetailsFrm::btnOpen1Click);
    connect(reset, &QPushButton::clicked, this, &TBenepayDetailsFrm::btnReset1Click);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 4, 8, 4);
    const QList<QPair<QString, QWidget*>> controls{{QStringLiteral("开始日期"), FConditions.dtpPaydate1},
                                                   {QStringLiteral("截止日期"), FConditions.dtpPaydate2},
                                                   {QStringLiteral("项目"), FConditions.edtItem1},
                                                   {QStringLiteral("部门"), FConditions.edtDept1},
                                                   {QStringLiteral("职员"), edtEmp1}};
    // The five controls go three to a row as label and box pairs. For example, index 4 (职员) gives
    // row 4 / 3 = 1 and column (4 % 3) * 2 = 2, so its label sits in column 2 and its box in
    // column 3. The buttons take column 6, and column 7 stretches.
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
    // Store clears the where before it sets its own fields, so the employee condition has to be
    // set after it or it would be wiped.
    FConditions.Store(where);
    where.EmpIdFld->SetValue(edtEmp1->Key());
    FDetails.OpenWhere();
}

void TBenepayDetailsFrm::btnReset1Click()
{
    FConditions.Clear();
    edtEmp1->Clear();
    btnOpen1Click();
}
