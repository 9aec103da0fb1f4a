// The histories, statistics and rankings list the same rows in the same
// order since the views of current or archived rows alone join their base
// tables and their lists page by key: each list is read whole through a
// grid (a few rows a page, so that it takes many pages) and compared with
// the same statement over the view of both with that ls_bs (as the views
// were defined before), read through a grid as it was then.

#include "StatisticsFixture.h"

#include "accounts/StatisticsQuery.h"
#include "accounts/StatisticsReports.h"
#include "purchasing/PurchaseFamily.h"
#include "sales/SalesFamily.h"
#include "vouchers/VoucherHistoryQuery.h"

#include <QTableView>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

// The views made anew and the statement that defined each before.
const std::vector<std::pair<QString, QString>>& oldDefinitions()
{
    static const std::vector<std::pair<QString, QString>> views = {
        {u"VIEW_XSGL001_JOIN_XSGL002_TJ"_s, u"SELECT * FROM VIEW_XSGL001_2_ALL_XSGL006_7_TJ WHERE ls_bs = '0'"_s},
        {u"VIEW_XSGL006_JOIN_XSGL007_TJ"_s, u"SELECT * FROM VIEW_XSGL001_2_ALL_XSGL006_7_TJ WHERE ls_bs = '1'"_s},
        {u"VIEW_XSGL001_JOIN_XSGL002"_s, u"SELECT * FROM VIEW_XSGL001_2_ALL_XSGL006_7 WHERE ls_bs = '0'"_s},
        {u"VIEW_XSGL006_JOIN_XSGL007"_s, u"SELECT * FROM VIEW_XSGL001_2_ALL_XSGL006_7 WHERE ls_bs = '1'"_s},
        {u"VIEW_XSGL001_TJ"_s, u"SELECT * FROM VIEW_XSGL001_ALL_XSGL006 WHERE ls_bs = '0'"_s},
        {u"VIEW_XSGL006_TJ"_s, u"SELECT * FROM VIEW_XSGL001_ALL_XSGL006 WHERE ls_bs = '1'"_s},
        {u"VIEW_JHGL001_JOIN_JHGL002_TJ"_s, u"SELECT * FROM VIEW_JHGL001_2_ALL_JHGL004_5_TJ WHERE ls_bs = '0'"_s},
        {u"VIEW_JHGL004_JOIN_JHGL005_TJ"_s, u"SELECT * FROM VIEW_JHGL001_2_ALL_JHGL004_5_TJ WHERE ls_bs = '1'"_s},
        {u"VIEW_JHGL001_JOIN_JHGL002"_s, u"SELECT * FROM VIEW_JHGL001_2_ALL_JHGL004_5 WHERE ls_bs = '0'"_s},
        {u"VIEW_JHGL004_JOIN_JHGL005"_s, u"SELECT * FROM VIEW_JHGL001_2_ALL_JHGL004_5 WHERE ls_bs = '1'"_s},
        {u"VIEW_JHGL001_001_TJ"_s, u"SELECT * FROM VIEW_JHGL001_ALL_JHGL004_TJ WHERE ls_bs = '0'"_s},
        {u"VIEW_JHGL004_004_TJ"_s, u"SELECT * FROM VIEW_JHGL001_ALL_JHGL004_TJ WHERE ls_bs = '1'"_s},
    };
    return views;
}

// The statement with the view it reads defined as before: a subquery under
// the view's name.
QString asBefore(QString sql)
{
    for (const auto& [view, definition] : oldDefinitions()) {
        const QString from = u"FROM "_s + view + u" "_s;
        if (sql.contains(from)) return sql.replace(from, u"FROM ("_s + definition + u") "_s + view + u" "_s);
    }
    ADD_FAILURE() << "no split view in " << sql.toStdString();
    return sql;
}

