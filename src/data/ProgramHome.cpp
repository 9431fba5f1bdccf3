/*
 * Resolves the program home on every call: a folder set by SetProgramHome wins, then the
 * QHHRM_HOME environment variable, then a folder under the user's home; the chosen folder is
 * created if missing and returned as an absolute path.
 */
#include "ProgramHome.h"

#include <QDir>

namespace {

QString& HomeOverride()
{
    static QString dir;
    return dir;
}

} // namespace

QString ProgramHome()
{
    QString dir = HomeOverride();
    if (dir.isEmpty())
        dir = qEnvironmentVariable("QHHRM_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/qhhrm");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

void SetProgramHome(const QString& dir)
{
    HomeOverride() = dir;
}

QString HomeFile(const QString& name)
{
    return QDir(ProgramHome()).filePath(name);
}
