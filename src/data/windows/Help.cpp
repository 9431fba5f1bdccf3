/*
 * Shows help pages that are stored as HTML in the Qt resource folder ":/help". OpenHelpTopic first
 * copies every page into a help folder under the program home, so relative links between the pages
 * work on disk. It then opens the topic's page with the desktop's handler, and each failure is
 * reported through ShowInfo.
 */
#include "Help.h"

#include "DesktopOpener.h"
#include "ProgramHome.h"
#include "qxLib.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString PagesResource = QStringLiteral(":/help");
const QString StartPage = QStringLiteral("index.html");

QString PageOf(const QString& topic)
{
    // The topic is matched without regard to case, so "dbconfig" finds "DBConfig.html"; an unknown
    // topic opens the start page.
    const QString wanted = topic + QStringLiteral(".html");
    const QStringList pages = QDir(PagesResource).entryList(QDir::Files);
    for (const QString& page : pages) {
        if (page.compare(wanted, Qt::CaseInsensitive) == 0)
            return page;
    }
    return StartPage;
}

QByteArray FileContent(const QString& path)
{
    QFile file(path);
    // A file that cannot be read gives an empty array, which differs from any non-empty page and
    // so forces a rewrite.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every page is written, so that the links between them work; an unchanged page is left alone.
bool WritePages(const QString& folder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    const QStringList pages = QDir(PagesResource).entryList(QDir::Files);
    for (const QString& page : pages) {
        const QByteArray content = FileContent(PagesResource + u'/' + page);
        const QString target = QDir(folder).filePath(page);
        if (QFileInfo(target).isFile() && FileContent(target) == content)
            continue;
        // QSaveFile writes to a temporary file and replaces the target only on commit, so an
        // interrupted write leaves the old page; the first failure stops the loop, and pages
        // written before it stay.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
            return false;
    }
    return true;
}

} // namespace

QString HelpFolder()
{
    return HomeFile(QStringLiteral("help"));
}

bool OpenHelpTopic(const QString& topic)
{
    const QString folder = HelpFolder();
    if (!WritePages(folder)) {
        ShowInfo(QStringLiteral("无法写出帮助文件,请检查文件夹是否可写:\r\n%1")
                     .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    // Pages are written on every call before one is opened, so an edited or deleted copy is
    // restored first.
    const QString path = QDir(folder).filePath(PageOf(topic));
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = OpenOnDesktop(url);
    if (!opened)
        ShowInfo(QStringLiteral("无法打开帮助页面:\r\n%1").arg(QDir::toNativeSeparators(path)));
    return opened;
}
