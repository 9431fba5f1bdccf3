/*
 * Opens an address or local file with the desktop's own program. A replaceable opener, held in a
 * function-local static shared by OpenOnDesktop and SetDesktopOpener, takes every request while
 * set; otherwise xdg-open is started as a separate process. Success means only that the launcher
 * started; a launcher that later exits with an error shows the address to the user.
 */
#include "DesktopOpener.h"

#include "qxLib.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

TDesktopOpener& Opener()
{
    static TDesktopOpener opener;
    return opener;
}

QString Location(const QUrl& url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
}

// xdg-open ends with an error when no program takes the address. A launcher still running when the
// program ends is stopped without a word: its program was found.
bool Launch(const QUrl& url)
{
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty())
        return false;
    // Parenting to the application object keeps the process alive after Launch returns, without a
    // handle kept anywhere.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(launcher);
    // Local files go as plain paths; other addresses go fully percent-encoded.
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(
        process, &QProcess::finished, process, [process, url](int exitCode, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && exitCode != 0)
                ShowInfo(QStringLiteral("系统中没有可以打开它的程序(例如浏览器),请另行打开:\r\n%1")
                             .arg(Location(url)));
            process->deleteLater();
        });
    process->start();
    // Returns before xdg-open finishes, so a missing handler shows up later through the finished
    // handler, not in this result.
    if (process->waitForStarted())
        return true;
    // A process that never started emits no finished signal, so it is deleted here directly.
    delete process;
    return false;
}

} // namespace

bool OpenOnDesktop(const QUrl& url)
{
    // While an opener is set, xdg-open is never tried.
    return Opener() ? Opener()(url) : Launch(url);
}

void SetDesktopOpener(TDesktopOpener opener)
{
    Opener() = std::move(opener);
}
