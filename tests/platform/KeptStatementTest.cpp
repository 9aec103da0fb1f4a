// Bound statements of execAffected, scalar and rows stay prepared on their
// connection. What they answer must be what a freshly prepared statement
// would answer.

#include "support/TestDatabases.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class KeptStatementTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(u"CREATE TABLE kept_probe (id INTEGER PRIMARY KEY, n INTEGER NOT NULL)"_s);
        db().exec(u"INSERT INTO kept_probe (id, n) VALUES (1, 0), (2, 0)"_s);
    }
    const QString byId = u"SELECT * FROM kept_probe WHERE id = :id"_s;
};

// A table that gains a column: the kept statement answers with it (on
// PostgreSQL a stale plan would be refused as a changed result type).
TEST_P(KeptStatementTest, AnswersWithTheColumnsATableGained)
{
    EXPECT_EQ(db().rows(byId, {{u"id"_s, 1}}).front().size(), 2);
    db().exec(u"ALTER TABLE kept_probe ADD COLUMN note VARCHAR(10)"_s);
    const std::vector<Row> rows = db().rows(byId, {{u"id"_s, 1}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.front().contains(u"note"_s));
}

// Another workstation adds the column: the operation that meets the kept
// statement runs again and answers with it.
TEST_P(KeptStatementTest, AnOperationRunsAgainWhenAnotherWorkstationChangedTheTable)
{
    EXPECT_EQ(db().rows(byId, {{u"id"_s, 1}}).front().size(), 2);
    scratch().connect()->exec(u"ALTER TABLE kept_probe ADD COLUMN note VARCHAR(10)"_s);
    std::vector<Row> rows;
    runInTransaction(db(), [&] { rows = db().rows(byId, {{u"id"_s, 1}}); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.front().contains(u"note"_s));
}

// The same for a statement prepared afresh: the connection reads the
// changed table before it prepares the statement.
TEST_P(KeptStatementTest, AFreshStatementAnswersWithTheColumnAnotherWorkstationAdded)
{
    const QString every = u"SELECT * FROM kept_probe"_s;
    EXPECT_EQ(db().rows(every).front().size(), 2);
    scratch().connect()->exec(u"ALTER TABLE kept_probe ADD COLUMN note VARCHAR(10)"_s);
    const std::vector<Row> rows = db().rows(every);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows.front().contains(u"note"_s));
}

// A read of one row leaves no snapshot open: the connection's next
// statement sees what another workstation wrote in between.
TEST_P(KeptStatementTest, LeavesNoReadOpenBehindIt)
{
    EXPECT_EQ(db().scalar(u"SELECT n FROM kept_probe WHERE id = :id"_s, {{u"id"_s, 1}}).toInt(), 0);
    const auto other = scratch().connect();
    other->execAffected(u"UPDATE kept_probe SET n = 5 WHERE id = :id"_s, {{u"id"_s, 1}});
    EXPECT_EQ(db().scalar(u"SELECT sum(n) FROM kept_probe"_s).toInt(), 5);
    EXPECT_EQ(db().scalar(u"SELECT n FROM kept_probe WHERE id = :id"_s, {{u"id"_s, 1}}).toInt(), 5);
}

// A statement that failed, alone or inside a transaction that goes on,
// runs again with other values.
TEST_P(KeptStatementTest, RunsAgainAfterItFailed)
{
    const QString insert = u"INSERT INTO kept_probe (id, n) VALUES (:id, 0)"_s;
    EXPECT_THROW(db().execAffected(insert, {{u"id"_s, 1}}), DbError);
    EXPECT_EQ(db().execAffected(insert, {{u"id"_s, 3}}), 1);
    {
        Transaction outer(db());
        try {
            Transaction inner(db());
            db().execAffected(insert, {{u"id"_s, 2}});
            ADD_FAILURE() << "a duplicate key was accepted";
        } catch (const DbError& error) {
            EXPECT_TRUE(isUniqueViolation(error)) << error.text().toStdString();
        }
        EXPECT_EQ(db().execAffected(insert, {{u"id"_s, 4}}), 1);
        outer.commit();
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM kept_probe WHERE id > :id"_s, {{u"id"_s, 2}}).toInt(), 2);
}

AXLE_ON_BOTH_ENGINES(KeptStatementTest);

// Beyond their number the statement used longest ago is given up; a find
// counts as a use.
TEST(KeptStatements, GiveUpTheOneUsedLongestAgo)
{
    KeptStatements kept(2);
    kept.keep(u"a"_s, QSqlQuery());
    kept.keep(u"b"_s, QSqlQuery());
    ASSERT_NE(kept.find(u"a"_s), nullptr);
    kept.keep(u"c"_s, QSqlQuery());
    EXPECT_NE(kept.find(u"a"_s), nullptr);
    EXPECT_EQ(kept.find(u"b"_s), nullptr);
    EXPECT_NE(kept.find(u"c"_s), nullptr);
    kept.forget(u"a"_s);
    EXPECT_EQ(kept.find(u"a"_s), nullptr);
    EXPECT_NE(kept.find(u"c"_s), nullptr);
}

}  // namespace
}  // namespace axle::test
