/*
 * Gives each test its own database under a fresh temporary program home. This is a SQLite file, or
 * a PostgreSQL schema when QHHRM_TEST_ENGINE is pg, holding either the full layout or only the
 * dialect functions. Full-layout SQLite files are copied from a template built once per process.
 * Full-layout PostgreSQL schemas are taken from a pool and refilled from a pristine template
 * schema, and a new schema is made only when no spare refills. The destructor pools or drops the
 * schema, so each test pairs one constructor with one destructor.
 */
#include "TestDatabase.h"

#include "ProgramHome.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

// An unreachable server aborts the whole run rather than failing a single test.
void RunAdmin(const QString& sql)
{
    TDatabase admin(QStringLiteral("qh_test_admin"));
    if (!admin.Connect(TTestDatabase::ServerInfo()))
        qFatal("cannot reach the PostgreSQL server of QHHRM_TEST_PG");
    admin.Execute(sql);
}

// The full layout made once per process, copied for each SQLite test.
QString SqliteTemplate()
{
    // Both statics live until the process ends, and the lambda builds the layout only on the first
    // call.
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("template.db"));
        TDatabase maker(QStringLiteral("qh_test_template"));
        if (!maker.Connect(TConnectionInfo::ForSqlite(path, true)))
            qFatal("cannot create the template database");
        TSchema::EnsureSchema(maker);
        return path;
    }();
    return file;
}

