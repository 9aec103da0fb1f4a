// Typed search text with a backslash, the escape character, wildcards or a
// NUL character finds the same rows on both engines, through each of the
// shared search builders: the list windows' search condition (where "%" and
// "_" act as wildcards), the part search and the lookup list (where they
// match themselves).

#include "common/LookupList.h"
#include "common/PartSearch.h"
#include "common/SearchCondition.h"
#include "support/Session.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const struct {
    int id;
    QString name;
} kParts[] = {
    {1, u"刹车片"_s}, {2, u"刹车\\片"_s}, {3, u"刹车%片"_s}, {4, u"刹车_片"_s}, {5, u"刹车!片"_s}, {6, u"C:\\\\x"_s},
};

class SearchTextTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        for (const auto& part : kParts) {
            db().exec(u"INSERT INTO JCDA001 (id, pjbm, pjmc, SOFT_ZFDMC) VALUES (:id, :code, :name, :tenant)"_s,
                      {{u"id"_s, part.id}, {u"code"_s, u"P-%1"_s.arg(part.id)}, {u"name"_s, part.name},
                       {u"tenant"_s, context().TenantCode}});
            db().exec(u"INSERT INTO KHGL001 (mc, SOFT_ZFDMC) VALUES (:name, :tenant)"_s,
                      {{u"name"_s, part.name}, {u"tenant"_s, context().TenantCode}});
        }
    }

    QList<int> found(const BoundCondition& condition)
    {
        QList<int> ids;
        for (const Row& row : db().rows(u"SELECT id FROM JCDA001 WHERE "_s + condition.text + u" ORDER BY id"_s, condition.binds))
            ids << row.value(u"id"_s).toInt();
        return ids;
    }

    QList<int> idsOf(const QStringList& names)
    {
        QList<int> ids;
        for (const auto& part : kParts)
            if (names.contains(part.name)) ids << part.id;
        return ids;
    }
};

TEST_P(SearchTextTest, BackslashWildcardsAndNulFindTheSameRowsOnBothEngines)
{
    const QChar nul(u'\0');
    const struct {
        const char* label;
        QString typed;
        QList<int> withWildcards;  // the list windows' fuzzy search
        QList<int> literal;        // the part search and the lookup list
    } cases[] = {
        {"backslash", u"\\"_s, {2, 6}, {2, 6}},
        {"backslash then percent", u"\\%"_s, {2, 6}, {}},
        {"two backslashes", u"\\\\"_s, {6}, {6}},
        {"backslash and letter", u"\\x"_s, {6}, {6}},
        {"percent", u"车%片"_s, {1, 2, 3, 4, 5}, {3}},
        {"underscore", u"车_片"_s, {2, 3, 4, 5}, {4}},
        {"escape character", u"!"_s, {5}, {5}},
        {"escape then percent", u"!%"_s, {5}, {}},
        {"nul inside", QString(u"刹车"_s + nul + u"片"_s), {1}, {1}},
        {"nul alone at the end", QString(u"\\"_s + nul), {2, 6}, {2, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SearchCondition fuzzy(context().TenantCode, false);
        fuzzy.field({u"pjmc"_s}, c.typed);
        EXPECT_EQ(found(fuzzy.condition()), c.withWildcards);

        context().Parameters.mccxsz = u"M"_s;
        EXPECT_EQ(found(BuildPartSearchFilter(u"name"_s, c.typed, context())), c.literal);

        QList<int> looked = idsOf(lookupValues(db(), context().TenantCode, u"khda_khmc"_s, c.typed, 50));
        std::sort(looked.begin(), looked.end());
        EXPECT_EQ(looked, c.literal);
    }
    // Exact search compares the whole text, a NUL left out.
    SearchCondition exact(context().TenantCode, true);
    exact.field({u"pjmc"_s}, QString(u"刹车\\"_s + nul + u"片"_s));
    EXPECT_EQ(found(exact.condition()), QList<int>{2});
}

TEST_P(SearchTextTest, ANulCharacterNeverReachesAStoredText)
{
    const QChar nul(u'\0');
    db().exec(u"UPDATE JCDA001 SET pjmc = :name WHERE id = 1"_s, {{u"name"_s, QString(u"机"_s + nul + u"油"_s)}});
    EXPECT_EQ(db().scalar(u"SELECT pjmc FROM JCDA001 WHERE id = 1"_s).toString(), u"机油"_s);
}

// A text far longer than any name (100,000 characters, three bytes each)
// finds the same rows on both engines, where SQLite would refuse the whole of
// it as a pattern: the rows holding its first 10,000 characters.
TEST_P(SearchTextTest, AVeryLongTextFindsTheSameRowsOnBothEngines)
{
    const QString words = u"刹车片机油滤清器火花塞"_s;
    QString typed;
    for (int i = 0; typed.size() < 100000; ++i) typed += words.at(i % words.size()) + QString::number(i % 7);
    typed.truncate(100000);
    const QString stored = typed.left(12000);
    db().exec(u"INSERT INTO JCDA001 (id, pjbm, pjmc, SOFT_ZFDMC) VALUES (7, 'P-7', :name, :tenant)"_s,
              {{u"name"_s, stored}, {u"tenant"_s, context().TenantCode}});
    db().exec(u"INSERT INTO KHGL001 (mc, SOFT_ZFDMC) VALUES (:name, :tenant)"_s,
              {{u"name"_s, stored}, {u"tenant"_s, context().TenantCode}});

    SearchCondition fuzzy(context().TenantCode, false);
    fuzzy.field({u"pjmc"_s}, typed);
    EXPECT_EQ(found(fuzzy.condition()), QList<int>{7});
    SearchCondition exact(context().TenantCode, true);
    exact.field({u"pjmc"_s}, typed);
    EXPECT_EQ(found(exact.condition()), QList<int>{});
    context().Parameters.mccxsz = u"M"_s;
    EXPECT_EQ(found(BuildPartSearchFilter(u"name"_s, typed, context())), QList<int>{7});
    EXPECT_EQ(lookupValues(db(), context().TenantCode, u"khda_khmc"_s, typed, 50), QStringList{stored});
}

AXLE_ON_BOTH_ENGINES(SearchTextTest);

}  // namespace
}  // namespace axle::test
