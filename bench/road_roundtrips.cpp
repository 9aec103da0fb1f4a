// Round trips of the business roads of tests/road on PostgreSQL, each with
// its set-up (the scratch shop copied from the template, the fixture's
// dictionary and parameters, the program's connections), counted by a
// DelayProxy between every connection of the process and the server. The
// road tests themselves are linked in and run as they are; only the server
// they reach is the proxy. The template is built directly, before any road,
// unless --with_template: then the first road's count holds its making too
// (the schema, the wubi table, the fresh shop's rows).
//
//     AXLE_PG_HOST=… road_roundtrips [--gtest_filter=SaleRoadTest*Windows*/postgres] [--delay_ms=20]
//                                   [--with_template]
//
// Each test prints "round trips <test>: N (M ms)". Run one road per process
// for a figure of its own: what a process has read already (kept lists,
// kept statements) is not read again by the next road in it.

#include "support/DelayProxy.h"
#include "support/Families.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class RoundTripPrinter final : public ::testing::EmptyTestEventListener {
public:
    explicit RoundTripPrinter(axle::bench::DelayProxy& proxy) : proxy_(proxy) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        before_ = proxy_.roundTrips();
        timer_.start();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        std::printf("round trips %s.%s: %ld (%lld ms)\n", info.test_suite_name(), info.name(),
                    proxy_.roundTrips() - before_, static_cast<long long>(timer_.elapsed()));
        std::fflush(stdout);
    }

private:
    axle::bench::DelayProxy& proxy_;
    long before_ = 0;
    QElapsedTimer timer_;
};

std::unique_ptr<axle::bench::DelayProxy> proxy;

}  // namespace

int main(int argc, char** argv)
{
    int delayMs = 0;
    bool filtered = false;
    bool withTemplate = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--delay_ms=", 11) == 0) delayMs = std::atoi(argv[i] + 11);
        if (std::strcmp(argv[i], "--with_template") == 0) withTemplate = true;
        if (std::strncmp(argv[i], "--gtest_filter=", 15) == 0) filtered = true;
    }
    if (qEnvironmentVariableIsEmpty("AXLE_PG_HOST")) {
        std::puts("road_roundtrips runs on PostgreSQL only (AXLE_PG_HOST is not set)");
        return 0;
    }
    ::testing::GTEST_FLAG(filter) = "*ThroughTheWindows*/postgres";
    if (!filtered) std::puts("roads through the windows; --gtest_filter=… for others");
    return axle::test::runTests(argc, argv, [delayMs, withTemplate] {
        axle::test::registerVoucherFamilies();
        const axle::ServerConfig server = axle::test::serverFor(axle::Engine::Postgres);
        if (!withTemplate) axle::test::templateDatabase(axle::Engine::Postgres);
        proxy = std::make_unique<axle::bench::DelayProxy>(server.host, server.port, delayMs);
        qputenv("AXLE_PG_HOST", "127.0.0.1");
        qputenv("AXLE_PG_PORT", QByteArray::number(proxy->port()));
        ::testing::UnitTest::GetInstance()->listeners().Append(new RoundTripPrinter(*proxy));
    });
}
