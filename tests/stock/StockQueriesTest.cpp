/*
 * Fills small stock, month-end and history tables, runs the statements the query builders make for
 * a filter, and compares one returned column with an exact list, so a wrong order fails as well as
 * a wrong row. A filter is built in place by FilterBuilder, turned into a BoundCondition of text
 * and binds, and read back through column(). Rows are told apart by values chosen to sit on either
 * side of a single rule, such as a limit reached but not passed. The check of the quantity edits
 * works on the filter alone and needs no database.
 */
#include "StockFixture.h"

#include "schema/SearchIndexes.h"
#include "stock/StockQueries.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;
using namespace axle::stock;

// A filter with the fields the setter fills, the others empty.
template <class Filter>
struct FilterBuilder {
    // The setters are lambdas with an auto& parameter, so they fill this local filter by
    // reference; a setter taking its argument by value would change a copy and leave the filter
    // empty.
    template <class Set>
    Filter operator()(Set set) const
    {
        // Value initialisation matters: a field no setter touches has to count as not asked for,
        // not hold a leftover value.
        Filter f{};
        set(f);
        return f;
    }
};

class StockQueriesTest : public StockTest {
protected:
    // Keeps the order the statement returns, so the expected lists check sorting too.
    QStringList codes(const BoundCondition& query) { return column(query.text, u"pjbm"_s, query.binds); }
};

// Limits are texts but compare as numbers; an empty or unreadable limit sets none.
TEST_P(StockQueriesTest, ShortageAndOverstockCompareLimitsAsNumbers)
{
    // kcxx is the lower limit and kcsx the upper one, both exclusive: S2 with 10 is not short of
    // "10", while S1 with 9 is. The spaces in " 3 " must not stop S3 with 2.5 from being short.
    const struct {
        const char* code;
        double sl;
        const char* kcxx;
        const char* kcsx;
    } rows[] = {
        {"S1", 9, "10", "100"},   // short as numbers ("9" > "10" as texts)
        {"S2", 10, "10", "100"},  // at the limit: neither
        {"S3", 2.5, " 3 ", ""},   // short; no upper limit
        {"O1", 100.5, "", "100"}, // over
        {"O2", 20, "1", "9"},     // over as numbers ("20" < "9" as texts)
        {"N1", -5, "", ""},       // no limits at all
        {"N2", -5, "abc", "x"},   // limits that are no numbers
    };
    for (const auto& r : rows) {
        // The name ends in the code, so sorting by either one gives the same list.
        stock(QString::fromUtf8(r.code), u"配件"_s + QString::fromUtf8(r.code), u"一号库"_s, r.sl, 1,
              {{u"kcxx"_s, QString::fromUtf8(r.kcxx)}, {u"kcsx"_s, QString::fromUtf8(r.kcsx)}});
    }
    // Short as well, 0 against a lower limit of 1, but owned by another tenant, so it shows
    // whether a statement is bound to one tenant.
    stock(u"F1"_s, u"配件F1"_s, u"一号库"_s, 0, 1, {{u"kcxx"_s, u"1"_s}, {u"SOFT_ZFDMC"_s, kOtherTenant}});

    // Without a tenant code the statement covers every tenant, so F1 is listed. It comes first
    // although it was inserted last, so the list is sorted rather than in insertion order.
    EXPECT_EQ(codes(stockLimitQuery(engine(), StockLimit::Shortage)), (QStringList{u"F1"_s, u"S1"_s, u"S3"_s}));
    EXPECT_EQ(codes(stockLimitQuery(engine(), StockLimit::Shortage, context().TenantCode)),
              (QStringList{u"S1"_s, u"S3"_s}));
    // O1 is over by 100.5 against 100 and O2 by 20 against 9; N1 and N2 appear in neither list
    // because they have no usable limit.
    EXPECT_EQ(codes(stockLimitQuery(engine(), StockLimit::Overstock, context().TenantCode)),
              (QStringList{u"O1"_s, u"O2"_s}));
}