class SplitViewListsTest : public StatisticsTest {
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        // Enough vouchers for many pages, with sales returns, transfers,
        // parked ones and ties on the ranking's quantity.
        for (int i = 0; i < 40; ++i) {
            const char* prefix = i % 7 == 0 ? "TH" : i % 5 == 0 ? "DB" : "XS";
            const QString number = u"%1-1%2"_s.arg(QString::fromLatin1(prefix)).arg(i, 3, 10, QChar(u'0'));
            const QString date = QDate(2024, 3, 1 + i % 20).toString(Qt::ISODate);
            const QByteArray n = number.toLatin1(), d = date.toLatin1();
            voucher({"XSGL001", n.constData(), i % 9 == 0 ? "1" : "2", d.constData(), i % 2 ? "华通汽修" : "远大车行",
                     double(10 + i), double(i), double(i % 3)},
                    "khmc", "yisje");
            for (int l = 0; l < 3; ++l) {
                const QByteArray code = QString(u"P-%1"_s.arg((i + l) % 6)).toLatin1();
                line({"XSGL002", n.constData(), code.constData(), "刹车片", "SCP", double(1 + (i + l) % 2), 20, 10}, "xsdj");
            }
            const QString receipt = u"%1-1%2"_s.arg(i % 6 == 0 ? u"RT"_s : u"RK"_s).arg(i, 3, 10, QChar(u'0'));
            const QByteArray r = receipt.toLatin1();
            voucher({"JHGL001", r.constData(), "2", d.constData(), "东风配件", double(20 + i), 0, double(i % 4)}, "gysmc", "sfje");
            for (int l = 0; l < 2; ++l) {
                const QByteArray code = QString(u"P-%1"_s.arg((i + l) % 4)).toLatin1();
                line({"JHGL002", r.constData(), code.constData(), "刹车片", "SCP", double(1 + l), 10, 0}, "jhdj");
            }
        }
    }

    // Every value of every row of a statement through a grid that shows a
    // few rows a page, in the grid's order.
    std::vector<QStringList> throughGrid(const QString& sql, const Binds& binds)
    {
        DataGrid grid;
        grid.resize(400, 200);
        grid.setQuery(db(), sql, binds);
        EXPECT_LT(grid.pageRows(), 40);
        std::vector<QStringList> rows;
        QStringList fields;
        for (const GridColumn& column : grid.columns()) fields << column.field;
        for (int row = 0; row < grid.recordCount(); ++row) {
            QStringList values;
            for (const QString& field : fields) values << grid.value(row, field).toString();
            rows.push_back(values);
        }
        return rows;
    }

    // many: the list takes several pages (the archive holds a voucher a side).
    void expectSameList(const QString& what, const QString& sql, const Binds& binds, bool many = true)
    {
        SCOPED_TRACE(what.toStdString());
        const std::vector<QStringList> now = throughGrid(sql, binds);
        const std::vector<QStringList> before = throughGrid(asBefore(sql), binds);
        EXPECT_GT(now.size(), many ? 16u : 0u);  // more than a page of the grid
        EXPECT_EQ(now, before);
    }
};

TEST_P(SplitViewListsTest, HistoriesStatisticsAndRankingsListTheRowsTheyListedBefore)
{
    for (const HistorySourceChoice source : {HistorySourceChoice::Current, HistorySourceChoice::Archive}) {
        const bool current = source == HistorySourceChoice::Current;
        for (const auto& [family, kind] : {std::pair{VoucherFamily::Sales, u"XS"_s}, std::pair{VoucherFamily::Purchase, u"RK"_s}}) {
            vouchers::HistoryLineSearch lines;
            lines.family = family;
            lines.kind = kind;
            lines.source = source;
            const HistoryQuery q = vouchers::historyLineQuery(context(), lines);
            expectSameList(u"history lines "_s + kind + (current ? u""_s : u" archived"_s), q.sql, q.binds, current);
        }
        for (const StatisticsSide* side : {&salesStatisticsSide(), &receiptStatisticsSide()}) {
            StatisticsHeaderSearch headers;
            headers.source = source;
            const HistoryQuery h = statisticsHeaderQuery(context(), *side, headers);
            StatisticsLineSearch lines;
            lines.source = source;
            const HistoryQuery l = statisticsLineQuery(context(), *side, lines);
            expectSameList(u"statistics headers "_s + side->ownKind, h.sql, h.binds, current);
            expectSameList(u"statistics lines "_s + side->ownKind, l.sql, l.binds, current);
        }
    }
    const StatementQueries statement = partnerStatementQueries(context(), {}, false, {});
    expectSameList(u"statement, sales"_s, statement.sales.text, statement.sales.binds);
    expectSameList(u"statement, purchases"_s, statement.purchases.text, statement.purchases.binds);
    const BoundCondition parts = partRankingQuery(context(), {true, true, true}, {});
    expectSameList(u"part ranking"_s, parts.text, parts.binds, false);
    const BoundCondition partsOnly = partRankingQuery(context(), {false, false, false}, {});
    expectSameList(u"part ranking by code and name"_s, partsOnly.text, partsOnly.binds, false);
    const BoundCondition customers = customerRankingQuery(context(), {});
    SCOPED_TRACE("customer ranking");
    EXPECT_EQ(throughGrid(customers.text, customers.binds), throughGrid(asBefore(customers.text), customers.binds));
}

// The partner statement lists every column of its view now; the columns it
// listed before hold what they held.
TEST_P(SplitViewListsTest, StatementKeepsItsColumns)
{
    const StatementQueries statement = partnerStatementQueries(context(), {}, false, {});
    const auto before = [](const QString& sql, const QString& columns) {
        QString old = sql;
        return old.replace(u"SELECT * FROM"_s, u"SELECT "_s + columns + u" FROM"_s);
    };
    for (const auto& [query, columns] :
         {std::pair{statement.sales, u"ywrq, ywdh, khmc, fkfs, fplx, ysje, yisje, sqje, bz, id"_s},
          std::pair{statement.purchases, u"ywrq, ywdh, gysmc, fkfs, fplx, yfje, sfje, sqje, bz, id"_s}}) {
        const auto now = db().rows(query.text, query.binds);
        const auto then = db().rows(asBefore(before(query.text, columns)), query.binds);
        ASSERT_EQ(now.size(), then.size());
        for (size_t i = 0; i < now.size(); ++i)
            for (const QString& column : columns.split(u", "_s))
                EXPECT_EQ(now[i].value(column), then[i].value(column)) << column.toStdString();
    }
}

AXLE_ON_BOTH_ENGINES(SplitViewListsTest);

}  // namespace
}  // namespace axle::test
