#include "RowChecks.h"
#include "schema/TemplateMaker.h"
#include "support/TestDatabases.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <set>

namespace axle::test {
namespace {

const QString kTenant = QStringLiteral("TARNIK");

// Each view with the table whose columns it must carry and the further
// columns its readers take from it.
struct ViewContract {
    QString view;
    QString baseTable;
    QStringList extras;
};

const std::vector<ViewContract>& viewContracts()
{
    static const QStringList salesHeaderTj = {"ysje", "yisje", "sqje", "hxje", "jhje", "pjlr", "bhsje", "zzs"};
    static const QStringList salesLine = {"ywrq", "khmc", "khmc_jm", "sl_kt", "sl_yt", "pjmc_dd_jm"};
    static const QStringList salesLineTj = {"ywrq", "khmc", "khmc_jm", "xsje", "jhje", "lr_mx", "bhsje", "zzs", "se"};
    static const QStringList purchaseHeaderTj = {"yfje", "sfje", "sqje", "bhsje", "zzs"};
    static const QStringList purchaseLine = {"ywrq", "gysmc", "gysmc_jm", "sl_kt", "sl_yt"};
    static const QStringList purchaseLineTj = {"ywrq", "gysmc", "gysmc_jm", "jhje", "xsje", "ycje", "pfje",
                                               "dbje", "wbje", "se", "bhsje", "zzs"};
    static const std::vector<ViewContract> contracts = {
        {"VIEW_XSGL001", "XSGL001", {"ysje", "yisje", "sqje", "js_bs", "hkrq", "pjlr", "jhje"}},
        {"VIEW_XSGL001_TJ", "XSGL001", salesHeaderTj},
        {"VIEW_XSGL006_TJ", "XSGL006", salesHeaderTj},
        {"VIEW_XSGL001_ALL_XSGL006", "XSGL001", salesHeaderTj},
        {"VIEW_XSGL001_JOIN_XSGL006", "XSGL001", {"ysje", "yisje", "bhsje", "zzs", "bj_bs"}},
        {"VIEW_XSGL001_001_TJ", "XSGL001", {"fkfs", "fplx", "ysje", "yisje", "sqje", "bz"}},
        {"VIEW_XSGL001_JOIN_XSGL002", "XSGL002", salesLine},
        {"VIEW_XSGL006_JOIN_XSGL007", "XSGL007", salesLine},
        {"VIEW_XSGL001_2_ALL_XSGL006_7", "XSGL002", {"ywrq", "ywdh", "khmc"}},
        {"VIEW_XSGL001_JOIN_XSGL002_TJ", "XSGL002", salesLineTj},
        {"VIEW_XSGL006_JOIN_XSGL007_TJ", "XSGL007", salesLineTj},
        {"VIEW_XSGL001_2_ALL_XSGL006_7_TJ", "XSGL002", salesLineTj},
        {"VIEW_JHGL001", "JHGL001", {"yfje", "sfje", "sqje", "js_bs"}},
        {"VIEW_JHGL001_001_TJ", "JHGL001", purchaseHeaderTj},
        {"VIEW_JHGL004_004_TJ", "JHGL004", purchaseHeaderTj},
        {"VIEW_JHGL001_ALL_JHGL004_TJ", "JHGL001", purchaseHeaderTj},
        {"VIEW_JHGL001_ALL_JHGL004", "JHGL001", {"yfje", "sfje", "bhsje", "zzs"}},
        {"VIEW_JHGL001_JOIN_JHGL002", "JHGL002", purchaseLine},
        {"VIEW_JHGL004_JOIN_JHGL005", "JHGL005", purchaseLine},
        {"VIEW_JHGL001_2_ALL_JHGL004_5", "JHGL002", {"ywrq", "ywdh", "gysmc"}},
        {"VIEW_JHGL002_ALL_JHGL005", "JHGL002", {}},
        {"VIEW_JHGL001_JOIN_JHGL002_TJ", "JHGL002", purchaseLineTj},
        {"VIEW_JHGL004_JOIN_JHGL005_TJ", "JHGL005", purchaseLineTj},
        {"VIEW_JHGL001_2_ALL_JHGL004_5_TJ", "JHGL002", purchaseLineTj},
        {"VIEW_XSGL_JHGL_ZYGL_TJ", "", {"soft_zfdmc", "ywrq", "ywdh", "mc", "fkfs", "je"}},
        {"VIEW_YWDH_ALL", "", {"soft_zfdmc", "ywdh"}},
    };
    return contracts;
}

class FreshViewsTest : public DbTest {};

TEST_P(FreshViewsTest, EveryViewCarriesItsColumnsAndAFreshShopHasNoRows)
{
    for (const ViewContract& c : viewContracts()) {
        SCOPED_TRACE(c.view.toStdString());
        QStringList wanted = c.extras;
        if (!c.baseTable.isEmpty()) wanted += db().columns(c.baseTable, true);
        const QStringList present = db().columns(c.view, true);
        for (const QString& column : wanted) EXPECT_TRUE(present.contains(column.toLower())) << column.toStdString();
        // In particular no business number exists yet, so the number layout
        // can still be chosen.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(c.view)).toInt(), 0);
    }
}

AXLE_ON_BOTH_ENGINES(FreshViewsTest);

// A few vouchers of each side, one sale and one receipt also copied into the
// archive tables as the history transfer copies them, and a sale of another
// shop under the same number.
class ViewsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        writePurchases();
        writeSales();
        insertRow(db(), "ZYGL005", {{"bs", "SR"}, {"fymc", "房租收入"}, {"je", 30}, {"zffs", "现金"}, {"rq", "2024-03-05"}, {"SOFT_ZFDMC", kTenant}});
        insertRow(db(), "ZYGL005", {{"bs", "ZC"}, {"fymc", "电费"}, {"je", 20}, {"zffs", "现金"}, {"rq", "2024-03-06"}, {"SOFT_ZFDMC", kTenant}});
        archive("JHGL001", "JHGL004", "RK-000001");
        archive("JHGL002", "JHGL005", "RK-000001");
        archive("XSGL001", "XSGL006", "XS-000001");
        archive("XSGL002", "XSGL007", "XS-000001");
    }

