#pragma once

// Stocktakes ("PD" numbers): the header KCGL004 and its lines KCGL005, one
// line per stock row counted. Lines keep the book quantity and cost of their
// stock row; counts are typed into the window and written with its other
// pending changes; the audit closes the stocktake and, when asked, sets each
// counted stock row's quantity to its count. Every operation that writes is
// one transaction; only the signed-in tenant's rows are read or changed.

#include "common/UserContext.h"
#include "stock/StockQueries.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>

namespace axle::stock {

inline const QString kStocktakeHeaders = QStringLiteral("KCGL004");
inline const QString kStocktakeLines = QStringLiteral("KCGL005");
inline const QString kStocktakePrefix = QStringLiteral("PD");

// The header fields the window holds.
struct StocktakeHeader {
    QString number;
    QDate date;
    QString clerk;    // zdy: the signed-in user
    QString counter;  // pdy
    QString summary;  // zy
};

// The pending changes of the window's line list.
struct StocktakeLineChanges {
    struct Edit {
        qint64 id = 0;
        QVariant count;  // sl_pd_s; null: no count
        QString remark;  // bz
    };
    QList<Edit> edits;
    QList<qint64> removed;
};

// Writes counts, remarks and removals onto the stocktake's lines.
void writeLineChanges(Database& db, const UserContext& context, const QString& number,
                      const StocktakeLineChanges& changes);

// Adds the tenant's stock row as a line (book quantity and cost as they stand)
// and moves a reserved header to state "1" with the clerk. False when the
// stock row is gone; StocktakeRefused without a number. A row may be added
// more than once.
bool addStocktakeLine(Database& db, const UserContext& context, const QString& number, const QString& clerk,
                      qint64 stockRowId);

// Adds every stock row meeting the condition (on KCGL001, with its binds), in
// id order, and moves a reserved header to state "1" even when none matched.
// Returns the lines added; StocktakeRefused without a number.
int addStocktakeLinesWhere(Database& db, const UserContext& context, const QString& number, const QString& clerk,
                           const BoundCondition& stockCondition);

// Park or audit of a stocktake that is audited already (by another
// workstation) or gone, a line added while it holds no number; nothing is
// written.
class StocktakeRefused : public DbError {
public:
    using DbError::DbError;
};

// A line added while the stocktake holds no number (none could be reserved),
// as a voucher refuses it.
inline const QString kStocktakeNoNumberText = QStringLiteral("未取得业务单号,不能添加配件!");

// Park: writes the pending changes and the header (state "1", date, time,
// book value of the lines, clerk, counter, summary). Refused (StocktakeRefused)
// once the stocktake is audited.
void parkStocktake(Database& db, const UserContext& context, const StocktakeHeader& header,
                   const StocktakeLineChanges& changes, const QTime& now);

// Before a print: writes the pending changes and takes the typed counts over
// (sl_pd = sl_pd_s where a count was typed).
void takeOverCounts(Database& db, const UserContext& context, const QString& number,
                    const StocktakeLineChanges& changes);

struct StocktakeAudit {
    QString auditor;  // shy
    QDate date;       // shrq
    QString remark;   // shbz
    bool updateStock = false;  // gxkc "1"
};

// The audit of a stocktake not audited yet: the pending changes, the counts
// taken over, the header audited (state "2"), and with updateStock every
// counted stock row set to its line's count. When two lines point at one
// stock row, the count of the later line stands. Audited already: refused
// (StocktakeRefused). Nothing is written when any step fails.
void auditStocktake(Database& db, const UserContext& context, const StocktakeHeader& header,
                    const StocktakeLineChanges& changes, const StocktakeAudit& audit, const QTime& now);

// The tenant's header of the number while it is parked (state "1"); read
// under the open-lock before the stocktake is loaded into a window.
std::optional<Row> parkedStocktake(Database& db, const UserContext& context, const QString& number);

// Deletes the header while it is still only a reserved number (state "0").
void dropReservedStocktake(Database& db, const UserContext& context, const QString& number);

// The stocktake's lines in id order (the line list and the print).
BoundCondition stocktakeLinesQuery(const UserContext& context, const QString& number);

// ---- the stock lookup ------------------------------------------------------

struct StockLookupFilter {
    QString code;      // pjbm contains
    QString name;      // pjmc or its pinyin initials contain
    QString store;     // ck equal
    QString model;     // cx equal
    QString origin;    // cd equal
    QString bin;       // hw contains
    QString category;  // pjfl contains
};

// The tenant's KCGL001 rows meeting the filled fields (no ORDER BY).
BoundCondition stockLookupCondition(const UserContext& context, const StockLookupFilter& filter);

// The names offered while a part name is typed: the distinct names of the
// tenant's stock whose name, pinyin or wubi initials begin with the text.
QStringList stockNamesBeginningWith(Database& db, const UserContext& context, const QString& text);

// ---- parked stocktakes and the history --------------------------------------

struct ParkedStocktakeFilter {
    QString counter;  // contains
    QString number;   // contains
    DateFilter dates;
};
// The tenant's parked headers (state "1"), newest first.
BoundCondition parkedStocktakesQuery(const UserContext& context, const ParkedStocktakeFilter& filter);

struct StocktakeHistoryFilter {
    QString number, counter, clerk;
    bool exact = false;
    DateFilter dates;
};
// The tenant's audited headers (state "2"), newest first.
BoundCondition stocktakeHistoryQuery(const UserContext& context, const StocktakeHistoryFilter& filter);

}  // namespace axle::stock
