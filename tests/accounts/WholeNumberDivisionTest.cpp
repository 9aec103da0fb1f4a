// Every statement that divides, fed whole numbers only: SQLite stores them
// as integers and would divide them as integers (245 / 3 = 81).

#include "catalogue/PartsPartnersFixture.h"

#include "accounts/StatisticsReports.h"
#include "vouchers/StockLineMove.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// The numbers are inserted as qint64 on purpose. A double would be stored as a real, and the
// division would come out right even in a statement that forgets to convert.
class WholeNumberDivisionTest : public PartsPartnersTest {
protected:
    // A booked sale of 245.00 over three pieces that cost 200.00, and a receipt
    // line of 100.00 at 3 % tax.
    void SetUp() override
    {
        PartsPartnersTest::SetUp();
        insert(u"XSGL001"_s, {{u"ywdh"_s, u"XS-0001"_s}, {u"rk_bs"_s, u"2"_s}, {u"ywrq"_s, QDate(2024, 3, 1)},
                              {u"khmc"_s, u"华通汽修"_s}, {u"zjje"_s, qint64(245)}, {u"sl"_s, qint64(17)}});
        // Two lines that make up the header's 245: 1 x 85 + 2 x 80 = 245, at a cost of 1 x 60 + 2
        // x 70 = 200. Neither total divides evenly by 3.
        for (const auto& [sl, xsdj, jhdj] : {std::tuple{1, 85, 60}, {2, 80, 70}}) {
            insert(u"XSGL002"_s, {{u"ywdh"_s, u"XS-0001"_s}, {u"pjbm"_s, u"P-1"_s}, {u"pjmc"_s, u"刹车片"_s},
                                  {u"ck"_s, u"总库"_s}, {u"ck_dd"_s, u"0"_s}, {u"sl"_s, qint64(sl)},
                                  {u"xsdj"_s, qint64(xsdj)}, {u"jhdj"_s, qint64(jhdj)}, {u"zzsl"_s, qint64(17)}});
        }
        insert(u"JHGL002"_s, {{u"ywdh"_s, u"RK-0001"_s}, {u"pjbm"_s, u"P-1"_s}, {u"pjmc"_s, u"刹车片"_s},
                              {u"sl"_s, qint64(1)}, {u"jhdj"_s, qint64(100)}, {u"zzsl"_s, qint64(3)}});
    }

    double scalar(const QString& sql) { return db().scalar(sql, {{u"tenant"_s, context().TenantCode}}).toDouble(); }

    // Reads the first row of the ranking, which is enough because P-1 is the one part sold.
    double partRanking(const char* column)
    {
        const BoundCondition query = accounts::partRankingQuery(context(), {}, {});
        return db().rows(query.text, query.binds).front().value(QLatin1String(column)).toDouble();
    }

    // The cost of a stock row of 2 at 10.00 after 1 more at 11.00 came in under the moving average.
    double averageCostAfterReceipt()
    {
        // Its own part, P-2, keeps this stock row apart from the sale and the receipt made in
        // SetUp.
        const qint64 row = insert(u"KCGL001"_s, {{u"pjbm"_s, u"P-2"_s}, {u"pjmc"_s, u"皮带"_s}, {u"ck"_s, u"总库"_s},
                                                 {u"sl"_s, qint64(2)}, {u"jhdj"_s, qint64(10)}});
        StockLine line;
        line.id = 1;
        line.pjbm = u"P-2"_s;
        line.pjmc = u"皮带"_s;
        line.store = u"总库"_s;
        line.sl = 1_money;
        line.jhdj = 11_money;
        // The line joins the row by part number and name: (2 x 10 + 1 x 11) / 3 = 10.33, where
        // whole-number division would give 10.
        runInTransaction(db(), [&] {
            moveLinesOntoJoinedRows(db(), context(), {line}, {MatchField::pjbm, MatchField::pjmc}, PriceRule::MovingAverage,
                                    StockDirection::In, StoreKindJoin::Ordinary);
        });
        return scalar(u"SELECT jhdj FROM KCGL001 WHERE id = "_s + QString::number(row));
    }
};

TEST_P(WholeNumberDivisionTest, EveryDivisionOfWholeNumbersIsExact)
{
    // The quotient is a function, so it is worked out inside the loop, under the trace that names
    // its case.
    struct Case {
        const char* what;
        std::function<double()> quotient;
        double expected;
    };
    // Worked by hand: 245 / 3 = 81.67, 200 / 3 = 66.67, 31 / 3 = 10.33, 100 - 100 / 1.03 = 2.9126,
    // 245 / 1.17 = 209.4017 and 85 / 1.17 = 72.6496.
    const Case cases[] = {
        {"part ranking: average sale price", [&] { return partRanking("xsdj"); }, 81.67},
        {"part ranking: average cost", [&] { return partRanking("jhdj"); }, 66.67},
        {"receipt under the moving average: the row's cost", [&] { return averageCostAfterReceipt(); }, 10.33},
        {"receipt line: its tax",
         [&] { return scalar(u"SELECT se FROM JHGL002 WHERE SOFT_ZFDMC = :tenant"_s); }, 2.9126},
        {"sales header: its amount before tax",
         [&] { return scalar(u"SELECT bhsje FROM XSGL001 WHERE SOFT_ZFDMC = :tenant"_s); }, 209.4017},
        {"sales statistics: the net unit price",
         [&] {
             // The price 85 picks one of the sale's two lines.
             return scalar(u"SELECT bhsje FROM VIEW_XSGL001_JOIN_XSGL002_TJ WHERE SOFT_ZFDMC = :tenant AND xsdj = 85"_s);
         },
         72.6496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is far below the last decimal expected, so the rounding to two or four
        // places is tested as well.
        EXPECT_NEAR(c.quotient(), c.expected, 0.00001);
    }
}

AXLE_ON_BOTH_ENGINES(WholeNumberDivisionTest);

}  // namespace
}  // namespace axle::test
