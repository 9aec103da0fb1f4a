#pragma once

// Databases for benchmarks: a fresh database with the whole schema on either
// engine (PostgreSQL from AXLE_PG_HOST / AXLE_PG_PORT / AXLE_PG_USER, as
// scripts/bench sets them), and a tenant's stock of many rows.

#include "platform/Database.h"

#include <QTemporaryDir>

#include <memory>

namespace axle::bench {

// The server of an engine: SQLite in the folder, PostgreSQL from the environment.
ServerConfig benchServer(Engine engine, const QString& folder);

class BenchDatabase {
public:
    explicit BenchDatabase(Engine engine);
    ~BenchDatabase();
    Database& db() { return *db_; }
    const ServerConfig& server() const { return server_; }
    const QString& name() const { return name_; }

    // Fills KCGL001 with rows of the tenant TARNIK: part i has code "B<i>",
    // name "配件<i % names>" and initials "PJ<i % names>", store "一号库",
    // quantity 10 and cost 5.
    void fillStock(int rows, int names);

private:
    QTemporaryDir folder_;
    ServerConfig server_;
    QString name_;
    std::unique_ptr<Database> db_;
};

// The program's one database of the engine with a tenant's stock of that
// many rows (fillStock), made on first use.
BenchDatabase& stockDatabase(Engine engine, int rows, int names);

// Closes and removes the databases stockDatabase made. Call before the
// application object goes: a connection closed after it (by a static's
// destructor, after main returns) finds Qt SQL's own statics gone and crashes.
void closeBenchDatabases();

// The stock rows of the benchmarks' tenant: 1,000,000, or AXLE_BENCH_ROWS
// when set (a quicker run on a busy machine).
int benchStockRows();

// Is the engine reachable in this run (PostgreSQL needs the environment)?
bool engineAvailable(Engine engine);

}  // namespace axle::bench
