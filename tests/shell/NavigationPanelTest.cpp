/*
 * Exercises the navigation panel against a real database and a recording platform. Rows inserted
 * by small helpers become the counts in the panel's labels, which refresh when the panel is shown,
 * when its business page is clicked or when count_fresh is called. Clicks and keys go to the
 * panel, and the menu commands they run are read back through runs() and lastPass(). Rights,
 * today's date and the balance day are set before the action that reads them, because one panel
 * object is shown again and again within a test.
 */
#include "NavigationFixture.h"

#include "shell/PendingWork.h"

#include <QFrame>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace axle::test {
namespace {

class NavigationPanelTest : public NavigationTest {
protected:
    // Inserts one XSGL001 row. The number's prefix decides which count it can enter: XS, TH, BJ
    // and DB numbers share this table. An empty due date or tenant leaves that key out of the row,
    // so the column gets no value from here.
    void sale(const char* number, const char* state, const char* due, const char* paidFlag, double amount,
              double paid = 0, const QString& tenant = {})
    {
        Binds row{{"ywdh", QString::fromLatin1(number)}, {"rk_bs", QString::fromLatin1(state)},
                  {"hkbs", QString::fromLatin1(paidFlag)}, {"zjje", amount}, {"yisje", paid}};
        if (*due) row.insert("hkrq", QString::fromLatin1(due));
        if (!tenant.isEmpty()) row.insert("SOFT_ZFDMC", tenant);
        insert("XSGL001", row);
    }
    void receipt(const char* number, const char* state)
    {
        // Purchase-side numbers (RK, RD, DH, RT) share JHGL001 and are told apart by prefix, as on
        // the sales side; the state "3" is the one that counts as awaiting audit.
        insert("JHGL001", {{"ywdh", QString::fromLatin1(number)}, {"rk_bs", QString::fromLatin1(state)}});
    }
    // The quantity is a number but the two limits are texts, which is why the rows below include
    // pairs that order differently as texts than as numbers.
    void stock(double quantity, const char* upper, const char* lower, const QString& tenant = {})
    {
        Binds row{{"pjmc", QStringLiteral("刹车片")}, {"sl", quantity}, {"kcsx", QString::fromLatin1(upper)},
                  {"kcxx", QString::fromLatin1(lower)}};
        if (!tenant.isEmpty()) row.insert("SOFT_ZFDMC", tenant);
        insert("KCGL001", row);
    }

    // Today is 2024-03-15.
    void pendingWork()
    {
        // Only this row and the next reach the chase count. The others each miss one condition:
        // something still outstanding, a due date already past, a number that is chased, the
        // credit flag "1", state "2" or "4" as here, or the right tenant.
        sale("XS-2024-001", "2", "2024-03-01", "1", 100);         // overdue sale
        sale("TH-2024-001", "4", "2024-03-10", "1", -50);         // overdue return
        sale("XS-2024-002", "2", "2024-03-15", "1", 100, 100);    // settled: nothing outstanding
        sale("XS-2024-003", "2", "2024-03-16", "1", 100);         // not due yet
        sale("BJ-2024-001", "4", "2024-03-01", "1", 80);          // a quotation is never chased
        sale("XS-2024-004", "2", "2024-03-01", "0", 100);         // not on credit
        sale("XS-2024-005", "3", "2024-03-01", "1", 100);         // awaiting audit
        sale("DB-2024-001", "3", "", "0", 10);
        sale("TH-2024-002", "1", "", "0", 10);                     // parked
        sale("XS-2024-006", "3", "2024-03-01", "1", 100, 0, kOtherTenant);
        receipt("RK-2024-001", "3");
        receipt("RK-2024-002", "3");
        receipt("RT-2024-001", "3");
        receipt("DH-2024-001", "2");
        stock(10, "9", "");       // over a limit of 9 (as texts "10" < "9")
        stock(2, "", "10");       // under a limit of 10 (as texts "2" > "10")
        stock(5, "", "");         // no limits
        stock(5, "abc", "x");     // limits that are no numbers
        stock(5, " 5", "5.0");    // at the limits
        stock(100, "1", "", kOtherTenant);
    }

