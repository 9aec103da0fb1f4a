#pragma once

// Workstations as real processes: the test program starts copies of itself
// that run one job each (the test WorkstationWorker.Run, which does nothing
// unless started so), every one on its own connection to the test's
// database. They wait behind one gate and are let go together.

#include "platform/Database.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QProcess;

namespace axle::test {

// The lines a worker reported ("@@ " and a text), in order.
using Reports = QStringList;

// What a worker finds in its environment.
struct WorkerJob {
    QString job;
    int index = 0;
    QString value;  // the job's own parameter (a price rule, a number, an IP address)
};

// The job of this process when it was started as a worker, else nothing.
std::optional<WorkerJob> workerJob();
// The worker's own connection to the test's database.
std::unique_ptr<Database> workerConnection();
// Reports one line to the test.
void report(const QString& line);
// Waits at the gate of the test that started this worker.
void passGate();

class Workers {
public:
    Workers(const ServerConfig& server, const QString& database);
    ~Workers();

    // Starts a worker; it waits at the gate.
    QProcess& start(const QString& job, int index, const QString& value = QString());
    // Opens the gate once every started worker waits at it.
    void openGate();
    // Waits for the worker to end; its reports. A worker that fails or ends
    // with an error fails the test.
    Reports finish(QProcess& worker);
    // Starts count workers of one job at once and returns each one's reports.
    std::vector<Reports> runTogether(const QString& job, int count, const QString& value = QString());
    // Reads the worker's reports until one starting with prefix arrives.
    QString waitForReport(QProcess& worker, const QString& prefix);

private:
    QProcessEnvironment environment_;
    QString gatePath_;
    int gate_ = -1;
    std::vector<std::unique_ptr<QProcess>> processes_;
    std::vector<QByteArray> output_;
};

}  // namespace axle::test
