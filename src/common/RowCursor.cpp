#include "common/RowCursor.h"

#include "platform/EngineHandles.h"

#include <QSqlRecord>

#include <sqlite3.h>

#include <cstring>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowsPerSet = 2000;
const QString kCursor = u"axle_every_row"_s;

// Whether UTF-8 bytes read as the same characters through Qt's decoder as
// through SQLite's own conversion to UTF-16: well formed, and without the
// characters that conversion replaces (surrogates, U+FFFE, U+FFFF) or a
// byte order mark. Any other text is read through SQLite's conversion.
bool sameThroughQt(const unsigned char* text, int size)
{
    for (int i = 0; i < size;) {
        const unsigned char lead = text[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0, least = 0;
        if ((lead & 0xE0) == 0xC0) length = 2, c = lead & 0x1F, least = 0x80;
        else if ((lead & 0xF0) == 0xE0) length = 3, c = lead & 0x0F, least = 0x800;
        else if ((lead & 0xF8) == 0xF0) length = 4, c = lead & 0x07, least = 0x10000;
        else return false;
        if (size - i < length) return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = text[i + k];
            if ((next & 0xC0) != 0x80) return false;
            c = c << 6 | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c == 0xFEFF)
            return false;
        i += length;
    }
    return true;
}

// How many sets the reading thread keeps ready beyond the one gone through.
constexpr std::size_t kSetsAhead = 4;

}  // namespace

// The thread that reads the cursor on its own connection (opened and closed
// in it, as Qt SQL asks) and hands over its rows a set at a time, each set's
// values and what the work made of them read on a thread of their own (a
// set's answer is the server's text, complete when it comes). The sets gone
// through come back to be let go of on those threads, so that neither the
// reader nor this thread spends its time on freeing them.
class RowCursor::ReadAhead {
public:
    ReadAhead(const Database& db, const QString& sql, const Binds& binds, SetWork work)
        : work_(std::move(work)), thread_([this, server = db.server(), name = db.databaseName(), sql, binds] {
              read(server, name, sql, binds);
          })
    {
    }

    // A stop the thread sees before its next set: the connection closes
    // with the cursor's transaction, never committed. Work under way ends
    // first.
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

    // The next set in place of the one gone through; false after the last.
    // Throws the failure met on the way, after the sets read before it.
    bool take(Set& set)
    {
        std::unique_lock lock(mutex_);
        if (!set.values.empty()) spent_.push_back(std::exchange(set, {}));
        changed_.wait(lock, [this] { return !sets_.empty() || ended_ || failure_; });
        if (sets_.empty()) {
            if (failure_) throw *failure_;
            return false;
        }
        std::future<Set> next = std::move(sets_.front());
        sets_.pop_front();
        lock.unlock();
        changed_.notify_all();
        set = next.get();
        return true;
    }

private:
    // Each set the server sends is gone through on a thread of its own,
    // while this one asks for the next.
    void read(const ServerConfig& server, const QString& name, const QString& sql, const Binds& binds)
    {
        try {
            const std::unique_ptr<Database> connection = Database::open(server, name);
            // The sets' threads are done before the connection goes.
            const struct Wait {
                ReadAhead& ahead;
                ~Wait() { ahead.waitForWork(); }
            } wait{*this};
            // A transaction of its own on this connection: the cursor's.
            Transaction transaction(*connection);
            RowCursor rows(*connection, sql, binds);
            {
                std::lock_guard lock(mutex_);
                names_ = rows.names();
                started_ = true;
            }
            changed_.notify_all();
            while (true) {
                QSqlQuery fetched = std::move(rows.query_);
                const int count = fetched.size();
                if (count > 0 && !handOver(std::move(fetched), static_cast<int>(rows.names().size()))) return;
                if (count < kRowsPerSet) break;
                rows.fetchSet();
            }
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

    // The set's values, and what the work makes of them; the answer is let
    // go of here, on the set's thread.
    Set valuesOf(QSqlQuery fetched, int columns) const
    {
        Set set;
        {
            QSqlQuery answer = std::move(fetched);
            set.values.reserve(static_cast<std::size_t>(answer.size()) * columns);
            while (answer.next()) {
                for (int c = 0; c < columns; ++c) set.values.push_back(answer.value(c));
                ++set.rows;
            }
        }
        if (work_) set.made = work_(set.values, set.rows);
        return set;
    }

    // Hands the set over once there is room; its thread lets go of the sets
    // gone through first. False when the reader stopped.
    bool handOver(QSqlQuery fetched, int columns)
    {
        std::deque<Set> spent;
        {
            std::lock_guard lock(mutex_);
            ++working_;
            spent.swap(spent_);
        }
        const auto finished = [this] {
            {
                std::lock_guard lock(mutex_);
                --working_;
            }
            changed_.notify_all();
        };
        std::future<Set> made;
        try {
            made = std::async(
                std::launch::async,
                [this, finished, fetched = std::move(fetched), columns, spent = std::move(spent)]() mutable {
                    const struct Done {
                        decltype(finished)& end;
                        ~Done() { end(); }
                    } done{finished};
                    spent.clear();
                    return valuesOf(std::move(fetched), columns);
                });
        } catch (...) {
            finished();  // no thread for it
            throw;
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || sets_.size() < kSetsAhead; });
        if (stop_) return false;
        sets_.push_back(std::move(made));
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    void waitForWork()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return working_ == 0; });
    }

    const SetWork work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList names_;
    bool started_ = false;
    std::deque<std::future<Set>> sets_;
    std::deque<Set> spent_;
    int working_ = 0;  // sets whose threads have not ended
    bool ended_ = false;
    std::optional<DbError> failure_;
    bool stop_ = false;
    std::thread thread_;  // the last member: it starts once the others are there
};

