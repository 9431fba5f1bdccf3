#pragma once

#include "ReportPages.h"
#include "ReportSources.h"
#include "ReportTemplate.h"

#include <QGraphicsScene>
#include <QList>

class TDesignObjectItem;

// One object of the template: its band and its place in that band's list.
struct TObjectRef
{
    int Band = -1;
    int Object = -1;

    bool operator==(const TObjectRef&) const = default;
};

// Where the user put an object with the mouse or the keyboard.
struct TObjectPlacement
{
    TObjectRef Ref;
    int Band = -1; // the band it lands in (may differ from Ref.Band after a drag)
    QRectF Rect;   // mm, relative to that band
};

// The template as the designer draws it: the bands stacked in design order under caption strips,
// their objects selectable, movable and resizable. Scene units are millimetres; the scene does not
// change the template itself but reports each finished gesture, so that every change can go
// through the designer's undo stack.
class TDesignScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static constexpr double CaptionHeight = 5; // mm

    explicit TDesignScene(QObject* parent = nullptr);
    ~TDesignScene() override;

    // The data sets and variables the expressions of the objects refer to; set before the template.
    void SetSources(const TReportSources& sources) { FSources = sources; }
    const TReportSources& Sources() const { return FSources; }

    // Rebuilds the items; selection lists the objects to select again, in selection order.
    void SetTemplate(const TReportTemplate& report, const QList<TObjectRef>& selection);
    const TReportTemplate& Template() const { return FTemplate; }

    // Selected objects, the first one selected first.
    QList<TObjectRef> Selection() const { return FSelection; }
    void SelectObjects(const QList<TObjectRef>& selection);
    // What the page shows for an object: its text with the expressions unevaluated, or the error
    // text of an expression that cannot be evaluated.
    TPageItem ShownItem(const TObjectRef& ref) const;

    void SetGrid(double step, bool snap);
    double GridStep() const { return FGridStep; }
    bool Snap() const { return FSnap; }
    // The step of an arrow key: the grid when snapping, else a tenth of a millimetre.
    double KeyStep() const { return FSnap ? FGridStep : 0.1; }
    double SnapValue(double value) const;

    // Top of a band's drawing area (below its caption) in scene coordinates.
    double BandTop(int band) const;
    double PrintWidth() const { return FTemplate.Page.PrintArea().width(); }
    // The band whose caption or area holds the scene height y; -1 when none.
    int BandAt(double y) const;

    // Called by an item when the user has finished dragging or resizing.
    void NoteGesture() { FGesturePending = true; }

signals:
    void ObjectsPlaced(const QList<TObjectPlacement>& placements);
    void SelectionEdited();
    void BandClicked(int band);
    // Del pressed with objects selected.
    void DeleteRequested();
    // The bottom edge of a band dragged to a new height.
    void BandResized(int band, double height);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void TrackSelection();
    // The band whose bottom edge is under a point free of objects; -1 when none.
    int BandEdgeAt(const QPointF& point) const;
    void ShowEdgeCursor(bool show);
    void ReportDraggedObjects();
    void MoveByKey(double dx, double dy, bool resize);
    TDesignObjectItem* ItemOf(const TObjectRef& ref) const;
    void DrawBand(QPainter* painter, int band, const QRectF& exposed) const;

    TReportTemplate FTemplate;
    TReportSources FSources;
    QList<double> FBandTops;
    QList<TDesignObjectItem*> FItems;
    QList<TObjectRef> FSelection;
    double FGridStep = 1;
    bool FSnap = true;
    bool FRebuilding = false;
    bool FGesturePending = false;
    int FResizingBand = -1;
    double FBandBottom = 0; // scene y of the dragged edge
};

// The Chinese name of a band kind, as the band list and the captions show it.
QString BandKindName(TBandKind kind);
