#include "support/BenchDatabases.h"

#include "schema/TemplateMaker.h"

#include <QCoreApplication>

#include <map>

namespace axle::bench {

ServerConfig benchServer(Engine engine, const QString& folder)
{
    ServerConfig server;
    server.engine = engine;
    server.dataFolder = folder;
    if (engine == Engine::Postgres) {
        server.host = qEnvironmentVariable("AXLE_PG_HOST");
        server.port = qEnvironmentVariableIntValue("AXLE_PG_PORT");
        server.user = qEnvironmentVariable("AXLE_PG_USER", QStringLiteral("postgres"));
    }
    return server;
}

int benchStockRows()
{
    const int rows = qEnvironmentVariableIntValue("AXLE_BENCH_ROWS");
    return rows > 0 ? rows : 1'000'000;
}

bool engineAvailable(Engine engine)
{
    return engine == Engine::Sqlite || !qEnvironmentVariableIsEmpty("AXLE_PG_HOST");
}

BenchDatabase::BenchDatabase(Engine engine) : server_(benchServer(engine, folder_.path()))
{
    name_ = QStringLiteral("axle_bench_%1").arg(QCoreApplication::applicationPid());
    schema::dropDatabase(server_, name_);
    schema::createEmptyDatabase(server_, name_);
    db_ = Database::open(server_, name_);
    schema::buildSchema(*db_);
}

BenchDatabase::~BenchDatabase()
{
    db_.reset();
    // AXLE_BENCH_KEEP: the database stays, for a look at its plans afterwards.
    if (qEnvironmentVariableIsSet("AXLE_BENCH_KEEP")) {
        folder_.setAutoRemove(false);
        qInfo("kept %s in %s", qPrintable(name_), qPrintable(folder_.path()));
        return;
    }
    schema::dropDatabase(server_, name_);
}

void BenchDatabase::fillStock(int rows, int names)
{
    const Binds binds{{QStringLiteral("rows"), rows}, {QStringLiteral("names"), names}};
    const QString columns = QStringLiteral(
        "INSERT INTO KCGL001 (pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cd, dw, ck, ck_bs, hw, kcsx, kcxx, sl, jhdj, xsdj, "
        "SOFT_ZFDMC, sys_Code, sys_Name) ");
    const QString values = QStringLiteral(
        "SELECT 'B' || i, '配件' || (i % :names), 'PJ' || (i % :names), 'TW' || (i % :names), '车型', '产地', '个', "
        "'一号库', '0', 'H1', '50', '1', 10, 5, 8, 'TARNIK', '0001', '操作员' ");
    Transaction tx(*db_);
    if (db_->engine() == Engine::Sqlite) {
        db_->exec(columns + QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) ")
                      + values + QStringLiteral("FROM n"),
                  binds);
    } else {
        db_->exec(columns + values + QStringLiteral("FROM generate_series(1, CAST(:rows AS INTEGER)) AS n(i)"), binds);
    }
    tx.commit();
    // On PostgreSQL as autovacuum leaves a table soon after rows came in: the
    // trigram indexes' pending entries merged (until then every search scans
    // them, and the planner, counting them, reads the whole table instead).
    db_->exec(db_->engine() == Engine::Sqlite ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE KCGL001"));
}

namespace {

std::map<Engine, std::unique_ptr<BenchDatabase>>& stockDatabases()
{
    static std::map<Engine, std::unique_ptr<BenchDatabase>> databases;
    return databases;
}

}  // namespace

void closeBenchDatabases() { stockDatabases().clear(); }

BenchDatabase& stockDatabase(Engine engine, int rows, int names)
{
    auto& slot = stockDatabases()[engine];
    if (!slot) {
        slot = std::make_unique<BenchDatabase>(engine);
        slot->fillStock(rows, names);
    }
    return *slot;
}

}  // namespace axle::bench
