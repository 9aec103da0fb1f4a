#include "schema/TemplateMaker.h"

#include "schema/ChangeNotices.h"

#include "schema/Dialect.h"
#include "schema/NumberIndexes.h"
#include "schema/SearchIndexes.h"

#include "platform/SqliteFile.h"

#include <QFile>
#include <QRegularExpression>

// The scripts are compiled into this static library; make sure the linker
// keeps them.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace axle::schema {

namespace {

QString resourceText(const QString& name)
{
    static const bool initialised = (initSchemaResources(), true);
    Q_UNUSED(initialised);
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("missing schema resource ") + name);
    return QString::fromUtf8(file.readAll());
}

// The CREATE TABLE statement of one table in a script, up to its ";".
QString createStatement(const QString& script, const QString& table)
{
    const QRegularExpression re(QStringLiteral("CREATE TABLE ") + table + QStringLiteral("\\s*\\((.*?)\\n\\);"),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(script);
    if (!m.hasMatch()) throw DbError(QStringLiteral("no definition of ") + table);
    return m.captured(0);
}

std::unique_ptr<Database> maintenanceConnection(const ServerConfig& server)
{
    return Database::open(server, QStringLiteral("postgres"));
}

QString quoted(const QString& name)
{
    if (!isPlainDatabaseName(name)) throw DbError(QStringLiteral("数据库名称无效: ") + name);
    return QLatin1Char('"') + name + QLatin1Char('"');
}

}  // namespace

const QList<ArchivePair>& archivePairs()
{
    static const QList<ArchivePair> pairs = {
        {QStringLiteral("JHGL001"), QStringLiteral("JHGL004"), true},
        {QStringLiteral("JHGL002"), QStringLiteral("JHGL005"), false},
        {QStringLiteral("XSGL001"), QStringLiteral("XSGL006"), true},
        {QStringLiteral("XSGL002"), QStringLiteral("XSGL007"), false},
    };
    return pairs;
}

QString schemaScript(Engine engine)
{
    QString tables = resourceText(QStringLiteral("tables.sql"));
    // Each archive is its source's definition under the archive's name.
    for (const ArchivePair& pair : archivePairs()) {
        QString copy = createStatement(tables, pair.source);
        copy.replace(QStringLiteral("CREATE TABLE ") + pair.source, QStringLiteral("CREATE TABLE ") + pair.archive);
        tables += QStringLiteral("\n") + copy + QStringLiteral("\n");
        // An archived voucher keeps its number: headers stay unique per tenant.
        tables += QStringLiteral("CREATE %1INDEX ix_%2_ywdh ON %2 (SOFT_ZFDMC, ywdh);\n")
                      .arg(pair.header ? QStringLiteral("UNIQUE ") : QString(), pair.archive);
    }
    const QString script = tables + QLatin1Char('\n') + resourceText(QStringLiteral("support.sql")) + QLatin1Char('\n')
        + resourceText(QStringLiteral("views.sql"));
    return expandDialect(script, engine);
}

void buildSchema(Database& db)
{
    Transaction tx(db);
    db.execScript(schemaScript(db.engine()));
    buildNumberIndexes(db);
    buildSearchIndexes(db);
    buildChangeNotices(db);
    tx.commit();
}

bool viewsCurrent(Database& db)
{
    // The sales lines' current-only view names its base tables since this version.
    const QString definition = db.engine() == Engine::Sqlite
        ? QStringLiteral("SELECT lower(sql) FROM sqlite_master WHERE type = 'view' AND lower(name) = 'view_xsgl001_join_xsgl002'")
        : QStringLiteral("SELECT lower(definition) FROM pg_views WHERE schemaname = current_schema() "
                         "AND viewname = 'view_xsgl001_join_xsgl002'");
    const QString text = db.scalar(definition).toString();
    return !text.isEmpty() && !text.contains(QLatin1String("view_xsgl001_2_all_xsgl006_7"));
}

