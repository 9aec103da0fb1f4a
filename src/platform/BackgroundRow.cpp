#include "platform/BackgroundRow.h"

#include "platform/EngineHandles.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace axle {

namespace {

using namespace Qt::StringLiterals;

// The threads that read background rows, each keeping its connection
// (opened through Database::open, used and closed in its thread, as Qt SQL
// asks) from one row to the next, so that a row of a database that an idle
// thread serves needs no new connection. A row goes to an idle thread of its
// database, else to a new one, so rows never wait for one another; at most
// kIdle threads wait idle, the one idle longest ending first. The idle
// threads of a database end when it is let go (closeIdle), the others with
// the application, before Qt SQL goes.
class RowThreads {
public:
    // Runs with the thread's connection: null before the first row; a job
    // that resets it has the next job open a new one. done runs after the
    // job, once the thread is idle again (or ending).
    using Job = std::function<void(std::unique_ptr<Database>& connection)>;
    using Done = std::function<void()>;

    static RowThreads& instance()
    {
        static RowThreads* const threads = [] {
            auto* made = new RowThreads;  // left to the end of the process; its threads stop at the application's end
            qAddPostRoutine([] { instance().stopAll(); });
            return made;
        }();
        return *threads;
    }

    void run(const QString& key, Job job, Done done)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(workers_, [](const std::unique_ptr<Worker>& w) {
            if (!w->ended) return false;
            w->thread.join();
            return true;
        });
        for (auto it = idle_.begin(); it != idle_.end(); ++it) {
            Worker* worker = *it;
            if (worker->key != key) continue;
            idle_.erase(it);
            worker->job = std::move(job);
            worker->done = std::move(done);
            worker->wake.notify_one();
            return;
        }
        auto worker = std::make_unique<Worker>();
        Worker* w = worker.get();
        w->key = key;
        w->job = std::move(job);
        w->done = std::move(done);
        w->thread = std::thread([this, w] { serve(*w); });
        workers_.push_back(std::move(worker));
    }

    // Ends the idle threads of a database, their connections closed when
    // this returns. Threads still reading a row go idle as before.
    void closeIdle(const QString& key)
    {
        std::list<std::unique_ptr<Worker>> ending;
        {
            std::lock_guard lock(mutex_);
            std::erase_if(idle_, [&](Worker* w) {
                if (w->key != key) return false;
                w->stop = true;
                w->wake.notify_one();
                const auto owned = std::find_if(workers_.begin(), workers_.end(),
                                                [w](const std::unique_ptr<Worker>& worker) { return worker.get() == w; });
                ending.splice(ending.end(), workers_, owned);
                return true;
            });
        }
        for (auto& worker : ending) worker->thread.join();
    }

private:
    static constexpr std::size_t kIdle = 4;

    struct Worker {
        QString key;
        Job job;
        Done done;
        bool stop = false;
        bool ended = false;
        std::condition_variable wake;
        std::thread thread;
    };

    void serve(Worker& w)
    {
        std::unique_ptr<Database> connection;
        std::unique_lock lock(mutex_);
        while (true) {
            // A job given runs even when the thread was told to stop: its row waits for it.
            if (!w.job) {
                if (w.stop) break;
                w.wake.wait(lock);
                continue;
            }
            Job job = std::move(w.job);
            Done done = std::move(w.done);
            w.job = nullptr;
            w.done = nullptr;
            lock.unlock();
            job(connection);
            lock.lock();
            if (!w.stop) {
                idle_.push_back(&w);
                if (idle_.size() > kIdle) {
                    Worker* oldest = idle_.front();
                    idle_.pop_front();
                    oldest->stop = true;
                    oldest->wake.notify_one();
                }
            }
            lock.unlock();
            done();
            lock.lock();
        }
        lock.unlock();
        connection.reset();
        lock.lock();
        w.ended = true;
    }

    void stopAll()
    {
        std::list<std::unique_ptr<Worker>> workers;
        {
            std::lock_guard lock(mutex_);
            for (auto& worker : workers_) {
                worker->stop = true;
                worker->wake.notify_one();
            }
            idle_.clear();
            workers.swap(workers_);
        }
        for (auto& worker : workers) worker->thread.join();
    }

    std::mutex mutex_;
    std::list<std::unique_ptr<Worker>> workers_;
    std::deque<Worker*> idle_;
};

// The error codes of a statement stopped from outside: SQLite's
// SQLITE_INTERRUPT, PostgreSQL's query_canceled.
bool wasStopped(const DbError& error) { return error.code() == u"9"_s || error.code() == u"57014"_s; }

}  // namespace

