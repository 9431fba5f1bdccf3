/*
 * A QGraphicsScene that lays the template's bands one below another, each preceded by a caption
 * strip of CaptionHeight, with one TDesignObjectItem per object placed at its band's top plus its
 * own top. SetTemplate rebuilds everything from a copy of the template and restores the selection.
 * The scene never changes the template itself: moves, band resizes, clicks and deletes go out as
 * signals, which the shown comment expects the designer to answer by rebuilding. Items paint
 * themselves through PaintPage as a one-object page, and they compile expressions only to show
 * errors. FSelection keeps selected objects in selection order, and FRebuilding silences selection
 * tracking while the scene changes it.
 */
#include "DesignScene.h"

#include "Barcode.h"
#include "ReportExpression.h"
#include "ReportPages.h"

#include <QCursor>
#include <QGraphicsItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace {

// GripSize also widens boundingRect on every side, so the part of a grip outside the object is
// still hit and repainted.
constexpr double GripSize = 1.5; // mm from the right or bottom edge that resizes
// The painter is scaled by 1/10, so a 3 mm font is set at pixel size 30 instead of 3.
constexpr double Detail = 10;    // painting in tenths of a millimetre keeps fonts exact
// Lines may shrink to 0 in either direction; every other kind stops at this size in millimetres.
constexpr double MinimumSize = 1;

// A text whose expressions cannot be compiled shows the reason instead, as it would print.
bool ShowError(TPageItem& item, const TReportText& compiled)
{
    // Evaluating with an empty context is enough to report a compile error. On error the item is
    // forced to wrapped text whatever its kind, for barcodes and pictures too.
    bool isError = false;
    const QString error = compiled.Evaluate(TReportContext(), isError);
    if (!isError)
        return false;
    item.ItemKind = TPageItemKind::Text;
    item.Text = error;
    item.IsError = true;
    item.WordWrap = true;
    return true;
}

// What the printed bar code looks like: its own value when constant, else a sample of its kind.
void ShowBarcode(TPageItem& item, const TReportObject& object, const TReportSources& sources)
{
    // A text containing '[' is compiled as text with bracketed parts; any other text is compiled
    // as a single expression.
    const bool bracketed = object.Text.contains(u'[');
    const TReportText compiled = bracketed ? TReportText::Compile(object.Text, sources)
                                           : TReportText::CompileExpression(object.Text, sources);
    if (ShowError(item, compiled))
        return;
    bool isError = false;
    // A constant expression yields its own value; otherwise EAN-13 uses a fixed twelve-digit
    // sample and every other kind a fixed eight-digit one.
    const QString value = compiled.IsConstant() ? compiled.Evaluate(TReportContext(), isError)
                          : object.Barcode == TBarcodeKind::Ean13 ? QStringLiteral("690123456789")
                                                                  : QStringLiteral("12345678");
    QString error;
    item.Picture = BarcodeImage(object.Barcode, value, error);
    // When no image can be made, the generator's message is shown as wrapped error text and the
    // item is not switched to Image.
    if (item.Picture.isNull()) {
        item.Text = QStringLiteral("#错误: ") + error;
        item.IsError = true;
        item.WordWrap = true;
        return;
    }
    item.ItemKind = TPageItemKind::Image;
}

// The object as the prepared pages would hold it, with its expressions shown unevaluated.
TPageItem DesignPageItem(const TReportObject& object, const TReportSources& sources)
{
    // The item's rect starts at the origin with the object's size, because each scene item paints
    // in its own coordinates.
    TPageItem item = StyledItem(object, QRectF(QPointF(0, 0), object.Rect.size()));
    item.Text = object.Text;
    switch (object.Kind) {
    case TObjectKind::Text:
        ShowError(item, TReportText::Compile(object.Text, sources, object.DisplayFormat));
        break;
    case TObjectKind::Line:
    case TObjectKind::Rectangle:
        break;
    case TObjectKind::Picture:
        item.Picture = QImage::fromData(object.Picture);
        if (!item.Picture.isNull()) {
            item.ItemKind = TPageItemKind::Image;
            break;
        }
        // A picture without valid image data shows a framed grey placeholder naming its text, and
        // nonblank text is compiled as an expression so errors replace the placeholder.
        item.Text = object.Text.isEmpty() ? QStringLiteral("图片") : QStringLiteral("图片: ") + object.Text;
        item.Alignment = Qt::AlignCenter;
        item.WordWrap = true;
        item.Frame = {true, true, true, true};
        item.TextColor = Qt::darkGray;
        if (!object.Text.trimmed().isEmpty())
            ShowError(item, TReportText::CompileExpression(object.Text, sources));
        break;
    case TObjectKind::Barcode:
        item.Alignment = Qt::AlignCenter;
        ShowBarcode(item, object, sources);
        break;
    }
    return item;
}

