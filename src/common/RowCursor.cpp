#include "common/RowCursor.h"

#include <QSqlRecord>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowsPerSet = 2000;
const QString kCursor = u"axle_every_row"_s;

}  // namespace

RowCursor::RowCursor(Database& db, const QString& sql, const Binds& binds) : db_(db)
{
    if (db.engine() == Engine::Sqlite) {
        query_ = db.exec(sql, binds);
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
    if (query_.next()) {
        ++rowsInSet_;
        return true;
    }
    if (!transaction_ || rowsInSet_ < kRowsPerSet) return false;
    fetchSet();
    return next();
}

}  // namespace axle
