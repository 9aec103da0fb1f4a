#include "common/BusinessNumber.h"

#include "common/LikePattern.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/VoucherStates.h"
#include "platform/Platform.h"

#include <QRegularExpression>

namespace axle {

namespace {

struct Layout {
    QString datePart;  // empty for the sequence-only layout
    int digits;
};

Layout layoutOf(const UserContext& context)
{
    const QString& code = context.Parameters.djbhsz;
    if (code == QLatin1String("0")) return {QString(), 6};
    if (code == QLatin1String("1")) return {context.NumberDateY, 5};
    if (code == QLatin1String("2")) return {context.NumberDateYM, 4};
    return {context.NumberDateYMD, 3};
}

QString head(const QString& prefix, const Layout& layout)
{
    QString text = prefix + QLatin1Char('-');
    if (!layout.datePart.isEmpty()) text += layout.datePart + QLatin1Char('-');
    return text;
}

// Archived vouchers keep their numbers: the search and the taken check cover
// the archive of the header table too.
QString archiveOf(const QString& table)
{
    const QString t = table.toUpper();
    if (t == QLatin1String("JHGL001")) return QStringLiteral("JHGL004");
    if (t == QLatin1String("XSGL001")) return QStringLiteral("XSGL006");
    return {};
}

QString checkedTable(const QString& table)
{
    const QString t = table.toUpper();
    if (t == QLatin1String("JHGL001") || t == QLatin1String("XSGL001") || t == QLatin1String("KCGL004")) return t;
    throw DbError(QStringLiteral("no business numbers in table ") + table);
}

}  // namespace

void fixNumberDate(UserContext& context, const QDate& day)
{
    context.NumberDateYMD = day.toString(QStringLiteral("yyyyMMdd"));
    context.NumberDateYM = day.toString(QStringLiteral("yyyyMM"));
    context.NumberDateY = day.toString(QStringLiteral("yyyy"));
}

namespace {

// The LIKE pattern of a series head as an SQL literal. A head holds letters,
// digits and "-" only; anything else is refused rather than spliced in.
QString headLiteral(const QString& start)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]+$"));
    if (!plain.match(start).hasMatch()) throw DbError(QStringLiteral("no business numbers under ") + start);
    return QLatin1Char('\'') + likeLiteral(start) + QStringLiteral("%'");
}

// The highest number under start, in the table or its archive: one row or
// none, bound to :tenant.
QString highestNumberSelect(const QString& source, const QString& start)
{
    // A longer tail is a larger number; among tails of one length text order
    // is numeric order. So -1000 follows -999 instead of sorting before it.
    // Each table gives its own highest, which the engine can read from the
    // table's index on that order (schema/NumberIndexes.h) instead of sorting
    // the whole series.
    const QString order = QStringLiteral(" ORDER BY length(ywdh) DESC, ywdh DESC LIMIT 1");
    // The head is program-made (the kind's prefix and the date), so it goes
    // in as a literal: a plan made once for the series then still searches
    // the prefix index, whichever value the tenant takes.
    const QString pattern = headLiteral(start);
    const auto highestOf = [&](const QString& table) -> QString {
        return QStringLiteral("SELECT ywdh FROM (SELECT ywdh FROM %1 WHERE SOFT_ZFDMC = :tenant AND ywdh LIKE %2")
                   .arg(table, pattern)
            + likeEscape() + order + QStringLiteral(") highest_") + table;
    };
    QString select = highestOf(source);
    const QString archive = archiveOf(source);
    if (!archive.isEmpty()) select += QStringLiteral(" UNION ALL ") + highestOf(archive);
    return QStringLiteral("SELECT ywdh FROM (%1) numbers").arg(select) + order;
}

