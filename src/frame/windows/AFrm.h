#pragma once

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <functional>

class QAction;

class QWindow;

// Where a window goes the first time it is shown; every later show follows the pointer.
enum class TPosition
{
    Designed,
    ScreenCenter,
    DesktopCenter,
    MainFormCenter,
    OwnerFormCenter
};

// Root of every window of the program: the common font, placement at the pointer, F1 for help and
// resizing of borderless windows. Derived from QDialog so that any window can also run modally.
class TaFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TaFrm(QWidget* owner = nullptr, Qt::WindowFlags flags = {});

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    // Esc closes the window with Cancel only in windows that have a cancel or close button.
    bool EscapeCloses() const { return FEscapeCloses; }
    void SetEscapeCloses(bool closes) { FEscapeCloses = closes; }

    // The window's component name: its objectName, else the class name without its leading T.
    QString FormName() const;
    // The window's own help topic: FormName without its last three characters ("Frm").
    QString HelpTopic() const;
    // Opens the page of topic, or of HelpTopic() when topic is empty.
    virtual void ShowHelp(const QString& topic = QString());

    void setVisible(bool visible) override;

protected:
    // A named action of this window (tests find it by name) that runs execute when triggered.
    QAction* NewAction(const char* name, const QString& caption, std::function<void()> execute);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void TakeOverEnter();
    QRect CentringArea(const QPoint& pointer) const;
    void WatchWindowHandle();
    bool HandleBorderlessMouse(QEvent* event);
    void ShowEdgeCursor(Qt::Edges edges);

    TPosition FPosition = TPosition::Designed;
    bool FEscapeCloses = false;
    bool FEdgeCursor = false;
    QPointer<QWindow> FWatchedWindow;
};

// The main window, which MainFormCenter windows centre on; set by the main window itself.
QWidget* MainForm();
void SetMainForm(QWidget* form);

// 宋体 at 12 pixels where installed, else a Noto CJK face of the same size.
QFont DefaultFormFont();

// Top-left corner of a window of the given frame size shown with the pointer at pointer on a
// screen of the given geometry.
QPoint PointerPlacement(const QPoint& pointer, const QSize& size, const QRect& screen);
// Top-left corner that centres size on area, kept inside screen where it fits.
QPoint CentredPlacement(const QRect& area, const QSize& size, const QRect& screen);
// The sizing borders of a borderless window under a point in its own coordinates.
Qt::Edges ResizeEdgesAt(const QPoint& pos, const QSize& size);
