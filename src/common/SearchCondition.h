#pragma once

// The filter of a list window's search fields: the tenant's rows, narrowed
// by every filled field. Exact mode compares for equality, fuzzy mode tests
// that the column contains the text ("%" and "_" typed by the user act as
// wildcards; of a very long text its first kLongestSearchText characters,
// LikePattern.h). A field may stand for several columns (a name and its
// initials): a row matches when any of them does. Letter case does not
// count, on either engine (initials are stored in capitals, users type them
// either way). Every text is bound.

#include "common/UserContext.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace axle {

// The "精确查询" radio: exact when the system parameter jqmhsz is "J".
bool exactSearchPreset(const SystemParameters& parameters);

class SearchCondition {
public:
    SearchCondition(const QString& tenantCode, bool exact);
    // Rows of every tenant (lists whose statement carries no tenant condition).
    explicit SearchCondition(bool exact);

    // Adds a condition for a field unless its text is empty (spaces only
    // count as empty).
    SearchCondition& field(const QStringList& columns, const QString& text);

    // The rows are KCGL001's: fields after this call also go through its
    // text index where the engine has one (stockTextPrefilter).
    SearchCondition& overStockRows(Engine engine);

    // The date filter of two ticked pickers on a "yyyy-MM-dd" column: both
    // given, the range with both ends; from alone, that day; to alone, every
    // day up to it; neither, no condition.
    SearchCondition& dates(const QString& column, const std::optional<QDate>& from, const std::optional<QDate>& to);

    // The same filter on a column whose text may carry more after the date
    // (older rows wrote "yyyy-MM-dd " with a trailing blank): a day is every
    // value from that date up to the next one.
    SearchCondition& days(const QString& column, const std::optional<QDate>& from, const std::optional<QDate>& to);

    // The condition, beginning with the tenant's own rows (or "1=1").
    const BoundCondition& condition() const { return condition_; }

private:
    QString bindDate(const QDate& date);  // ":fN", the date bound as "yyyy-MM-dd"

    bool exact_;
    std::optional<Engine> stockEngine_;
    BoundCondition condition_;
};

}  // namespace axle
