#include "schema/RightsCatalogue.h"
#include "schema/TemplateMaker.h"
#include "support/TestDatabases.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace axle::test {
namespace {

using schema::kTenantCode;

// ------------------------------------------------------ rights catalogue

TEST(RightsCatalogue, HoldsEveryRightOnceWithButtonsUnderCommandsOfTheirTab)
{
    QSet<int> numbers;
    int entries = 0;
    for (const schema::RightsTab& tab : schema::rightsCatalogue()) {
        QSet<int> inTab;
        for (const schema::RightItem& item : tab.items) inTab << item.number;
        for (const schema::RightItem& item : tab.items) {
            ++entries;
            numbers << item.number;
            EXPECT_FALSE(item.caption.isEmpty()) << item.number;
            // A button sits on the tab of the command (or sub-window) it belongs to.
            if (item.command != 0) {
                EXPECT_TRUE(inTab.contains(item.command)) << item.number;
            }
        }
    }
    EXPECT_EQ(entries, 285);
    EXPECT_EQ(numbers.size(), 285);
    for (int n = 1; n <= 275; ++n) EXPECT_TRUE(numbers.contains(n)) << n;
    for (int n : {500, 501, 502, 503, 600, 801, 802, 860, 861, 862}) EXPECT_TRUE(numbers.contains(n)) << n;
}

TEST(RightsCatalogue, RightsStringFollowsTheBoxOrderAndIsReadByContainment)
{
    const QString all = schema::allRightsString();
    EXPECT_TRUE(all.startsWith(QStringLiteral("*qx1@,*qx2@,*qx3@,*qx8@,*qx9@,"))) << all.left(60).toStdString();
    EXPECT_TRUE(all.endsWith(QStringLiteral(",*qx275@,*qx600@")));
    EXPECT_EQ(all.split(QLatin1Char(',')).size(), 285);

    EXPECT_TRUE(schema::grantsRight(QStringLiteral("*qx1@,*QX58@"), 58));
    EXPECT_FALSE(schema::grantsRight(QStringLiteral("*qx58@"), 5));
    EXPECT_FALSE(schema::grantsRight(QStringLiteral("*qx5@"), 58));
    EXPECT_FALSE(schema::grantsRight(QString(), 1));
    EXPECT_EQ(schema::rightsString({58, 115}), QStringLiteral("*qx58@,*qx115@"));
}

// ------------------------------------------------------------ fresh shop

class SeedTest : public DbTest {};

TEST_P(SeedTest, FreshShopHasTheAdministratorAndOneUserWithEveryRightWithoutPasswords)
{
    const auto users =
        db().rows(QStringLiteral("SELECT yhdm, yhmc, yhmm, nzgly, zhty, cldj, ckls, qymc, SOFT_ZFDMC, yhqx, cxfw "
                                 "FROM SJWH004 ORDER BY id"));
    ASSERT_EQ(users.size(), 2u);
    int admins = 0;
    for (const Row& user : users) {
        SCOPED_TRACE(user.value(QStringLiteral("yhmc")).toString().toStdString());
        if (user.value(QStringLiteral("nzgly")).toString() == QLatin1String("Y")) {
            ++admins;
        } else {
            EXPECT_EQ(user.value(QStringLiteral("nzgly")).toString(), QStringLiteral("N"));
        }
        EXPECT_TRUE(user.value(QStringLiteral("yhmm")).isNull());
        EXPECT_FALSE(user.value(QStringLiteral("yhmc")).toString().isEmpty());
        EXPECT_EQ(user.value(QStringLiteral("zhty")).toString(), QStringLiteral("N"));
        EXPECT_EQ(user.value(QStringLiteral("cldj")).toString(), QStringLiteral("Y"));
        EXPECT_EQ(user.value(QStringLiteral("ckls")).toString(), QStringLiteral("Y"));
        EXPECT_EQ(user.value(QStringLiteral("soft_zfdmc")).toString(), kTenantCode);
        EXPECT_EQ(user.value(QStringLiteral("qymc")).toString(), kTenantCode);
        EXPECT_EQ(user.value(QStringLiteral("cxfw")).toString(), QStringLiteral("@TARNIK@"));
        const QString rights = user.value(QStringLiteral("yhqx")).toString();
        for (const schema::RightsTab& tab : schema::rightsCatalogue())
            for (const schema::RightItem& item : tab.items) EXPECT_TRUE(schema::grantsRight(rights, item.number)) << item.number;
    }
    EXPECT_EQ(admins, 1);
    EXPECT_NE(users[0].value(QStringLiteral("yhmc")), users[1].value(QStringLiteral("yhmc")));
}

TEST_P(SeedTest, FreshShopHasTheWarrantyAndDefectiveStoresMarkedBuiltIn)
{
    const auto stores = db().rows(QStringLiteral("SELECT mc, bs, ck_bs, mc_mr, SOFT_ZFDMC FROM JCDA002 WHERE lx = :lx ORDER BY id"),
                                  {{QStringLiteral("lx"), QStringLiteral("仓库")}});
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[0].value(QStringLiteral("ck_bs")).toString(), QStringLiteral("SBK"));
    EXPECT_EQ(stores[1].value(QStringLiteral("ck_bs")).toString(), QStringLiteral("CCK"));
    for (const Row& store : stores) {
        EXPECT_NE(store.value(QStringLiteral("bs")).toString(), QStringLiteral("0"));
        EXPECT_EQ(store.value(QStringLiteral("mc_mr")).toString(), QStringLiteral("0"));
        EXPECT_EQ(store.value(QStringLiteral("soft_zfdmc")).toString(), kTenantCode);
    }
}