QString NewSchemaName()
{
    // Process id plus 24 random bits, such as t4211_1048575, keeps schemas of concurrent runs and
    // of tests within one run apart.
    return QStringLiteral("t%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate() & 0xffffff);
}

TConnectionInfo SchemaInfo(const QString& schema)
{
    TConnectionInfo info = TTestDatabase::ServerInfo();
    info.SearchPath = schema;
    return info;
}

QStringList Column(TDatabase& db, const QString& sql)
{
    QStringList values;
    QSqlQuery query = db.Query(sql);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

const QString InCurrentSchema =
    QStringLiteral("c.relnamespace=(select oid from pg_namespace where nspname=current_schema())");

QStringList TablesOfSchema(TDatabase& db)
{
    return Column(db, QStringLiteral("select c.relname from pg_class c where c.relkind='r' and ") +
                          InCurrentSchema);
}

// Changes when a test added, dropped or altered columns or indexes of the layout's tables.
QString LayoutFingerprint(TDatabase& db)
{
    // Hashes table or index name, column name and type id of every live column in catalog order,
    // so an added index, a dropped column or a changed type gives a different text.
    return db
        .ScalarValue(
            QStringLiteral("select md5(string_agg(c.relname || '.' || a.attname || ':' || a.atttypid, ',' "
                           "order by c.relname, a.attnum)) from pg_attribute a join pg_class c "
                           "on c.oid=a.attrelid where c.relkind in ('r', 'i') and a.attnum>0 "
                           "and not a.attisdropped and ") +
            InCurrentSchema)
        .toString();
}

// PostgreSQL: creating the layout costs far more than refilling it, so the schema of a finished
// full-layout test is kept, and the next one empties it and copies the rows of a pristine
// schema made once per process. A schema whose layout a test changed is dropped instead.
class TPgSchemaPool
{
public:
    static TPgSchemaPool& Instance()
    {
        // The pool is never deleted. Its post routine drops every pooled schema and the template
        // when the application object is destroyed.
        static TPgSchemaPool* pool = [] {
            auto* created = new TPgSchemaPool;
            qAddPostRoutine([] { Instance().DropAll(); });
            return created;
        }();
        return *pool;
    }

    QString Take() { return FSpare.isEmpty() ? QString() : FSpare.takeLast(); }
    void Give(const QString& schema) { FSpare << schema; }

    // The connected schema gets the template's rows; false when it cannot be reused.
    bool Refill(TDatabase& db)
    {
        MakeTemplate();
        db.BeginTrans();
        try {
            // Tables a test created are outside the template. They are dropped first so they
            // neither block the refill nor alter the fingerprint.
            for (const QString& table : TablesOfSchema(db)) {
                if (!FTables.contains(table))
                    db.Execute(QStringLiteral("drop table %1 cascade").arg(table));
            }
            if (LayoutFingerprint(db) != FFingerprint) {
                // The rollback undoes those drops, and the caller then drops the whole schema.
                db.RollbackTrans();
                return false;
            }
            db.Execute(FRefill);
            db.CommitTrans();
            return true;
        } catch (const EDatabaseError&) {
            db.RollbackTrans();
            return false;
        }
    }

private:
    void MakeTemplate()
    {
        if (!FTemplate.isEmpty())
            return;
        FTemplate = NewSchemaName();
        // The template schema is made once, and no test connects to it, so its rows stay as
        // EnsureSchema left them.
        RunAdmin(QStringLiteral("create schema ") + FTemplate);
        TDatabase maker(QStringLiteral("qh_test_template"));
        if (!maker.Connect(SchemaInfo(FTemplate)))
            qFatal("cannot connect the template schema");
        TSchema::EnsureSchema(maker);
        // Referenced tables last, so that the deletes never meet a reference.
        const QStringList referenced = Column(
            maker, QStringLiteral("select distinct table_name from information_schema.constraint_table_usage "
                                  "where table_schema=current_schema() and constraint_name in "
                                  "(select constraint_name from information_schema.referential_constraints "
                                  "where constraint_schema=current_schema())"));
        for (const QString& table : TablesOfSchema(maker)) {
            if (!referenced.contains(table))
                FTables << table;
        }
        FTables << referenced;
        FFingerprint = LayoutFingerprint(maker);
        // One text of many statements, so that the refill takes one round trip.
        QStringList refill;
        for (const QString& table : FTables)
            refill << QStringLiteral("delete from ") + table;
        // Inserts run in reverse order, so referenced tables are filled before the tables that
        // reference them.
        for (auto table = FTables.crbegin(); table != FTables.crend(); ++table)
            refill << QStringLiteral("insert into %1 select * from %2.%1").arg(*table, FTemplate);
        const QString columnsWithSequence =
            QStringLiteral("select table_name || '.' || column_name from information_schema.columns "
                           "where table_schema=current_schema() and column_default like 'nextval(%'");
        for (const QString& column : Column(maker, columnsWithSequence)) {
            const QString table = column.section(u'.', 0, 0), name = column.section(u'.', 1);
            // With false, the next nextval returns exactly max+1. For example, ids 1 to 7 give 8
            // next, and an empty table gives 1. This keeps generated keys clear of the copied
            // rows.
            refill << QStringLiteral("select setval(pg_get_serial_sequence('%1', '%2'), "
                                     "coalesce(max(%2), 0) + 1, false) from %1")
                          .arg(table, name);
        }
        FRefill = refill.join(QStringLiteral(";\n"));
    }

    void DropAll()
    {
        // The template joins the spares so it is dropped along with them.
        if (!FTemplate.isEmpty())
            FSpare << FTemplate;
        for (const QString& schema : FSpare)
            RunAdmin(QStringLiteral("drop schema %1 cascade").arg(schema));
        FSpare.clear();
        FTemplate.clear();
    }

    QString FTemplate;
    QStringList FTables;
    QString FFingerprint;
    QString FRefill;
    QStringList FSpare;
};

} // namespace

bool TTestDatabase::PostgresRun()
{
    return qEnvironmentVariable("QHHRM_TEST_ENGINE") == QStringLiteral("pg");
}

TConnectionInfo TTestDatabase::ServerInfo()
{
    QString host, database = QStringLiteral("postgres"), user, password;
    int port = 5432;
    // Reads space-separated key=value pairs such as "host=localhost port=5433 user=qh". Unknown
    // keys are ignored, and a value cannot contain a space. The database defaults to postgres and
    // the port to 5432.
    const QStringList pairs = qEnvironmentVariable("QHHRM_TEST_PG").split(u' ', Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const QString key = pair.section(u'=', 0, 0);
        const QString value = pair.section(u'=', 1);
        if (key == u"host")
            host = value;
        else if (key == u"port")
            port = value.toInt();
        else if (key == u"dbname")
            database = value;
        else if (key == u"user")
            user = value;
        else if (key == u"password")
            password = value;
    }
    return TConnectionInfo::ForPostgres(host, port, database, user, password);
}

void TTestDatabase::AdminExecute(const QString& sql)
{
    RunAdmin(sql);
}

TTestDatabase::TTestDatabase(TDatabase& db, Layout layout) : FDb(db), FLayout(layout)
{
    SetProgramHome(FHome.path());
    if (PostgresRun()) {
        // A reused schema is already connected and holds the template's rows, so the remaining
        // setup is skipped.
        if (layout == FullLayout && UseSpareSchema())
            return;
        FSchema = NewSchemaName();
        RunAdmin(QStringLiteral("create schema ") + FSchema);
        FInfo = SchemaInfo(FSchema);
    } else {
        FInfo = TConnectionInfo::ForSqlite(FHome.filePath(QStringLiteral("test.db")), true);
        // The copy brings the full layout, and EnsureSchema below still runs on the copied file.
        if (layout == FullLayout && !QFile::copy(SqliteTemplate(), FInfo.Database))
            qFatal("cannot copy the template database");
    }
    if (!FDb.Connect(FInfo))
        qFatal("cannot connect the test database");
    // A bare layout gets only the dialect functions and leaves its tables to the test.
    if (layout == FullLayout)
        TSchema::EnsureSchema(FDb);
    else
        FDb.CreateDialectFunctions();
}

bool TTestDatabase::UseSpareSchema()
{
    TPgSchemaPool& pool = TPgSchemaPool::Instance();
    // Spares are tried until one refills. Each that cannot is disconnected and dropped, so it is
    // never offered again.
    for (QString schema = pool.Take(); !schema.isEmpty(); schema = pool.Take()) {
        FSchema = schema;
        FInfo = SchemaInfo(schema);
        if (!FDb.Connect(FInfo))
            qFatal("cannot connect the test database");
        if (pool.Refill(FDb))
            return true;
        FDb.SetConnected(false);
        RunAdmin(QStringLiteral("drop schema %1 cascade").arg(schema));
    }
    FSchema.clear();
    return false;
}

TTestDatabase::~TTestDatabase()
{
    // Disconnecting first means the schema is pooled or dropped with no session of this test still
    // on it.
    FDb.SetConnected(false);
    // Only full-layout schemas go back to the pool, because Refill expects the full layout's
    // fingerprint. Other schemas are dropped. SQLite runs have no schema, and their file goes with
    // the temporary home.
    if (FLayout == FullLayout && !FSchema.isEmpty())
        TPgSchemaPool::Instance().Give(FSchema);
    else if (!FSchema.isEmpty())
        RunAdmin(QStringLiteral("drop schema %1 cascade").arg(FSchema));
    SetProgramHome(QString());
}
