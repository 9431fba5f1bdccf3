/*
 * Stores Tools-menu links in table link and starts them. ReadLink and Values map between query
 * columns and TLink, and every select here uses the column order of Columns. Load, LoadAll,
 * Insert, Update and Delete each run one statement. Run uses lpFile to decide whether the link is
 * a web address, a program or a document, and hands it to OpenOnDesktop or QProcess.
 */
#include "Link.h"

#include "Database.h"
#include "DesktopOpener.h"
#include "qxLib.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

namespace {

// The positions follow Columns, so changing the order of that list means changing these indexes
// too.
TLink ReadLink(const QSqlQuery& query)
{
    TLink link;
    link.Id = query.value(0).toInt();
    link.GroupId = query.value(1).toInt();
    link.Title = query.value(2).toString();
    link.lpFile = query.value(3).toString();
    link.lpParameters = query.value(4).toString();
    link.Note = query.value(5).toString();
    return link;
}

const QString Columns = QStringLiteral("Id,GroupId,Title,lpFile,lpParameters,[Note]");

TDBParameters Values(const TLink& link)
{
    // Id is left out, so Insert lets the database assign it and Update appends it as the key.
    return {DBParam(QStringLiteral("GroupId"), link.GroupId), DBParam(QStringLiteral("Title"), link.Title),
            DBParam(QStringLiteral("lpFile"), link.lpFile),
            DBParam(QStringLiteral("lpParameters"), link.lpParameters),
            DBParam(QStringLiteral("Note"), link.Note)};
}

} // namespace

// A web link keeps the historic browser name as its file, with the address as parameters.
const QString TLink::WebBrowserFile = QStringLiteral("IEXPLORE.EXE");

bool TLink::Load(int id)
{
    QSqlQuery query = Db().Query(QStringLiteral("select %1 from link where Id=:Id").arg(Columns),
                                 {DBParam(QStringLiteral("Id"), id)});
    if (!query.next())
        return false;
    *this = ReadLink(query);
    // A second row with the same Id makes Load return false, even though the fields already hold
    // the first row.
    return !query.next();
}

bool TLink::Insert() const
{
    return Db().ExecSql(QStringLiteral("insert into link(GroupId,Title,lpFile,lpParameters,[Note])"
                                       "values(:GroupId,:Title,:lpFile,:lpParameters,:Note)"),
                        Values(*this)) == 1;
}

bool TLink::Update() const
{
    return Db().ExecSql(QStringLiteral("update link set GroupId=:GroupId,Title=:Title,lpFile=:lpFile,"
                                       "lpParameters=:lpParameters,[Note]=:Note where Id=:Id"),
                        Values(*this) << DBParam(QStringLiteral("Id"), Id)) == 1;
}

bool TLink::Delete() const
{
    return Db().ExecSql(QStringLiteral("delete from link where Id=:Id"),
                        {DBParam(QStringLiteral("Id"), Id)}) == 1;
}

QList<TLink> TLink::LoadAll()
{
    QList<TLink> links;
    QSqlQuery query = Db().Query(QStringLiteral("select %1 from link order by Id").arg(Columns));
    while (query.next())
        links << ReadLink(query);
    return links;
}

bool TLink::IsWebLink() const
{
    return lpFile == WebBrowserFile;
}

bool TLink::Run() const
{
    bool started = false;
    if (IsWebLink()) {
        // fromUserInput adds a scheme when the address has none, so a bare host name still opens
        // as a web URL.
        started = OpenOnDesktop(QUrl::fromUserInput(lpParameters));
    } else {
        const QFileInfo file(lpFile);
        // Only an executable file that is not a directory starts as a process, with its parameters
        // split into arguments. Anything else goes to the desktop's default handler.
        if (file.isExecutable() && !file.isDir())
            started = QProcess::startDetached(file.absoluteFilePath(), QProcess::splitCommand(lpParameters));
        else
            started = OpenOnDesktop(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    if (!started)
        ShowInfo(QStringLiteral("无法打开 \"%1\":\r\n%2").arg(Title, IsWebLink() ? lpParameters : lpFile));
    return started;
}