// Scene positions carry the band offsets' rounding.
bool Same(double a, double b)
{
    // Treats values as equal within 1e-6 mm.
    return std::abs(a - b) < 1e-6;
}

// An edge counts when the pointer is within GripSize of it and inside the rect grown by GripSize
// along it. For a 30 by 10 item, (29, 11) is 1 from both the right and bottom edges, so both are
// returned.
Qt::Edges GripEdges(const QPointF& pos, const QSizeF& size)
{
    Qt::Edges edges;
    if (std::abs(pos.x() - size.width()) <= GripSize && pos.y() >= -GripSize &&
        pos.y() <= size.height() + GripSize)
        edges |= Qt::RightEdge;
    if (std::abs(pos.y() - size.height()) <= GripSize && pos.x() >= -GripSize &&
        pos.x() <= size.width() + GripSize)
        edges |= Qt::BottomEdge;
    return edges;
}

// Callers pass only non-empty edges; a lone bottom edge falls through to the vertical cursor.
Qt::CursorShape GripCursor(Qt::Edges edges)
{
    if (edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    return edges == Qt::RightEdge ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

// The rect is scaled up by Detail to match the 1/Detail painter scale, and the pixel size is
// heightMm × Detail truncated to an int.
void DrawMmText(QPainter* painter, const QRectF& rect, const QString& text, double heightMm, int flags)
{
    painter->save();
    painter->scale(1 / Detail, 1 / Detail);
    QFont font = painter->font();
    font.setPixelSize(int(heightMm * Detail));
    painter->setFont(font);
    const QRectF scaled(rect.topLeft() * Detail, rect.size() * Detail);
    painter->drawText(scaled, flags, text);
    painter->restore();
}

} // namespace

// An object on the design page; moved by Qt, resized by its right and bottom edges.
class TDesignObjectItem : public QGraphicsItem
{
public:
    // FPageItem is built once from the object, so a changed template needs new items, which
    // SetTemplate creates.
    TDesignObjectItem(TDesignScene& scene, const TObjectRef& ref, const TReportObject& object)
        : FScene(scene), FRef(ref), FObject(object), FPageItem(DesignPageItem(object, scene.Sources())),
          FSize(object.Rect.size())
    {
        // Placed before it snaps, so that an object off the grid stays where the template has it.
        setPos(object.Rect.left(), scene.BandTop(ref.Band) + object.Rect.top());
        // ItemSendsGeometryChanges is needed for Qt to call itemChange with ItemPositionChange,
        // which the grid snapping uses.
        setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
        setAcceptHoverEvents(true);
    }

    const TObjectRef& Ref() const { return FRef; }
    const TPageItem& PageItem() const { return FPageItem; }
    const TReportObject& Object() const { return FObject; }
    // The current geometry relative to the band the object belongs to.
    QRectF CurrentRect() const { return QRectF(pos() - QPointF(0, FScene.BandTop(FRef.Band)), FSize); }
    // Compares against the object's rect as it stood when the item was built, not the last drag
    // step.
    bool Changed() const
    {
        const QRectF now = CurrentRect();
        const QRectF was = FObject.Rect;
        return !Same(now.left(), was.left()) || !Same(now.top(), was.top()) ||
               !Same(now.width(), was.width()) || !Same(now.height(), was.height());
    }

    QRectF boundingRect() const override
    {
        return QRectF(QPointF(0, 0), FSize).adjusted(-GripSize, -GripSize, GripSize, GripSize);
    }

    // Builds a one-item page of the current FSize, so a resize in progress is painted at its new
    // size. 25.4 × Detail = 254 is passed alongside the 1/Detail scale.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        TReportPage page;
        page.Size = FSize;
        TPageItem item = FPageItem;
        item.Rect.setSize(FSize);
        page.Items.append(item);
        painter->save();
        painter->scale(1 / Detail, 1 / Detail);
        PaintPage(*painter, page, 25.4 * Detail);
        painter->restore();
        // Unframed text would otherwise be invisible when empty, so it gets a grey dotted outline;
        // a pen width of 0 draws one device pixel at any zoom.
        if (FPageItem.ItemKind == TPageItemKind::Text && !FPageItem.Frame.Any())
            DrawOutline(painter, QPen(QColor(180, 180, 180), 0, Qt::DotLine));
        if (isSelected())
            DrawSelection(painter);
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        // Snapping is relative to the band top, so the grid lines up with the band rather than the
        // scene. With top 12.5, step 5 and wanted y 20.2, the offset 7.7 snaps to 10 and y becomes
        // 22.5; x snaps absolutely.
        if (change != ItemPositionChange || !FScene.Snap())
            return QGraphicsItem::itemChange(change, value);
        const double top = FScene.BandTop(FRef.Band);
        const QPointF wanted = value.toPointF();
        return QPointF(FScene.SnapValue(wanted.x()), top + FScene.SnapValue(wanted.y() - top));
    }

    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override
    {
        // Only a selected item shows resize cursors over its grips.
        const Qt::Edges edges = isSelected() ? GripEdges(event->pos(), FSize) : Qt::Edges();
        if (edges)
            setCursor(GripCursor(edges));
        else
            unsetCursor();
    }

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        // A resize starts only for the left button on a grip of a selected item. The press is then
        // accepted without the base handler, so Qt does not start a move.
        FResizing =
            isSelected() && event->button() == Qt::LeftButton ? GripEdges(event->pos(), FSize) : Qt::Edges();
        if (FResizing) {
            event->accept();
            return;
        }
        QGraphicsItem::mousePressEvent(event);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (!FResizing) {
            QGraphicsItem::mouseMoveEvent(event);
            return;
        }
        QSizeF size = FSize;
        // The new size is the pointer's snapped position in item coordinates.
        // prepareGeometryChange must come before FSize changes because boundingRect is derived
        // from FSize.
        const double minimum = FObject.Kind == TObjectKind::Line ? 0 : MinimumSize;
        if (FResizing & Qt::RightEdge)
            size.setWidth(std::max(minimum, FScene.SnapValue(event->pos().x())));
        if (FResizing & Qt::BottomEdge)
            size.setHeight(std::max(minimum, FScene.SnapValue(event->pos().y())));
        if (size != FSize) {
            prepareGeometryChange();
            FSize = size;
        }
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        // The base release runs only after a move, not after a resize, which bypassed it at the
        // press.
        if (!FResizing)
            QGraphicsItem::mouseReleaseEvent(event);
        FResizing = {};
        // Only a real change notes a gesture, so a plain click on an item reports no placement.
        if (Changed())
            FScene.NoteGesture();
    }

