#include "common/KeptLists.h"

#include "platform/EngineHandles.h"
#include "schema/ChangeNotices.h"
#include "support/TestDatabases.h"

#include <QSqlQuery>

#include <libpq-fe.h>
#include <poll.h>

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

TEST_P(KeptListsTest, InsideATransactionTheRowsAreReadAsTheyStandInIt)
{
    add(db(), u"捷达"_s);
    read(db());
    Transaction tx(db());
    add(db(), u"奥迪"_s);
    EXPECT_EQ(names(read(db())), (QStringList{u"捷达"_s, u"奥迪"_s}));
}

TEST_P(KeptListsTest, TheTemplateNoticesEveryKeptTable)
{
    EXPECT_TRUE(schema::changeNoticesPresent(db()));
}

AXLE_ON_BOTH_ENGINES(KeptListsTest);

}  // namespace

}  // namespace axle::test
