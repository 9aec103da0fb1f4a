/*
 * Starts copies of the test program as worker processes and gathers what they print. The parent
 * puts the database settings, the path of a gate file and one job into a child's environment; the
 * child reads them back, opens its own connection and prints marked lines. The gate is an flock:
 * the parent holds it exclusively from the constructor on, and a child blocks on a shared lock
 * until openGate releases it. Output is kept per process, in slots parallel to the process list,
 * so reading ahead for one report loses nothing that finish returns later.
 */
#include "WorkstationProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace axle::test {

using namespace Qt::StringLiterals;

namespace {

// Tells reports apart from the test framework's own text, which shares the worker's standard
// output.
const QByteArray kReportMark = "@@ ";

// The reports in a worker's output.
Reports reportsIn(const QByteArray& output)
{
    Reports reports;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(kReportMark)) reports << QString::fromUtf8(line.mid(kReportMark.size())).trimmed();
    }
    return reports;
}

}  // namespace

std::optional<WorkerJob> workerJob()
{
    const QString job = qEnvironmentVariable("AXLE_WS_JOB");
    // Unset and empty count alike, so an ordinary run of the test program has no job.
    if (job.isEmpty()) return std::nullopt;
    return WorkerJob{job, qEnvironmentVariableIntValue("AXLE_WS_INDEX"), qEnvironmentVariable("AXLE_WS_VALUE")};
}

std::unique_ptr<Database> workerConnection()
{
    ServerConfig server;
    // Compared with the text engineName gave the parent; anything else, even a missing variable,
    // selects SQLite.
    server.engine = qEnvironmentVariable("AXLE_WS_ENGINE") == u"postgres"_s ? Engine::Postgres : Engine::Sqlite;
    server.dataFolder = qEnvironmentVariable("AXLE_WS_FOLDER");
    server.host = qEnvironmentVariable("AXLE_WS_HOST");
    server.port = qEnvironmentVariableIntValue("AXLE_WS_PORT");
    server.user = qEnvironmentVariable("AXLE_WS_USER");
    return Database::open(server, qEnvironmentVariable("AXLE_WS_DB"));
}

void report(const QString& line)
{
    std::printf("%s%s\n", kReportMark.constData(), line.toUtf8().constData());
    // Standard output is a pipe here and so fully buffered. Without the flush the parent could
    // wait for "ready" while the line still sits in this process.
    std::fflush(stdout);
}

void passGate()
{
    // Comes before the lock call, because the parent opens the gate only after reading it. A
    // worker that reaches the lock later passes at once, since the gate stays open.
    report(u"ready"_s);
    // A shared lock conflicts with the parent's exclusive one but not with other shared ones, so
    // one release lets all waiting workers through.
    const int gate = ::open(qEnvironmentVariable("AXLE_WS_GATE").toLocal8Bit().constData(), O_RDONLY);
    if (gate < 0) return;
    ::flock(gate, LOCK_SH);  // waits while the test holds the gate shut
    ::close(gate);
}

Workers::Workers(const ServerConfig& server, const QString& database)
    : environment_(QProcessEnvironment::systemEnvironment()),
      gatePath_(QDir(QDir::tempPath()).filePath(u"axle-gate-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces)))
{
    environment_.insert(u"AXLE_WS_ENGINE"_s, engineName(server.engine));
    environment_.insert(u"AXLE_WS_FOLDER"_s, server.dataFolder);
    environment_.insert(u"AXLE_WS_HOST"_s, server.host);
    environment_.insert(u"AXLE_WS_PORT"_s, QString::number(server.port));
    environment_.insert(u"AXLE_WS_USER"_s, server.user);
    environment_.insert(u"AXLE_WS_DB"_s, database);
    environment_.insert(u"AXLE_WS_GATE"_s, gatePath_);
    gate_ = ::open(gatePath_.toLocal8Bit().constData(), O_CREAT | O_RDWR, 0600);
    // Shut before start can be called, so no worker slips through early.
    if (gate_ >= 0) ::flock(gate_, LOCK_EX);
}

Workers::~Workers()
{
    for (auto& process : processes_) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    if (gate_ >= 0) ::close(gate_);
    QFile::remove(gatePath_);
}

QProcess& Workers::start(const QString& job, int index, const QString& value)
{
    // A copy, so one worker's job variables never reach the next.
    QProcessEnvironment environment = environment_;
    environment.insert(u"AXLE_WS_JOB"_s, job);
    environment.insert(u"AXLE_WS_INDEX"_s, QString::number(index));
    environment.insert(u"AXLE_WS_VALUE"_s, value);
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    // Errors show up directly in the test's own output, while standard output stays readable for
    // the reports.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=WorkstationWorker.Run"_s});
    EXPECT_TRUE(process->waitForStarted()) << process->errorString().toStdString();
    // Both vectors grow together: output_[i] belongs to processes_[i]. The unique_ptr keeps the
    // returned reference valid when the vector reallocates.
    processes_.push_back(std::move(process));
    output_.emplace_back();
    return *processes_.back();
}

QString Workers::waitForReport(QProcess& worker, const QString& prefix)
{
    // The worker must come from start on this same object; the search relies on finding it.
    size_t slot = 0;
    while (processes_[slot].get() != &worker) ++slot;
    // Searches the buffer before reading, so a report that came in earlier is found at once.
    // Nothing is consumed: the same prefix asked for again yields the same line.
    for (int reads = 0; reads < 100000; ++reads) {
        for (const QString& line : reportsIn(output_[slot])) {
            if (line.startsWith(prefix)) return line;
        }
        const bool more = worker.waitForReadyRead(120000);  // false: ended, or silent for two minutes
        const QByteArray read = worker.readAllStandardOutput();
        output_[slot] += read;
        // Output left behind by an ended process gets one more search before the loop gives up.
        if (!more && read.isEmpty()) break;
    }
    ADD_FAILURE() << "no report " << prefix.toStdString() << " from a worker";
    return {};
}

void Workers::openGate()
{
    for (auto& process : processes_) {
        if (process->state() != QProcess::NotRunning) waitForReport(*process, u"ready"_s);
    }
    // Unlocks explicitly instead of closing: the descriptor is not close-on-exec, so children
    // inherit it, and the lock would last as long as one of them kept it open.
    if (gate_ >= 0) ::flock(gate_, LOCK_UN);
}

Reports Workers::finish(QProcess& worker)
{
    size_t slot = 0;
    while (processes_[slot].get() != &worker) ++slot;
    EXPECT_TRUE(worker.waitForFinished(600000)) << "a worker did not end";
    // Adds to what waitForReport may already have read, so the result covers the worker's whole
    // run.
    output_[slot] += worker.readAllStandardOutput();
    EXPECT_EQ(worker.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(worker.exitCode(), 0) << output_[slot].toStdString();
    Reports reports = reportsIn(output_[slot]);
    reports.removeAll(u"ready"_s);
    return reports;
}

std::vector<Reports> Workers::runTogether(const QString& job, int count, const QString& value)
{
    std::vector<QProcess*> started;
    for (int i = 0; i < count; ++i) started.push_back(&start(job, i, value));
    openGate();
    std::vector<Reports> reports;
    // Waits in start order, so reports[i] belongs to index i, whichever worker ends first.
    for (QProcess* worker : started) reports.push_back(finish(*worker));
    return reports;
}

}  // namespace axle::test