private:
    void DrawOutline(QPainter* painter, const QPen& pen) const
    {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(QPointF(0, 0), FSize));
    }

    // The grips sit at the middle of the right edge, the middle of the bottom edge and the
    // bottom-right corner. They are 1.2 mm squares and match the only edges GripEdges resizes.
    void DrawSelection(QPainter* painter) const
    {
        DrawOutline(painter, QPen(QColor(0, 90, 220), 0, Qt::DashLine));
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 90, 220));
        const double grip = 1.2;
        const QList<QPointF> grips = {QPointF(FSize.width(), FSize.height() / 2),
                                      QPointF(FSize.width() / 2, FSize.height()),
                                      QPointF(FSize.width(), FSize.height())};
        for (const QPointF& point : grips)
            painter->drawRect(QRectF(point - QPointF(grip / 2, grip / 2), QSizeF(grip, grip)));
    }

    TDesignScene& FScene;
    TObjectRef FRef;
    TReportObject FObject;
    TPageItem FPageItem;
    QSizeF FSize;
    Qt::Edges FResizing;
};

QString BandKindName(TBandKind kind)
{
    switch (kind) {
    case TBandKind::ReportTitle:
        return QStringLiteral("报表标题");
    case TBandKind::PageHeader:
        return QStringLiteral("页眉");
    case TBandKind::ColumnHeader:
        return QStringLiteral("列标题");
    case TBandKind::MasterData:
        return QStringLiteral("主数据");
    case TBandKind::DetailData:
        return QStringLiteral("明细数据");
    case TBandKind::GroupHeader:
        return QStringLiteral("分组页眉");
    case TBandKind::GroupFooter:
        return QStringLiteral("分组页脚");
    case TBandKind::ColumnFooter:
        return QStringLiteral("列脚注");
    case TBandKind::PageFooter:
        return QStringLiteral("页脚");
    case TBandKind::Summary:
        return QStringLiteral("报表合计");
    }
    return {};
}