    qint64 write(const QString& table, const QString& ywdh, Row values, const QString& tenant = kTenant)
    {
        values.insert("ywdh", ywdh);
        values.insert("SOFT_ZFDMC", tenant);
        return insertRow(db(), table, values);
    }

    void writePurchases()
    {
        const Row supplier = {{"gysmc", "供应商甲"}, {"gysmc_jm", "GYSJ"}, {"fkfs", "现金"}, {"sl", 17}, {"rk_bs", "2"}};
        write("JHGL001", "RK-000001", merged(supplier, {{"ywrq", "2024-03-05"}, {"zjje", 300}, {"yfyf", 10}, {"sfje", 100}, {"dsfke", 100}}));
        receiptLine_ = write("JHGL002", "RK-000001",
                             {{"pjbm", "P1"}, {"sl", 10}, {"sl_yk", 10}, {"sl_kt", 6}, {"jhdj", 20}, {"xsdj", 30}, {"ycdj", 35},
                              {"pfdj", 25}, {"dbdj", 22}, {"wbdj", 3}, {"zzsl", 17}, {"rk_bs", "1"}});
        write("JHGL002", "RK-000001", {{"pjbm", "P2"}, {"sl", 5}, {"sl_yk", 5}, {"sl_kt", 5}, {"jhdj", 20}, {"zzsl", 17}, {"rk_bs", "1"}});
        write("JHGL001", "RT-000001", merged(supplier, {{"ywrq", "2024-03-06"}, {"zjje", 80}}));
        write("JHGL002", "RT-000001",
              {{"pjbm", "P1"}, {"sl", 4}, {"sl_yk", 10}, {"jhdj", 20}, {"glth_id", receiptLine_}, {"ywdh_dh", "RK-000001"}, {"rk_bs", "1"}});
        write("JHGL001", "DH-000001", merged(supplier, {{"ywrq", "2024-03-06"}, {"zjje", 50}}));
        insertRow(db(), "JHGL003", {{"ywdh", "RK-000001"}, {"gysmc", "供应商甲"}, {"bcjk", 60}, {"jsfs", "转帐"}, {"fkrq", "2024-03-08"}, {"SOFT_ZFDMC", kTenant}});
    }

