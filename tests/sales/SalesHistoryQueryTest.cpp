// The sales and quotation history searches on both engines: booked headers
// of the kind from the chosen source (a voucher found current and archived
// counted once), the payment and carry states, the dates, the tenant; the
// lines of the kind from the chosen view.

#include "SalesListFixture.h"

#include "vouchers/VoucherHistoryQuery.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using vouchers::HistorySourceChoice;

class SalesHistoryQueryTest : public SalesListFixture {
protected:
    void SetUp() override
    {
        SalesListFixture::SetUp();
        sale(u"XS-0001"_s, u"2"_s, QDate(2024, 3, 1), 100, 100);  // paid in full
        sale(u"XS-0002"_s, u"4"_s, QDate(2024, 3, 5), 100, 40);   // paid in part
        sale(u"XS-0003"_s, u"2"_s, QDate(2024, 3, 6), 100, 0);    // not paid
        sale(u"XS-0004"_s, u"1"_s, QDate(2024, 3, 5), 100, 0);    // parked
        sale(u"XS-0005"_s, u"3"_s, QDate(2024, 3, 5), 100, 0);    // awaiting audit
        sale(u"TH-0001"_s, u"2"_s, QDate(2024, 3, 5), 30, 0);
        sale(u"BJ-0001"_s, u"2"_s, QDate(2024, 3, 5), 50, 0, {{u"bj_bs"_s, u"1"_s}});
        sale(u"BJ-0002"_s, u"2"_s, QDate(2024, 3, 6), 50, 0, {{u"bj_bs"_s, u"0"_s}});
        sale(u"XS-0001"_s, u"2"_s, QDate(2024, 3, 1), 100, 0, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
        // Archived: one only there, one also still current (a transfer cut short).
        sale(u"XS-0050"_s, u"4"_s, QDate(2023, 1, 2), 100, 100, {}, true);
        sale(u"XS-0001"_s, u"2"_s, QDate(2024, 3, 1), 100, 100, {}, true);
        salesLine(u"XS-0001"_s, u"P-1"_s);
        salesLine(u"XS-0004"_s, u"P-2"_s);
        salesLine(u"BJ-0001"_s, u"P-3"_s);
        salesLine(u"XS-0001"_s, u"P-9"_s, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
        salesLine(u"XS-0050"_s, u"P-5"_s, {}, true);
        salesLine(u"XS-0001"_s, u"P-1"_s, {}, true);
    }

    void sale(const QString& ywdh, const QString& state, const QDate& date, double zjje, double yisje,
              Binds more = {}, bool archived = false)
    {
        more.insert(u"ywrq"_s, date);
        more.insert(u"khmc"_s, u"华通汽修"_s);
        more.insert(u"khmc_jm"_s, u"HTQX"_s);
        more.insert(u"zjje"_s, zjje);
        more.insert(u"yisje"_s, yisje);
        salesHeader(ywdh, state, more, archived);
    }

    QStringList numbers(const vouchers::HistoryQuery& q, const QString& field = u"ywdh"_s)
    {
        return values(BoundCondition{q.sql, q.binds}, field);
    }
};

TEST_P(SalesHistoryQueryTest, HeadersOfTheKindFromTheSourceUnderEachFilter)
{
    const auto search = [](const QString& kind, const std::function<void(vouchers::HistoryHeaderSearch&)>& set = {}) {
        vouchers::HistoryHeaderSearch s;
        s.family = VoucherFamily::Sales;
        s.kind = kind;
        if (set) set(s);
        return s;
    };
    const struct {
        const char* name;
        vouchers::HistoryHeaderSearch search;
        QStringList expected;
    } cases[] = {
        {"booked sales of the tenant, newest first", search(u"XS"_s), {u"XS-0003"_s, u"XS-0002"_s, u"XS-0001"_s}},
        {"returns", search(u"TH"_s), {u"TH-0001"_s}},
        {"archive", search(u"XS"_s, [](auto& s) { s.source = HistorySourceChoice::Archive; }),
         {u"XS-0001"_s, u"XS-0050"_s}},
        {"both: a voucher current and archived once",
         search(u"XS"_s, [](auto& s) { s.source = HistorySourceChoice::Both; }),
         {u"XS-0003"_s, u"XS-0002"_s, u"XS-0001"_s, u"XS-0050"_s}},
        {"paid in full", search(u"XS"_s, [](auto& s) { s.paymentState = u"全部结清"_s; }), {u"XS-0001"_s}},
        {"paid in part", search(u"XS"_s, [](auto& s) { s.paymentState = u"部分结款"_s; }), {u"XS-0002"_s}},
        {"not paid", search(u"XS"_s, [](auto& s) { s.paymentState = u"尚未结款"_s; }), {u"XS-0003"_s}},
        {"a typed state is no condition", search(u"XS"_s, [](auto& s) { s.paymentState = u"结清"_s; }),
         {u"XS-0003"_s, u"XS-0002"_s, u"XS-0001"_s}},
        {"only to: up to and with that day", search(u"XS"_s, [](auto& s) { s.dates.to = QDate(2024, 3, 5); }),
         {u"XS-0002"_s, u"XS-0001"_s}},
        {"only from: that day", search(u"XS"_s, [](auto& s) { s.dates.from = QDate(2024, 3, 5); }), {u"XS-0002"_s}},
        {"quotations", search(u"BJ"_s), {u"BJ-0002"_s, u"BJ-0001"_s}},
        {"quotations carried in part", search(u"BJ"_s, [](auto& s) { s.takeOverState = u"部分转入"_s; }),
         {u"BJ-0001"_s}},
        {"quotations carried in none", search(u"BJ"_s, [](auto& s) { s.takeOverState = u"全部未入"_s; }),
         {u"BJ-0002"_s}},
        {"quotations carried wholly", search(u"BJ"_s, [](auto& s) { s.takeOverState = u"全部己入"_s; }), {}},
        {"customer exact by initials", search(u"XS"_s, [](auto& s) {
             s.exact = true;
             s.gysmc = u"htqx"_s;
             s.dates.from = QDate(2024, 3, 1);
         }),
         {u"XS-0001"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers(vouchers::historyHeaderQuery(context(), c.search)), c.expected);
    }
}

TEST_P(SalesHistoryQueryTest, LinesOfTheKindFromTheSourceInEveryState)
{
    const auto search = [](HistorySourceChoice source, const QString& kind = u"XS"_s) {
        vouchers::HistoryLineSearch s;
        s.family = VoucherFamily::Sales;
        s.kind = kind;
        s.source = source;
        return s;
    };
    EXPECT_EQ(numbers(vouchers::historyLineQuery(context(), search(HistorySourceChoice::Current)), u"pjbm"_s),
              (QStringList{u"P-1"_s, u"P-2"_s}));
    EXPECT_EQ(numbers(vouchers::historyLineQuery(context(), search(HistorySourceChoice::Archive)), u"pjbm"_s),
              (QStringList{u"P-1"_s, u"P-5"_s}));
    EXPECT_EQ(numbers(vouchers::historyLineQuery(context(), search(HistorySourceChoice::Both)), u"pjbm"_s),
              (QStringList{u"P-1"_s, u"P-2"_s, u"P-5"_s}));
    EXPECT_EQ(numbers(vouchers::historyLineQuery(context(), search(HistorySourceChoice::Current, u"BJ"_s)), u"pjbm"_s),
              QStringList{u"P-3"_s});
    vouchers::HistoryLineSearch byCustomer = search(HistorySourceChoice::Current);
    byCustomer.gysmc = u"HTQX"_s;
    EXPECT_EQ(numbers(vouchers::historyLineQuery(context(), byCustomer), u"pjbm"_s), (QStringList{u"P-1"_s, u"P-2"_s}));
}

}  // namespace

AXLE_ON_BOTH_ENGINES(SalesHistoryQueryTest);

}  // namespace axle::test