// The sequence that follows the highest existing number under start, 1 when
// there is none.
qint64 sequenceAfterHighest(Database& db, const UserContext& context, const QString& source, const QString& start)
{
    const QVariant highest = db.scalar(highestNumberSelect(source, start), {{QStringLiteral("tenant"), context.TenantCode}});
    if (!highest.isValid() || highest.isNull()) return 1;
    bool ok = false;
    const qint64 last = highest.toString().mid(start.size()).toLongLong(&ok);
    if (!ok) throw DbError(QStringLiteral("业务单号格式错误: ") + highest.toString());
    return last + 1;
}

// sequenceAfterHighest and numberText computed by the engine, as a select of
// one row or none: none when the highest number's tail is anything but up to
// 18 digits (sequenceAfterHighest then says what is wrong with it). The
// LIMIT keeps PostgreSQL from copying the search into every use of its row.
QString numberAfterHighestSelect(Engine engine, const QString& source, const QString& start, const Layout& layout)
{
    const QString tail = QStringLiteral("substr(h.ywdh, %1)").arg(start.size() + 1);
    const bool pg = engine == Engine::Postgres;
    const QString plainTail = pg ? tail + QStringLiteral(" ~ '^[0-9]{1,18}$'")
                                 : QStringLiteral("length(%1) BETWEEN 1 AND 18 AND %1 NOT GLOB '*[^0-9]*'").arg(tail);
    const QString padded = pg ? QStringLiteral("lpad(CAST(s.n AS TEXT), GREATEST(%1, length(CAST(s.n AS TEXT))), '0')")
                                    .arg(layout.digits)
                              : QStringLiteral("printf('%0") + QString::number(layout.digits) + QStringLiteral("d', s.n)");
    return QStringLiteral("SELECT %1 || %2 AS ywdh FROM (SELECT CASE WHEN h.ywdh IS NULL THEN 1 WHEN %3 THEN "
                          "CAST(%4 AS BIGINT) + 1 END AS n FROM (SELECT (%5) AS ywdh LIMIT 1) h) s WHERE s.n IS NOT NULL")
        .arg(QLatin1Char('\'') + start + QLatin1Char('\''), padded, plainTail, tail,
             highestNumberSelect(source, start));
}

QString numberText(const QString& start, const Layout& layout, qint64 sequence)
{
    return start + QStringLiteral("%1").arg(sequence, layout.digits, 10, QLatin1Char('0'));
}

// The statement that inserts the placeholder header of the number that
// candidate selects unless the number is taken, in the table or in its
// archive, with its binds: its row is the number when it was inserted.
std::pair<QString, Binds> placeholderInsert(const UserContext& context, const QString& source, const QString& candidate,
                                            Binds binds, const QDate& today)
{
    QString sql = QStringLiteral("INSERT INTO %1 (ywdh, rk_bs, ywrq, SOFT_ZFDMC, sys_Code, sys_Name) SELECT "
                                 "candidate.ywdh, %2, :ywrq, :tenant, :code, :name FROM (%3) candidate")
                      .arg(source, sqlLiteral(VoucherState::Reserved), candidate);
    const QString archive = archiveOf(source);
    sql += archive.isEmpty() ? QStringLiteral(" WHERE 1 = 1")
                             : QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE SOFT_ZFDMC = :tenant AND "
                                              "ywdh = candidate.ywdh)")
                                   .arg(archive);
    sql += QStringLiteral(" ON CONFLICT (SOFT_ZFDMC, ywdh) DO NOTHING RETURNING ywdh");
    binds.insert(QStringLiteral("ywrq"), today.toString(Qt::ISODate));
    binds.insert(QStringLiteral("tenant"), context.TenantCode);
    binds.insert(QStringLiteral("code"), context.CurrentUserCode);
    binds.insert(QStringLiteral("name"), context.CurrentUserName);
    return {sql, binds};
}

std::optional<QString> insertPlaceholder(Database& db, const UserContext& context, const QString& source,
                                         const QString& candidate, const Binds& binds, const QDate& today)
{
    const auto [sql, bound] = placeholderInsert(context, source, candidate, binds, today);
    const QVariant inserted = db.scalar(sql, bound);
    if (!inserted.isValid() || inserted.isNull()) return std::nullopt;
    return inserted.toString();
}

