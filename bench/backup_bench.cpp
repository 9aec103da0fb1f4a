// A SQLite backup and its restore beside the engine's own copy (the floor),
// at the stock table's size (AXLE_BENCH_ROWS). Each iteration runs the floor
// and the program's path on the same database, one after the other:
// - backup: backupDatabase (the online backup, its check of the written file,
//   the flush to the disk and the rename) against VACUUM INTO a file and its
//   flush to the disk;
// - restore: RestoreServer::restore of that backup into a database of the
//   data folder (the check of the file beside the copy, the flush, the
//   rename) against a copy of the file into the folder and its flush.
// The check of a file that both run (every b-tree read through) is timed
// alone beside the engine's quick and full checks.
// Reports the path's time with floor_ms and ratio, and the file's size.

#include "common/DatabaseBackup.h"
#include "platform/HeapTuning.h"
#include "platform/SqliteFile.h"
#include "restore/DatabaseRestore.h"
#include "support/BenchDatabases.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace axle::bench {
namespace {

constexpr int kNames = 100000;

BenchDatabase& sqliteStock() { return stockDatabase(Engine::Sqlite, benchStockRows(), kNames); }

QString inFolder(const QString& name) { return QDir(sqliteStock().server().dataFolder).filePath(name); }

void removeDatabaseFiles(const QString& file)
{
    for (const char* end : {"", "-journal", "-wal", "-shm"}) QFile::remove(file + QLatin1String(end));
}

void flushToDisk(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

double millisecondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The program's backup of the stock database, made once.
const QString& backupFile()
{
    static const QString file = [] {
        const QString path = inFolder(QStringLiteral("bench_backup"));
        removeDatabaseFiles(path);
        backupDatabase(sqliteStock().db(), path);
        return path;
    }();
    return file;
}

void Backup(benchmark::State& state)
{
    Database& db = sqliteStock().db();
    const QString floorFile = inFolder(QStringLiteral("floor_copy"));
    const QString file = inFolder(QStringLiteral("path_copy"));
    double floor = 0;
    double path = 0;
    int round = 0;
    for (auto _ : state) {
        removeDatabaseFiles(floorFile);
        removeDatabaseFiles(file);
        const auto runFloor = [&] {
            floor += millisecondsOf([&] {
                db.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral("file"), floorFile}});
                flushToDisk(floorFile);
            });
        };
        // Each goes first every other time: the disk's flush of the one
        // before weighs on either alike.
        if (++round % 2 == 1) runFloor();
        const double ms = millisecondsOf([&] { backupDatabase(db, file); });
        if (round % 2 == 0) runFloor();
        path += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["file_mb"] = double(QFileInfo(file).size()) / 1e6;
    state.counters["floor_ms"] = floor / double(state.iterations());
    state.counters["ratio"] = path / floor;
    removeDatabaseFiles(floorFile);
    removeDatabaseFiles(file);
}

void Restore(benchmark::State& state)
{
    const QString backup = backupFile();
    const QString floorFile = inFolder(QStringLiteral("floor_restore"));
    const QString name = QStringLiteral("bench_restored");
    restore::RestoreServer server(sqliteStock().server());
    double floor = 0;
    double path = 0;
    int round = 0;
    for (auto _ : state) {
        removeDatabaseFiles(floorFile);
        removeDatabaseFiles(sqliteStock().server().sqliteFile(name));
        const auto runFloor = [&] {
            floor += millisecondsOf([&] {
                QFile::copy(backup, floorFile);
                flushToDisk(floorFile);
            });
        };
        if (++round % 2 == 1) runFloor();
        restore::RestoreResult result{restore::RestoreOutcome::RestoreFailed, {}};
        const double ms = millisecondsOf([&] { result = server.restore(backup, name); });
        if (round % 2 == 0) runFloor();
        if (result.outcome != restore::RestoreOutcome::Restored) {
            state.SkipWithError(qPrintable(QStringLiteral("restore failed: ") + result.serverText));
            break;
        }
        path += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["file_mb"] = double(QFileInfo(backup).size()) / 1e6;
    state.counters["floor_ms"] = floor / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ratio"] = floor > 0 ? path / floor : 0;
    removeDatabaseFiles(floorFile);
    removeDatabaseFiles(sqliteStock().server().sqliteFile(name));
}

// The checks of a backup file alone: the one backups and restores run, and
// the engine's quick and full integrity checks.
void WholeFileCheck(benchmark::State& state)
{
    const QString backup = backupFile();
    for (auto _ : state) {
        bool whole = false;
        const double ms = millisecondsOf([&] { whole = isWholeSqliteFile(backup); });
        if (!whole) state.SkipWithError("the backup does not pass");
        state.SetIterationTime(ms / 1000);
    }
}

void Check(benchmark::State& state, const char* pragma)
{
    const QString backup = backupFile();
    for (auto _ : state) {
        QStringList answer;
        const double ms = millisecondsOf([&] {
            SqliteFile file(backup, QStringLiteral("QSQLITE_OPEN_READONLY"));
            answer = file.values(QString::fromLatin1(pragma));
        });
        if (answer != QStringList{QStringLiteral("ok")}) state.SkipWithError("the backup does not pass");
        state.SetIterationTime(ms / 1000);
    }
}

void registerAll()
{
    if (!engineAvailable(Engine::Sqlite)) return;
    benchmark::RegisterBenchmark("SqliteBackup", Backup)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteRestore", Restore)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteWholeFileCheck", WholeFileCheck)
        ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteQuickCheck", Check, "PRAGMA quick_check")
        ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteIntegrityCheck", Check, "PRAGMA integrity_check")
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    QCoreApplication app(argc, argv);
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    axle::bench::closeBenchDatabases();
    return 0;
}
