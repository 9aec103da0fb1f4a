#pragma once

// Reads that do not depend on one another, gathered from the parts of an
// action (a sign-in's user, parameters and lists) and sent to the server
// together: on PostgreSQL outside a transaction in one round trip (one
// pipeline segment, so they read one snapshot). Each read's rows go to its
// take once all are there, in the order the reads were added:
//
//     ReadBatch batch(db);
//     batch.add(u"SELECT …"_s, binds, [&](std::vector<Row> rows) { … });
//     batch.add(…);
//     batch.run();
//
// Where they cannot go together (SQLite, a transaction, a connection opened
// anew on the way, a read the server refused) they are read one after the
// other, each taken as it is read, and the first that fails throws its
// DbError: what reading them in turn would meet.

#include "platform/Database.h"

#include <functional>
#include <optional>
#include <vector>

namespace axle {

class ReadBatch {
public:
    using Take = std::function<void(std::vector<Row> rows)>;
    struct Read {
        QString sql;
        Binds binds;
        Take take;
    };

    explicit ReadBatch(Database& db) : db_(db) {}
    Database& db() const { return db_; }
    void add(const QString& sql, const Binds& binds, Take take);
    // Reads what was added and hands it over; the batch is empty afterwards.
    void run();

private:
    Database& db_;
    std::vector<Read> reads_;
};

// The reads' rows in one round trip, on PostgreSQL outside a transaction
// (in Database.cpp, beside the binding of statements): nothing when they did
// not all come together; a read the server refused throws its DbError.
std::optional<std::vector<std::vector<Row>>> rowsInOneRoundTrip(Database& db,
                                                                const std::vector<ReadBatch::Read>& reads);
// The reads sent ahead of the first statement that next runs (their takes
// are not called): on PostgreSQL outside a transaction they cost no round
// trip of their own, and their rows are there once next ran; nothing when
// they did not come with it (elsewhere next runs alone). A read the server
// refused fails that statement with its DbError.
std::optional<std::vector<std::vector<Row>>> rowsAheadOf(Database& db, const std::vector<ReadBatch::Read>& reads,
                                                         const std::function<void()>& next);

}  // namespace axle
