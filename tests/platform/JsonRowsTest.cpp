// Rows handed to a statement as one bound JSON value (platform/JsonRows)
// arrive as a bound value of their own would: the same text, exactly the
// decimal on PostgreSQL, on SQLite the REAL that binding the number gives.

#include "platform/ExactDecimal.h"
#include "platform/JsonRows.h"
#include "support/TestDatabases.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

struct JsonCase {
    QString text;
    QString decimal;
    qint64 integer;
};

// Texts that JSON must escape, CJK text, NUL, a null text; decimals of more
// significant digits than a double holds, negative, whole, the smallest step.
const std::vector<JsonCase>& cases()
{
    static const std::vector<JsonCase> table{
        {u"配件\"引号\" 反斜杠\\ 'single' \\n"_s, u"99999999999999.9999"_s, 1},
        {u"tab\tline\nend\u0001 ünï 汽车配件"_s, u"-12345678901234.5678"_s, (qint64(1) << 53) + 1},
        {u"nul\u0000gone"_s, u"0.0001"_s, -7},
        {QString(), u"3"_s, 0},
        {u""_s, u"-0.3"_s, 4611686018427387904},
        {u"}]\",[{"_s, u"123456.7891"_s, 42},
    };
    return table;
}

class JsonRowsTest : public DbTest {};

TEST_P(JsonRowsTest, ValuesArriveAsTheirOwnBoundValuesWould)
{
    db().exec(u"CREATE TABLE json_probe (n INTEGER, t VARCHAR(100), d NUMERIC(18, 4), i BIGINT, "
              "bound_t VARCHAR(100), bound_d NUMERIC(18, 4))"_s);
    JsonRows rows;
    for (size_t n = 0; n < cases().size(); ++n) {
        const JsonCase& c = cases()[n];
        rows.row().integer(static_cast<qint64>(n)).text(c.text).decimal(c.decimal).integer(c.integer);
        db().exec(u"INSERT INTO json_probe (n, bound_t, bound_d) VALUES (:n, :t, :d)"_s,
                  {{u"n"_s, static_cast<qint64>(n)}, {u"t"_s, c.text}, {u"d"_s, exactDecimalValue(c.decimal)}});
    }
    const QString select = jsonRowsSelect(engine(), u"rows"_s,
                                          {{u"n"_s, JsonType::Integer},
                                           {u"t"_s, JsonType::Text},
                                           {u"d"_s, JsonType::Decimal},
                                           {u"i"_s, JsonType::Integer}});
    EXPECT_EQ(db().execAffected(u"WITH j AS ("_s + select
                                    + u") UPDATE json_probe SET t = j.t, d = j.d, i = j.i FROM j WHERE json_probe.n = j.n"_s,
                                {{u"rows"_s, rows.value()}}),
              static_cast<int>(cases().size()));
    // Compared in the database: the stored values themselves, not their reading.
    const auto stored = db().rows(u"SELECT n, t, i, CAST(d AS TEXT) AS d_text, "
                                  "CASE WHEN t IS NULL THEN bound_t IS NULL ELSE t = bound_t END AS same_text, "
                                  "d = bound_d AS same_number FROM json_probe ORDER BY n"_s);
    ASSERT_EQ(stored.size(), cases().size());
    for (size_t n = 0; n < cases().size(); ++n) {
        const JsonCase& c = cases()[n];
        const Row& row = stored[n];
        SCOPED_TRACE(c.decimal.toStdString());
        QString expected = c.text;
        expected.remove(QChar(u'\0'));
        EXPECT_EQ(row.value(u"t"_s).isNull(), c.text.isNull());
        EXPECT_EQ(row.value(u"t"_s).toString(), expected);
        EXPECT_TRUE(row.value(u"same_text"_s).toBool());
        EXPECT_TRUE(row.value(u"same_number"_s).toBool());
        EXPECT_EQ(row.value(u"i"_s).toLongLong(), c.integer);
        // PostgreSQL holds the decimal exactly, to the column's four places.
        if (engine() == Engine::Postgres) {
            EXPECT_EQ(row.value(u"d_text"_s).toString().toDouble(), c.decimal.toDouble());
        }
        if (engine() == Engine::Postgres && c.decimal.contains(u'.')) {
            EXPECT_TRUE(row.value(u"d_text"_s).toString().startsWith(c.decimal)) << row.value(u"d_text"_s).toString().toStdString();
        }
    }
}

// Any number of rows is one bind of one text: the statement stays the same.
TEST_P(JsonRowsTest, AnEmptyListIsNoRowAndTheTextDependsOnlyOnTheColumns)
{
    const QList<JsonColumn> columns{{u"id"_s, JsonType::Integer}};
    const QString select = jsonRowsSelect(engine(), u"ids"_s, columns);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ("_s + select + u") AS l"_s, {{u"ids"_s, JsonRows().value()}}).toInt(), 0);
    JsonRows many;
    for (qint64 id = 1; id <= 5000; ++id) many.row().integer(id);
    EXPECT_EQ(db().scalar(u"SELECT sum(id) FROM ("_s + select + u") AS l"_s, {{u"ids"_s, many.value()}}).toLongLong(),
              5000 * 5001 / 2);
}

// A surrogate without its pair cannot reach the engine as it is: it arrives
// as "?", the pairs around it whole.
TEST_P(JsonRowsTest, AnUnpairedSurrogateArrivesAsAQuestionMark)
{
    QString text = u"a"_s;
    text += QChar(0xD800);
    text += u"\"b𠀀"_s;
    text += QChar(0xDC00);
    JsonRows rows;
    rows.row().text(text);
    EXPECT_EQ(db().scalar(u"SELECT t FROM ("_s + jsonRowsSelect(engine(), u"rows"_s, {{u"t"_s, JsonType::Text}})
                              + u") AS l"_s,
                          {{u"rows"_s, rows.value()}})
                  .toString(),
              u"a?\"b𠀀?"_s);
}

TEST(JsonRows, RefusesWhatIsNotAPlainDecimalOrName)
{
    for (const QString& text : {u"1e5"_s, u"1.5e-3"_s, u""_s, u"-"_s, u"1."_s, u".5"_s, u"nan"_s, u"1,5"_s, u" 1"_s})
        EXPECT_THROW(JsonRows().row().decimal(text), DbError) << text.toStdString();
    EXPECT_NO_THROW(JsonRows().row().decimal(u"-0.0001"_s));
    EXPECT_THROW(JsonRows().integer(1), DbError);  // a value before its row
    EXPECT_THROW(jsonRowsSelect(Engine::Sqlite, u"rows; DROP"_s, {{u"n"_s, JsonType::Integer}}), DbError);
    EXPECT_THROW(jsonRowsSelect(Engine::Postgres, u"rows"_s, {{u"n m"_s, JsonType::Integer}}), DbError);
}

AXLE_ON_BOTH_ENGINES(JsonRowsTest);

}  // namespace
}  // namespace axle::test