TEST_P(SeedTest, FreshShopHasOneParameterRowWithTheParameterWindowsDefaults)
{
    const auto rows = db().rows(QStringLiteral("SELECT * FROM SJWH003"));
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows[0];
    const QMap<QString, QString> expected{
        {QStringLiteral("jqmhsz"), QStringLiteral("M")},
        {QStringLiteral("rkppbz"), QStringLiteral("a.pjbm=b.pjbm and a.pjmc=b.pjmc and  a.SOFT_ZFDMC=B.SOFT_ZFDMC and 1=1")},
        {QStringLiteral("rkjgbz"), QStringLiteral("FJJRK")},
        {QStringLiteral("rksfsh"), QStringLiteral("0")},
        {QStringLiteral("rkmrjdsz"), QStringLiteral("K")},
        {QStringLiteral("rk_dydj"), QStringLiteral("0")},
        {QStringLiteral("rk_kcsxsz"), QStringLiteral("KC")},
        {QStringLiteral("ckslsz"), QStringLiteral("N")},
        {QStringLiteral("ckjgsz"), QStringLiteral("N")},
        {QStringLiteral("ckcxsz"), QStringLiteral("0")},
        {QStringLiteral("cbjmm_bs"), QStringLiteral("0")},
        {QStringLiteral("cksfsh"), QStringLiteral("0")},
        {QStringLiteral("ckmrjdsz"), QStringLiteral("K")},
        {QStringLiteral("ck_dydj"), QStringLiteral("0")},
        {QStringLiteral("ck_jjxsz"), QStringLiteral("0")},
        {QStringLiteral("djbhsz"), QStringLiteral("3")},
        {QStringLiteral("bmcxsz"), QStringLiteral("M")},
        {QStringLiteral("mccxsz"), QStringLiteral("M")},
        {QStringLiteral("dysz"), QStringLiteral("BG")},
        {QStringLiteral("print_dydk"), QStringLiteral("LPT1")},
        {QStringLiteral("print_zzhs"), QStringLiteral("15")},
        {QStringLiteral("print_tzhs"), QStringLiteral("20")},
        {QStringLiteral("print_btdx"), QStringLiteral("中号字体")},
        {QStringLiteral("print_tz"), QStringLiteral("1")},
        {QStringLiteral("printpreview"), QStringLiteral("Y")},
        {QStringLiteral("soft_zfdmc"), kTenantCode},
    };
    const QStringList alwaysSet{QStringLiteral("id"), QStringLiteral("sys_code"), QStringLiteral("sys_name")};
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (alwaysSet.contains(it.key())) continue;
        if (expected.contains(it.key())) {
            EXPECT_EQ(it.value().toString(), expected.value(it.key()));
        } else {
            EXPECT_TRUE(it.value().isNull());  // the window shows these empty, or does not edit them
        }
    }
    for (const QString& column : expected.keys()) EXPECT_TRUE(row.contains(column)) << column.toStdString();
}