// Every selection change, whether by mouse or programmatic, passes through TrackSelection.
TDesignScene::TDesignScene(QObject* parent) : QGraphicsScene(parent)
{
    connect(this, &QGraphicsScene::selectionChanged, this, &TDesignScene::TrackSelection);
}

// Items go before the scene, so that their removal reports no selection to this half-destroyed one.
TDesignScene::~TDesignScene()
{
    // Disconnected first, then the list is emptied before clear() deletes the items, so no slot
    // runs over a list of dead pointers.
    disconnect(this, &QGraphicsScene::selectionChanged, this, nullptr);
    FItems.clear();
    clear();
}

void TDesignScene::SetTemplate(const TReportTemplate& report, const QList<TObjectRef>& selection)
{
    // FRebuilding makes TrackSelection ignore the selection signals that clear() and setSelected
    // raise during the rebuild.
    FRebuilding = true;
    clear();
    FItems.clear();
    FTemplate = report;
    FBandTops.clear();
    // Each band's top is below its caption. If CaptionHeight were 5, bands of height 20 and 30
    // would get tops 5 and 30, and y would end at 55.
    double y = 0;
    for (const TReportBand& band : report.Bands) {
        FBandTops.append(y + CaptionHeight);
        y += CaptionHeight + band.Height;
    }
    for (int band = 0; band < report.Bands.size(); ++band) {
        const QList<TReportObject>& objects = report.Bands[band].Objects;
        for (int object = 0; object < objects.size(); ++object) {
            // A reference is a band index and an object index, so any reordering of bands or
            // objects needs a rebuild.
            auto* item = new TDesignObjectItem(*this, {band, object}, objects[object]);
            addItem(item);
            FItems.append(item);
        }
    }
    // Adds a 5 mm margin around the printable width and total height.
    setSceneRect(-5, -5, PrintWidth() + 10, y + 10);
    FSelection.clear();
    // Refs with no matching item are dropped from the restored selection.
    for (const TObjectRef& ref : selection) {
        if (TDesignObjectItem* item = ItemOf(ref)) {
            item->setSelected(true);
            FSelection.append(ref);
        }
    }
    FRebuilding = false;
    update();
    // Emitted even when the selection is unchanged, so listeners refresh after every rebuild.
    emit SelectionEdited();
}

void TDesignScene::SelectObjects(const QList<TObjectRef>& selection)
{
    FRebuilding = true;
    clearSelection();
    FSelection.clear();
    for (const TObjectRef& ref : selection) {
        if (TDesignObjectItem* item = ItemOf(ref)) {
            item->setSelected(true);
            FSelection.append(ref);
        }
    }
    FRebuilding = false;
    emit SelectionEdited();
}

TPageItem TDesignScene::ShownItem(const TObjectRef& ref) const
{
    const TDesignObjectItem* item = ItemOf(ref);
    // An unknown ref yields a default TPageItem.
    return item ? item->PageItem() : TPageItem();
}

void TDesignScene::SetGrid(double step, bool snap)
{
    FGridStep = step;
    FSnap = snap;
    // Repaints so the background grid dots follow the new step and snap state.
    update();
}

double TDesignScene::SnapValue(double value) const
{
    // Values pass through unchanged when snapping is off or the step is not positive. With step
    // 2.5, 6.4 becomes round(2.56) × 2.5 = 7.5.
    if (!FSnap || FGridStep <= 0)
        return value;
    return std::round(value / FGridStep) * FGridStep;
}

double TDesignScene::BandTop(int band) const
{
    // Out-of-range bands give 0.
    return band >= 0 && band < FBandTops.size() ? FBandTops[band] : 0;
}

int TDesignScene::BandAt(double y) const
{
    // Each band's span includes its caption strip above it and is half-open, so a boundary y
    // belongs to the next band's caption. Returns -1 below the last band and above the first.
    for (int band = 0; band < FBandTops.size(); ++band) {
        const double top = FBandTops[band] - CaptionHeight;
        if (y >= top && y < FBandTops[band] + FTemplate.Bands[band].Height)
            return band;
    }
    return -1;
}