    // Texts in the order of CountLabels, so a comparison also pins which label stands where.
    static QStringList labelTexts(const TForm_help_ywdh& panel)
    {
        QStringList texts;
        for (const HotLabel* label : panel.CountLabels) texts << label->text();
        return texts;
    }

    // What the labels read before any counting: each item's caption with a zero. Taking the
    // captions from pendingWorkItems() keeps this list in step with the panel.
    static QStringList restingTexts()
    {
        QStringList texts;
        for (const PendingWorkItem& item : pendingWorkItems()) texts << item.caption + QStringLiteral("[0]");
        return texts;
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
};

// The counts pendingWork() must give. For example 入库审核 is 2 from RK-2024-001 and RK-2024-002,
// while 订货审核 is 0 because DH-2024-001 has state "2", and 销售审核 is 1 because the second XS row in
// state "3" belongs to another tenant.
const QStringList kCounted = {"销售追款[2]", "库存积压[1]", "库存缺货[1]", "销售审核[1]", "调拨审核[1]", "报价审核[0]",
                              "退货审核[0]", "入库审核[2]", "入调审核[0]", "订货审核[0]", "入退审核[1]"};

TEST_P(NavigationPanelTest, ShowingCountsTheTenantsPendingWork)
{
    pendingWork();
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    EXPECT_EQ(panel.windowType(), Qt::Dialog);  // above the main window only (HelpMenuTest)
    EXPECT_FALSE(panel.isModal());
    EXPECT_EQ(labelTexts(panel), kCounted);

    // Closing hides the one panel; showing it again recounts.
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    // Inserted while the panel is hidden, so the new count below can only come from showing it
    // again.
    receipt("RD-2024-001", "3");
    EXPECT_EQ(&showNavigationPanel(&mainWindow()), &panel);
    EXPECT_EQ(existingNavigationPanel(), &panel);
    EXPECT_EQ(panel.countLabel("Label_rdsh")->text(), QStringLiteral("入调审核[1]"));

    // Clicking the business page recounts; the other pages show their buttons.
    receipt("DH-2024-002", "3");
    // Switching to page 3 must not count: the new DH row is in the table, yet its label still
    // reads 0 until page 0 is clicked.
    click(panel.NavPages[3]);
    EXPECT_EQ(panel.PageControl->currentIndex(), 3);
    EXPECT_EQ(panel.countLabel("Label_dhsh")->text(), QStringLiteral("订货审核[0]"));
    click(panel.NavPages[0]);
    EXPECT_EQ(panel.PageControl->currentIndex(), 0);
    EXPECT_EQ(panel.countLabel("Label_dhsh")->text(), QStringLiteral("订货审核[1]"));
}

TEST_P(NavigationPanelTest, TheBuiltInAdministratorSeesCountsOnlyAfterClickingTheBusinessPage)
{
    pendingWork();
    // The flag has to be set before the panel is shown, since showing is the moment at which
    // counting is skipped.
    context().BuiltInAdminFlag = QStringLiteral("Y");
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    EXPECT_EQ(labelTexts(panel), restingTexts());
    EXPECT_EQ(panel.Label_kcjc->text(), TForm_help_ywdh::kNotDueText);
    click(panel.NavPages[0]);
    EXPECT_EQ(labelTexts(panel), kCounted);
}

TEST_P(NavigationPanelTest, TheBalanceReminderComesOnTheDueDayUntilABalanceIsDatedOnIt)
{
    // A configured day beyond the month's end falls on its last day: 31 in April gives 04-30, 30
    // in February 2024 gives 02-29. Once that day is reached the reminder stays for the rest of
    // the month, unless the newest balance carries exactly that date.
    const struct {
        const char* today;
        const char* day;
        const char* lastBalance;  // jcrq of the newest balance row; empty: none
        const char* text;         // empty: not due
    } cases[] = {
        {"2024-04-30", "31", "", "库存结存日为[2024-04-30]请您结存库存"},  // the 31st of April is its last day
        {"2024-04-29", "31", "", ""},
        {"2024-04-30", "31", "2024-04-30", ""},
        {"2024-04-30", "15", "2024-04-30", "库存结存日为[2024-04-15]请您结存库存"},  // dated on another day
        {"2024-04-15", "15", "2024-03-15", "库存结存日为[2024-04-15]请您结存库存"},
        {"2024-02-29", "30", "", "库存结存日为[2024-02-29]请您结存库存"},
        {"2024-04-16", "5", "", "库存结存日为[2024-04-05]请您结存库存"},    // a day typed without its "0"
        {"2024-04-30", "", "", ""},                                          // no balance day configured
    };
    // The cases share one database and one panel, so the balance rows of the case before are
    // deleted first; a leftover row dated 2024-04-30 would silence a later reminder.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " day " + c.day + " last " + c.lastBalance);
        db().exec("DELETE FROM KCJC001");
        platform().setToday(QDate::fromString(QString::fromLatin1(c.today), Qt::ISODate));
        setBalanceDay(QString::fromLatin1(c.day));
        if (*c.lastBalance)
            insert("KCJC001", {{"pjmc", QStringLiteral("刹车片")}, {"nf", "2024"}, {"yf", "04"},
                               {"jcrq", QString::fromLatin1(c.lastBalance)}});
        TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
        // From the second case on the panel is already visible, so the refresh is asked for
        // outright and does not depend on a show event.
        panel.count_fresh();
        const QString expected = *c.text ? QString::fromUtf8(c.text) : TForm_help_ywdh::kNotDueText;
        EXPECT_EQ(panel.Label_kcjc->text(), expected);
        // The label's panel grows from 90 to 307 pixels to hold the long reminder and must shrink
        // back when nothing is due.
        EXPECT_EQ(panel.Panel_kcjc->width(), *c.text ? 307 : 90);
    }
}

TEST_P(NavigationPanelTest, EachCountOpensItsWindowQueriedOnlyUnderTheMenuItemsRight)
{
    // These commands are recorded, so a click shows up in runs() and its conditions in lastPass().
    recordCommands({"X4_9", "K5_9", "K5_8", "Z6_1", "Z6_2"});
    const struct {
        const char* label;
        const char* item;
        const char* auditFilter;
        const char* chaseCondition;
        const char* right;
    } cases[] = {
        {"Label_xszk", "X4_9", "", "hkrq<='2024-03-15'", "qx152"},
        {"Label_kcjy", "K5_9", "", "", "qx206"},
        {"Label_kcqh", "K5_8", "", "", "qx205"},
        {"Label_xssh", "Z6_1", "charindex('XS',ywdh)>0", "", "qx207"},
        {"Label_dbsh", "Z6_1", "charindex('DB',ywdh)>0", "", "qx207"},
        {"Label_bjsh", "Z6_1", "charindex('BJ',ywdh)>0", "", "qx207"},
        {"Label_thsh", "Z6_1", "charindex('TH',ywdh)>0", "", "qx207"},
        {"Label_rksh", "Z6_2", "charindex('RK',ywdh)>0", "", "qx209"},
        {"Label_rdsh", "Z6_2", "charindex('RD',ywdh)>0", "", "qx209"},
        {"Label_dhsh", "Z6_2", "charindex('DH',ywdh)>0", "", "qx209"},
        {"Label_rtsh", "Z6_2", "charindex('RT',ywdh)>0", "", "qx209"},
    };
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        HotLabel* label = panel.countLabel(QString::fromLatin1(c.label));
        ASSERT_TRUE(label);
        forgetRuns();
        // Grants the one right the menu item needs, besides qx1. The same label is clicked again
        // further down without it.
        grant(QStringLiteral("*qx1@,*") + QString::fromLatin1(c.right) + QStringLiteral("@"));
        click(label);
        // Stops the case here if nothing ran, because lastPass() would then still describe an
        // earlier click.
        ASSERT_EQ(runs(), QStringList{QString::fromLatin1(c.item)});
        EXPECT_EQ(lastPass().AuditFilter, QString::fromLatin1(c.auditFilter));
        EXPECT_EQ(lastPass().ChaseCondition, QString::fromLatin1(c.chaseCondition));
        // The window queries at once only when it is handed a condition: true for the chase and
        // the audit labels, false for the two stock labels, which pass neither.
        EXPECT_EQ(lastPass().QueryFirst, *c.auditFilter || *c.chaseCondition);
        // With the right withdrawn the second click must add nothing, so the count of runs stays
        // at the 1 of the first click.
        grant(QStringLiteral("*qx1@"));
        click(label);
        EXPECT_EQ(runs().size(), 1);
    }
}