    void writeSales()
    {
        const Row customer = {{"khmc", "客户乙"}, {"khmc_jm", "KHY"}, {"fkfs", "现金"}, {"sl", 17}, {"rk_bs", "2"}};
        write("XSGL001", "XS-000001",
              merged(customer, {{"ywrq", "2024-03-05"}, {"zjje", 250}, {"yhje", 10}, {"yisje", 200}, {"dsjke", 200}, {"jhje", 150}}));
        const qint64 sold = write("XSGL002", "XS-000001",
                                  {{"pjbm", "P1"}, {"sl", 2}, {"sl_yk", 2}, {"sl_kt", 0}, {"sl_1", 2}, {"xsdj", 50}, {"jhdj", 30},
                                   {"zzsl", 17}, {"pjmc_jm_dd", "SCP"}, {"rk_bs", "1"}});
        write("XSGL002", "XS-000001", {{"pjbm", "P2"}, {"sl", 3}, {"sl_yk", 3}, {"sl_kt", 3}, {"xsdj", 50}, {"jhdj", 30}, {"zzsl", 17}, {"rk_bs", "1"}});
        write("XSGL001", "TH-000001",
              merged(customer, {{"ywrq", "2024-03-06"}, {"zjje", 100}, {"yisje", 100}, {"dsjke", 100}, {"jhje", 60}}));
        write("XSGL002", "TH-000001",
              {{"pjbm", "P1"}, {"sl", 2}, {"sl_yk", 2}, {"xsdj", 50}, {"jhdj", 30}, {"glth_id", sold}, {"ywdh_bj", "XS-000001"}, {"rk_bs", "1"}});
        write("XSGL001", "XS-000002", merged(customer, {{"ywrq", "2024-03-06"}, {"zjje", 40}, {"dsjke", 40}, {"rk_bs", "1"}}));
        write("XSGL002", "XS-000002", {{"pjbm", "P2"}, {"sl", 1}, {"xsdj", 40}});
        write("XSGL001", "BJ-000001", merged(customer, {{"ywrq", "2024-03-06"}, {"zjje", 99}}));
        insertRow(db(), "XSGL005", {{"ywdh", "XS-000001"}, {"khmc", "客户乙"}, {"bcjk", 40}, {"jsfs", "现金"}, {"skrq", "2024-03-07"}, {"SOFT_ZFDMC", kTenant}});
        write("XSGL001", "XS-000001", {{"khmc", "别店客户"}, {"ywrq", "2024-03-05"}, {"zjje", 10}, {"rk_bs", "2"}}, "SHOP2");
        write("XSGL002", "XS-000001", {{"pjbm", "P9"}, {"sl", 1}, {"xsdj", 10}}, "SHOP2");
    }

    static Row merged(Row base, const Row& more)
    {
        for (auto it = more.cbegin(); it != more.cend(); ++it) base.insert(it.key(), it.value());
        return base;
    }

    // Copies the tenant's rows of one number column for column, as the
    // history transfer does (without removing them here).
    void archive(const QString& source, const QString& target, const QString& ywdh)
    {
        const QString columns = db().columns(source).join(QStringLiteral(", "));
        db().exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE SOFT_ZFDMC = :t AND ywdh = :n").arg(target, columns, source),
                  {{"t", kTenant}, {"n", ywdh}});
    }

    std::vector<Row> read(const QString& view, const QString& condition = QStringLiteral("1=1"),
                          const QString& order = QStringLiteral("ywdh"))
    {
        return db().rows(QStringLiteral("SELECT * FROM %1 WHERE SOFT_ZFDMC = :t AND %2 ORDER BY %3").arg(view, condition, order),
                         {{"t", kTenant}});
    }

    std::multiset<QString> numbers(const QString& view)
    {
        std::multiset<QString> result;
        for (const Row& row : read(view)) result.insert(row.value("ywdh").toString());
        return result;
    }

    Row only(const QString& view, const QString& condition)
    {
        const auto rows = read(view, condition);
        EXPECT_EQ(rows.size(), 1u) << view.toStdString() << " where " << condition.toStdString();
        return rows.empty() ? Row() : rows.front();
    }

    qint64 receiptLine_ = 0;
};

