#include "NavigationFixture.h"

#include "common/Passwords.h"
#include "common/TData.h"
#include "shell/StockBalance.h"
#include "shell/TForm_sjwh_kcymjc.h"

#include <QTest>

namespace axle::test {
namespace {

class StockBalanceWindowTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        stock(QStringLiteral("刹车片"), 4, context().TenantCode);
        stock(QStringLiteral("空滤"), 0, context().TenantCode);  // rows without stock are copied too
        stock(QStringLiteral("外店件"), 9, kOtherTenant);
    }

    void stock(const QString& name, double quantity, const QString& tenant)
    {
        insert("KCGL001", {{"pjmc", name}, {"sl", quantity}, {"jhdj", 2.5}, {"kcsx", "10"}, {"glkc_id", 7},
                           {"sys_Name", QStringLiteral("录入员")}, {"SOFT_ZFDMC", tenant}});
    }

    // Takes the balance in the window, answering its question.
    void takeBalance(TForm_sjwh_kcymjc& window)
    {
        platform().answer(MessageAnswer::Yes, QStringLiteral("您是否确认结存本月库存?"));
        QTest::mouseClick(window.BtnJc, Qt::LeftButton);
    }

    QStringList balanceRows()
    {
        QStringList rows;
        for (const Row& r : db().rows("SELECT pjmc, sl, jhje, nf, yf, jcrq, glkc_id, sys_Name, SOFT_ZFDMC FROM KCJC001 ORDER BY id")) {
            QStringList values;
            for (const char* column : {"pjmc", "nf", "yf", "jcrq", "sys_name", "soft_zfdmc"})
                values << r.value(QLatin1String(column)).toString();
            for (const char* column : {"sl", "jhje", "glkc_id"}) values << QString::number(r.value(QLatin1String(column)).toDouble());
            rows << values.join('|');
        }
        return rows;
    }
};

TEST_P(StockBalanceWindowTest, ABalanceCopiesTheTenantsStockOnceDatedOnTheMonthsBalanceDay)
{
    enableLog();
    setBalanceDay("31");
    platform().setToday(QDate(2024, 4, 30));
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    EXPECT_EQ(panel.Label_kcjc->text(), QStringLiteral("库存结存日为[2024-04-30]请您结存库存"));

    // Two workstations open the window before either takes the balance.
    TForm_sjwh_kcymjc first, second;
    first.show();
    second.show();
    EXPECT_EQ(first.kcjc->text(), QStringLiteral("31"));
    EXPECT_TRUE(first.Edit_scjc->text().isEmpty());
    EXPECT_EQ(first.Edit_bcyf->text(), QStringLiteral("04"));

    // A question answered No takes nothing.
    platform().answer(MessageAnswer::No, QStringLiteral("您是否确认结存本月库存?"));
    QTest::mouseClick(first.BtnJc, Qt::LeftButton);
    EXPECT_TRUE(balanceRows().isEmpty());

    takeBalance(first);
    const QStringList expected = {"刹车片|2024|04|2024-04-30|录入员|TARNIK|4|10|7", "空滤|2024|04|2024-04-30|录入员|TARNIK|0|0|7"};
    EXPECT_EQ(balanceRows(), expected);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("本月库存结存成功！"));
    EXPECT_EQ(panel.Label_kcjc->text(), TForm_help_ywdh::kNotDueText);  // recounted
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SJWH005 WHERE ms = '结存[04]库存' AND cz = '库存结存'").toInt(), 1);

    // The second workstation's balance of the same month is refused.
    takeBalance(second);
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("您所选定的日期库存己经结存，不能再次结存！"));
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(balanceRows(), expected);

    // Opened again, the window offers the next month.
    TForm_sjwh_kcymjc again;
    again.show();
    EXPECT_EQ(again.Edit_scjc->text(), QStringLiteral("2024-04-30"));
    EXPECT_EQ(again.Edit_scyf->text(), QStringLiteral("04"));
    EXPECT_EQ(again.Edit_bcyf->text(), QStringLiteral("05"));

    // May has not come yet: its balance is refused and nothing is stored.
    takeBalance(again);
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("您所选定的日期库存己经结存，不能再次结存！"));
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(balanceRows(), expected);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SJWH005 WHERE cz = '库存结存'").toInt(), 1);
}