TEST_P(StockQueriesTest, StockListFilterExactAndFuzzy)
{
    // AB-1 and AB-2 share their initials, while 捷达 is the whole model of one and only the
    // beginning of the other's, which separates exact from fuzzy matching.
    stock(u"AB-1"_s, u"刹车片"_s, u"一号库"_s, 5, 1, {{u"pjmc_jm"_s, u"SCP"_s}, {u"cx"_s, u"捷达"_s}, {u"hw"_s, u"A-1"_s}});
    stock(u"AB-2"_s, u"刹车盘"_s, u"二号库"_s, 10, 1, {{u"pjmc_jm"_s, u"SCP"_s}, {u"cx"_s, u"捷达王"_s}});
    // A negative quantity gives the upper bound of -0.5 a row to find.
    stock(u"CD-1"_s, u"滤清器"_s, u"一号库"_s, -1, 1, {{u"pjmc_jm"_s, u"LQQ"_s}, {u"pjfl"_s, u"滤芯"_s}});
    stock(u"XX-1"_s, u"火花塞"_s, u"一号库"_s, 20, 1, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    const FilterBuilder<StockListFilter> with;
    // Both quantity bounds are inclusive: 5 to 10 finds the rows with 5 and with 10. A lower bound
    // alone means exactly that quantity, so 10 finds 刹车盘 but not 火花塞 with 20. An upper bound alone
    // is open below, so 5 also finds the row with -1.
    const struct {
        StockListFilter filter;
        QStringList expected;  // in pjmc, id order
    } cases[] = {
        {{}, {u"刹车片"_s, u"刹车盘"_s, u"滤清器"_s, u"火花塞"_s}},  // every tenant
        {with([](auto& f) { f.pjbm = u"ab"_s; }), {u"刹车片"_s, u"刹车盘"_s}},
        {with([](auto& f) { f.pjbm = u"ab"_s; f.exact = true; }), {}},
        {with([](auto& f) { f.pjbm = u"AB-1"_s; f.exact = true; }), {u"刹车片"_s}},
        {with([](auto& f) { f.pjmc = u"scp"_s; f.exact = true; }), {u"刹车片"_s, u"刹车盘"_s}},  // the initials, either case
        {with([](auto& f) { f.pjmc = u"车"_s; }), {u"刹车片"_s, u"刹车盘"_s}},
        {with([](auto& f) { f.cx = u"捷达"_s; f.exact = true; }), {u"刹车片"_s}},
        {with([](auto& f) { f.cx = u"捷达"_s; }), {u"刹车片"_s, u"刹车盘"_s}},
        {with([](auto& f) { f.ck = u"二号"_s; }), {u"刹车盘"_s}},
        {with([](auto& f) { f.hw = u"A-"_s; }), {u"刹车片"_s}},
        {with([](auto& f) { f.pjfl = u"滤"_s; }), {u"滤清器"_s}},
        {with([](auto& f) { f.quantityFrom = u"5"_s; f.quantityTo = u"10"_s; }), {u"刹车片"_s, u"刹车盘"_s}},
        {with([](auto& f) { f.quantityFrom = u"10"_s; }), {u"刹车盘"_s}},
        {with([](auto& f) { f.quantityTo = u"5"_s; }), {u"刹车片"_s, u"滤清器"_s}},
        {with([](auto& f) { f.quantityTo = u"-0.5"_s; }), {u"滤清器"_s}},
    };
    for (const auto& c : cases) {
        // The cases have no names, so the expected list identifies a failing one.
        SCOPED_TRACE(c.expected.join(u',').toStdString());
        const BoundCondition query = stockListQuery(c.filter, engine());
        EXPECT_EQ(column(query.text, u"pjmc"_s, query.binds), c.expected);
    }
}

// The result is empty when both edits are acceptable and otherwise names the edit at fault; an
// empty edit is acceptable, since it sets no bound.
TEST(StockListQuantityEdits, EmptyOrNumberOnly)
{
    const FilterBuilder<StockListFilter> with;
    EXPECT_FALSE(invalidQuantityEdit(with([](auto& f) { f.quantityFrom = u""_s; f.quantityTo = u"-2.5"_s; })));
    EXPECT_EQ(invalidQuantityEdit(with([](auto& f) { f.quantityFrom = u"1.2.3"_s; })), QuantityEdit::From);
    // A sign without digits is no number, and the valid lower bound beside it must not be blamed.
    EXPECT_EQ(invalidQuantityEdit(with([](auto& f) { f.quantityFrom = u"1"_s; f.quantityTo = u"-"_s; })), QuantityEdit::To);
}

TEST_P(StockQueriesTest, MonthEndListByYearTwoDigitMonthAndName)
{
    // The name doubles as the part code, so a row needs only the values the filters look at.
    const auto balance = [&](const QString& name, const QString& jm, const QString& year, const QString& month) {
        insert(u"KCJC001"_s, {{u"pjbm"_s, name}, {u"pjmc"_s, name}, {u"pjmc_jm"_s, jm}, {u"nf"_s, year}, {u"yf"_s, month}});
    };
    balance(u"刹车片"_s, u"SCP"_s, u"2024"_s, u"04"_s);
    balance(u"刹车盘"_s, u"SCP"_s, u"2023"_s, u"04"_s);
    balance(u"滤清器"_s, u"LQQ"_s, u"2024"_s, u"05"_s);
    const FilterBuilder<MonthEndFilter> with;
    const auto names = [&](const MonthEndFilter& f) {
        const BoundCondition q = monthEndQuery(f);
        return column(q.text, u"pjmc"_s, q.binds);
    };
    // The filter holds the month as the number 4 while the table stores "04", so the query has to
    // pad it to two digits.
    EXPECT_EQ(names(with([](auto& f) { f.year = u"2024"_s; f.month = 4; })), QStringList{u"刹车片"_s});
    // An empty year means any year, which adds the 2023 row of the same month.
    EXPECT_EQ(names(with([](auto& f) { f.year = u""_s; f.month = 4; })), (QStringList{u"刹车片"_s, u"刹车盘"_s}));
    // "cp" lies inside the initials "SCP" and in no name, so the rows are found through the
    // initials and in either letter case; with exact set, the next check, a part of the initials
    // is not enough.
    EXPECT_EQ(names(with([](auto& f) { f.pjmc = u"cp"_s; f.year = u""_s; f.month = 4; })), (QStringList{u"刹车片"_s, u"刹车盘"_s}));
    EXPECT_EQ(names(with([](auto& f) { f.pjmc = u"cp"_s; f.year = u""_s; f.month = 4; f.exact = true; })), QStringList{});
    EXPECT_EQ(names(with([](auto& f) { f.year = u"2024"_s; f.month = 5; })), QStringList{u"滤清器"_s});
}

// The month-end list's statement with its tenant term, over the index that
// serves its order, gives the rows and the order of the statement without
// the term on a database without that index (as an older database had it,
// before the upgrade built the index), for every kind of filter.
TEST_P(StockQueriesTest, MonthEndListKeepsItsRowsAndOrderOverItsIndex)
{
    // The null entry gives rows without a name, whose place in the order must also stay the same.
    const char* names[] = {"刹车片", "刹车盘", "滤清器", nullptr};
    // The different divisors mix the values: every fourth row has no name and lies in 2023, and
    // every third lies in month 05.
    for (int i = 0; i < 36; ++i) {
        Binds row{{u"pjbm"_s, u"B%1"_s.arg(i % 7)},
                  {u"pjmc_jm"_s, u"SC%1"_s.arg(i % 3)},
                  {u"ck"_s, i % 2 ? u"一号库"_s : u"二号库"_s},
                  {u"nf"_s, i % 4 < 3 ? u"2024"_s : u"2023"_s},
                  {u"yf"_s, i % 3 ? u"04"_s : u"05"_s}};
        if (names[i % 4]) row.insert(u"pjmc"_s, QString::fromUtf8(names[i % 4]));
        insert(u"KCJC001"_s, row);
    }
    const FilterBuilder<MonthEndFilter> with;
    // The filters range from broad to a single row: the last one fits only i = 17, which gives B3,
    // 一号库, 2024 and 04. The one for 2023 and month 5 fits i = 3, 15 and 27, all without a name.
    const MonthEndFilter filters[] = {
        with([](auto& f) { f.year = u"2024"_s; f.month = 4; }),
        with([](auto& f) { f.year = u""_s; f.month = 4; }),
        with([](auto& f) { f.year = u"2023"_s; f.month = 5; }),
        with([](auto& f) { f.pjmc = u"sc1"_s; f.year = u"2024"_s; f.month = 4; }),
        with([](auto& f) { f.pjmc = u"刹车"_s; f.year = u""_s; f.month = 5; }),
        with([](auto& f) { f.pjbm = u"B3"_s; f.ck = u"一号库"_s; f.year = u"2024"_s; f.month = 4; f.exact = true; }),
    };
    // Names repeat, so only the ids can show that two rows of the same name changed places.
    const auto ids = [&](const BoundCondition& q) { return column(q.text, u"id"_s, q.binds); };
    db().exec(u"DROP INDEX ix_KCJC001_order"_s);
    db().exec(u"CREATE INDEX ix_KCJC001_nf_yf ON KCJC001 (SOFT_ZFDMC, nf, yf)"_s);
    // These lists have to be read before the indexes are built below, or both sides of the
    // comparison would use the same index.
    std::vector<QStringList> before;
    for (const MonthEndFilter& f : filters) before.push_back(ids(monthEndQuery(f)));
    schema::buildSearchIndexes(db());
    ASSERT_TRUE(schema::searchIndexesPresent(db()));
    for (size_t i = 0; i < std::size(filters); ++i) {
        SCOPED_TRACE(i);
        MonthEndFilter f = filters[i];
        // The tenant is set only for the second reading; the earlier statements ran without that
        // term.
        f.tenant = context().TenantCode;
        const BoundCondition q = monthEndQuery(f);
        EXPECT_TRUE(q.text.contains(u"SOFT_ZFDMC = :tenant"_s));
        EXPECT_EQ(ids(q), before[i]);
        // Two empty lists would be equal whatever the statement did.
        EXPECT_FALSE(before[i].isEmpty());
    }
}

TEST_P(StockQueriesTest, HistoriesByNameOperatorAndDates)
{
    const auto record = [&](const QString& table, const QString& name, const QString& date, const QString& czy) {
        insert(table, {{u"pjmc"_s, name}, {u"pjbm"_s, name}, {u"bsrq"_s, date}, {u"czy"_s, czy}});
    };
    // Both history tables get the same rows, so one table of cases serves both kinds of record.
    for (const QString& table : {u"KCGL002"_s, u"KCGL003"_s}) {
        record(table, u"刹车片"_s, u"2024-03-01"_s, u"张三"_s);
        record(table, u"刹车盘"_s, u"2024-03-10"_s, u"李四"_s);
        record(table, u"滤清器"_s, u"2024-03-15"_s, u"张三"_s);
    }
    const FilterBuilder<StockRecordFilter> with;
    // Dates follow the rule of the quantities: both ends are inclusive, and a start alone means
    // that one day, so 10 March leaves out the record of 15 March. An end alone takes everything
    // up to it.
    const struct {
        StockRecordFilter filter;
        QStringList expected;  // newest first
    } cases[] = {
        {{}, {u"滤清器"_s, u"刹车盘"_s, u"刹车片"_s}},
        {with([](auto& f) { f.pjmc = u"刹车"_s; }), {u"刹车盘"_s, u"刹车片"_s}},
        {with([](auto& f) { f.czy = u"张三"_s; f.exact = true; }), {u"滤清器"_s, u"刹车片"_s}},
        {with([](auto& f) { f.dates = {QDate(2024, 3, 1), QDate(2024, 3, 10)}; }), {u"刹车盘"_s, u"刹车片"_s}},
        {with([](auto& f) { f.dates = {QDate(2024, 3, 10), std::nullopt}; }), {u"刹车盘"_s}},
        {with([](auto& f) { f.dates = {std::nullopt, QDate(2024, 3, 9)}; }), {u"刹车片"_s}},
    };
    for (StockRecordKind kind : {StockRecordKind::Loss, StockRecordKind::Transfer}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expected.join(u',').toStdString());
            const BoundCondition q = stockRecordQuery(kind, c.filter);
            EXPECT_EQ(column(q.text, u"pjmc"_s, q.binds), c.expected);
        }
    }
}

}  // namespace

AXLE_ON_BOTH_ENGINES(StockQueriesTest);

}  // namespace axle::test