// Reservations of one series wait for each other, so that each finds the one
// before it. The statements of a series run again and again: PostgreSQL
// plans them once instead of at every reservation, which would be time spent
// holding the series lock. Only in a transaction of its own (own): the
// setting lasts until the end of the outermost one.
void takeSeries(Database& db, const UserContext& context, const QString& source, const QString& start, bool own)
{
    if (db.engine() == Engine::Postgres && own)
        db.execWithNext(QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"));
    serialiseOnKeys(db, {source + QLatin1Char('\n') + context.TenantCode + QLatin1Char('\n') + start});
}

}  // namespace

QString nextNumberAfterHighest(Database& db, const UserContext& context, const QString& table, const QString& prefix)
{
    const QString source = checkedTable(table);
    const Layout layout = layoutOf(context);
    const QString start = head(prefix, layout);
    return numberText(start, layout, sequenceAfterHighest(db, context, source, start));
}

ReservedNumber reserveBusinessNumberWithNext(Database& db, const UserContext& context, const QString& table,
                                             const QString& prefix, const QDate& today)
{
    const QString source = checkedTable(table);
    const Layout layout = layoutOf(context);
    const QString start = head(prefix, layout);
    std::optional<LaterRows> inserted;
    // In the caller's transaction when one is open: the reservation fails
    // with it, and a savepoint would send its statements apart.
    const bool own = db.transactionDepth() == 0;
    runInOpenTransaction(db, [&] {
        takeSeries(db, context, source, start, own);
        // Mostly the number after the highest is free: found and taken in
        // one statement, the lock is held the shortest time.
        const auto [sql, binds] = placeholderInsert(
            context, source, numberAfterHighestSelect(db.engine(), source, start, layout), {}, today);
        inserted = db.rowsWithNext(sql, binds);
    });
    return ReservedNumber(db, context, table, prefix, today, *std::move(inserted));
}

std::optional<QString> ReservedNumber::take() const
{
    if (inserted_.ready() || db_->transactionDepth() > 0) {
        const std::vector<Row>& rows = inserted_.rows();
        if (!rows.empty()) return rows.front().value(QStringLiteral("ywdh")).toString();
    }
    // The number after the highest was taken all the same (by a row the
    // search does not see), or its reservation did not come: the numbers
    // after it, one after the other.
    const QString source = checkedTable(table_);
    const Layout layout = layoutOf(*context_);
    const QString start = head(prefix_, layout);
    std::optional<QString> reserved;
    runInTransaction(*db_, [&] {
        reserved.reset();
        takeSeries(*db_, *context_, source, start, db_->transactionDepth() == 1);
        const qint64 first = sequenceAfterHighest(*db_, *context_, source, start);
        for (qint64 sequence = first; sequence < first + kNumberAttempts && !reserved; ++sequence)
            reserved = insertPlaceholder(*db_, *context_, source, QStringLiteral("SELECT CAST(:ywdh AS TEXT) AS ywdh"),
                                         {{QStringLiteral("ywdh"), numberText(start, layout, sequence)}}, today_);
    });
    return reserved;
}

std::optional<QString> reserveBusinessNumber(Database& db, const UserContext& context, const QString& table,
                                             const QString& prefix, const QDate& today)
{
    // The reservation goes with its commit: one round trip.
    return reserveBusinessNumberWithNext(db, context, table, prefix, today).take();
}

QString NextBusinessNumber(const QString& table, const QString& prefix)
{
    const auto number =
        reserveBusinessNumber(Data().Conn(), userContext(), table, prefix, Platform::instance().today());
    if (number) return *number;
    ShowMessageKind(kNumberTakenText, QStringLiteral("1"));
    return {};
}

}  // namespace axle