TEST_P(StockBalanceWindowTest, TheMonthAfterTheLastBalanceIsTakenOnceItHasComeUnderItsOwnYear)
{
    setBalanceDay("20");
    const struct {
        const char* lastYear;
        const char* lastMonth;
        QDate today;
        const char* offered;
        const char* stored;  // "nf|yf|jcrq" of the new balance; empty: refused
    } cases[] = {
        {"2026", "12", QDate(2026, 12, 31), "01", ""},
        {"2026", "12", QDate(2027, 1, 20), "01", "2027|01|2027-01-20"},
        {"2026", "10", QDate(2027, 1, 20), "11", "2026|11|2027-01-20"},
        {"2027", "01", QDate(2027, 1, 25), "02", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        db().exec("DELETE FROM KCJC001");
        const QString lastDate = QStringLiteral("%1-%2-20").arg(QLatin1String(c.lastYear), QLatin1String(c.lastMonth));
        insert("KCJC001",
               {{"pjmc", QStringLiteral("上次结存")}, {"nf", c.lastYear}, {"yf", c.lastMonth}, {"jcrq", lastDate}});
        platform().setToday(c.today);
        TForm_sjwh_kcymjc window;
        window.show();
        EXPECT_EQ(window.Edit_bcyf->text(), QString::fromLatin1(c.offered));
        takeBalance(window);

        QStringList stored;
        for (const Row& r : db().rows("SELECT DISTINCT nf, yf, jcrq FROM KCJC001 WHERE pjmc <> '上次结存'"))
            stored << r.value("nf").toString() + u'|' + r.value("yf").toString() + u'|' + r.value("jcrq").toString();
        if (*c.stored) {
            EXPECT_EQ(stored, QStringList{QString::fromLatin1(c.stored)});
            EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("本月库存结存成功！"));
        } else {
            EXPECT_TRUE(stored.isEmpty());
            EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("您所选定的日期库存己经结存，不能再次结存！"));
            EXPECT_EQ(platform().messages().back().icon, MessageIcon::Information);
            EXPECT_TRUE(window.isVisible());
        }
    }
}