TEST_P(ViewsTest, HeaderViewsHoldTheirVouchers)
{
    using Numbers = std::multiset<QString>;
    const std::map<QString, Numbers> expected = {
        {"VIEW_XSGL001", {"XS-000001"}},
        {"VIEW_XSGL001_TJ", {"BJ-000001", "TH-000001", "XS-000001", "XS-000002"}},
        {"VIEW_XSGL001_001_TJ", {"BJ-000001", "TH-000001", "XS-000001", "XS-000002"}},
        {"VIEW_XSGL006_TJ", {"XS-000001"}},
        {"VIEW_XSGL001_ALL_XSGL006", {"BJ-000001", "TH-000001", "XS-000001", "XS-000001", "XS-000002"}},
        {"VIEW_XSGL001_JOIN_XSGL006", {"BJ-000001", "TH-000001", "XS-000001", "XS-000001", "XS-000002"}},
        {"VIEW_JHGL001", {"RK-000001", "RT-000001"}},
        {"VIEW_JHGL001_001_TJ", {"DH-000001", "RK-000001", "RT-000001"}},
        {"VIEW_JHGL004_004_TJ", {"RK-000001"}},
        {"VIEW_JHGL001_ALL_JHGL004_TJ", {"DH-000001", "RK-000001", "RK-000001", "RT-000001"}},
        {"VIEW_JHGL001_ALL_JHGL004", {"DH-000001", "RK-000001", "RK-000001", "RT-000001"}},
        {"VIEW_YWDH_ALL", {"BJ-000001", "DH-000001", "RK-000001", "RK-000001", "RT-000001", "TH-000001", "XS-000001",
                           "XS-000001", "XS-000002"}},
    };
    for (const auto& [view, want] : expected) EXPECT_EQ(numbers(view), want) << view.toStdString();
}

TEST_P(ViewsTest, LineViewsJoinEachLineToItsOwnHeader)
{
    const std::map<QString, size_t> lineCounts = {
        {"VIEW_XSGL001_JOIN_XSGL002", 4},    {"VIEW_XSGL006_JOIN_XSGL007", 2},    {"VIEW_XSGL001_2_ALL_XSGL006_7", 6},
        {"VIEW_XSGL001_JOIN_XSGL002_TJ", 3}, {"VIEW_XSGL006_JOIN_XSGL007_TJ", 2}, {"VIEW_XSGL001_2_ALL_XSGL006_7_TJ", 5},
        {"VIEW_JHGL001_JOIN_JHGL002", 3},    {"VIEW_JHGL004_JOIN_JHGL005", 2},    {"VIEW_JHGL001_2_ALL_JHGL004_5", 5},
        {"VIEW_JHGL002_ALL_JHGL005", 5},     {"VIEW_JHGL001_JOIN_JHGL002_TJ", 3}, {"VIEW_JHGL004_JOIN_JHGL005_TJ", 2},
        {"VIEW_JHGL001_2_ALL_JHGL004_5_TJ", 5},
    };
    for (const auto& [view, count] : lineCounts) EXPECT_EQ(read(view).size(), count) << view.toStdString();
}