RowCursor::RowCursor(Database& db, const QString& sql, const Binds& binds) : RowCursor(db, sql, binds, SetWork()) {}

RowCursor::RowCursor(Database& db, const QString& sql, const Binds& binds, SetWork work) : db_(db)
{
    if (db.engine() == Engine::Sqlite) {
        query_ = db.exec(sql, binds);
        // Running it stepped the statement to its first row, if it has one.
        statement_ = sqliteStatement(query_);
        onRow_ = statement_ && sqlite3_stmt_busy(statement_);
    } else if (db.transactionDepth() == 0) {
        ahead_ = std::make_unique<ReadAhead>(db, sql, binds, std::move(work));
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
    if (statement_) {
        if (std::exchange(first_, false) || !onRow_) return onRow_;
        const int stepped = sqlite3_step(statement_);
        if (stepped == SQLITE_ROW) return true;
        onRow_ = false;
        // As Qt's driver does at the end: the statement's read ends with it.
        const int code = sqlite3_reset(statement_);
        if (stepped == SQLITE_DONE) return false;
        throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_))), QString::number(code));
    }
    if (ahead_) {
        if (rowInSet_ + 1 < set_.rows) {
            ++rowInSet_;
            return true;
        }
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

RowCursor::Kind RowCursor::kind(int column) const
{
    if (!statement_) return Kind::Other;
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL: return Kind::Null;
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_TEXT: return Kind::Text;
    default: return Kind::Other;
    }
}

qint64 RowCursor::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double RowCursor::real(int column) const { return sqlite3_column_double(statement_, column); }

// The text as Qt's driver reads it (SQLite's UTF-16), from the stored UTF-8
// where that gives the same characters; the column's last one again when
// its bytes are the same.
QString RowCursor::text(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (!utf8) return text16(column);
    if (lastTexts_.size() <= size_t(column)) lastTexts_.resize(column + 1);
    LastText& last = lastTexts_[column];
    if (last.read && last.utf8.size() == size && std::memcmp(last.utf8.constData(), utf8, size_t(size)) == 0)
        return last.text;
    // The bytes are kept first: reading the text as UTF-16 frees them.
    last.utf8 = QByteArray(utf8, size);
    last.read = true;
    last.text = sameThroughQt(reinterpret_cast<const unsigned char*>(last.utf8.constData()), size)
                    ? QString::fromUtf8(last.utf8)
                    : text16(column);
    return last.text;
}

QString RowCursor::text16(int column) const
{
    const auto* utf16 = static_cast<const QChar*>(sqlite3_column_text16(statement_, column));
    return QString(utf16, sqlite3_column_bytes16(statement_, column) / qsizetype(sizeof(QChar)));
}

// The variant of each kind that Qt's driver makes of a value.
QVariant RowCursor::value(int column) const
{
    if (ahead_) return set_.values.at(static_cast<std::size_t>(rowInSet_ * names_.size() + column));
    if (!statement_) return query_.value(column);
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER: return integer(column);
    case SQLITE_FLOAT: return real(column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                          sqlite3_column_bytes(statement_, column));
    default: return text(column);
    }
}

}  // namespace axle
