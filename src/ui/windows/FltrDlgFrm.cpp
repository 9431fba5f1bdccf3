/*
 * Builds a two-page filter dialog over a data set: page one lists its visible, non-calculated text
 * fields, page two takes a keyword. FFieldNames is filled in the same loop as the list, so a list
 * row indexes its field name directly. Next or a double-click moves on only when a row is current.
 * accept then sets a like filter, or an empty filter for an empty keyword, turns filtering on and
 * closes; a database error is shown and the dialog stays open.
 */
#include "FltrDlgFrm.h"

#include "DataSet.h"
#include "qxLib.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QPushButton* NewButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A step page: a caption over the content, the buttons along the bottom right.
QWidget* NewStep(const QString& caption, QWidget* content, const QList<QPushButton*>& buttons)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(caption, page));
    content->setParent(page);
    layout->addWidget(content, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) {
        button->setParent(page);
        row->addWidget(button);
    }
    layout->addLayout(row);
    return page;
}

} // namespace

// The list, editor and Next button start without a parent; NewStep reparents them onto their step
// page.
TFltrDlgFrm::TFltrDlgFrm(TDataSet& dataSet, QWidget* owner)
    : TaFrm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FDataSet(dataSet),
      FSteps(new QStackedWidget(this)), lstFields1(new QListWidget),
      btnNext1(NewButton("btnNext1", QStringLiteral("下一步"), nullptr)), edtKeyword1(new QLineEdit)
{
    setObjectName(QStringLiteral("FltrDlgFrm"));
    setWindowTitle(QStringLiteral("过滤"));
    SetPosition(TPosition::OwnerFormCenter);
    SetEscapeCloses(true);
    FSteps->setObjectName(QStringLiteral("pnlSteps1"));
    lstFields1->setObjectName(QStringLiteral("lstFields1"));
    lstFields1->setToolTip(QStringLiteral("双击选择快捷确认"));
    edtKeyword1->setObjectName(QStringLiteral("edtKeyword1"));
    // Each list row and its FFieldNames entry are added together, so both share an index.
    for (int f = 0; f < dataSet.FieldCount(); ++f) {
        const TField* field = dataSet.Field(f);
        const bool text = field->DataType() == TFieldType::Text || field->DataType() == TFieldType::WideText;
        if (text && field->Visible() && !field->Calculated()) {
            lstFields1->addItem(field->DisplayLabel());
            FFieldNames << field->FieldName();
        }
    }
    auto* cancel1 = NewButton("btnCancel1", QStringLiteral("取消"), nullptr);
    auto* ok = NewButton("btnOk1", QStringLiteral("确定"), nullptr);
    auto* cancel2 = NewButton("btnCancel2", QStringLiteral("取消"), nullptr);
    // Enter goes on: to the keyword on the first step, to the filter on the second.
    btnNext1->setDefault(true);
    FSteps->addWidget(NewStep(QStringLiteral("请选择过滤项目"), lstFields1, {btnNext1, cancel1}));
    FSteps->addWidget(NewStep(QStringLiteral("请输入关键字"), edtKeyword1, {ok, cancel2}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FSteps);
    setFixedSize(300, 260);
    // Stays disabled until currentRowChanged reports a row of 0 or more.
    btnNext1->setEnabled(false);

    connect(lstFields1, &QListWidget::currentRowChanged, this,
            [this](int row) { btnNext1->setEnabled(row >= 0); });
    connect(lstFields1, &QListWidget::itemDoubleClicked, this, &TFltrDlgFrm::ShowKeywordStep);
    connect(btnNext1, &QPushButton::clicked, this, &TFltrDlgFrm::ShowKeywordStep);
    connect(ok, &QPushButton::clicked, this, &TFltrDlgFrm::accept);
    // When the keyword page appears, OK becomes the default button, so Enter there accepts.
    connect(FSteps, &QStackedWidget::currentChanged, ok, [ok](int step) { ok->setDefault(step == 1); });
    connect(cancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFltrDlgFrm::ShowKeywordStep()
{
    // Guards the double-click path as well as the button, so neither moves on without a chosen
    // field.
    if (lstFields1->currentRow() < 0)
        return;
    FSteps->setCurrentIndex(1);
    edtKeyword1->setFocus();
}

void TFltrDlgFrm::accept()
{
    const int row = lstFields1->currentRow();
    // Does nothing, leaving the dialog open, unless the keyword page is showing and a field is
    // chosen.
    if (FSteps->currentIndex() != 1 || row < 0)
        return;
    const QString keyword = edtKeyword1->text();
    try {
        // The keyword is quoted as a literal, so any character the user types is searched for.
        FDataSet.SetFilter(keyword.isEmpty() ? QString()
                                             : TDataSet::LikeFilterText(FFieldNames[row], keyword));
        // Filtering is switched on even for an empty keyword; the empty filter text then passes
        // every row.
        FDataSet.SetFiltered(true);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // Reached only when both calls succeeded; on an error the keyword stays for another try.
    TaFrm::accept();
}
