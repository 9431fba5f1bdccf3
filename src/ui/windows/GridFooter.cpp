/*
 * Paints a strip under a grid view with one cell per shown model column, placed from the view's
 * horizontal header. Items keyed by lower-case field name are either fixed text or a sum; a sum is
 * computed from the data set when first painted and cached in FSums. Header resizes, moves and
 * scrolling only repaint, while model resets, row inserts or removals and data changes also drop
 * the cached sums.
 */
#include "GridFooter.h"

#include "DataSetModel.h"
#include "GridView.h"
#include "NumberFormat.h"

#include <QPainter>
#include <QScrollBar>

TGridFooter::TGridFooter(TGridView* view, TDataSetModel* model, QWidget* parent)
    : QWidget(parent), FView(view), FModel(model)
{
    setObjectName(QStringLiteral("Footer"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* titles = FView->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(titles, &QHeaderView::sectionResized, this, repaint);
    connect(titles, &QHeaderView::sectionMoved, this, repaint);
    connect(titles, &QHeaderView::geometriesChanged, this, repaint);
    connect(FView->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(FView->verticalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    const auto invalidate = [this] { Invalidate(); };
    connect(FModel, &QAbstractItemModel::modelReset, this, invalidate);
    connect(FModel, &QAbstractItemModel::rowsInserted, this, invalidate);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(FModel, &QAbstractItemModel::dataChanged, this, invalidate);
}

void TGridFooter::SetSum(const QString& fieldName, const QString& format)
{
    // A later SetSum or SetText for the same field, in any letter case, replaces the earlier item.
    FItems.insert(fieldName.toLower(), {true, format, QString()});
    Invalidate();
}

void TGridFooter::SetText(const QString& fieldName, const QString& text)
{
    FItems.insert(fieldName.toLower(), {false, QString(), text});
    update();
}

void TGridFooter::Clear()
{
    FItems.clear();
    Invalidate();
}

void TGridFooter::Invalidate()
{
    FSums.clear();
    update();
}

QString TGridFooter::CellText(const TField& field) const
{
    const QString key = field.FieldName().toLower();
    const auto item = FItems.constFind(key);
    if (item == FItems.constEnd())
        return {};
    if (!item->Sum)
        return item->Text;
    const TDataSet* dataSet = FModel->DataSet();
    // No sum is shown for an absent or inactive data set, for a field of another data set, or for
    // a non-numeric field.
    if (!dataSet || !dataSet->Active() || &field.DataSet() != dataSet || !IsNumericType(field.DataType()))
        return {};
    const auto cached = FSums.constFind(key);
    if (cached != FSums.constEnd())
        return *cached;
    const QString format =
        !item->Format.isEmpty()
            ? item->Format
            : (field.DataType() == TFieldType::Integer ? QStringLiteral("0") : QStringLiteral("0.##"));
    const QString text = FormatFloat(format, dataSet->Sum(field));
    // The cached text lasts until Invalidate, which runs on model changes and on SetSum or Clear.
    FSums.insert(key, text);
    return text;
}

QSize TGridFooter::sizeHint() const
{
    // One grid row height plus 4 pixels; the width of 0 leaves the width to the layout.
    return {0, FView->verticalHeader()->defaultSectionSize() + 4};
}

QRect TGridFooter::CellRect(int column) const
{
    const QHeaderView* titles = FView->horizontalHeader();
    // sectionViewportPosition already follows horizontal scrolling; adding the x offset of the
    // view's cell area shifts the cell past the indicator column.
    const int left = FView->viewport()->x() + titles->sectionViewportPosition(column);
    return {left, 0, titles->sectionSize(column), height()};
}

void TGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int viewLeft = FView->viewport()->x();
    // Cells scrolled beyond either edge of the cell area are clipped, so nothing is drawn over the
    // indicator column.
    painter.setClipRect(QRect(viewLeft, 0, FView->viewport()->width(), height()));
    const QHeaderView* titles = FView->horizontalHeader();
    for (int column = 0; column < FModel->columnCount(); ++column) {
        const TField* field = FModel->ColumnField(column);
        if (!field || titles->isSectionHidden(column))
            continue;
        const QRect cell = CellRect(column);
        painter.setPen(palette().color(QPalette::Mid));
        // The divider is drawn for every shown field column, even when its cell has no text.
        painter.drawLine(cell.right(), 0, cell.right(), height());
        const QString text = CellText(*field);
        if (text.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::WindowText));
        const Qt::Alignment alignment = IsNumericType(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft;
        // The 3 and 4 pixel insets take 7 pixels off the width, which is why the text is elided to
        // the cell width minus 7.
        painter.drawText(cell.adjusted(3, 0, -4, 0), int(alignment | Qt::AlignVCenter),
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 7));
    }
}
