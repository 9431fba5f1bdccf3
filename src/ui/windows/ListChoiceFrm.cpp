/*
 * Builds the frame that the column and sort dialogs share: a read-only QTableWidget with one
 * selected row at a time and caption and mark columns, up and down buttons, OK and Cancel, and a
 * hint label. Subclasses fill it through SetRowCount, SetRow and SetMark, and react by overriding
 * RowClicked, RowDoubleClicked and MoveRow. The up and down buttons go through MoveCurrent, which
 * checks the bounds before handing the pair of rows to MoveRow. UpdateButtons sets their enabled
 * state again whenever the current cell or the row count changes.
 */
#include "ListChoiceFrm.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Gives each button an object name so it can be found with findChild.
QPushButton* NewButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TListChoiceFrm::TListChoiceFrm(QWidget* owner)
    : TaFrm(owner), FGrid(new QTableWidget(0, 2, this)),
      FHint(new QLabel(QStringLiteral("提示:双击空白处切换排序方式(升/降/无),单击上下移动键调整优先顺序"),
                       this)),
      FUpBtn(NewButton("btnUp1", QStringLiteral("上移(&U)"), this)),
      FDownBtn(NewButton("btnDown1", QStringLiteral("下移(&D)"), this))
{
    SetPosition(TPosition::OwnerFormCenter);
    SetEscapeCloses(true);
    FGrid->setObjectName(QStringLiteral("StringGrid1"));
    FGrid->setToolTip(QStringLiteral("双击可改变当前值"));
    FGrid->horizontalHeader()->hide();
    FGrid->verticalHeader()->hide();
    FGrid->setColumnWidth(0, 120);
    FGrid->setColumnWidth(1, 120);
    // Cells cannot be edited in place, so their text changes only through SetRow and SetMark.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets a fixed height of the font height plus 6 pixels.
    FGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Wide enough for both 120-pixel columns, the frame on both sides and 20 more pixels.
    FGrid->setMinimumWidth(120 * 2 + 2 * FGrid->frameWidth() + 20);
    FHint->setObjectName(QStringLiteral("Label1"));
    FHint->setWordWrap(true);
    auto* okBtn = NewButton("btnOk1", QStringLiteral("确定(&Y)"), this);
    auto* cancelBtn = NewButton("btnCancel1", QStringLiteral("取消(&Q)"), this);
    okBtn->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FUpBtn);
    buttons->addWidget(FDownBtn);
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);
    auto* layout = new QGridLayout(this);
    layout->addWidget(FGrid, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(FHint, 1, 0, 1, 2);
    resize(380, 320);

    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUpBtn, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(FDownBtn, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    // Only the row of the clicked cell is passed on, so a click on either column acts on the whole
    // row.
    connect(FGrid, &QTableWidget::cellClicked, this, [this](int row) { RowClicked(row); });
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) { RowDoubleClicked(row); });
    connect(FGrid, &QTableWidget::currentCellChanged, this, &TListChoiceFrm::UpdateButtons);
    // Run once so both move buttons start disabled while there are no rows and no current row.
    UpdateButtons();
}

int TListChoiceFrm::RowCount() const
{
    return FGrid->rowCount();
}

QString TListChoiceFrm::Caption(int row) const
{
    const QTableWidgetItem* item = FGrid->item(row, 0);
    return item ? item->text() : QString();
}

QString TListChoiceFrm::Mark(int row) const
{
    const QTableWidgetItem* item = FGrid->item(row, 1);
    return item ? item->text() : QString();
}

int TListChoiceFrm::CurrentRow() const
{
    return FGrid->currentRow();
}

void TListChoiceFrm::SetCurrentRow(int row)
{
    FGrid->setCurrentCell(row, 0);
}

void TListChoiceFrm::SetRowCount(int rows)
{
    FGrid->setRowCount(rows);
    // The buttons are updated here because a new row count can make the current row the last one
    // or remove it.
    UpdateButtons();
}

void TListChoiceFrm::SetRow(int row, const QString& caption, const QString& mark)
{
    // setItem takes ownership of the new item and deletes any item already in that cell.
    FGrid->setItem(row, 0, new QTableWidgetItem(caption));
    FGrid->setItem(row, 1, new QTableWidgetItem(mark));
}

void TListChoiceFrm::SetMark(int row, const QString& mark)
{
    // Only the mark column is replaced, and the caption stays as it was.
    FGrid->setItem(row, 1, new QTableWidgetItem(mark));
}

void TListChoiceFrm::UpdateButtons()
{
    const int row = CurrentRow();
    // With 3 rows, row 0 disables up and row 2 disables down. With no current row, which is -1,
    // both are disabled.
    FUpBtn->setEnabled(row > 0);
    FDownBtn->setEnabled(row >= 0 && row < RowCount() - 1);
}

void TListChoiceFrm::MoveCurrent(int step)
{
    const int row = CurrentRow();
    const int target = row + step;
    // Out-of-range moves are dropped. For example, row 0 with step -1 gives target -1 and returns.
    if (row < 0 || target < 0 || target >= RowCount())
        return;
    MoveRow(row, target);
    // Refreshed because MoveRow may change which row is current.
    UpdateButtons();
}