TDesignObjectItem* TDesignScene::ItemOf(const TObjectRef& ref) const
{
    for (TDesignObjectItem* item : FItems) {
        if (item->Ref() == ref)
            return item;
    }
    return nullptr;
}

void TDesignScene::TrackSelection()
{
    // Earlier-selected refs that are still selected keep their place at the front, and new ones
    // are appended in item order, so the oldest selected object stays first.
    if (FRebuilding)
        return;
    QList<TObjectRef> kept;
    for (const TObjectRef& ref : FSelection) {
        if (TDesignObjectItem* item = ItemOf(ref); item && item->isSelected())
            kept.append(ref);
    }
    for (TDesignObjectItem* item : FItems) {
        if (item->isSelected() && !kept.contains(item->Ref()))
            kept.append(item->Ref());
    }
    FSelection = kept;
    emit SelectionEdited();
}

void TDesignScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    // The grey backdrop shows outside the printable width, between the white band areas.
    painter->fillRect(rect, QColor(160, 160, 160));
    for (int band = 0; band < FTemplate.Bands.size(); ++band)
        DrawBand(painter, band, rect);
}

void TDesignScene::DrawBand(QPainter* painter, int band, const QRectF& exposed) const
{
    const TReportBand& data = FTemplate.Bands[band];
    const double width = PrintWidth();
    const QRectF caption(0, FBandTops[band] - CaptionHeight, width, CaptionHeight);
    const QRectF area(0, FBandTops[band], width, data.Height);
    // Bands outside the exposed rect are skipped.
    if (!exposed.intersects(caption.united(area)))
        return;
    painter->fillRect(caption, QColor(222, 228, 240));
    painter->setPen(QColor(60, 60, 90));
    QString title = BandKindName(data.Kind);
    if (!data.DataSet.isEmpty())
        title += QStringLiteral(": ") + data.DataSet;
    if (!data.GroupBy.isEmpty())
        title += QStringLiteral("  按 ") + data.GroupBy;
    DrawMmText(painter, caption.adjusted(1, 0, -1, 0), title, 3, Qt::AlignLeft | Qt::AlignVCenter);
    painter->fillRect(area, Qt::white);
    // m11 is taken as the horizontal pixels per millimetre. Dots are drawn only while snapping and
    // at least 6 pixels apart: a 1 mm step at 4 pixels per mm gives no dots.
    const double pixelsPerMm = painter->worldTransform().m11();
    if (FSnap && FGridStep * pixelsPerMm >= 6) {
        painter->setPen(QPen(QColor(200, 200, 200), 0));
        for (double x = 0; x <= width; x += FGridStep) {
            for (double y = 0; y <= data.Height; y += FGridStep)
                painter->drawPoint(QPointF(x, area.top() + y));
        }
    }
    painter->setPen(QPen(QColor(120, 120, 160), 0, Qt::DashLine));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
}

