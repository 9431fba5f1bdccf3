/*
 * Gives every window its shared behaviour: the CJK form font, placement when shown, F1 for help,
 * Enter handling for push buttons, Esc control and border sizing for frameless windows. On each
 * setVisible(true) the window's own push buttons lose auto default and get this window as event
 * filter; each showEvent moves the filter onto the current native window and places the window
 * when the program, not the window system, showed it. The first placement centres on an area
 * picked by TPosition, after which the position becomes Designed and later shows follow the
 * pointer. The free functions hold the pure geometry and need no window.
 */
#include "AFrm.h"

#include "Help.h"

#include <QAction>
#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {

QPointer<QWidget>& MainFormPointer()
{
    // A QPointer clears itself when the main window is destroyed, so MainForm() then returns null
    // rather than a dangling pointer.
    static QPointer<QWidget> form;
    return form;
}

QString CjkFamily()
{
    const QStringList installed = QFontDatabase::families();
    const QStringList wanted = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
    // Families are tried in the listed order and the first installed one wins; an empty result
    // leaves Qt's default family.
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QString();
}

QRect ScreenRectAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    // screenAt gives null for a point on no screen, such as a gap between monitors; an invalid
    // rect when no screen exists makes Place leave the window where it is.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Only Enter on its own or from the keypad counts; Shift+Enter or Ctrl+Enter are left to the
    // control.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~Qt::KeypadModifier);
}

Qt::CursorShape EdgeCursor(Qt::Edges edges)
{
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges == Qt::LeftEdge || edges == Qt::RightEdge)
        return Qt::SizeHorCursor;
    // What is left, the top or bottom edge alone, gets the vertical cursor.
    return Qt::SizeVerCursor;
}

} // namespace

TaFrm::TaFrm(QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags)
{
    setFont(DefaultFormFont());
}

QString TaFrm::FormName() const
{
    if (!objectName().isEmpty())
        return objectName();
    // A TClearDataFrm with no objectName gives "ClearDataFrm".
    QString name = QString::fromLatin1(metaObject()->className());
    if (name.startsWith(u'T'))
        name.remove(0, 1);
    return name;
}

QString TaFrm::HelpTopic() const
{
    QString topic = FormName();
    // chop removes the last three characters whatever they are: "ClearDataFrm" becomes
    // "ClearData".
    topic.chop(3);
    return topic;
}

void TaFrm::ShowHelp(const QString& topic)
{
    OpenHelpTopic(topic.isEmpty() ? HelpTopic() : topic);
}

void TaFrm::setVisible(bool visible)
{
    if (visible)
        TakeOverEnter();
    QDialog::setVisible(visible);
}

// Qt makes every push button of a dialog "auto default": the first one, or the last one that had
// the focus, then answers Enter pressed in a tree or an edit box. Here Enter presses the focused
// button, elsewhere only the button a window made default on purpose. Done at every show, so the
// buttons a derived window adds after this constructor are covered too.
void TaFrm::TakeOverEnter()
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Buttons of a child top-level window belong to that window and are left to its own
        // handling.
        if (button->window() != this)
            continue;
        button->setAutoDefault(false);
        // Qt moves a filter that is installed again rather than adding it twice, so repeated shows
        // do not stack filters.
        button->installEventFilter(this);
    }
}

void TaFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    WatchWindowHandle();
    // Spontaneous shows come from the window system, such as restoring from minimised, and must
    // not move the window.
    if (!event->spontaneous())
        Place();
}

void TaFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return;
    }
    // QWidget's handler ignores the key, so QDialog's reject on Esc is skipped in windows that
    // should not close on it.
    if (event->matches(QKeySequence::Cancel) && !FEscapeCloses) {
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TaFrm::Place()
{
    // The frame size includes the title bar, so placement works on the window's outer size.
    const QSize size = frameGeometry().size();
    const QPoint pointer = QCursor::pos();
    if (FPosition == TPosition::Designed) {
        const QRect screen = ScreenRectAt(pointer);
        if (screen.isValid())
            move(PointerPlacement(pointer, size, screen));
        return;
    }
    const QRect area = CentringArea(pointer);
    // DesktopCenter keeps the whole virtual desktop as its bounds; the other modes keep the window
    // on the screen holding the area's centre.
    const QRect screen = FPosition == TPosition::DesktopCenter ? area : ScreenRectAt(area.center());
    // Centring happens once; every later program-made show places the window at the pointer.
    FPosition = TPosition::Designed;
    if (screen.isValid())
        move(CentredPlacement(area, size, screen));
}

QRect TaFrm::CentringArea(const QPoint& pointer) const
{
    QWidget* target = nullptr;
    switch (FPosition) {
    case TPosition::DesktopCenter:
        if (QScreen* primary = QGuiApplication::primaryScreen())
            return primary->virtualGeometry();
        break;
    case TPosition::OwnerFormCenter:
        // The owner's top-level window, or the main window when there is no owner.
        target = parentWidget() ? parentWidget()->window() : MainForm();
        break;
    case TPosition::MainFormCenter:
        target = MainForm();
        break;
    case TPosition::ScreenCenter:
    case TPosition::Designed:
        break;
    }
    // A missing or hidden target, or the window itself, falls back to the screen under the
    // pointer, as ScreenCenter always does.
    if (target && target != this && target->isVisible())
        return target->frameGeometry();
    return ScreenRectAt(pointer);
}

void TaFrm::WatchWindowHandle()
{
    QWindow* handle = windowHandle();
    // The native window can be replaced between shows; the filter is taken off the old one and put
    // on the new one.
    if (handle == FWatchedWindow)
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = handle;
    if (handle)
        handle->installEventFilter(this);
}

bool TaFrm::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches a button only while it has the focus, so Enter clicks the focused button
    // and is consumed before QDialog could pick a default one.
    if (auto* button = qobject_cast<QPushButton*>(watched); button && IsEnter(event)) {
        button->click();
        return true;
    }
    // Only frameless windows get the border handling; framed ones are sized by the system frame.
    if (watched == FWatchedWindow && windowFlags().testFlag(Qt::FramelessWindowHint) &&
        HandleBorderlessMouse(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The window sees the mouse before its controls, so the sizing borders work over them too.
bool TaFrm::HandleBorderlessMouse(QEvent* event)
{
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
        return false;
    if (isMaximized() || isFullScreen())
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Events are taken from the native window, so the position is in window coordinates.
    const Qt::Edges edges = ResizeEdgesAt(mouse->position().toPoint(), size());
    if (event->type() == QEvent::MouseMove) {
        // The shape is only changed with no button held, so it stays put during a drag.
        if (mouse->buttons() == Qt::NoButton)
            ShowEdgeCursor(edges);
        return false;
    }
    // A press is consumed only when the system resize started; otherwise it goes on to the control
    // under it.
    return mouse->button() == Qt::LeftButton && edges && FWatchedWindow->startSystemResize(edges);
}

void TaFrm::ShowEdgeCursor(Qt::Edges edges)
{
    // Away from the border the cursor is reset only when this code set it, so a cursor set on the
    // window elsewhere is left alone.
    if (edges) {
        setCursor(EdgeCursor(edges));
        FEdgeCursor = true;
    } else if (FEdgeCursor) {
        unsetCursor();
        FEdgeCursor = false;
    }
}

QWidget* MainForm()
{
    return MainFormPointer();
}

void SetMainForm(QWidget* form)
{
    MainFormPointer() = form;
}

QFont DefaultFormFont()
{
    // Static, so the font database is searched once per run.
    static const QString family = CjkFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(12);
    return font;
}

QPoint PointerPlacement(const QPoint& pointer, const QSize& size, const QRect& screen)
{
    const QPoint local = pointer - screen.topLeft();
    // Screen 1920x1080, pointer at (100,500), size 400x300: left is 100-200=-100, below 0, so 20;
    // top is 500-150=350 and 350+300 stays within 1030, so the corner is the screen's top-left
    // plus (20,350).
    int left = local.x() - size.width() / 2;
    if (left < 0)
        left = 20;
    else if (left > screen.width() - size.width() - 20)
        left = screen.width() - size.width() - 20;
    int top = local.y() - size.height() / 2;
    if (top < 0)
        top = 20;
    else if (top + size.height() > screen.height() - 50)
        top = screen.height() - size.height() - 50;
    // A window bigger than the screen keeps its title bar on the screen, where it can be dragged.
    return screen.topLeft() + QPoint(std::max(left, 0), std::max(top, 0));
}

QPoint CentredPlacement(const QRect& area, const QSize& size, const QRect& screen)
{
    // Area (0,0,800,600) and size 400x300 give (200,150); the window is then pulled back inside
    // the screen, and when it is larger than the screen the screen's left and top win because max
    // is applied last.
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height()) / 2;
    return {std::max(screen.left(), std::min(left, screen.left() + screen.width() - size.width())),
            std::max(screen.top(), std::min(top, screen.top() + screen.height() - size.height()))};
}

Qt::Edges ResizeEdgesAt(const QPoint& pos, const QSize& size)
{
    const int x = pos.x();
    const int y = pos.y();
    // Corners react in a 10-pixel square and plain edges in a thin band: with width 400, x=392 and
    // y=3 is the top-right corner, while x=392 and y=200 is no edge.
    const bool left = x <= 9;
    const bool top = y <= 9;
    const bool right = x >= size.width() - 10;
    const bool bottom = y >= size.height() - 10;
    if ((left || right) && (top || bottom))
        return Qt::Edges(left ? Qt::LeftEdge : Qt::RightEdge) | (top ? Qt::TopEdge : Qt::BottomEdge);
    Qt::Edges edges;
    if (x <= 4)
        edges |= Qt::LeftEdge;
    else if (x > size.width() - 5)
        edges |= Qt::RightEdge;
    if (y <= 4)
        edges |= Qt::TopEdge;
    else if (y > size.height() - 5)
        edges |= Qt::BottomEdge;
    return edges;
}

QAction* TaFrm::NewAction(const char* name, const QString& caption, std::function<void()> execute)
{
    // Owned by the window, so it is deleted with it; adding it to the window lets a shortcut set
    // on it work there.
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    // The lambda's context is this window, so the connection ends when the window goes.
    connect(action, &QAction::triggered, this, [execute = std::move(execute)] { execute(); });
    addAction(action);
    return action;
}
