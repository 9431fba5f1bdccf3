/*
 * Lists every product for picking and editing. FProducts is opened once in the constructor, and
 * the search box filters the grid as the user types. Add and edit run the product editor with a
 * callback that applies the result through FProducts. accept hands the current product to the pick
 * callback when one was given; without one the dialog simply closes.
 */
#include "FactureListFrm.h"

#include "DBGrid.h"
#include "FactureEditFrm.h"
#include "ToolEditFrm.h"
#include "WidgetPrompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TFactureListFrm::TFactureListFrm(TFacturePick onPick, QWidget* owner)
    : TADlgFrm(owner), FOnPick(std::move(onPick))
{
    setObjectName(QStringLiteral("FactureListFrm"));
    setWindowTitle(QStringLiteral("产品"));
    QWidget* client = ClientArea();
    DBGrid1 = new TDBGrid(client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FProducts.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    DBGrid1->setMinimumSize(520, 300);
    connect(DBGrid1, &TqxGrid::DblClick, this, &TFactureListFrm::accept);

    edtSearch1 = new QLineEdit(client);
    edtSearch1->setObjectName(QStringLiteral("edtSearch1"));
    // Each change of the text re-filters the grid. The button beside the box pops up the grid's
    // own menu just below itself.
    connect(edtSearch1, &QLineEdit::textChanged, DBGrid1, &TqxGrid::SetQuickFilter);
    QPushButton* options = NewButton(client, "btnSearchOptions1", QStringLiteral("..."));
    options->setMaximumWidth(28);
    connect(options, &QPushButton::clicked, this, [this, options] {
        DBGrid1->PopupMenuQx()->popup(options->mapToGlobal(QPoint(0, options->height())));
    });
    QPushButton* add = NewButton(client, "btnAdd1", QStringLiteral("添加"));
    QPushButton* edit = NewButton(client, "btnEdit1", QStringLiteral("修改"));
    connect(add, &QPushButton::clicked, this, &TFactureListFrm::AddProduct);
    connect(edit, &QPushButton::clicked, this, &TFactureListFrm::EditProduct);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("搜索"), client));
    bar->addWidget(edtSearch1);
    bar->addWidget(options);
    bar->addStretch();
    bar->addWidget(add);
    bar->addWidget(edit);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(DBGrid1, 1);

    FProducts.OpenAll();
}

void TFactureListFrm::AddProduct()
{
    TFactureEditFrm::Execute(
        RFacture(), [this](RFacture& product) { return FProducts.Apply(product); }, this);
}

void TFactureListFrm::EditProduct()
{
    // With no rows there is no product to edit.
    if (FProducts.DataSet().IsEmpty())
        return;
    RFacture product;
    // The product is reloaded by the row's id rather than taken from the row, and a failed load is
    // reported as a deletion by another user.
    if (!TFactureSet::LoadProduct(FProducts.IdFld->AsInteger(), product)) {
        ShowInfo(QStringLiteral("该产品已被其他用户删除."));
        return;
    }
    TFactureEditFrm::Execute(
        product, [this](RFacture& changed) { return FProducts.Apply(changed); }, this);
}

void TFactureListFrm::accept()
{
    if (FOnPick) {
        // A double-click also comes here. With a pick callback, an empty list or a refused pick
        // keeps the dialog open.
        if (FProducts.DataSet().IsEmpty() || !FOnPick(FProducts.AsData()))
            return;
    }
    TADlgFrm::accept();
}

bool TFactureListFrm::Execute(const TFacturePick& onPick, QWidget* owner)
{
    TFactureListFrm window(onPick, owner);
    return ExecModal(window) == QDialog::Accepted;
}