TEST_P(SeedTest, FreshShopListsTheBuiltInAccountSet)
{
    const auto sets = db().rows(QStringLiteral("SELECT ztm, sjk, ljc, sj, bs, sfsy FROM FZ001"));
    ASSERT_EQ(sets.size(), 1u);
    const Row& set = sets[0];
    EXPECT_EQ(set.value(QStringLiteral("sjk")).toString(), schema::kBuiltInDatabase);
    EXPECT_EQ(set.value(QStringLiteral("bs")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(set.value(QStringLiteral("sfsy")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(set.value(QStringLiteral("ztm")).toString().isEmpty());
    EXPECT_EQ(set.value(QStringLiteral("ljc")).toString(), Database::urlFor(db().server(), schema::kBuiltInDatabase));
    EXPECT_TRUE(QDateTime::fromString(set.value(QStringLiteral("sj")).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    .isValid());
}

// A shop's own template, made as the program makes it, ships what a first
// receipt and a first sale pick from and ratios that derive the prices.
TEST_P(SeedTest, TheProgramsTemplateShipsTheStarterItemsAndPriceRatios)
{
    const ServerConfig server = db().server();
    const QString name = QStringLiteral("axle_starter_") + QString::number(QCoreApplication::applicationPid());
    QTemporaryDir folder;
    ServerConfig target = server;
    if (target.engine == Engine::Sqlite) target.dataFolder = folder.path();
    schema::dropDatabase(target, name);
    schema::createEmptyDatabase(target, name);
    {
        auto made = Database::open(target, name);
        schema::makeTemplate(*made);
        const auto items = made->rows(QStringLiteral("SELECT lx, mc, bs, ck_bs, mc_mr, SOFT_ZFDMC FROM JCDA002 ORDER BY id"));
        const struct {
            const char* lx;
            const char* mc;
            const char* bs;
            const char* ck_bs;  // "0" by the column's default outside the stores
            const char* mc_mr;
        } expected[] = {
            {"仓库", "三包库", "1", "SBK", "0"},     {"仓库", "残次库", "1", "CCK", "0"},
            {"仓库", "配件库", "0", "0", "1"},       {"付款方式", "现金", "1", "0", "1"},
            {"付款方式", "欠款", "0", "0", "0"},     {"发票类型", "不开发票", "0", "0", "1"},
            {"发票类型", "增值税发票", "13", "0", "0"},
        };
        ASSERT_EQ(items.size(), std::size(expected));
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(expected[i].mc);
            const Row& item = items[i];
            EXPECT_EQ(item.value(QStringLiteral("lx")).toString(), QString::fromUtf8(expected[i].lx));
            EXPECT_EQ(item.value(QStringLiteral("mc")).toString(), QString::fromUtf8(expected[i].mc));
            EXPECT_EQ(item.value(QStringLiteral("bs")).toString(), QString::fromUtf8(expected[i].bs));
            EXPECT_EQ(item.value(QStringLiteral("ck_bs")).toString(), QString::fromUtf8(expected[i].ck_bs));
            EXPECT_EQ(item.value(QStringLiteral("mc_mr")).toString(), QString::fromUtf8(expected[i].mc_mr));
            EXPECT_EQ(item.value(QStringLiteral("soft_zfdmc")).toString(), kTenantCode);
        }
        const auto ratios =
            made->rows(QStringLiteral("SELECT bl_xsdj, bl_ycdj, bl_pfdj, bl_dbdj, bl_wbdj FROM SJWH003 WHERE SOFT_ZFDMC = :t"),
                       {{QStringLiteral("t"), kTenantCode}});
        ASSERT_EQ(ratios.size(), 1u);
        for (const char* column : {"bl_xsdj", "bl_ycdj", "bl_pfdj", "bl_dbdj", "bl_wbdj"})
            EXPECT_GT(ratios[0].value(QLatin1String(column)).toDouble(), 0) << column;
    }
    schema::dropDatabase(target, name);
}

// ------------------------------------------------------------------ wubi

class ChinaWbMTest : public DbTest {
protected:
    QString code(const QString& hz)
    {
        return db()
            .scalar(QStringLiteral("SELECT CH_WBJM FROM ChinaWbM WHERE CH_HZ = :hz"), {{QStringLiteral("hz"), hz}})
            .toString();
    }
};

TEST_P(ChinaWbMTest, TemplateKnowsEveryCharacterOfTheWubiSource)
{
    EXPECT_TRUE(code(QStringLiteral("配")).startsWith(QLatin1Char('s')));
    EXPECT_TRUE(code(QStringLiteral("件")).startsWith(QLatin1Char('w')));

    int inSource = 0;
    {
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wubi-count"));
        source.setDatabaseName(schema::defaultWubiSource());
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(source.open());
        QSqlQuery query(QStringLiteral("SELECT count(*) FROM goucima WHERE length(zi) = 1"), source);
        ASSERT_TRUE(query.next());
        inSource = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wubi-count"));
    EXPECT_GT(inSource, 60000);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ChinaWbM")).toInt(), inSource);
}

TEST_P(ChinaWbMTest, LoadsOnlySingleCharactersAndRefusesAMissingSource)
{
    QTemporaryDir dir;
    ServerConfig folder;
    folder.dataFolder = dir.path();
    {
        auto source = Database::open(folder, QStringLiteral("small"));
        source->execScript(QStringLiteral("CREATE TABLE goucima (zi TEXT PRIMARY KEY, goucima TEXT);\n"
                                          "INSERT INTO goucima VALUES ('配', 'sgnn'), ('配件', 'sgwr'), ('𠀀', 'gkgk');\n"));
    }
    db().exec(QStringLiteral("DELETE FROM ChinaWbM"));
    schema::loadChinaWbM(db(), folder.sqliteFile(QStringLiteral("small")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ChinaWbM")).toInt(), 2);
    EXPECT_EQ(code(QStringLiteral("配")), QStringLiteral("sgnn"));
    EXPECT_EQ(code(QStringLiteral("𠀀")), QStringLiteral("gkgk"));

    EXPECT_THROW(schema::loadChinaWbM(db(), dir.filePath(QStringLiteral("missing.db"))), DbError);
}

AXLE_ON_BOTH_ENGINES(SeedTest);
AXLE_ON_BOTH_ENGINES(ChinaWbMTest);

}  // namespace
}  // namespace axle::test
