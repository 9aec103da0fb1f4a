// Eight workstations reserving voucher numbers of one series at once: eight
// processes of this program, each with its own connection, each reserving
// its share of the numbers as the voucher windows do (reserveBusinessNumber).
// The workstations are running and connected before the clock starts, as
// in a shop; the clock stops when the last one is done. Reports numbers per
// second and the reservations that gave no number ("refused"). Each process
// is started with an argument list.

#include "common/BusinessNumber.h"
#include "platform/HeapTuning.h"
#include "support/BenchDatabases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace axle::bench {
namespace {

constexpr int kWorkstations = 8;
constexpr int kNumbersEach = 250;

UserContext workstation()
{
    UserContext context;
    context.TenantCode = QStringLiteral("TARNIK");
    context.CurrentUserCode = QStringLiteral("0001");
    context.CurrentUserName = QStringLiteral("操作员");
    fixNumberDate(context, QDate(2026, 12, 16));
    return context;
}

// One workstation: reserves its numbers, prints how many gave none.
int reserveAsWorkstation(const ServerConfig& server, const QString& name)
{
    const std::unique_ptr<Database> db = Database::open(server, name);
    const UserContext context = workstation();
    // Connected: waits for the start.
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin)) return 1;
    int refused = 0;
    for (int i = 0; i < kNumbersEach; ++i)
        if (!reserveBusinessNumber(*db, context, QStringLiteral("JHGL001"), QStringLiteral("RK"), QDate(2026, 12, 16)))
            ++refused;
    std::printf("%d\n", refused);
    return 0;
}

void numbersAtOnce(benchmark::State& state, Engine engine)
{
    BenchDatabase database(engine);
    const ServerConfig& server = database.server();
    int refused = 0;
    double seconds = 0;
    bool failed = false;
    for (auto _ : state) {
        database.db().exec(QStringLiteral("DELETE FROM JHGL001"));
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < kWorkstations; ++i) {
            auto process = std::make_unique<QProcess>();
            // A workstation's error reaches the console.
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--workstation"), engineName(engine), server.dataFolder, database.name()});
            processes.push_back(std::move(process));
        }
        for (auto& process : processes) {
            while (!process->canReadLine() && process->state() != QProcess::NotRunning) process->waitForReadyRead(-1);
            process->readLine();  // "ready"
        }
        QElapsedTimer timer;
        timer.start();
        for (auto& process : processes) process->write("go\n");
        for (auto& process : processes) {
            process->waitForFinished(-1);
            // A workstation that stopped before its count gave no numbers:
            // the run is not a figure.
            bool counted = false;
            refused += QString::fromLatin1(process->readAllStandardOutput()).trimmed().toInt(&counted);
            failed = failed || !counted || process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0;
        }
        if (failed) {
            state.SkipWithError("a workstation failed");
            break;
        }
        seconds += timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    if (failed) return;
    const int reservations = kWorkstations * kNumbersEach * static_cast<int>(state.iterations());
    state.counters["numbers_per_s"] = (reservations - refused) / seconds;
    state.counters["refused"] = refused;
    state.counters["reserved"] = database.db().scalar(QStringLiteral("SELECT count(*) FROM JHGL001")).toInt();
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    QCoreApplication app(argc, argv);
    using namespace axle;
    if (argc == 5 && std::strcmp(argv[1], "--workstation") == 0) {
        const Engine engine = QString::fromLocal8Bit(argv[2]) == engineName(Engine::Sqlite) ? Engine::Sqlite : Engine::Postgres;
        return bench::reserveAsWorkstation(bench::benchServer(engine, QString::fromLocal8Bit(argv[3])),
                                           QString::fromLocal8Bit(argv[4]));
    }
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!bench::engineAvailable(engine)) continue;
        benchmark::RegisterBenchmark(("NumbersAtOnce/" + engineName(engine).toStdString() + "/8").c_str(),
                                     [engine](benchmark::State& s) { bench::numbersAtOnce(s, engine); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
