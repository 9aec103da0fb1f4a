/*
 * Turns the filter structs of the stock windows into select statements with their binds, without
 * running them. Each builder collects its conditions, adds those that SearchCondition does not
 * cover, and passes the result through select. Table names, columns and order are constants of the
 * code, while values travel as binds.
 */
#include "stock/StockQueries.h"

#include "common/SearchCondition.h"
#include "stock/StockRows.h"

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

// The id settles the order of rows with equal names, so the list comes out the same each time.
const QString kByName = u" ORDER BY pjmc, id"_s;

// WHERE is written in any case, so condition.text must hold at least one condition. Table and
// order go into the text unbound and must stay constants.
BoundCondition select(const QString& table, const BoundCondition& condition, const QString& order)
{
    return {u"SELECT * FROM "_s + table + u" WHERE "_s + condition.text + order, condition.binds};
}

// The part fields of the stock and month-end lists, of every tenant; the
// name also matches its pinyin initials.
SearchCondition partSearch(SearchCondition search, const QString& pjbm, const QString& pjmc, const QString& cx, const QString& cd,
                           const QString& ck, const QString& pjfl)
{
    search.field({u"pjbm"_s}, pjbm)
        .field({u"pjmc"_s, u"pjmc_jm"_s}, pjmc)
        .field({u"cx"_s}, cx)
        .field({u"cd"_s}, cd)
        .field({u"ck"_s}, ck)
        .field({u"pjfl"_s}, pjfl);
    return search;
}

}  // namespace

std::optional<QuantityEdit> invalidQuantityEdit(const StockListFilter& filter)
{
    // A blank edit passes as no limit. When both edits are wrong, From is reported first.
    const auto invalid = [](const QString& text) { return !text.trimmed().isEmpty() && !stockLimitValue(text); };
    if (invalid(filter.quantityFrom)) return QuantityEdit::From;
    if (invalid(filter.quantityTo)) return QuantityEdit::To;
    return std::nullopt;
}

// Builds the statement just to look at its binds. A new control must bind a value too, or a
// narrowed list would pass for the whole one.
bool wholeStockList(const StockListFilter& filter)
{
    // Every control that narrows the list binds a value.
    return stockListQuery(filter, Engine::Postgres).binds.isEmpty();
}

BoundCondition stockListQuery(const StockListFilter& f, Engine engine)
{
    SearchCondition search = partSearch(SearchCondition(f.exact).overStockRows(engine), f.pjbm, f.pjmc, f.cx, f.cd, f.ck, f.pjfl);
    search.field({u"hw"_s}, f.hw);
    BoundCondition condition = search.condition();
    const auto from = stockLimitValue(f.quantityFrom);
    const auto to = stockLimitValue(f.quantityTo);
    // From alone means equality, not a lower bound: 5 and 8 list quantities 5 to 8, 5 in From
    // alone lists exactly 5, and 8 in To alone lists everything up to 8.
    if (from && to) {
        condition.text += u" AND sl >= :sl_from AND sl <= :sl_to"_s;
        condition.binds.insert(u"sl_from"_s, *from);
        condition.binds.insert(u"sl_to"_s, *to);
    } else if (from) {
        condition.text += u" AND sl = :sl_from"_s;
        condition.binds.insert(u"sl_from"_s, *from);
    } else if (to) {
        condition.text += u" AND sl <= :sl_to"_s;
        condition.binds.insert(u"sl_to"_s, *to);
    }
    return select(kStockTable, condition, kByName);
}

BoundCondition stockLimitQuery(Engine engine, StockLimit limit, const QString& tenant)
{
    BoundCondition condition;
    // Both comparisons are strict: a row with quantity 10 and a lower limit of 10 is not short.
    condition.text = limit == StockLimit::Shortage ? u"sl < "_s + stockLimitSql(engine, u"kcxx"_s)
                                                   : u"sl > "_s + stockLimitSql(engine, u"kcsx"_s);
    if (!tenant.isEmpty()) {
        condition.text += u" AND SOFT_ZFDMC = :tenant"_s;
        condition.binds.insert(u"tenant"_s, tenant);
    }
    return select(kStockTable, condition, kByName);
}

BoundCondition monthEndQuery(const MonthEndFilter& f)
{
    BoundCondition condition = partSearch(SearchCondition(f.exact), f.pjbm, f.pjmc, f.cx, f.cd, f.ck, f.pjfl).condition();
    // The tenant, year and month lead the index of the list's order
    // (ix_KCJC001_order): a page reads its rows off the index.
    if (!f.tenant.isEmpty()) {
        condition.text += u" AND SOFT_ZFDMC = :tenant"_s;
        condition.binds.insert(u"tenant"_s, f.tenant);
    }
    if (!f.year.trimmed().isEmpty()) {
        condition.text += u" AND nf = :nf"_s;
        condition.binds.insert(u"nf"_s, f.year.trimmed());
    }
    // Months are stored with two digits.
    condition.text += u" AND yf = :yf"_s;
    // Month 3 is bound as "03" and 12 stays "12"; an unpadded "3" would miss the stored text. The
    // month is a condition in any case, whereas a blank year adds none.
    condition.binds.insert(u"yf"_s, QString::number(f.month).rightJustified(2, u'0'));
    return select(u"KCJC001"_s, condition, kByName);
}

BoundCondition stockRecordQuery(StockRecordKind kind, const StockRecordFilter& f)
{
    SearchCondition search(f.exact);
    search.field({u"pjmc"_s}, f.pjmc).field({u"pjbm"_s}, f.pjbm).field({u"czy"_s}, f.czy);
    // Both tables keep their date in bsrq, transfers included, so one date condition serves both
    // kinds.
    search.dates(u"bsrq"_s, f.dates.from, f.dates.to);
    return select(kind == StockRecordKind::Loss ? u"KCGL002"_s : u"KCGL003"_s, search.condition(), u" ORDER BY id DESC"_s);
}

}  // namespace axle::stock
