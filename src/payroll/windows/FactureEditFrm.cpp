/*
 * Edits one product and its steps in a dialog. FBinder shows the name, part number and notes,
 * while FSteps holds the steps the grid edits. accept builds a copy of the product passed in from
 * both sources, checks the names, then calls the save callback. The dialog closes only when the
 * callback returns true; a false or a database error keeps it open with a message. Execute runs it
 * modally and reports whether it was accepted.
 */
#include "FactureEditFrm.h"

#include "DataSetModel.h"
#include "DatabaseError.h"
#include "EditGrid.h"
#include "ToolEditFrm.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each entry gives the caption, the control's object name, its kind and the key that Load and
// Values use for it. CheckProduct finds the name box by its Edit1 name.
QList<TFormField> ProductFields()
{
    using K = TFieldKind;
    return {{QStringLiteral("产品名称"), QStringLiteral("Edit1"), K::Text, QStringLiteral("ProductName")},
            {QStringLiteral("规格型号"), QStringLiteral("Edit2"), K::Text, QStringLiteral("PartNo")},
            {QStringLiteral("备注"), QStringLiteral("Edit9"), K::Text, QStringLiteral("Notes")}};
}

// A refused save: the product drops steps that entries refer to, or someone else changed it.
QString WhyNotSaved(const RFacture& product)
{
    // Steps in use take precedence; the message blames another user's change only when none are
    // reported. Two used steps A and B are listed as A、B.
    const QStringList used = TFactureSet::StepsInUse(product);
    if (!used.isEmpty())
        return QStringLiteral("工序\"%1\"已有计件记录, 不能删除.").arg(used.join(QStringLiteral("、")));
    return QStringLiteral("产品没有保存: 它或它的工序已被其他用户修改或删除, 请重新打开后再修改.");
}

} // namespace

TFactureEditFrm::TFactureEditFrm(const RFacture& product, TFactureSave onSave, QWidget* owner)
    : TADlgFrm(owner), FProduct(product), FOnSave(std::move(onSave)),
      FBinder(ProductFields(), QStringLiteral("gz_factures"))
{
    setObjectName(QStringLiteral("FactureEditFrm"));
    setWindowTitle(QStringLiteral("工序工价"));
    QWidget* client = ClientArea();
    QGridLayout* fields = FBinder.Build(client);
    FBinder.Load({{QStringLiteral("ProductName"), product.ProductName},
                  {QStringLiteral("PartNo"), product.PartNo},
                  {QStringLiteral("Notes"), product.Notes}});

    // The steps are loaded into FSteps before the grid is bound to its data set.
    FSteps.LoadSteps(product.Gongxus);
    DBGrid1 = new TEditGrid(client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FSteps.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    DBGrid1->setMinimumSize(480, 260);

    auto* buttons = new QHBoxLayout;
    QPushButton* add = NewButton(client, "btnAdd1", QStringLiteral("增加"));
    QPushButton* remove = NewButton(client, "btnDelete1", QStringLiteral("删除"));
    QPushButton* import = NewButton(client, "btnImport1", QStringLiteral("导入..."));
    connect(add, &QPushButton::clicked, this, &TFactureEditFrm::AddStep);
    connect(remove, &QPushButton::clicked, this, &TFactureEditFrm::DeleteStep);
    connect(import, &QPushButton::clicked, this, &TFactureEditFrm::ImportSteps);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(import);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
}

void TFactureEditFrm::AddStep()
{
    // The new step starts with an empty name, and the focus moves to the name cell of the grid's
    // last row.
    FSteps.AppendStep(QString());
    FocusStepName(DBGrid1->RowCount() - 1);
}

void TFactureEditFrm::DeleteStep()
{
    // Delete is skipped on an empty data set.
    if (!FSteps.DataSet().IsEmpty())
        FSteps.DataSet().Delete();
}

void TFactureEditFrm::ImportSteps()
{
    const QString path =
        Prompter().OpenFileName(QStringLiteral("导入工序"), QString(), QStringLiteral("*.txt|*.txt"));
    if (path.isEmpty())
        return;
    // Only a negative count is treated as an unreadable file. Any other result is accepted without
    // a message.
    if (FSteps.ImportStepNames(path) < 0)
        ShowInfo(QStringLiteral("无法读取文件%1.").arg(path));
}

bool TFactureEditFrm::CheckProduct(const RFacture& product)
{
    if (product.ProductName.isEmpty()) {
        ShowInfo(QStringLiteral("产品名称必须填写"));
        FBinder.Control(QStringLiteral("Edit1"))->setFocus();
        return false;
    }
    // Step names are checked after trimming, so a name of blanks also fails. The message counts
    // from one: row 2 is reported as 第3个.
    for (int row = 0; row < product.Gongxus.size(); ++row) {
        if (product.Gongxus[row].Name.trimmed().isEmpty()) {
            ShowInfo(QStringLiteral("第%1个工序的名称必须填写").arg(row + 1));
            FocusStepName(row);
            return false;
        }
    }
    return true;
}

void TFactureEditFrm::FocusStepName(int row)
{
    // The column is found by field name, so the name cell is still focused when the grid layout
    // puts columns in another order.
    const int column = DBGrid1->FieldColumn(FSteps.NameFld->FieldName());
    DBGrid1->View()->setFocus();
    DBGrid1->View()->setCurrentIndex(DBGrid1->Model()->index(row, column));
}

void TFactureEditFrm::accept()
{
    // Starting from FProduct keeps every field this dialog does not edit, such as the key, in the
    // product that is saved.
    RFacture product = FProduct;
    const QVariantMap values = FBinder.Values();
    product.ProductName = values.value(QStringLiteral("ProductName")).toString().trimmed();
    product.PartNo = values.value(QStringLiteral("PartNo")).toString().trimmed();
    product.Notes = values.value(QStringLiteral("Notes")).toString().trimmed();
    product.Gongxus = FSteps.StepsAsArray();
    if (!CheckProduct(product))
        return;
    try {
        // The callback takes the product by reference. WhyNotSaved therefore sees the product as
        // the callback left it.
        if (!FOnSave(product)) {
            ShowInfo(WhyNotSaved(product));
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // The base accept, which closes the dialog, is reached only after the save succeeded.
    TADlgFrm::accept();
}

bool TFactureEditFrm::Execute(const RFacture& product, const TFactureSave& onSave, QWidget* owner)
{
    TFactureEditFrm dialog(product, onSave, owner);
    return ExecModal(dialog) == QDialog::Accepted;
}
