#pragma once

// Database fixtures: every database test runs on SQLite and on PostgreSQL,
// each test on a fresh database copied from a template that is built once per
// test process.

#include "platform/Database.h"
#include "platform/Platform.h"

#include <QTime>

#include <gtest/gtest.h>

#include <memory>

namespace axle::test {

// The time of day on the program's clock, what a window hands the issue of a voucher.
inline QTime clockTime() { return Platform::instance().now().time(); }

// The server of an engine: SQLite in a private temporary folder; PostgreSQL
// from AXLE_PG_HOST, AXLE_PG_PORT and AXLE_PG_USER (set by scripts/test).
ServerConfig serverFor(Engine engine);

// The name of the per-process template database (built on first use).
QString templateDatabase(Engine engine);

// A fresh database made from the template, dropped again on destruction.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Engine engine);
    ~ScratchDatabase();
    Database& db() { return *db_; }
    const ServerConfig& server() const { return server_; }
    const QString& name() const { return name_; }
    // Another connection to the same database (a second workstation).
    std::unique_ptr<Database> connect() const;

private:
    ServerConfig server_;
    QString name_;
    std::unique_ptr<Database> db_;
};

::testing::Environment* templateEnvironment();

// Ends the server side of a PostgreSQL connection from another connection,
// as a restarted server does, and waits until it is gone.
void cutConnection(Database& victim);

class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { scratch_ = std::make_unique<ScratchDatabase>(GetParam()); }
    void TearDown() override { scratch_.reset(); }
    Database& db() { return scratch_->db(); }
    ScratchDatabase& scratch() { return *scratch_; }
    Engine engine() const { return GetParam(); }

private:
    std::unique_ptr<ScratchDatabase> scratch_;
};

std::string engineParamName(const ::testing::TestParamInfo<Engine>& info);

}  // namespace axle::test

// Runs every TEST_P of a DbTest-derived suite on both engines; the test names
// end in "/sqlite" and "/postgres", which CTest's entries filter on.
#define AXLE_ON_BOTH_ENGINES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(::axle::Engine::Sqlite, ::axle::Engine::Postgres), \
                             ::axle::test::engineParamName)
