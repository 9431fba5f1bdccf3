/*
 * Reads and writes the single backup plan row and derives from it the backup folder and the file
 * name for a day. AutoBackup loads the plan on each call, checks whether it is due on the given
 * day, and then writes that day's backup file with the database backup class.
 */
#include "Backup.h"

#include "Database.h"
#include "DatabaseBackup.h"
#include "ProgramHome.h"

#include <QDir>
#include <QSqlQuery>

void RBackup::Load()
{
    // Only the first row is read; any further rows are ignored.
    QSqlQuery query = Db().Query(QStringLiteral("select TypeId, BackDir from [backup]"));
    if (query.next()) {
        TypeId = query.value(0).toInt();
        BackDir = query.value(1).toString();
    } else {
        TypeId = NoBackup;
        BackDir.clear();
    }
}

void RBackup::Save()
{
    BackDir = WithTrailingSeparator(BackDir);
    const TDBParameters params = {DBParam(QStringLiteral("TypeId"), TypeId),
                                  DBParam(QStringLiteral("BackDir"), BackDir)};
    // An update that changes no rows means the table is empty, so the row is inserted instead.
    if (Db().ExecSql(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir"), params) == 0)
        Db().Execute(QStringLiteral("insert into [backup](TypeId, BackDir) values (:TypeId, :BackDir)"),
                     params);
}

QString WithTrailingSeparator(const QString& dir)
{
    const QString text = dir.trimmed();
    // Only '/' counts as a separator; for example " bak " becomes "bak/".
    if (text.isEmpty() || text.endsWith(u'/'))
        return text;
    return text + u'/';
}

QString RBackup::Folder() const
{
    const QString dir = QDir::fromNativeSeparators(BackDir.trimmed());
    // QDir::filePath keeps an absolute folder as it is and joins a relative one to the home: with
    // home H, "bak" gives "H/bak/".
    return WithTrailingSeparator(dir.isEmpty() ? ProgramHome() : QDir(ProgramHome()).filePath(dir));
}

QString RBackup::PlanFileName(const QDate& day) const
{
    return QStringLiteral("%1bak%2.bak").arg(Folder(), day.toString(QStringLiteral("yyyyMMdd")));
}

bool RBackup::IsDue(const QDate& day) const
{
    switch (TypeId) {
    case AtEveryExit:
        return true;
    case OnMondays:
        return day.dayOfWeek() == Qt::Monday;
    case OnFirstOfMonth:
        return day.day() == 1;
    // An unknown plan value, like NoBackup, is never due.
    default:
        return false;
    }
}

QString AutoBackup(const QDate& today, const TCalcProgressEvent& progress)
{
    RBackup plan;
    plan.Load();
    // An empty string tells the caller that no backup ran.
    if (!plan.IsDue(today))
        return {};
    const QString fileName = plan.PlanFileName(today);
    TDatabaseBackup backup(Db());
    backup.OnProgress = progress;
    backup.BackupTo(fileName);
    return fileName;
}