TEST_P(StockBalanceWindowTest, AFailingBalanceLeavesNothingBehindAndTheWindowOpen)
{
    enableLog();
    db().exec("DROP TABLE SJWH005");  // the log entry cannot be written
    TForm_sjwh_kcymjc window;
    window.show();
    takeBalance(window);
    EXPECT_TRUE(balanceRows().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(platform().messages().back().icon, MessageIcon::Error);
}

TEST_P(StockBalanceWindowTest, ABalanceGoesInSlicesAndAStoppedOneWritesNothing)
{
    enableLog();
    // Ids far apart: the copy takes several slices.
    insert("KCGL001", {{"id", 250000}, {"pjmc", QStringLiteral("远处件")}, {"sl", 1}, {"SOFT_ZFDMC", context().TenantCode}});
    const qint64 total = 250000 - db().scalar("SELECT min(id) FROM KCGL001").toLongLong() + 1;
    std::vector<qint64> told;
    const auto recording = [&](bool stopAtSecond) {
        return [&, stopAtSecond](qint64 done, qint64 all) {
            told.push_back(done);
            EXPECT_EQ(all, total);
            return !(stopAtSecond && told.size() == 2);
        };
    };
    EXPECT_EQ(
        takeStockBalance(db(), context(), QDate(2024, 4, 30), QStringLiteral("30"), QDate(2024, 4, 1), recording(true)),
        BalanceOutcome::Stopped);
    EXPECT_TRUE(balanceRows().isEmpty());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SJWH005").toInt(), 0);

    told.clear();
    EXPECT_EQ(takeStockBalance(db(), context(), QDate(2024, 4, 30), QStringLiteral("30"), QDate(2024, 4, 1),
                               recording(false)),
              BalanceOutcome::Taken);
    EXPECT_EQ(told, (std::vector<qint64>{0, 100000, 200000, total}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM KCJC001 WHERE SOFT_ZFDMC = 'TARNIK'").toInt(), 3);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM KCJC001").toInt(), 3);
    EXPECT_EQ(db().scalar("SELECT pjmc FROM KCJC001 ORDER BY id DESC LIMIT 1").toString(), QStringLiteral("远处件"));
}

TEST_P(StockBalanceWindowTest, TheMonthOfferedFollowsTheLastBalanceAndTwelveIsFollowedByOne)
{
    const struct {
        const char* lastMonth;  // empty: no balance yet
        const char* offered;
    } cases[] = {{"", "03"}, {"03", "04"}, {"11", "12"}, {"12", "01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastMonth);
        db().exec("DELETE FROM KCJC001");
        if (*c.lastMonth)
            insert("KCJC001", {{"pjmc", "刹车片"}, {"nf", "2023"}, {"yf", QString::fromLatin1(c.lastMonth)}, {"jcrq", "2023-12-20"}});
        TForm_sjwh_kcymjc window;
        window.show();
        EXPECT_EQ(window.Edit_bcyf->text(), QString::fromLatin1(c.offered));
        EXPECT_EQ(window.Edit_scyf->text(), QString::fromLatin1(c.lastMonth));
    }
}

TEST_P(StockBalanceWindowTest, NumberBoxesArePaddedAndResetWhenLeftEmpty)
{
    TForm_sjwh_kcymjc window;  // today is 2024-03-15
    window.show();
    EXPECT_EQ(window.kcjc->text(), QStringLiteral("15"));  // no day saved yet
    EXPECT_EQ(window.kcjc_scy->text(), QStringLiteral("03"));
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {window.kcjc, "5", "05"}, {window.kcjc, "", "15"}, {window.kcjc, "0", "15"}, {window.kcjc, "31", "31"},
        {window.kcjc_scy, "", "03"}, {window.kcjc_scy, "9", "09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.box->clear();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        Q_EMIT c.box->editingFinished();
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
    }
    // Days above 31 cannot be typed.
    window.kcjc->clear();
    QTest::keyClicks(window.kcjc, "45");
    EXPECT_EQ(window.kcjc->text(), QStringLiteral("4"));
}

TEST_P(StockBalanceWindowTest, SavingSetsTheNewestParameterRowAndReportsSuccessEvenWithoutOne)
{
    insert("SJWH003", {{"kcjc", "01"}, {"jqmhsz", "J"}});
    TForm_sjwh_kcymjc window;
    window.show();
    EXPECT_EQ(window.kcjc->text(), QStringLiteral("01"));
    window.kcjc->setText("28");
    window.kcjc_scy->setText("02");
    QTest::mouseClick(window.BtnSave, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("[每月库存结存日]保存成功!"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SJWH003 WHERE kcjc = '28' AND kcjc_scy = '02'").toInt(), 1);
    EXPECT_EQ(context().Parameters.jqmhsz, QStringLiteral("J"));  // the parameters were reloaded

    db().exec("DELETE FROM SJWH003");
    QTest::mouseClick(window.BtnSave, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("[每月库存结存日]保存成功!"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SJWH003").toInt(), 0);
}

TEST_P(StockBalanceWindowTest, TheMenuOpensTheWindowAfterTheAdministratorPassword)
{
    db().exec("UPDATE SJWH004 SET yhmm = :hash WHERE nzgly = 'Y'", {{"hash", hashPassword("root-pw")}});
    platform().answerPassword("root-pw");
    platform().onModal<TForm_sjwh_kcymjc>([](TForm_sjwh_kcymjc& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("库存月未结存"));
        window.reject();
    });
    mainWindow().runCommand("W1_8_3");
    EXPECT_EQ(platform().shownWindows().size(), 1u);
}

AXLE_ON_BOTH_ENGINES(StockBalanceWindowTest);

}  // namespace
}  // namespace axle::test