TEST_P(ViewsTest, ViewsDeliverTheValuesTheirReadersUse)
{
    struct Expectation {
        QString view;
        QString condition;
        Row values;
    };
    const std::vector<Expectation> expectations = {
        {"VIEW_XSGL001", "ywdh = 'XS-000001'",
         {{"khmc", "客户乙"}, {"ywrq", "2024-03-05"}, {"ysje", 240}, {"yisje", 200}, {"sqje", 40}, {"jhje", 150}, {"pjlr", 100}, {"js_bs", "0"}}},
        {"VIEW_XSGL001_TJ", "ywdh = 'XS-000001'", {{"zjje", 250}, {"yhje", 10}, {"hxje", 0}, {"bhsje", 205.1282}, {"zzs", 34.8718}, {"rk_bs", "2"}}},
        {"VIEW_XSGL001_TJ", "ywdh = 'TH-000001'",
         {{"zjje", -100}, {"ysje", -100}, {"yisje", -100}, {"sqje", 0}, {"jhje", -60}, {"pjlr", -40}}},
        {"VIEW_XSGL001_JOIN_XSGL006", "ywdh = 'TH-000001'", {{"ysje", 100}, {"yisje", 100}, {"bj_bs", "0"}}},
        {"VIEW_XSGL001_JOIN_XSGL002", "pjbm = 'P1' AND ywdh = 'XS-000001'",
         {{"khmc", "客户乙"}, {"khmc_jm", "KHY"}, {"ywrq", "2024-03-05"}, {"sl_kt", 0}, {"sl_yt", 2}, {"pjmc_dd_jm", "SCP"}, {"sl_x", 0}}},
        {"VIEW_XSGL001_JOIN_XSGL002", "pjbm = 'P2' AND ywdh = 'XS-000001'", {{"sl_yt", 0}, {"xsje", 150}}},
        {"VIEW_XSGL001_JOIN_XSGL002_TJ", "pjbm = 'P1' AND ywdh = 'XS-000001'",
         {{"sl", 2}, {"xsje", 100}, {"jhje", 60}, {"lr_mx", 40}, {"bhsje", 42.735}, {"zzs", 7.265}, {"se", 14.5299}, {"khmc", "客户乙"}}},
        {"VIEW_XSGL001_JOIN_XSGL002_TJ", "ywdh = 'TH-000001'", {{"sl", -2}, {"xsje", -100}, {"jhje", -60}, {"lr_mx", -40}, {"xsdj", 50}}},
        {"VIEW_JHGL001", "ywdh = 'RK-000001'", {{"gysmc", "供应商甲"}, {"yfje", 310}, {"sfje", 100}, {"sqje", 210}, {"js_bs", "0"}}},
        {"VIEW_JHGL001", "ywdh = 'RT-000001'", {{"yfje", -80}, {"sqje", -80}}},
        {"VIEW_JHGL001_001_TJ", "ywdh = 'RK-000001'", {{"bhsje", 264.9573}, {"zzs", 45.0427}, {"dsfke", 100}}},
        {"VIEW_JHGL001_ALL_JHGL004", "ywdh = 'RT-000001'", {{"yfje", 80}, {"sqje", 80}}},
        {"VIEW_JHGL001_JOIN_JHGL002", "pjbm = 'P1' AND ywdh = 'RK-000001'",
         {{"gysmc", "供应商甲"}, {"gysmc_jm", "GYSJ"}, {"ywrq", "2024-03-05"}, {"sl_kt", 6}, {"sl_yt", 4}}},
        {"VIEW_JHGL001_JOIN_JHGL002", "ywdh = 'RT-000001'", {{"sl_yt", 0}, {"sl", 4}}},
        {"VIEW_JHGL001_JOIN_JHGL002_TJ", "pjbm = 'P1' AND ywdh = 'RK-000001'",
         {{"jhje", 200}, {"xsje", 300}, {"ycje", 350}, {"pfje", 250}, {"dbje", 220}, {"wbje", 30}, {"se", 29.0598},
          {"bhsje", 17.094}, {"zzs", 2.906}}},
        {"VIEW_JHGL001_JOIN_JHGL002_TJ", "ywdh = 'RT-000001'", {{"sl", -4}, {"jhje", -80}, {"jhdj", 20}}},
    };
    for (const Expectation& e : expectations) {
        SCOPED_TRACE(QString(e.view + QStringLiteral(" where ") + e.condition).toStdString());
        expectValues(only(e.view, e.condition), e.values);
    }
}

TEST_P(ViewsTest, ReturnsNetOutInStatistics)
{
    // Part P1 was sold twice and both went back: the part ranking drops it.
    const QVariant p1 = db().scalar(QStringLiteral("SELECT SUM(sl) FROM VIEW_XSGL001_JOIN_XSGL002_TJ WHERE SOFT_ZFDMC = :t AND pjbm = 'P1'"),
                                    {{"t", kTenant}});
    EXPECT_NEAR(p1.toDouble(), 0, 1e-9);
    // The credit test: what the customer still owes over booked vouchers.
    const QVariant owed = db().scalar(QStringLiteral("SELECT SUM(sqje) FROM VIEW_XSGL001_TJ WHERE SOFT_ZFDMC = :t AND khmc = '客户乙' "
                                                     "AND charindex('BJ', ywdh) = 0 AND (rk_bs = '2' OR rk_bs = '4')"),
                                      {{"t", kTenant}});
    EXPECT_NEAR(owed.toDouble(), 40, 1e-9);
}

