#include "common/RowCursor.h"

#include "platform/EngineHandles.h"

#include <QSqlRecord>

#include <sqlite3.h>

#include <cstring>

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

}  // namespace

RowCursor::RowCursor(Database& db, const QString& sql, const Binds& binds) : db_(db)
{
    if (db.engine() == Engine::Sqlite) {
        query_ = db.exec(sql, binds);
        // Running it stepped the statement to its first row, if it has one.
        statement_ = sqliteStatement(query_);
        onRow_ = statement_ && sqlite3_stmt_busy(statement_);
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
