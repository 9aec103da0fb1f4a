/*
 * Builds one template database per engine on first request, copies it for each scratch database,
 * and drops copies and templates afterwards. The process id in the names keeps test processes
 * sharing a PostgreSQL server apart; the counter does so for the copies of one process.
 */
#include "support/TestDatabases.h"

#include "schema/TemplateMaker.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <map>

namespace axle::test {

namespace {

QTemporaryDir& sqliteFolder()
{
    static QTemporaryDir dir;
    return dir;
}

std::map<Engine, QString>& builtTemplates()
{
    static std::map<Engine, QString> built;
    return built;
}

QAtomicInteger<int> scratchCounter;

QString processTag() { return QString::number(QCoreApplication::applicationPid()); }

class TemplateEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        for (const auto& [engine, name] : builtTemplates()) {
            // Caught inside the loop, so a template that cannot be dropped neither fails the run
            // nor keeps the others from being dropped.
            try {
                schema::dropDatabase(serverFor(engine), name);
            } catch (const DbError&) {
            }
        }
        builtTemplates().clear();
    }
};

}  // namespace

std::string engineParamName(const ::testing::TestParamInfo<Engine>& info) { return engineName(info.param).toStdString(); }

ServerConfig serverFor(Engine engine)
{
    ServerConfig server;
    server.engine = engine;
    if (engine == Engine::Sqlite) {
        server.dataFolder = sqliteFolder().path();
        return server;
    }
    const QString host = qEnvironmentVariable("AXLE_PG_HOST");
    if (host.isEmpty()) throw DbError(QStringLiteral("AXLE_PG_HOST is not set: run the tests through scripts/test"));
    server.host = host;
    server.port = qEnvironmentVariableIntValue("AXLE_PG_PORT");
    // An unset or unreadable port reads as 0, so both fall back to PostgreSQL's usual one.
    if (server.port == 0) server.port = 5432;
    server.user = qEnvironmentVariable("AXLE_PG_USER", QStringLiteral("postgres"));
    return server;
}

QString templateDatabase(Engine engine)
{
    auto& built = builtTemplates();
    auto it = built.find(engine);
    if (it != built.end()) return it->second;
    const ServerConfig server = serverFor(engine);
    const QString name = QStringLiteral("axle_tpl_") + processTag();
    // Process ids come round again, so an interrupted run may have left this name behind.
    schema::dropDatabase(server, name);
    schema::createEmptyDatabase(server, name);
    {
        // Scoped so that this connection is closed before the template is copied; PostgreSQL
        // refuses to copy a database with other sessions on it.
        auto db = Database::open(server, name);
        // The template without its starter items: every test writes the
        // dictionary items and ratios it works with.
        schema::buildSchema(*db);
        schema::loadChinaWbM(*db);
        schema::seedFreshShop(*db);
    }
    // Entered only after the whole build succeeded, so a failed build is started afresh by the
    // next caller.
    built.emplace(engine, name);
    return name;
}

ScratchDatabase::ScratchDatabase(Engine engine) : server_(serverFor(engine))
{
    const QString tpl = templateDatabase(engine);
    name_ = QStringLiteral("axle_t%1_%2").arg(processTag()).arg(scratchCounter.fetchAndAddRelaxed(1));
    schema::copyDatabase(server_, tpl, name_);
    db_ = Database::open(server_, name_);
}

ScratchDatabase::~ScratchDatabase()
{
    // The own connection goes first, as PostgreSQL does not drop a database still in use.
    db_.reset();
    try {
        schema::dropDatabase(server_, name_);
    } catch (const DbError&) {
    }
}

std::unique_ptr<Database> ScratchDatabase::connect() const { return Database::open(server_, name_); }

::testing::Environment* templateEnvironment() { return new TemplateEnvironment; }

void cutConnection(Database& victim)
{
    const QVariant pid = victim.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    const auto other = Database::open(victim.server(), victim.databaseName());
    // A backend cannot wait for its own end, hence the second connection; false after 60 seconds.
    if (!other->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 60000)"), {{QStringLiteral("pid"), pid}})
             .toBool())
        throw DbError(QStringLiteral("the connection was not cut"));
}

}  // namespace axle::test