void TDesignScene::keyPressEvent(QKeyEvent* event)
{
    // Without a selection, every key goes to the default handling.
    if (FSelection.isEmpty()) {
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    // Shift turns the arrow keys from moving into resizing.
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    const double step = KeyStep();
    switch (event->key()) {
    case Qt::Key_Left:
        MoveByKey(-step, 0, resize);
        break;
    case Qt::Key_Right:
        MoveByKey(step, 0, resize);
        break;
    case Qt::Key_Up:
        MoveByKey(0, -step, resize);
        break;
    case Qt::Key_Down:
        MoveByKey(0, step, resize);
        break;
    case Qt::Key_Delete:
        emit DeleteRequested();
        break;
    default:
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    // Only keys handled above are accepted; others went to the base handler and returned.
    event->accept();
}

// Works from the template's rects rather than the items, and keeps each object in its band.
// Shift+Right by a step of 1 turns 30 by 10 into 31 by 10; sizes stop at the kind's minimum.
void TDesignScene::MoveByKey(double dx, double dy, bool resize)
{
    QList<TObjectPlacement> placements;
    for (const TObjectRef& ref : FSelection) {
        const TReportObject& object = FTemplate.Bands[ref.Band].Objects[ref.Object];
        const double minimum = object.Kind == TObjectKind::Line ? 0 : MinimumSize;
        QRectF rect = object.Rect;
        if (resize) {
            rect.setWidth(std::max(minimum, rect.width() + dx));
            rect.setHeight(std::max(minimum, rect.height() + dy));
        } else {
            rect.translate(dx, dy);
        }
        placements.append({ref, ref.Band, rect});
    }
    emit ObjectsPlaced(placements);
}

int TDesignScene::BandEdgeAt(const QPointF& point) const
{
    const double reach = 0.8; // mm
    // A point outside the printable width, or over an object, never grabs a band edge, so objects
    // near a band bottom stay draggable.
    if (point.x() < 0 || point.x() > PrintWidth() || itemAt(point, QTransform()))
        return -1;
    for (int band = 0; band < FBandTops.size(); ++band) {
        // A band edge is hit within 0.8 mm of the band's bottom.
        if (std::abs(point.y() - (FBandTops[band] + FTemplate.Bands[band].Height)) <= reach)
            return band;
    }
    return -1;
}

void TDesignScene::ShowEdgeCursor(bool show)
{
    // The cursor is set on every view's viewport, since the band edge is not an item that could
    // carry its own.
    for (QGraphicsView* view : views()) {
        if (show)
            view->viewport()->setCursor(Qt::SizeVerCursor);
        else
            view->viewport()->unsetCursor();
    }
}

void TDesignScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A band-edge press takes precedence over items and starts a band resize, reporting the
        // band as clicked.
        FResizingBand = BandEdgeAt(event->scenePos());
        if (FResizingBand >= 0) {
            FBandBottom = event->scenePos().y();
            event->accept();
            emit BandClicked(FResizingBand);
            return;
        }
    }
    QGraphicsScene::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // After the default handling, a left click anywhere in a band or its caption reports that
    // band.
    const int band = BandAt(event->scenePos().y());
    if (band >= 0)
        emit BandClicked(band);
}

void TDesignScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (FResizingBand < 0) {
        // With no resize running, only hover without buttons updates the edge cursor.
        if (event->buttons() == Qt::NoButton)
            ShowEdgeCursor(BandEdgeAt(event->scenePos()) >= 0);
        QGraphicsScene::mouseMoveEvent(event);
        return;
    }
    const double top = FBandTops[FResizingBand];
    // The new bottom is the snapped height below the band top, at least 1 mm. With top 30, pointer
    // at 47.3 and step 5, 17.3 snaps to 15, so the bottom is 45.
    FBandBottom = top + std::max(1.0, SnapValue(event->scenePos().y() - top));
    update();
}

void TDesignScene::drawForeground(QPainter* painter, const QRectF&)
{
    if (FResizingBand < 0)
        return;
    painter->setPen(QPen(QColor(0, 90, 220), 0, Qt::DashLine));
    painter->drawLine(QPointF(0, FBandBottom), QPointF(PrintWidth(), FBandBottom));
}

// Items report a finished gesture; the placements go out only after Qt has finished with the
// items, since the designer rebuilds the scene in answer.
void TDesignScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (FResizingBand >= 0) {
        const int band = FResizingBand;
        FResizingBand = -1;
        update();
        // The reported height is the preview bottom minus the band top; the band itself is not
        // changed here.
        emit BandResized(band, FBandBottom - FBandTops[band]);
        return;
    }
    QGraphicsScene::mouseReleaseEvent(event);
    // FGesturePending is checked only after the base release has run every item's own release.
    if (!FGesturePending)
        return;
    FGesturePending = false;
    ReportDraggedObjects();
}

void TDesignScene::ReportDraggedObjects()
{
    QList<TObjectPlacement> placements;
    for (TDesignObjectItem* item : FItems) {
        if (!item->Changed())
            continue;
        TObjectPlacement placement{item->Ref(), item->Ref().Band, item->CurrentRect()};
        // A negative left or top relative to the object's own band is clamped to 0.
        placement.Rect.moveTopLeft(
            QPointF(std::max(0.0, placement.Rect.left()), std::max(0.0, placement.Rect.top())));
        // The landing band is found from the item's scene top. When it differs from the object's
        // band, the top is re-based on the new band, snapped, and clamped at 0: dropping at scene
        // y 62 on a band whose top is 60 gives top 2 with snapping off, and landing in a caption
        // gives 0.
        const int landing = BandAt(item->scenePos().y());
        if (landing >= 0 && landing != placement.Band) {
            placement.Band = landing;
            placement.Rect.moveTop(std::max(0.0, SnapValue(item->scenePos().y() - BandTop(landing))));
        }
        placements.append(placement);
    }
    if (!placements.isEmpty())
        emit ObjectsPlaced(placements);
}