TEST_P(ViewsTest, CashJournalSectionsAddUp)
{
    struct Section {
        const char* condition;
        double sum;
    };
    const std::vector<Section> sections = {
        {"(charindex('XS',ywdh)>0 or charindex('DB',ywdh)>0 or charindex('TH',ywdh)>0)", 200 - 100 + 40},
        {"(charindex('RK',ywdh)>0 or charindex('RD',ywdh)>0 or charindex('RT',ywdh)>0)", 100 + 60},
        {"ywdh='SR'", 30},
        {"ywdh='ZC'", 20},
    };
    for (const Section& s : sections) {
        SCOPED_TRACE(s.condition);
        double sum = 0;
        for (const Row& row : read("VIEW_XSGL_JHGL_ZYGL_TJ", s.condition)) sum += row.value("je").toDouble();
        EXPECT_NEAR(sum, s.sum, 1e-9);
    }
    expectValues(only("VIEW_XSGL_JHGL_ZYGL_TJ", "ywdh = 'XS-000001' AND fkfs = '现金' AND je = 40"),
                 {{"ywrq", "2024-03-07"}, {"mc", "客户乙"}});
    expectValues(only("VIEW_XSGL_JHGL_ZYGL_TJ", "ywdh = 'ZC'"), {{"ywrq", "2024-03-06"}, {"mc", "电费"}, {"fkfs", "现金"}});
}

TEST_P(ViewsTest, ArchivedVoucherShowsTheSameValues)
{
    const std::vector<std::pair<QString, QString>> pairs = {
        {"VIEW_XSGL001_TJ", "VIEW_XSGL006_TJ"},
        {"VIEW_XSGL001_JOIN_XSGL002", "VIEW_XSGL006_JOIN_XSGL007"},
        {"VIEW_XSGL001_JOIN_XSGL002_TJ", "VIEW_XSGL006_JOIN_XSGL007_TJ"},
        {"VIEW_JHGL001_001_TJ", "VIEW_JHGL004_004_TJ"},
        {"VIEW_JHGL001_JOIN_JHGL002", "VIEW_JHGL004_JOIN_JHGL005"},
        {"VIEW_JHGL001_JOIN_JHGL002_TJ", "VIEW_JHGL004_JOIN_JHGL005_TJ"},
    };
    const QString archived = QStringLiteral("ywdh IN ('XS-000001', 'RK-000001')");
    for (const auto& [current, archive] : pairs) {
        SCOPED_TRACE(archive.toStdString());
        const auto now = read(current, archived, QStringLiteral("ywdh, id"));
        const auto then = read(archive, archived, QStringLiteral("ywdh, id"));
        ASSERT_EQ(now.size(), then.size());
        ASSERT_FALSE(now.empty());
        for (size_t i = 0; i < now.size(); ++i) {
            for (auto it = now[i].cbegin(); it != now[i].cend(); ++it) {
                if (it.key() == QLatin1String("ls_bs")) continue;
                EXPECT_EQ(then[i].value(it.key()), it.value()) << it.key().toStdString();
            }
            EXPECT_EQ(then[i].value("ls_bs").toString(), QStringLiteral("1"));
        }
    }
}

TEST_P(ViewsTest, SettlementTickIsWrittenThroughTheSettlementViews)
{
    const std::vector<std::pair<QString, QString>> views = {{"VIEW_XSGL001", "XSGL001"}, {"VIEW_JHGL001", "JHGL001"}};
    for (const auto& [view, table] : views) {
        SCOPED_TRACE(view.toStdString());
        db().exec(QStringLiteral("UPDATE %1 SET js_bs = '1' WHERE SOFT_ZFDMC = :t").arg(view), {{"t", kTenant}});
        EXPECT_EQ(read(view, "js_bs = '1'").size(), read(view).size());
        // Only the vouchers the view lists are ticked.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE js_bs = '1'").arg(table)).toInt(),
                  static_cast<int>(read(view).size()));
    }
}