// How a statement running on a connection is stopped from another thread:
// sqlite3_interrupt on SQLite, a cancel request on PostgreSQL. Made on the
// connection's own thread (its handle belongs to it) as the statement
// begins, ended as it ends.
struct BackgroundRow::Stopper {
    // Shared with the thread that stops the statement: the handle is used
    // only while the statement runs, under the mutex.
    struct Target {
        std::mutex mutex;
        bool running = true;
        sqlite3* sqlite = nullptr;
        PGcancel* postgres = nullptr;
        ~Target()
        {
            if (postgres) PQfreeCancel(postgres);
        }
    };
    std::shared_ptr<Target> target = std::make_shared<Target>();

    explicit Stopper(const Database& connection)
    {
        target->sqlite = sqliteHandle(connection.handle());
        if (PGconn* postgres = postgresHandle(connection.handle())) target->postgres = PQgetCancel(postgres);
    }
    ~Stopper()
    {
        std::lock_guard lock(target->mutex);
        target->running = false;
    }
    Stopper(const Stopper&) = delete;
    Stopper& operator=(const Stopper&) = delete;

    // From a thread of its own (PostgreSQL's request waits for a connection
    // of its own), again every 20 ms until the statement has ended: a stop
    // that comes before the engine has begun the statement is not kept.
    void stop() const
    {
        std::thread([target = target] {
            while (true) {
                {
                    std::lock_guard lock(target->mutex);
                    if (!target->running) return;
                    if (target->sqlite) sqlite3_interrupt(target->sqlite);
                    char reason[256];
                    if (target->postgres) PQcancel(target->postgres, reason, sizeof reason);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }).detach();
    }
};

namespace {

QString serverKey(const ServerConfig& s, const QString& databaseName)
{
    return QStringList{engineName(s.engine), s.dataFolder, s.host, QString::number(s.port), s.user, databaseName}.join(u'\n');
}

}  // namespace

BackgroundRow::BackgroundRow(const Database& db, QString sql, Binds binds, QObject* parent)
    : BackgroundRow(db.server(), db.databaseName(), std::move(sql), std::move(binds), parent)
{
}

BackgroundRow::BackgroundRow(const ServerConfig& server, const QString& databaseName, QString sql, Binds binds,
                             QObject* parent)
    : QObject(parent)
{
    done_ = finishedPromise_.get_future();
    const auto job = [this, server, name = databaseName, sql = std::move(sql),
                      binds = std::move(binds)](std::unique_ptr<Database>& connection) {
        try {
            if (!connection) connection = Database::open(server, name);
            // A stop meant for the row before on this connection may reach
            // this statement: it runs once more then.
            if (!readRow(connection, sql, binds)) readRow(connection, sql, binds);
        } catch (const DbError& e) {
            row_.clear();
            error_ = e.text();
            connection.reset();  // whatever state it is in, the next row opens a new one
        } catch (const std::exception& e) {
            row_.clear();
            error_ = QString::fromUtf8(e.what());
            connection.reset();
        }
        finished_.store(true, std::memory_order_release);
        QMetaObject::invokeMethod(this, &BackgroundRow::finished, Qt::QueuedConnection);
    };
    // The promise is kept once the thread is idle again: a row waited for
    // leaves no thread busy, so its connection can be closed at once.
    RowThreads::instance().run(serverKey(server, databaseName), job, [this] {
        finishedPromise_.set_value();  // the last use of this object
    });
}

void BackgroundRow::closeIdleConnections(const ServerConfig& server, const QString& databaseName)
{
    RowThreads::instance().closeIdle(serverKey(server, databaseName));
}

BackgroundRow::~BackgroundRow() { wait(); }

// The row read on the connection; false when its statement was stopped
// although this row was not cancelled.
bool BackgroundRow::readRow(std::unique_ptr<Database>& connection, const QString& sql, const Binds& binds)
{
    {
        std::lock_guard lock(stopMutex_);
        if (cancelled_) {
            error_ = u"cancelled"_s;
            return true;
        }
        stopper_ = std::make_unique<Stopper>(*connection);
    }
    const auto stopped = [this] {
        std::lock_guard lock(stopMutex_);
        stopper_.reset();
        return cancelled_;
    };
    try {
        QSqlQuery query = connection->exec(sql, binds);
        if (query.next())
            for (int i = 0; i < query.record().count(); ++i) row_.append(query.value(i));
    } catch (const DbError& e) {
        row_.clear();
        const bool cancelled = stopped();
        if (!wasStopped(e)) throw;
        error_ = e.text();
        return cancelled;
    }
    stopped();
    return true;
}

void BackgroundRow::cancel()
{
    std::lock_guard lock(stopMutex_);
    cancelled_ = true;
    if (stopper_) stopper_->stop();
}

void BackgroundRow::wait() { done_.wait(); }

const QList<QVariant>& BackgroundRow::row()
{
    wait();
    return row_;
}

QString BackgroundRow::error()
{
    wait();
    return error_;
}

}  // namespace axle
