/*
 * Checks the type-ahead lookup at two levels: the query behind it, called directly through
 * lookupValues, and the popup list, driven by typing into edits in host windows. Typing only
 * queues a lookup, so the window tests set the text, let posted events run, and then read the one
 * current list, which all tests share. A pick travels back from the list through the lookup key to
 * the edit registered for it in LookupTargets. The fixture stores a small set of customers before
 * each test and removes a remaining list afterwards.
 */
#include "common/LookupList.h"

#include "support/Session.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <QSet>

#include <algorithm>
#include <memory>

namespace axle::test {

using namespace Qt::StringLiterals;

// A host window of the key "khda_khmc": the customer window with its name edit.
class TForm_khgl_khda : public QDialog {
    Q_OBJECT
public:
    // The object name has to be set before attach runs, because attach refuses an edit whose name
    // is not the one the key stands for. The window counts too: an edit named "mc" in a plain
    // QDialog is refused.
    TForm_khgl_khda()
    {
        mc = new QLineEdit(this);
        mc->setObjectName(QStringLiteral("mc"));
        lookup = LookupTargets::attach(QStringLiteral("khda_khmc"), mc);
    }
    QLineEdit* mc;
    // Held as a member, so it is destroyed before the QDialog base deletes its child widgets. The
    // registration therefore ends while the edit still exists.
    LookupTargets::Guard lookup;
};

namespace {

// Works on its own copy and puts it in QString order, so comparisons don't depend on the order in
// which a database engine returns rows. Duplicates stay, and a name listed twice still fails a
// comparison.
QStringList sorted(QStringList values)
{
    std::sort(values.begin(), values.end());
    return values;
}

class LookupListTest : public SessionTest {
protected:
    // The rows are chosen to catch particular mistakes. The doubled 张三 shows whether values are
    // distinct, the name with a percent sign shows whether wildcards are taken literally, and 张三分店
    // matches "张" and "ZS" but belongs to another tenant, so it turns up if the tenant filter is
    // lost.
    void SetUp() override
    {
        SessionTest::SetUp();
        addCustomer("张三", "ZS", "XD", kTenantCode);
        addCustomer("张三", "ZS", "XD", kTenantCode);
        addCustomer("张三丰", "ZSF", "XDD", kTenantCode);
        addCustomer("李四", "LS", "SL", kTenantCode);
        addCustomer("50%折扣行", "5ZKH", "", kTenantCode);
        addCustomer("张三分店", "ZSFD", "XDWY", QStringLiteral("OTHER"));
    }

    // The list goes before the session is torn down. Deleting a null pointer does nothing, so that
    // case needs no check.
    void TearDown() override
    {
        delete currentLookupList();
        SessionTest::TearDown();
    }

    void addCustomer(const char* name, const char* initials, const char* wubi, const QString& tenant)
    {
        db().exec(QStringLiteral("INSERT INTO KHGL001 (mc, mc_jm, mc_wbjm, SOFT_ZFDMC) VALUES (:mc, :jm, :wb, :t)"),
                  {{"mc", QString::fromUtf8(name)},
                   {"jm", QString::fromUtf8(initials)},
                   {"wb", QString::fromUtf8(wubi)},
                   {"t", tenant}});
    }

    // Types into a host's edit: the lookup runs when the event loop comes to it.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        // Delivers what is already queued and returns, without waiting for timers. Without it the
        // assertions after a call would see the state before the lookup.
        QCoreApplication::sendPostedEvents();
    }

