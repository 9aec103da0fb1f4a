// A grid's statement taken apart by its shapes, without a database.

#include "platform/GridStatement.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// The parts of a statement, without a database.
struct PartsCase {
    // Ends the test's name, so it has to be unique and without spaces or signs.
    const char* name;
    QString sql;
    // The statement without its last ORDER BY and terminator, or the whole statement when that
    // ORDER BY is not one parse() takes apart.
    QString body;
    // Column and whether it goes down, the table's prefix left off: t.b DESC is {b, true}.
    QList<OrderTerm> order;
    // Empty unless the statement reads one table in the plain shape; a join leaves it empty though
    // its order is still read.
    QString table;
    QString condition;
};

class GridStatementParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(GridStatementParts, TakesTheStatementApart)
{
    const GridStatement statement = GridStatement::parse(GetParam().sql);
    EXPECT_EQ(statement.body, GetParam().body);
    EXPECT_EQ(statement.order, GetParam().order);
    EXPECT_EQ(statement.table, GetParam().table);
    EXPECT_EQ(statement.condition, GetParam().condition);
}

// In quotedOrder the quoted column keeps the order from being taken apart, so body holds
// everything and the other parts are empty. An ORDER BY inside parentheses is no order of the
// statement, as orderInsideOnly shows. A WHERE with nothing after it gives no table either.
INSTANTIATE_TEST_SUITE_P(
    , GridStatementParts,
    ::testing::Values(
        PartsCase{"keyset", u"SELECT * FROM T WHERE a = :a ORDER BY t.b DESC, id ;"_s, u"SELECT * FROM T WHERE a = :a"_s,
                  {{u"b"_s, true}, {u"id"_s, false}}, u"T"_s, u"a = :a"_s},
        PartsCase{"noCondition", u"select * from T order by id"_s, u"select * from T"_s, {{u"id"_s, false}}, u"T"_s, {}},
        PartsCase{"orderInsideOnly", u"SELECT * FROM T WHERE a IN (SELECT a FROM U ORDER BY a)"_s,
                  u"SELECT * FROM T WHERE a IN (SELECT a FROM U ORDER BY a)"_s, {}, u"T"_s,
                  u"a IN (SELECT a FROM U ORDER BY a)"_s},
        PartsCase{"quotedOrder", u"SELECT * FROM T WHERE a = ') ORDER BY id' ORDER BY \"b\", id"_s,
                  u"SELECT * FROM T WHERE a = ') ORDER BY id' ORDER BY \"b\", id"_s, {}, {}, {}},
        PartsCase{"joinHasAnOrderButNoTable", u"SELECT * FROM T JOIN U ON U.id = T.u ORDER BY T.id"_s,
                  u"SELECT * FROM T JOIN U ON U.id = T.u"_s, {{u"id"_s, false}}, {}, {}},
        PartsCase{"emptyCondition", u"SELECT * FROM T WHERE ORDER BY id"_s, u"SELECT * FROM T WHERE"_s,
                  {{u"id"_s, false}}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the pager asks of a statement that is no keyset.
struct ShapeCase {
    const char* name;
    QString sql;
    // True only for a GROUP BY of the statement itself, not for one in a subquery or a text
    // literal.
    bool grouped;
    bool ordered;
    // Whether more terms could follow the order: another can come after lower(a), but not after
    // LIMIT 10, and without an ORDER BY there is none to lengthen. A LIMIT in a comment does not
    // count.
    bool orderCanGrow;
};

class GridStatementShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GridStatementShapes, SaysWhetherItGroupsAndHowItIsOrdered)
{
    const GridStatement statement = GridStatement::parse(GetParam().sql);
    EXPECT_EQ(statement.grouped, GetParam().grouped);
    EXPECT_EQ(statement.ordered, GetParam().ordered);
    EXPECT_EQ(statement.orderCanGrow, GetParam().orderCanGrow);
}

INSTANTIATE_TEST_SUITE_P(
    , GridStatementShapes,
    ::testing::Values(
        ShapeCase{"plain", u"SELECT * FROM T"_s, false, false, false},
        ShapeCase{"grouped", u"SELECT a, sum(b) FROM T GROUP BY a ORDER BY a"_s, true, true, true},
        ShapeCase{"groupedInside", u"SELECT * FROM (SELECT a FROM T GROUP BY a ORDER BY a) s"_s, false, false, false},
        ShapeCase{"orderWithExpression", u"SELECT * FROM T ORDER BY lower(a)"_s, false, true, true},
        ShapeCase{"orderWithLimit", u"SELECT * FROM T ORDER BY a LIMIT 10"_s, false, true, false},
        ShapeCase{"limitInComment", u"SELECT * FROM T ORDER BY a -- LIMIT 10"_s, false, true, true},
        ShapeCase{"groupInText", u"SELECT * FROM T WHERE a = 'GROUP BY' ORDER BY id"_s, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace axle::test
