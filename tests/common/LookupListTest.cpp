#include "common/LookupList.h"

#include "support/Session.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

namespace axle::test {

// A host window of the key "khda_khmc": the customer window with its name edit.
class TForm_khgl_khda : public QDialog {
    Q_OBJECT
public:
    TForm_khgl_khda()
    {
        mc = new QLineEdit(this);
        mc->setObjectName(QStringLiteral("mc"));
        lookup = LookupTargets::attach(QStringLiteral("khda_khmc"), mc);
    }
    QLineEdit* mc;
    LookupTargets::Guard lookup;
};

namespace {

QStringList sorted(QStringList values)
{
    std::sort(values.begin(), values.end());
    return values;
}

class LookupListTest : public SessionTest {
protected:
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
        EXPECT_EQ(sorted(lookupValues(db(), kTenantCode, QStringLiteral("khda_khmc"), QString::fromUtf8(c.typed))),
                  sorted(c.expected));
    }
    EXPECT_TRUE(lookupValues(db(), kTenantCode, QStringLiteral("KHDA_KHMC"), QStringLiteral("张")).isEmpty());
}

TEST_P(LookupListTest, EveryKeyListsItsColumn)
{
    for (const LookupSource& source : lookupSources()) {
        SCOPED_TRACE(source.key.toStdString());
        EXPECT_NO_THROW(lookupValues(db(), kTenantCode, source.key, QStringLiteral("张")));
    }
    EXPECT_EQ(lookupSources().size(), 47u);
}

TEST_P(LookupListTest, TypingShowsTheListAndAPickLandsInTheEdit)
{
    TForm_khgl_khda host;
    ASSERT_TRUE(host.lookup.attached());
    host.show();
    host.mc->setText(QStringLiteral("ZS"));
    ASSERT_EQ(listed(), (QStringList{"张三", "张三丰"}));
    TForm_search_grid* list = currentLookupList();
    EXPECT_EQ(list->parentWidget(), &host);
    EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("查询"));

    const int row = int(list->values().indexOf(QStringLiteral("张三丰")));
    list->Grid->setCurrentCell(row, 0);
    QTest::keyClick(list->Grid, Qt::Key_Return);
    EXPECT_EQ(host.mc->text(), QStringLiteral("张三丰"));
    EXPECT_FALSE(lookupListVisible());

    host.mc->setText(QStringLiteral("王"));
    EXPECT_FALSE(lookupListVisible());
    host.mc->setText(QStringLiteral("李"));
    EXPECT_TRUE(lookupListVisible());
    host.mc->clear();
    EXPECT_FALSE(lookupListVisible());
}

TEST_P(LookupListTest, EscapeHidesTheListBeforeItClosesTheHost)
{
    TForm_khgl_khda host;
    host.show();
    host.mc->setText(QStringLiteral("张"));
    ASSERT_TRUE(lookupListVisible());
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
    auto pickUnder = [&](const QString& key) {
        SCOPED_TRACE(key.toStdString());
        typing->setText(QStringLiteral("李"));
        ShowLookupList(typing, key);
        ASSERT_TRUE(lookupListVisible());
        currentLookupList()->GridDblClick();
        EXPECT_FALSE(lookupListVisible());
    };

    auto target = std::make_unique<TForm_khgl_khda>();
    target->show();
    pickUnder(QStringLiteral("khda_khmc"));
    EXPECT_EQ(target->mc->text(), QStringLiteral("李四"));

    target->mc->setText(QStringLiteral("原值"));
    target->hide();  // closed, not yet freed
    pickUnder(QStringLiteral("khda_khmc"));
    EXPECT_EQ(target->mc->text(), QStringLiteral("原值"));

    target.reset();  // freed
    pickUnder(QStringLiteral("khda_khmc"));
    pickUnder(QStringLiteral("xstjbb_khmc"));  // a key nobody registered for
    EXPECT_EQ(typing->text(), QStringLiteral("李"));
}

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

AXLE_ON_BOTH_ENGINES(LookupListTest);

}  // namespace
}  // namespace axle::test

#include "LookupListTest.moc"
