#pragma once

// One row of a select statement, read on a connection of its own in a
// thread of its own, so that a long aggregate does not hold up the window
// that asked for it. The connection goes to the same database as the one
// given (opened through Database::open) and sees what has been committed
// there; it is kept for the next row of that database until the database is
// let go (closeIdleConnections: a list closing), so that a footer opens no
// connection of its own.
//
//     auto totals = std::make_unique<BackgroundRow>(db, "SELECT count(*) FROM KCGL001 WHERE ...", binds);
//     connect(totals.get(), &BackgroundRow::finished, this, [this] { footer_->update(); });
//     if (totals->isFinished()) show(totals->row());   // never waits
//     const QList<QVariant>& values = totals->row();   // waits for it
//
// Destroying it waits for the statement to end; cancel() first stops it
// when nobody wants the row any more.

#include "platform/Database.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <atomic>
#include <future>
#include <mutex>

namespace axle {

class BackgroundRow final : public QObject {
    Q_OBJECT

public:
    BackgroundRow(const Database& db, QString sql, Binds binds, QObject* parent = nullptr);
    // The same for the database of that name on a server.
    BackgroundRow(const ServerConfig& server, const QString& databaseName, QString sql, Binds binds,
                  QObject* parent = nullptr);
    ~BackgroundRow() override;

    bool isFinished() const { return finished_.load(std::memory_order_acquire); }
    // The row's values (waits until it was read); empty when the statement
    // failed or gave no row, with the reason in error().
    const QList<QVariant>& row();
    QString error();
    // Nobody wants the row any more: a statement not begun does not run, a
    // running one is stopped on its connection (which stays open for the
    // next row); row() is then empty.
    void cancel();

    // Closes the kept connections of a database that no row is being read
    // on, so that nothing of these holds it (before it is dropped or
    // replaced); those reading a row are kept until the next call.
    static void closeIdleConnections(const ServerConfig& server, const QString& databaseName);

Q_SIGNALS:
    // On the thread that made this object, once the row was read.
    void finished();

private:
    void wait();
    bool readRow(std::unique_ptr<Database>& connection, const QString& sql, const Binds& binds);

    // The running statement's way to be stopped, set while it runs.
    struct Stopper;
    std::mutex stopMutex_;
    std::unique_ptr<Stopper> stopper_;
    bool cancelled_ = false;

    std::promise<void> finishedPromise_;  // set by the reading thread as its last step
    std::future<void> done_;
    std::atomic<bool> finished_{false};
    QList<QVariant> row_;
    QString error_;
};

}  // namespace axle