void rebuildViews(Database& db)
{
    const QString views = expandDialect(resourceText(QStringLiteral("views.sql")), db.engine());
    static const QRegularExpression view(QStringLiteral("CREATE VIEW (\\w+)"));
    static const QRegularExpression function(QStringLiteral("CREATE FUNCTION (\\w+)\\("));
    QStringList names;
    for (const QRegularExpressionMatch& m : view.globalMatch(views)) names << m.captured(1);
    Transaction tx(db);
    // Dependents first; on PostgreSQL a view's INSTEAD OF trigger goes with
    // it, its function after.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        db.exec(QStringLiteral("DROP VIEW IF EXISTS ") + names.at(i)
                + (db.engine() == Engine::Postgres ? QStringLiteral(" CASCADE") : QString()));
    for (const QRegularExpressionMatch& m : function.globalMatch(views))
        db.exec(QStringLiteral("DROP FUNCTION IF EXISTS %1() CASCADE").arg(m.captured(1)));
    db.execScript(views);
    tx.commit();
}

void makeTemplate(Database& db, const QString& wubiSource)
{
    buildSchema(db);
    loadChinaWbM(db, wubiSource);
    seedFreshShop(db);
    seedStarterItems(db);
}

bool databaseExists(const ServerConfig& server, const QString& name)
{
    if (server.engine == Engine::Sqlite) return QFile::exists(server.sqliteFile(name));
    auto db = maintenanceConnection(server);
    return db->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :n"), {{QStringLiteral("n"), name}})
               .toInt()
        > 0;
}

int presentIndexCount(Database& db, const QStringList& names)
{
    if (names.isEmpty()) return 0;
    QStringList marks;
    Binds binds;
    for (const QString& name : names) {
        const QString bind = QStringLiteral("n%1").arg(binds.size());
        marks << QLatin1Char(':') + bind;
        binds.insert(bind, name.toLower());
    }
    const QString catalogue = db.engine() == Engine::Sqlite
        ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND lower(name) IN (%1)")
        : QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname IN (%1)");
    return db.scalar(catalogue.arg(marks.join(QStringLiteral(", "))), binds).toInt();
}

void copyDatabase(const ServerConfig& server, const QString& templateName, const QString& name)
{
    if (server.engine == Engine::Sqlite) {
        quoted(name);
        const QString target = server.sqliteFile(name);
        if (QFile::exists(target)) throw DbError(QStringLiteral("数据库已存在: ") + name);
        // Fold the write-ahead log into the file first, so the copy is whole.
        // No connection of the program is on the template then (the one
        // here has closed): its file is copied as a file (platform/SqliteFile.h).
        {
            auto source = Database::open(server, templateName);
            source->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        if (!QFile::copy(server.sqliteFile(templateName), target))
            throw DbError(QStringLiteral("无法复制数据库文件: ") + target);
        return;
    }
    auto db = maintenanceConnection(server);
    db->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoted(name), quoted(templateName)));
}

void createEmptyDatabase(const ServerConfig& server, const QString& name)
{
    if (server.engine == Engine::Sqlite) {
        quoted(name);
        if (QFile::exists(server.sqliteFile(name))) throw DbError(QStringLiteral("数据库已存在: ") + name);
        Database::open(server, name);  // opening creates the file
        return;
    }
    auto db = maintenanceConnection(server);
    db->exec(QStringLiteral("CREATE DATABASE %1").arg(quoted(name)));
}

void dropDatabase(const ServerConfig& server, const QString& name)
{
    if (server.engine == Engine::Sqlite) {
        quoted(name);
        const QString file = server.sqliteFile(name);
        // Removed under the program alone: a connection still on the file
        // would go on writing into the removed log and file.
        const ExclusiveSqliteFile held(file);
        if (!held.taken()) throw DbError(sqliteFileInUseText(file));
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        QFile::remove(file);
        return;
    }
    auto db = maintenanceConnection(server);
    db->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(name)));
}

}  // namespace axle::schema
