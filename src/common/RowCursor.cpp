#include "common/RowCursor.h"

#include <QSqlRecord>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowsPerSet = 2000;
const QString kCursor = u"axle_every_row"_s;

// How many sets the reading thread keeps ready beyond the one gone through.
constexpr std::size_t kSetsAhead = 4;

}  // namespace

// The thread that reads the cursor on its own connection (opened and closed
// in it, as Qt SQL asks) and hands over its rows a set at a time.
class RowCursor::ReadAhead {
public:
    ReadAhead(const Database& db, const QString& sql, const Binds& binds)
        : thread_(
            [this, server = db.server(), name = db.databaseName(), sql, binds] { read(server, name, sql, binds); })
    {
    }

    // A stop the thread sees before its next set: the connection closes
    // with the cursor's transaction, never committed.
    ~ReadAhead()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The statement's columns once it ran; throws its failure.
    QStringList names()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return started_ || failure_; });
        if (!started_) throw *failure_;
        return names_;
    }

    // The next set; false after the last. Throws the failure met on the way,
    // after the sets read before it.
    bool take(std::vector<QVariant>& set)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !sets_.empty() || ended_ || failure_; });
        if (sets_.empty()) {
            if (failure_) throw *failure_;
            return false;
        }
        set = std::move(sets_.front());
        sets_.pop_front();
        lock.unlock();
        changed_.notify_all();
        return true;
    }

private:
    void read(const ServerConfig& server, const QString& name, const QString& sql, const Binds& binds)
    {
        try {
            const std::unique_ptr<Database> connection = Database::open(server, name);
            // A transaction of its own on this connection: the cursor's.
            Transaction transaction(*connection);
            RowCursor rows(*connection, sql, binds);
            const int columns = static_cast<int>(rows.names().size());
            {
                std::lock_guard lock(mutex_);
                names_ = rows.names();
                started_ = true;
            }
            changed_.notify_all();
            std::vector<QVariant> set;
            const auto handOver = [&] {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stop_ || sets_.size() < kSetsAhead; });
                if (stop_) return false;
                sets_.push_back(std::exchange(set, {}));
                lock.unlock();
                changed_.notify_all();
                return true;
            };
            while (rows.next()) {
                if (set.empty()) set.reserve(static_cast<std::size_t>(kRowsPerSet) * columns);
                for (int c = 0; c < columns; ++c) set.push_back(rows.value(c));
                if (set.size() == static_cast<std::size_t>(kRowsPerSet) * columns && !handOver()) return;
            }
            if (!set.empty() && !handOver()) return;
            std::lock_guard lock(mutex_);
            ended_ = true;
        } catch (const DbError& error) {
            std::lock_guard lock(mutex_);
            failure_ = error;
        } catch (const std::exception& error) {
            std::lock_guard lock(mutex_);
            failure_ = DbError(QString::fromUtf8(error.what()));
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList names_;
    bool started_ = false;
    std::deque<std::vector<QVariant>> sets_;
    bool ended_ = false;
    std::optional<DbError> failure_;
    bool stop_ = false;
    std::thread thread_;  // the last member: it starts once the others are there
};

RowCursor::RowCursor(Database& db, const QString& sql, const Binds& binds) : db_(db)
{
    if (db.engine() == Engine::Sqlite) {
        query_ = db.exec(sql, binds);
    } else if (db.transactionDepth() == 0) {
        ahead_ = std::make_unique<ReadAhead>(db, sql, binds);
        names_ = ahead_->names();
        return;
    } else {
        transaction_.emplace(db);
        // Every row is read: the plan that gives all of them soonest, not
        // the first few.
        db.exec(u"SET LOCAL cursor_tuple_fraction = 1"_s);
        db.exec(u"DECLARE "_s + kCursor + u" NO SCROLL CURSOR FOR "_s + sql, binds);
        fetchSet();
    }
    const QSqlRecord record = query_.record();
    for (int i = 0; i < record.count(); ++i) names_.append(record.fieldName(i));
}

// The transaction's end (never committed: it only read) closes the cursor.
RowCursor::~RowCursor() = default;

void RowCursor::fetchSet()
{
    query_ = db_.exec(u"FETCH FORWARD %1 FROM %2"_s.arg(kRowsPerSet).arg(kCursor));
    rowsInSet_ = 0;
}

bool RowCursor::next()
{
    if (ahead_) {
        if (!names_.isEmpty() && (rowInSet_ + 1) * names_.size() < static_cast<qsizetype>(set_.size())) {
            ++rowInSet_;
            return true;
        }
        set_.clear();
        rowInSet_ = -1;
        if (!ahead_->take(set_)) return false;
        rowInSet_ = 0;
        return true;
    }
    if (query_.next()) {
        ++rowsInSet_;
        return true;
    }
    if (!transaction_ || rowsInSet_ < kRowsPerSet) return false;
    fetchSet();
    return next();
}

}  // namespace axle