TEST_P(NavigationPanelTest, ButtonsHeaderAndKeysRunTheirMenuCommands)
{
    // Commands by page, in button order. Page 0 is empty because it holds the counts, and the loop
    // below starts at 1.
    const QList<QStringList> pages = {
        {},
        {"J3_1", "Z6_4", "J3_2_1", "T7_2"},
        {"X4_1", "Z6_3", "X4_2_1", "T7_1"},
        {"K5_2", "K5_1"},
        {"Z6_3", "Z6_5", "Z6_4", "Z6_6"},
        {"T7_1", "T7_2", "T7_6", "T7_7"},
        {"W1_3", "W1_4", "W1_6"},
        {"U8_1", "U8_2"},
    };
    QStringList all{"W1_10", "CtrlAltR1"};
    for (const QStringList& page : pages) all << page;
    recordCommands(all);
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    // Guards the indexing below: with a page more or less, pages[page] and NavPages[page] would no
    // longer match.
    ASSERT_EQ(panel.NavPages.size(), pages.size());
    for (int page = 1; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        click(panel.NavPages[page]);
        forgetRuns();
        for (QToolButton* button : panel.pageButtons(page)) click(button);
        EXPECT_EQ(runs(), pages[page]);
    }
    EXPECT_EQ(panel.pageButtons(3).front()->text(), QStringLiteral("2.库存修改"));

    forgetRuns();
    panel.activateWindow();
    // The keys are meant for the panel as the active window, so the test waits until activation
    // has really happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    click(panel.Image2);
    QTest::keyClick(&panel, Qt::Key_Space);
    QTest::keyClick(&panel, Qt::Key_Return);
    QTest::keyClick(&panel, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(runs(), (QStringList{"W1_10", "X4_1", "J3_1", "CtrlAltR1"}));

    // Without the right of "1.销售单" Space opens nothing.
    forgetRuns();
    // Leaves only the right that J3_1 needs. Space would run X4_1 and is refused, while the
    // keypad's Enter still runs J3_1, just as Return did.
    grant(QStringLiteral("*qx58@"));
    QTest::keyClick(&panel, Qt::Key_Space);
    QTest::keyClick(&panel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(runs(), QStringList{"J3_1"});
}

TEST_P(NavigationPanelTest, CountLabelsReadAsLinksUnderTheMouseTheRestingBalanceLabelDoesNot)
{
    TForm_help_ywdh& panel = showNavigationPanel(&mainWindow());
    HotLabel* chase = panel.countLabel("Label_xszk");
    QEvent leave(QEvent::Leave);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // Enter and leave events are sent directly, so the result does not hang on where the real
    // pointer is. The resting balance label goes through the same steps and must stay plain.
    for (HotLabel* label : {chase, panel.Label_kcjc}) {
        QCoreApplication::sendEvent(label, &enter);
        EXPECT_EQ(label->isHot(), label == chase);
        EXPECT_EQ(label->font().underline(), label == chase);
        EXPECT_EQ(label->cursor().shape(), label == chase ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QCoreApplication::sendEvent(label, &leave);
        EXPECT_FALSE(label->font().underline());
    }
    // Today is 2024-03-15, so day "01" is already past and the reminder is due; only then does the
    // balance label react to the mouse.
    setBalanceDay("01");
    panel.count_fresh();
    QCoreApplication::sendEvent(panel.Label_kcjc, &enter);
    EXPECT_TRUE(panel.Label_kcjc->font().underline());
}

AXLE_ON_BOTH_ENGINES(NavigationPanelTest);

}  // namespace
}  // namespace axle::test
