// The part-search condition against real part rows on both engines: every
// position setting for code, goods number and name, the tenant, letter case,
// and "%", "_" and "!" typed by the user matching themselves.

#include "common/PartSearch.h"
#include "support/TestDatabases.h"

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// One row to insert into JCDA001. The members jm and wbjm go to pjmc_jm and pjmc_wbjm, the letter
// codes that a name search matches besides pjmc itself.
struct Part {
    int id;
    QString pjbm, hhm, pjmc, jm, wbjm, tenant;
};

// Row 5 copies row 1 in all but id and tenant, so a search without its tenant term would return
// both. Rows 3 and 4 are a pair for the wildcards: "50%" read as a pattern would find 50AOFF as
// well as 50%_OFF.
const QList<Part> kParts = {
    {1, u"AB-100"_s, u"H100"_s, u"刹车片"_s, u"SCP"_s, u"RTS"_s, kTenantCode},
    {2, u"XAB-2"_s, u"100H"_s, u"前刹车片套装"_s, u"QSCPTZ"_s, u"URTT"_s, kTenantCode},
    {3, u"50%_OFF"_s, u"X_1"_s, u"机油50%"_s, u"JY50%"_s, u"SI50"_s, kTenantCode},
    {4, u"50AOFF"_s, u"XA!1"_s, u"机油50A"_s, u"JY50A"_s, u"SI5A"_s, kTenantCode},
    {5, u"AB-100"_s, u"H100"_s, u"刹车片"_s, u"SCP"_s, u"RTS"_s, u"OTHER"_s},
    // Wubi initials were stored in lower case before; such rows are still found.
    {6, u"OLD-1"_s, u"Q9"_s, u"旧件"_s, u"JJ"_s, u"hw"_s, kTenantCode},
};

struct SearchCase {
    const char* name;
    QString field;
    QString setting;  // bmcxsz for code and goods number, mccxsz for the name
    QString text;
    // In ascending order, because found() sorts by id and the lists are compared element by
    // element.
    QList<int> ids;
};

// S, E and M match at the start, at the end and anywhere. In a name search pjmc and its initials
// follow the setting, but the Wubi code matches from its start only: "ur" with E finds row 2
// through URTT, while "ts" with M finds nothing although RTS contains it.
const SearchCase kCases[] = {
    {"codeStartsIgnoringCase", u"pjbm"_s, u"S"_s, u"ab"_s, {1}},
    {"codeEnds", u"pjbm"_s, u"E"_s, u"-2"_s, {2}},
    {"codeContains", u"pjbm"_s, u"M"_s, u"ab"_s, {1, 2}},
    {"codePercentIsLiteral", u"pjbm"_s, u"S"_s, u"50%"_s, {3}},
    {"codeUnderscoreIsLiteral", u"pjbm"_s, u"M"_s, u"%_"_s, {3}},
    {"goodsNumberStarts", u"hhm"_s, u"S"_s, u"h"_s, {1}},
    {"goodsNumberEnds", u"hhm"_s, u"E"_s, u"h"_s, {2}},
    {"goodsNumberUnderscore", u"hhm"_s, u"M"_s, u"_"_s, {3}},
    {"goodsNumberEscapeCharacter", u"hhm"_s, u"M"_s, u"!"_s, {4}},
    {"nameStarts", u"name"_s, u"S"_s, u"刹车"_s, {1}},
    {"nameInitialsStart", u"name"_s, u"S"_s, u"qs"_s, {2}},
    {"nameWubiStarts", u"name"_s, u"S"_s, u"si5"_s, {3, 4}},
    {"nameEnds", u"name"_s, u"E"_s, u"片"_s, {1}},
    {"nameInitialsEnd", u"name"_s, u"E"_s, u"cp"_s, {1}},
    {"nameEndsWubiStarts", u"name"_s, u"E"_s, u"ur"_s, {2}},
    {"nameContains", u"name"_s, u"M"_s, u"刹车"_s, {1, 2}},
    {"nameInitialsContain", u"name"_s, u"M"_s, u"cp"_s, {1, 2}},
    {"nameWubiOnlyStarts", u"name"_s, u"M"_s, u"ts"_s, {}},
    {"namePercentIsLiteral", u"name"_s, u"M"_s, u"50%"_s, {3}},
    {"lowerCaseWubiOfAnOldRowByUpperCase", u"name"_s, u"S"_s, u"HW"_s, {6}},
    {"lowerCaseWubiOfAnOldRowByLowerCase", u"name"_s, u"S"_s, u"hw"_s, {6}},
};

class PartSearchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const Part& p : kParts) {
            db().exec(u"INSERT INTO JCDA001 (id, pjbm, hhm, pjmc, pjmc_jm, pjmc_wbjm, SOFT_ZFDMC) "
                      "VALUES (:id, :pjbm, :hhm, :pjmc, :jm, :wbjm, :tenant)"_s,
                      {{u"id"_s, p.id}, {u"pjbm"_s, p.pjbm}, {u"hhm"_s, p.hhm}, {u"pjmc"_s, p.pjmc},
                       {u"jm"_s, p.jm}, {u"wbjm"_s, p.wbjm}, {u"tenant"_s, p.tenant}});
        }
    }

    QList<int> found(const BoundCondition& condition)
    {
        QList<int> ids;
        // The condition is pasted in as text while the searched values travel in its binds, so
        // both must come from the same BoundCondition.
        QSqlQuery query = db().exec(u"SELECT id FROM JCDA001 WHERE "_s + condition.text + u" ORDER BY id"_s,
                                    condition.binds);
        while (query.next()) ids.append(query.value(0).toInt());
        return ids;
    }
};

TEST_P(PartSearchTest, MatchesAtThePlaceTheParametersChoose)
{
    for (const SearchCase& c : kCases) {
        UserContext context;
        context.TenantCode = kTenantCode;
        // The parameter not under test gets a different value from most cases, so reading the
        // wrong one shows: "刹车" searched with M instead of S would find rows 1 and 2, not just 1.
        context.Parameters.bmcxsz = c.field == u"name"_s ? u"M"_s : c.setting;
        context.Parameters.mccxsz = c.field == u"name"_s ? c.setting : u"S"_s;
        const BoundCondition condition = BuildPartSearchFilter(c.field, c.text, context);
        EXPECT_TRUE(condition.text.startsWith(u"SOFT_ZFDMC = :ps_tenant"_s)) << c.name;
        EXPECT_EQ(found(condition), c.ids) << c.name;
    }
}

AXLE_ON_BOTH_ENGINES(PartSearchTest);

}  // namespace
}  // namespace axle::test
