#include "common/KeptLists.h"

#include "platform/EngineHandles.h"
#include "schema/ChangeNotices.h"
#include "support/RoundTripCounter.h"
#include "support/TestDatabases.h"

#include <QSqlQuery>

#include <libpq-fe.h>
#include <poll.h>

#include <tuple>

namespace axle::test {

using namespace Qt::StringLiterals;

namespace {

// random() tells a kept answer (the same draw) from one read again (a new one).
const QString kSql =
    u"SELECT mc, random() AS draw FROM JCDA002 WHERE SOFT_ZFDMC = :tenant AND lx = :lx ORDER BY id"_s;

class KeptListsTest : public DbTest {
protected:
    std::vector<Row> read(Database& on)
    {
        return keptRows(on, u"JCDA002"_s, kSql, {{u"tenant"_s, u"T1"_s}, {u"lx"_s, u"车型"_s}});
    }
    void add(Database& on, const QString& name)
    {
        on.exec(u"INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', :mc, 'T1')"_s, {{u"mc"_s, name}});
    }
    static QStringList names(const std::vector<Row>& rows)
    {
        QStringList result;
        for (const Row& row : rows) result << row.value(u"mc"_s).toString();
        return result;
    }
    static QVariant draw(const std::vector<Row>& rows) { return rows.at(0).value(u"draw"_s); }
};

TEST_P(KeptListsTest, ReadOnceUntilThisProgramWritesTheTable)
{
    add(db(), u"捷达"_s);
    const auto first = read(db());
    EXPECT_EQ(draw(read(db())), draw(first)) << "kept: nothing changed";
    // A write of another table leaves the list kept.
    db().exec(u"INSERT INTO JCDA003 (pjmc, SOFT_ZFDMC) VALUES ('刹车片', 'T1')"_s);
    EXPECT_EQ(draw(read(db())), draw(first));

    // Another connection of this program writes it: read again at once.
    const auto other = scratch().connect();
    add(*other, u"桑塔纳"_s);
    EXPECT_EQ(names(read(db())), (QStringList{u"捷达"_s, u"桑塔纳"_s}));

    forgetKeptRows();
    EXPECT_NE(draw(read(db())), draw(first));
}

TEST_P(KeptListsTest, AnotherProgramsWriteIsHeard)
{
    add(db(), u"捷达"_s);
    read(db());
    // Past this process's Database, as another workstation's program writes.
    const auto other = scratch().connect();
    ASSERT_TRUE(QSqlQuery(other->handle())
                    .exec(u"INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', '富康', 'T1')"_s));
    if (engine() == Engine::Postgres) {
        // The notice travels on its own: wait until it is on the socket.
        pollfd socket{PQsocket(postgresHandle(db().handle())), POLLIN, 0};
        ASSERT_EQ(poll(&socket, 1, 10000), 1);
    }
    EXPECT_EQ(names(read(db())), (QStringList{u"捷达"_s, u"富康"_s}));
}

// A connection listens with its first kept read, at no round trip of its
// own, and again once it was lost and opened anew.
TEST_P(KeptListsTest, AnotherProgramsWriteIsHeardOnAConnectionOpenedAnew)
{
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "no server to lose";
    add(db(), u"捷达"_s);
    const RoundTripCounter first;
    read(db());
    EXPECT_EQ(first.roundTrips(), 1u);
    cutConnection(db());
    db().scalar(u"SELECT 1"_s);  // opened anew
    EXPECT_EQ(names(read(db())), QStringList{u"捷达"_s});
    const auto other = scratch().connect();
    ASSERT_TRUE(
        QSqlQuery(other->handle()).exec(u"INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('车型', '富康', 'T1')"_s));
    pollfd socket{PQsocket(postgresHandle(db().handle())), POLLIN, 0};
    ASSERT_EQ(poll(&socket, 1, 10000), 1);
    EXPECT_EQ(names(read(db())), (QStringList{u"捷达"_s, u"富康"_s}));
}

TEST_P(KeptListsTest, InsideATransactionTheRowsAreReadAsTheyStandInIt)
{
    add(db(), u"捷达"_s);
    read(db());
    Transaction tx(db());
    add(db(), u"奥迪"_s);
    EXPECT_EQ(names(read(db())), (QStringList{u"捷达"_s, u"奥迪"_s}));
}

// The tenant's dictionary, employees and users as the opening lists give them.
class OpeningListsTest : public KeptListsTest {
protected:
    void SetUp() override
    {
        KeptListsTest::SetUp();
        for (const auto& [lx, mc, ckBs] : {std::tuple{u"仓库"_s, u"总库"_s, u"0"_s},
                                           {u"仓库"_s, u"三包库"_s, u"SBK"_s},
                                           {u"发票类型"_s, u"普通发票"_s, u"0"_s},
                                           {u"仓库"_s, u"二库"_s, u"0"_s}})
            db().exec(u"INSERT INTO JCDA002 (lx, mc, ck_bs, SOFT_ZFDMC) VALUES (:lx, :mc, :ck, 'T1')"_s,
                      {{u"lx"_s, lx}, {u"mc"_s, mc}, {u"ck"_s, ckBs}});
        for (const auto& [name, salesman] : {std::pair{u"张三"_s, u"1"_s}, {u"李四"_s, u"0"_s}, {u"王五"_s, u"1"_s}})
            employee(db(), name, salesman);
        for (const auto& [name, disabled, admin] :
             {std::tuple{u"甲"_s, u"N"_s, u"N"_s}, {u"乙"_s, u"Y"_s, u"N"_s}, {u"丙"_s, u"N"_s, u"Y"_s}})
            db().exec(u"INSERT INTO SJWH004 (yhmc, zhty, nzgly, SOFT_ZFDMC) VALUES (:n, :d, :a, 'T1')"_s,
                      {{u"n"_s, name}, {u"d"_s, disabled}, {u"a"_s, admin}});
        // Another tenant's rows are not listed.
        db().exec(u"INSERT INTO JCDA004 (ygxm, ywy_bs, SOFT_ZFDMC) VALUES ('别人', '1', 'T2')"_s);
    }
    static void employee(Database& on, const QString& name, const QString& salesman)
    {
        on.exec(u"INSERT INTO JCDA004 (ygxm, ywy_bs, SOFT_ZFDMC) VALUES (:n, :s, 'T1')"_s,
                {{u"n"_s, name}, {u"s"_s, salesman}});
    }
};

TEST_P(OpeningListsTest, EachListHoldsItsTenantsRowsById)
{
    QStringList stores;
    for (const Row& row : keptDictionary(db(), u"T1"_s, u"仓库"_s))
        stores << row.value(u"mc"_s).toString() + u':' + row.value(u"ck_bs"_s).toString();
    EXPECT_EQ(stores, (QStringList{u"总库:0"_s, u"三包库:SBK"_s, u"二库:0"_s}));
    EXPECT_EQ(names(keptDictionary(db(), u"T1"_s, u"发票类型"_s)), QStringList{u"普通发票"_s});
    EXPECT_EQ(keptEmployeeNames(db(), u"T1"_s, true), (QStringList{u"张三"_s, u"王五"_s}));
    EXPECT_EQ(keptEmployeeNames(db(), u"T1"_s, false), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
    EXPECT_EQ(keptUserNames(db(), u"T1"_s, UserNames::All), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s}));
    EXPECT_EQ(keptUserNames(db(), u"T1"_s, UserNames::InUse), (QStringList{u"甲"_s, u"丙"_s}));
    EXPECT_EQ(keptUserNames(db(), u"T1"_s, UserNames::InUseNotAdmin), QStringList{u"甲"_s});
}

TEST_P(OpeningListsTest, ReadAtTheSignInAndReadAgainAfterAWriteOfAnyOfTheTables)
{
    keepOpeningLists(db(), u"T1"_s);
    // This program's write on another of its connections counts at once.
    const auto other = scratch().connect();
    employee(*other, u"赵六"_s, u"1"_s);
    EXPECT_EQ(keptEmployeeNames(db(), u"T1"_s, true), (QStringList{u"张三"_s, u"王五"_s, u"赵六"_s}));
    other->exec(u"UPDATE SJWH004 SET zhty = 'Y' WHERE yhmc = '甲'"_s);
    EXPECT_EQ(keptUserNames(db(), u"T1"_s, UserNames::InUse), QStringList{u"丙"_s});
}

TEST_P(OpeningListsTest, AnotherWorkstationsWriteAfterTheSignInIsHeard)
{
    keepOpeningLists(db(), u"T1"_s);
    EXPECT_EQ(keptEmployeeNames(db(), u"T1"_s, true), (QStringList{u"张三"_s, u"王五"_s}));
    // Past this process's Database, as another workstation's program writes.
    const auto other = scratch().connect();
    ASSERT_TRUE(QSqlQuery(other->handle())
                    .exec(u"INSERT INTO JCDA004 (ygxm, ywy_bs, SOFT_ZFDMC) VALUES ('孙七', '1', 'T1')"_s));
    ASSERT_TRUE(QSqlQuery(other->handle()).exec(u"UPDATE JCDA002 SET mc = '主库' WHERE mc = '总库'"_s));
    if (engine() == Engine::Postgres) {
        pollfd socket{PQsocket(postgresHandle(db().handle())), POLLIN, 0};
        ASSERT_EQ(poll(&socket, 1, 10000), 1);
    }
    EXPECT_EQ(keptEmployeeNames(db(), u"T1"_s, true), (QStringList{u"张三"_s, u"王五"_s, u"孙七"_s}));
    EXPECT_EQ(names(keptDictionary(db(), u"T1"_s, u"仓库"_s)), (QStringList{u"主库"_s, u"三包库"_s, u"二库"_s}));
}

TEST_P(KeptListsTest, TheTemplateNoticesEveryKeptTable)
{
    EXPECT_TRUE(schema::changeNoticesPresent(db()));
}

AXLE_ON_BOTH_ENGINES(KeptListsTest);
AXLE_ON_BOTH_ENGINES(OpeningListsTest);

}  // namespace

}  // namespace axle::test