// The views of current or of archived rows alone and the view of both that
// they were defined by before (its rows with that ls_bs).
const std::vector<std::tuple<QString, QString, QString>>& splitViews()
{
    static const std::vector<std::tuple<QString, QString, QString>> views = {
        {"VIEW_XSGL001_JOIN_XSGL002", "VIEW_XSGL001_2_ALL_XSGL006_7", "0"},
        {"VIEW_XSGL006_JOIN_XSGL007", "VIEW_XSGL001_2_ALL_XSGL006_7", "1"},
        {"VIEW_XSGL001_TJ", "VIEW_XSGL001_ALL_XSGL006", "0"},
        {"VIEW_XSGL006_TJ", "VIEW_XSGL001_ALL_XSGL006", "1"},
        {"VIEW_XSGL001_JOIN_XSGL002_TJ", "VIEW_XSGL001_2_ALL_XSGL006_7_TJ", "0"},
        {"VIEW_XSGL006_JOIN_XSGL007_TJ", "VIEW_XSGL001_2_ALL_XSGL006_7_TJ", "1"},
        {"VIEW_JHGL001_JOIN_JHGL002", "VIEW_JHGL001_2_ALL_JHGL004_5", "0"},
        {"VIEW_JHGL004_JOIN_JHGL005", "VIEW_JHGL001_2_ALL_JHGL004_5", "1"},
        {"VIEW_JHGL001_001_TJ", "VIEW_JHGL001_ALL_JHGL004_TJ", "0"},
        {"VIEW_JHGL004_004_TJ", "VIEW_JHGL001_ALL_JHGL004_TJ", "1"},
        {"VIEW_JHGL001_JOIN_JHGL002_TJ", "VIEW_JHGL001_2_ALL_JHGL004_5_TJ", "0"},
        {"VIEW_JHGL004_JOIN_JHGL005_TJ", "VIEW_JHGL001_2_ALL_JHGL004_5_TJ", "1"},
    };
    return views;
}

// Every row of a statement, each value with its column's name, in order.
QStringList everyValue(Database& db, const QString& sql)
{
    QSqlQuery query = db.exec(sql);
    QStringList values;
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i).toLower();
    values << names.join(u'|');
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < record.count(); ++i)
            row << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        values << row.join(u'|');
    }
    return values;
}

// Made on the base tables, each view has the columns (names, order) and the
// rows (every value) of the view of both with its ls_bs, as it had when it
// was defined over that view.
TEST_P(ViewsTest, SplitViewsHoldTheRowsTheyHeldOverTheViewOfBoth)
{
    for (const auto& [view, both, mark] : splitViews()) {
        SCOPED_TRACE(view.toStdString());
        const QStringList now = everyValue(db(), QStringLiteral("SELECT * FROM %1 ORDER BY SOFT_ZFDMC, id").arg(view));
        const QStringList before = everyValue(
            db(), QStringLiteral("SELECT * FROM %1 WHERE ls_bs = '%2' ORDER BY SOFT_ZFDMC, id").arg(both, mark));
        EXPECT_GT(now.size(), 1);
        EXPECT_EQ(now, before);
    }
}

// A database made before has the views of current or archived rows over the
// views of both; opening it makes every view anew, with the same rows.
TEST_P(ViewsTest, OlderViewsAreMadeAnew)
{
    EXPECT_TRUE(schema::viewsCurrent(db()));
    std::map<QString, QStringList> before;
    for (const auto& [view, both, mark] : splitViews())
        before[view] = everyValue(db(), QStringLiteral("SELECT * FROM %1 ORDER BY SOFT_ZFDMC, id").arg(view));
    const QString cascade = engine() == Engine::Postgres ? QStringLiteral(" CASCADE") : QString();
    db().exec(QStringLiteral("DROP VIEW VIEW_XSGL001_JOIN_XSGL002") + cascade);
    db().exec(QStringLiteral("CREATE VIEW VIEW_XSGL001_JOIN_XSGL002 AS SELECT * FROM VIEW_XSGL001_2_ALL_XSGL006_7 WHERE ls_bs = '0'"));
    EXPECT_FALSE(schema::viewsCurrent(db()));
    schema::rebuildViews(db());
    EXPECT_TRUE(schema::viewsCurrent(db()));
    for (const auto& [view, both, mark] : splitViews()) {
        SCOPED_TRACE(view.toStdString());
        EXPECT_EQ(everyValue(db(), QStringLiteral("SELECT * FROM %1 ORDER BY SOFT_ZFDMC, id").arg(view)), before[view]);
    }
    // The settlement tick still goes through its views.
    db().exec(QStringLiteral("UPDATE VIEW_XSGL001 SET js_bs = '1' WHERE SOFT_ZFDMC = :t"), {{"t", kTenant}});
    EXPECT_GT(db().scalar(QStringLiteral("SELECT count(*) FROM XSGL001 WHERE js_bs = '1'")).toInt(), 0);
}

AXLE_ON_BOTH_ENGINES(ViewsTest);

}  // namespace
}  // namespace axle::test