    // Reads as empty while the list is hidden, so values left from an earlier lookup can't pass
    // for a current result.
    static QStringList listed()
    {
        return lookupListVisible() ? sorted(currentLookupList()->values()) : QStringList{};
    }
};

TEST_P(LookupListTest, MatchesValuesAndInitialsOfTheTenantOnce)
{
    const struct {
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"张", {"张三", "张三丰"}},        // each name once, the other shop's branch never
        {"三丰", {"张三丰"}},              // anywhere in the name
        {"ZS", {"张三", "张三丰"}},        // pinyin initials
        {"zs", {"张三", "张三丰"}},        // in either case
        {"SL", {"李四"}},                  // wubi initials
        {"%", {"50%折扣行"}},              // a wildcard character is only itself
        {"_", {}},
        {"王", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The limit of 50 lies far above the number of stored rows, so a missing name here is a
        // matching fault and not a cut-off.
        EXPECT_EQ(sorted(lookupValues(db(), kTenantCode, QStringLiteral("khda_khmc"), QString::fromUtf8(c.typed), 50)),
                  sorted(c.expected));
    }
    // Keys are case-sensitive, unlike the typed text. An unknown key gives an empty result and no
    // exception, even for "张", which has matches under the right key.
    EXPECT_TRUE(lookupValues(db(), kTenantCode, QStringLiteral("KHDA_KHMC"), QStringLiteral("张"), 50).isEmpty());
}

// Many rows of a table: 3,000 customers "客户<i>" (initials "KH<i>"), then
// rare names only after the rows a lookup tests first, and one name in
// 3,000 rows of parts.
TEST_P(LookupListTest, AListOfManyRowsTakesWhatFitsOnItsScreen)
{
    // Spliced between the INSERT head and its SELECT, hence the spaces at both ends. It yields the
    // numbers 1 to 3000, so one statement writes all the rows.
    const QString rows = u" WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "_s;
    db().exec(u"INSERT INTO KHGL001 (mc, mc_jm, mc_wbjm, SOFT_ZFDMC)"_s + rows
                  + u"SELECT '客户' || i, 'KH' || i, 'PS' || i, :t FROM n"_s,
              {{"t", kTenantCode}});
    // All 3,000 rows carry the same name, so the limit has to count distinct values: a limit of 5
    // must still give exactly one.
    db().exec(u"INSERT INTO JCDA001 (pjmc, pjmc_jm, pjmc_wbjm, SOFT_ZFDMC)"_s + rows
                  + u"SELECT '同一配件', 'TYPJ', 'MGSW', :t FROM n"_s,
              {{"t", kTenantCode}});
    addCustomer("稀有客户甲", "XYKHJ", "", kTenantCode);
    addCustomer("稀有客户乙", "XYKHY", "", kTenantCode);
    addCustomer("稀有客户丙", "XYKHB", "", QStringLiteral("OTHER"));
    // Changes name and initials together. The cases below then expect nothing for the old name and
    // one hit each for the new name and its new initials, so a text index that kept stale entries
    // would show up.
    db().exec(u"UPDATE KHGL001 SET mc = '改名客户', mc_jm = 'GMKH' WHERE mc = '客户2999'"_s);

    // Where more rows match than the limit allows, which of them come back is left open, so those
    // cases check only the count and that each value contains "within". A null "within" means the
    // full result is known and compared with "exactly".
    const struct {
        const char* key;
        const char* typed;
        int limit;
        int count;           // values listed
        const char* within;  // each of them contains it
        QStringList exactly; // or exactly these
    } cases[] = {
        {"khda_khmc", "客户", 5, 5, "客户", {}},               // many: the first rows fill the list
        {"khda_khmc", "kh1", 7, 7, "客户1", {}},              // through the initials
        {"khda_khmc", "稀有", 5, 2, nullptr, {"稀有客户乙", "稀有客户甲"}},  // two characters: every row read
        {"khda_khmc", "稀有客户", 5, 2, nullptr, {"稀有客户乙", "稀有客户甲"}},  // through the text index
        {"khda_khmc", "xykhj", 5, 1, nullptr, {"稀有客户甲"}},
        {"khda_khmc", "客户2999", 5, 0, nullptr, {}},          // renamed: the index follows
        {"khda_khmc", "改名客户", 5, 1, nullptr, {"改名客户"}},
        {"khda_khmc", "gmkh", 5, 1, nullptr, {"改名客户"}},
        {"khda_khmc", "客户2", 1, 1, "客户2", {}},
        {"jcda_pjzldy", "同一配件", 5, 1, nullptr, {"同一配件"}},  // 3,000 rows, one value
        {"jcda_pjzldy", "tyPJ", 5, 1, nullptr, {"同一配件"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QStringList values = lookupValues(db(), kTenantCode, QString::fromLatin1(c.key), QString::fromUtf8(c.typed), c.limit);
        EXPECT_EQ(values.size(), c.count);
        // A set drops repeats, so equal sizes mean that no value came twice.
        EXPECT_EQ(QSet<QString>(values.begin(), values.end()).size(), values.size());  // distinct
        if (c.within) {
            for (const QString& value : values) EXPECT_TRUE(value.contains(QString::fromUtf8(c.within))) << value.toStdString();
        } else {
            EXPECT_EQ(sorted(values), sorted(c.exactly));
        }
    }
}

TEST_P(LookupListTest, KeysTypedBeforeTheLookupRunsAreLookedUpOnce)
{
    TForm_khgl_khda host;
    host.show();
    host.mc->setText(QStringLiteral("张"));
    host.mc->setText(QStringLiteral("张三"));
    EXPECT_FALSE(lookupListVisible());  // not yet looked up
    // Replaces the text while the earlier lookup is still waiting. Only 李四 may appear afterwards,
    // which shows that the lookup uses the text present when it runs and not the one that queued
    // it.
    host.mc->setText(QStringLiteral("李"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("李四")});

    // The list shows as many rows as fit on it, not more.
    for (int i = 0; i < 30; ++i) addCustomer("王五", "WW", "", kTenantCode);
    // Adds 王五0 to 王五29 to the thirty equal rows above, which makes 31 distinct names. That is well
    // over the upper bound of 12 rows, so the list has to be cut to what fits.
    for (int i = 0; i < 30; ++i)
        db().exec(QStringLiteral("INSERT INTO KHGL001 (mc, mc_jm, SOFT_ZFDMC) VALUES (:mc, 'WW', :t)"),
                  {{"mc", QStringLiteral("王五%1").arg(i)}, {"t", kTenantCode}});
    type(host.mc, QStringLiteral("王五"));
    TForm_search_grid* list = currentLookupList();
    ASSERT_TRUE(lookupListVisible());
    EXPECT_EQ(list->values().size(), list->rowsOnScreen());
    EXPECT_GE(list->rowsOnScreen(), 5);
    EXPECT_LE(list->rowsOnScreen(), 12);

    // A key typed and Esc before the lookup: nothing is shown.
    closeLookupList();
    // The list is already closed here, so Esc meets only a lookup that is still queued. That
    // lookup must not open the list when events run afterwards.
    host.mc->setText(QStringLiteral("张"));
    QTest::keyClick(host.mc, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(lookupListVisible());
}

// Runs the query of each source, so a table or column name the engine doesn't know would surface
// as an exception. The results are ignored, as most of those tables need not hold a match.
TEST_P(LookupListTest, EveryKeyListsItsColumn)
{
    for (const LookupSource& source : lookupSources()) {
        SCOPED_TRACE(source.key.toStdString());
        EXPECT_NO_THROW(lookupValues(db(), kTenantCode, source.key, QStringLiteral("张"), 50));
    }
    // Adding or removing a source means changing this number too.
    EXPECT_EQ(lookupSources().size(), 47u);
}

TEST_P(LookupListTest, TypingShowsTheListAndAPickLandsInTheEdit)
{
    TForm_khgl_khda host;
    ASSERT_TRUE(host.lookup.attached());
    host.show();
    type(host.mc, QStringLiteral("ZS"));
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    ASSERT_EQ(listed(), (QStringList{"张三", "张三丰"}));
    TForm_search_grid* list = currentLookupList();
    EXPECT_EQ(list->parentWidget(), &host);
    EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("查询"));

    // The row order is up to the engine, so the row is looked up by value. This relies on values()
    // and the grid having the same order.
    const int row = int(list->values().indexOf(QStringLiteral("张三丰")));
    list->Grid->setCurrentCell(row, 0);
    QTest::keyClick(list->Grid, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();  // the pick's own change is not looked up
    EXPECT_EQ(host.mc->text(), QStringLiteral("张三丰"));
    // 张三丰 matches itself, so if the text set by the pick were looked up again, the list would be
    // back on screen here.
    EXPECT_FALSE(lookupListVisible());

    type(host.mc, QStringLiteral("王"));
    EXPECT_FALSE(lookupListVisible());
    type(host.mc, QStringLiteral("李"));
    EXPECT_TRUE(lookupListVisible());
    type(host.mc, QString());
    EXPECT_FALSE(lookupListVisible());
}

TEST_P(LookupListTest, EscapeHidesTheListBeforeItClosesTheHost)
{
    TForm_khgl_khda host;
    host.show();
    type(host.mc, QStringLiteral("张"));
    ASSERT_TRUE(lookupListVisible());
    // The key goes to the edit, not to the list, since that is where the user is typing. The first
    // Esc is used up by hiding the list, and the second reaches the dialog, which closes on it.
    QTest::keyClick(host.mc, Qt::Key_Escape);
    EXPECT_FALSE(lookupListVisible());
    EXPECT_TRUE(host.isVisible());
    QTest::keyClick(host.mc, Qt::Key_Escape);
    EXPECT_FALSE(host.isVisible());
}

TEST_P(LookupListTest, APickReachesOnlyAnOpenRegisteredTarget)
{
    // The list driven from a plain edit under each key: the pick goes to the
    // key's registered edit, or nowhere.
    QDialog other;
    auto* typing = new QLineEdit(&other);
    other.show();
    // The edit is not attached to any key, so setting its text starts no lookup and ShowLookupList
    // is called directly. "李" matches a single customer, which makes the double-click's pick
    // certain. A failed ASSERT leaves only this lambda, and the test goes on.
    auto pickUnder = [&](const QString& key) {
        SCOPED_TRACE(key.toStdString());
        typing->setText(QStringLiteral("李"));
        ShowLookupList(typing, key);
        ASSERT_TRUE(lookupListVisible());
        currentLookupList()->GridDblClick();
        EXPECT_FALSE(lookupListVisible());
    };

    // On the heap, so that the window can be destroyed in the middle of the test.
    auto target = std::make_unique<TForm_khgl_khda>();
    target->show();
    pickUnder(QStringLiteral("khda_khmc"));
    EXPECT_EQ(target->mc->text(), QStringLiteral("李四"));

    target->mc->setText(QStringLiteral("原值"));
    target->hide();  // closed, not yet freed
    pickUnder(QStringLiteral("khda_khmc"));
    EXPECT_EQ(target->mc->text(), QStringLiteral("原值"));

    // The guard goes with the window, so the next pick under this key must find no target instead
    // of writing to a deleted edit.
    target.reset();  // freed
    pickUnder(QStringLiteral("khda_khmc"));
    pickUnder(QStringLiteral("xstjbb_khmc"));  // a key nobody registered for
    // With no open target the pick is dropped. It doesn't fall back to the edit the list was
    // opened from.
    EXPECT_EQ(typing->text(), QStringLiteral("李"));
}

// Covers three refusals: the wrong object name in the right window, the right name in the wrong
// window, and an unknown key. The last check shows that these attempts did not displace the host's
// own registration.
TEST_P(LookupListTest, OnlyTheEditTheKeyNamesIsRegistered)
{
    TForm_khgl_khda host;
    auto* wrongName = new QLineEdit(&host);
    wrongName->setObjectName(QStringLiteral("bm"));
    QDialog plain;
    auto* rightName = new QLineEdit(&plain);
    rightName->setObjectName(QStringLiteral("mc"));
    EXPECT_FALSE(LookupTargets::attach(QStringLiteral("khda_khmc"), wrongName).attached());
    EXPECT_FALSE(LookupTargets::attach(QStringLiteral("khda_khmc"), rightName).attached());
    EXPECT_FALSE(LookupTargets::attach(QStringLiteral("no_such_key"), host.mc).attached());
    host.show();
    EXPECT_EQ(LookupTargets::openTarget(QStringLiteral("khda_khmc")), host.mc);
}

// TEST_P bodies run only once the suite is instantiated, so the tests above depend on this line.
AXLE_ON_BOTH_ENGINES(LookupListTest);

}  // namespace
}  // namespace axle::test

#include "LookupListTest.moc"
