/*
 * Builds a fixed-size frameless start-up window centred on the primary screen, with an optional
 * picture from the program home, a title shown only when no picture loaded, and a status line at
 * the bottom. ShowPainted serves a start-up that does not return to the event loop: it spins a
 * local loop until the window is exposed or a time limit passes, then paints at once. ShowHint
 * repaints the status line directly for the same reason.
 */
#include "SplashFrm.h"

#include "Product.h"
#include "ProgramHome.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
constexpr int ClientWidth = 386;
constexpr int ClientHeight = 271;
// A window system that never shows the window must not stop the start.
constexpr int ExposeWaitMs = 2000;
constexpr int ExposePollMs = 10;
} // namespace

TSplashFrm::TSplashFrm(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashFrm"));
    // Without a title the window system would list the window under the program's file name.
    setWindowTitle(Product::Title);
    // Two pixels more each way leave room for the one-pixel border of the style sheet, giving 388
    // by 273.
    setFixedSize(ClientWidth + 2, ClientHeight + 2);
    setStyleSheet(QStringLiteral("TSplashFrm { border: 1px solid #404040; background: #1f4e5f; }"));
    QFont splashFont = font();
    splashFont.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Sans CJK SC")});
    setFont(splashFont);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(1, 1);
    const QString picture = HomeFile(QStringLiteral("splash.jpg"));
    QPixmap pixmap;
    if (QFile::exists(picture) && pixmap.load(picture)) {
        Image1->setPixmap(pixmap);
        // A picture larger than the client area is cut to 386 by 271, not scaled; a smaller one
        // keeps its own size.
        Image1->resize(pixmap.size().boundedTo(QSize(ClientWidth, ClientHeight)));
    } else {
        // No picture: the label takes no room, and the title below is shown in its place.
        Image1->resize(0, 0);
    }

    auto* title = new QLabel(Product::Title, this);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 20pt; background: transparent;"));
    title->setGeometry(1, 90, ClientWidth, 40);
    title->setAlignment(Qt::AlignCenter);
    // The pixmap stays null when the file is missing or failed to load, and that alone decides the
    // title.
    title->setVisible(Image1->pixmap().isNull());

    Label1 = new QLabel(QStringLiteral("正在创建数据连接..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: silver; background: transparent;"));
    Label1->setGeometry(12, ClientHeight - 28, ClientWidth - 24, 20);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashFrm::ShowPainted()
{
    show();
    if (!Exposed()) {
        QEventLoop wait;
        QTimer poll;
        const QDeadlineTimer deadline(ExposeWaitMs);
        // Polls instead of waiting for a signal: every 10 ms it checks exposure, for at most 2000
        // ms.
        connect(&poll, &QTimer::timeout, &wait, [&] {
            if (Exposed() || deadline.hasExpired())
                wait.quit();
        });
        poll.start(ExposePollMs);
        // User input is not processed while waiting, so clicks during start-up are not handled
        // inside this loop.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // repaint paints at once, not at a later turn of the event loop that may not come soon.
    repaint();
}

bool TSplashFrm::Exposed() const
{
    return windowHandle() && windowHandle()->isExposed();
}

void TSplashFrm::ShowHint(const QString& text)
{
    // An empty text adds one dot, so "x..." becomes "x....", showing progress without new words.
    Label1->setText(text.isEmpty() ? Label1->text() + u'.' : text);
    Label1->repaint();
}

QString TSplashFrm::Hint() const
{
    return Label1->text();
}
