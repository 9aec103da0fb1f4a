/*
 * Drives the wage and asset windows as a user would, with clicks, keys and typed text, and checks
 * the outcome both in the grids and in the tables. A message box or dialog opens in the middle of
 * a click, so its answer or its onModal handler has to be registered before that click. What the
 * user was told is read afterwards from the messages, reports and shown windows that platform()
 * records. The tests run on a session day of 15 March 2024, which is where the expected starting
 * dates and months come from.
 */
#include "WageAssetFixture.h"

#include "accounts/TForm_zwgl_gdzc.h"
#include "accounts/TForm_zwgl_gzhs.h"
#include "accounts/WageAssetCommands.h"
#include "shell/MenuCommands.h"
#include "shell/TForm_main.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

// The two questions are compared as whole texts, down to the question mark, which is full-width
// here and plain in the pay-all question.
const QString kDeleteQuestion = u"您确定要删除此条记录吗？"_s;
// Names March 2024, the month the pay window opens on, so it does not fit a run for another month.
const QString kPayAllMarch = u"年份:2024   月份:3\n\n点击[全部支付]按钮后发放年月等信息将不能再修改\n\n您确定要全部支付员工工资吗?"_s;

class WageAssetWindowsTest : public WageAssetTest {
protected:
    // The base class goes first: the inserts after it need the signed-in session's database and
    // tenant code.
    void SetUp() override
    {
        WageAssetTest::SetUp();
        // Entries for the drop-down lists: 现金 is looked for among the pay window's methods and 仓库部
        // among the asset dialog's departments.
        db().exec(u"INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('付款方式', '现金', :t), ('部门', '仓库部', :t)"_s,
                  {{u"t"_s, context().TenantCode}});
        // Due 3000 + 500 - 100 = 3400, the amount the pay dialog is expected to offer.
        zhang_ = employee(u"张三"_s, 3000, 500, 100);
        employee(u"李四"_s, 2000);
        // The other tenant's employee, who must neither appear in the employee grid nor be paid.
        employee(u"王五"_s, 9000, 0, 0, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    }
    // The messages shown after a count taken earlier with messages().size(), so a test can check
    // one click without those before it.
    QStringList messagesSince(size_t count) { return platform().messageTexts().mid(static_cast<qsizetype>(count)); }
    // Values in the order the grid shows them. Callers sort the result where the order depends on
    // the engine's collation and leave it where the order itself is tested.
    static QStringList listed(const DataGrid& grid, const QString& field)
    {
        QStringList values;
        for (int r = 0; r < grid.recordCount(); ++r) values << grid.value(r, field).toString();
        return values;
    }
    // Moves the grid to the row whose field holds the text.
    static void pick(DataGrid& grid, const QString& field, const QString& text)
    {
        // Stops at the first match, so the text should be unique in the grid when the row matters.
        for (int r = 0; r < grid.recordCount(); ++r)
            if (grid.value(r, field).toString() == text) return grid.setCurrentRow(r);
        // Records a failure but does not end the test: the clicks after it act on whichever row
        // was current before.
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    qint64 zhang_ = 0;
};

// The pay window opens on this month with the tenant's employees; pay-all
// asks first, pays every employee once and, asked again for the month, pays
// nobody twice and says so.
TEST_P(WageAssetWindowsTest, PayAllAsksAndPaysEachEmployeeOnce)
{
    TForm_zwgl_gzhs_zfgz w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"支付工资"_s);
    EXPECT_EQ(w.nf->value(), 2024);
    EXPECT_EQ(w.yf->value(), 3);
    EXPECT_EQ(w.zfrq->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w.zffs->findText(u"现金"_s) >= 0, true);
    EXPECT_EQ(sorted(listed(*w.GridEh_ygzl, u"ygxm"_s)), sorted({u"张三"_s, u"李四"_s}));
    // Not sorted, as the numbering has to run 1, 2 in the order shown, whichever employee comes
    // first.
    EXPECT_EQ(listed(*w.GridEh_ygzl, u"xh"_s), (QStringList{u"1"_s, u"2"_s}));
    // The payments grid stays closed until something has been paid in this window.
    EXPECT_FALSE(w.GridEh_zfgz->isOpen());

    // Answering No must leave the table empty: the question comes before the first row is written.
    platform().answer(MessageAnswer::No, kPayAllMarch);
    QTest::mouseClick(w.Btn_all, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL002"_s), 0);

    w.zffs->setEditText(u"现金"_s);
    platform().answer(MessageAnswer::Yes, kPayAllMarch);
    QTest::mouseClick(w.Btn_all, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL002"_s, u"nf = 2024 AND yf = 3 AND zffs = '现金' AND sfje = 0"_s), 2);
    EXPECT_EQ(w.GridEh_zfgz->recordCount(), 2);
    // Taken before the click, so that the comparison below sees the messages of this click alone.
    const size_t before = platform().messages().size();
    platform().answer(MessageAnswer::Yes, kPayAllMarch);
    QTest::mouseClick(w.Btn_all, Qt::LeftButton);
    // The question is asked even when nobody is left to pay; the result is told afterwards. The
    // count of 2 shows that the second Yes wrote nothing.
    EXPECT_EQ(messagesSince(before),
              (QStringList{kPayAllMarch, u"年份:2024   月份:3\n\n所有员工本月已有支付记录,没有再支付!"_s}));
    EXPECT_EQ(count(u"ZYGL002"_s), 2);

    // Another month shows that month's payments.
    w.yf->setValue(4);
    // No text is given with this answer, since the question now names April and kPayAllMarch would
    // not match.
    platform().answer(MessageAnswer::Yes);
    QTest::mouseClick(w.Btn_all, Qt::LeftButton);
    // The table holds four payments by now, two for March and two for April; the grid shows
    // April's two.
    EXPECT_EQ(w.GridEh_zfgz->recordCount(), 2);
    EXPECT_EQ(w.GridEh_zfgz->value(0, u"yf"_s).toInt(), 4);
}

// Pay one through the amount dialog: a zero amount is refused, the amount and
// memo typed are stored; edit changes them; delete asks and logs.
TEST_P(WageAssetWindowsTest, PayOneEditAndDelete)
{
    TForm_zwgl_gzhs_zfgz w;
    w.show();
    pick(*w.GridEh_ygzl, u"ygxm"_s, u"张三"_s);
    // Runs while the dialog is open inside the click on Btn_one below. The refused zero must keep
    // the dialog open, because the same handler goes on to type 500 and confirm again.
    platform().onModal<TForm_zwgl_gzhs_zfgz_one>([&](TForm_zwgl_gzhs_zfgz_one& d) {
        EXPECT_EQ(d.windowTitle(), u"支付金额"_s);
        // The dialog offers the full amount due, 3400, with two decimals.
        EXPECT_EQ(d.zfje->text(), u"3400.00"_s);
        d.zfje->setText(u"0"_s);
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), kZeroPaymentText);
        EXPECT_TRUE(d.isVisible());
        d.zfje->setText(u"500"_s);
        d.bz->setText(u"预支"_s);
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_one, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL002"_s, u"ygxm = '张三' AND yfje = 3400 AND sfje = 500 AND bz = '预支' AND yf = 3"_s), 1);
    ASSERT_EQ(w.GridEh_zfgz->recordCount(), 1);
    // Still owed: 3400 - 500 = 2900. Reading it from the grid also shows that the grid was loaded
    // after the payment.
    EXPECT_DOUBLE_EQ(w.GridEh_zfgz->value(0, u"sqje"_s).toDouble(), 2900);

    // The same dialog class serves the edit, now filled with the stored amount and memo instead of
    // the amount due.
    platform().onModal<TForm_zwgl_gzhs_zfgz_one>([&](TForm_zwgl_gzhs_zfgz_one& d) {
        EXPECT_EQ(d.zfje->text(), u"500.00"_s);
        EXPECT_EQ(d.bz->text(), u"预支"_s);
        d.zfje->setText(u"3400"_s);
        d.bz->setText(u"付清"_s);
        QTest::mouseClick(d.Btn_1, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_1, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL002"_s, u"sfje = 3400 AND bz = '付清'"_s), 1);
    // 3400 - 3400 = 0, so the grid was reloaded after the edit too.
    EXPECT_DOUBLE_EQ(w.GridEh_zfgz->value(0, u"sqje"_s).toDouble(), 0);

    platform().answer(MessageAnswer::No, kDeleteQuestion);
    QTest::mouseClick(w.Btn_2, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL002"_s), 1);
    platform().answer(MessageAnswer::Yes, kDeleteQuestion);
    QTest::mouseClick(w.Btn_2, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL002"_s), 0);
    EXPECT_EQ(w.GridEh_zfgz->recordCount(), 0);
    // One line for two clicks on delete so far: the one answered No logs nothing.
    EXPECT_EQ(logDescriptions(), QStringList{u"删除:删除工资支付中员工姓名为[张三]记录"_s});
    QTest::mouseClick(w.Btn_2, Qt::LeftButton);  // an empty grid: no question
}

// The payment query opens on this month and the own branch, filters by the
// payment state, deletes with its log line, prints and exports the grid, and
// follows its rights.
TEST_P(WageAssetWindowsTest, PaymentQueryFiltersDeletesPrintsAndExports)
{
    // One payment for each state: paid in full, 500 of 2000, and nothing paid. The unpaid one lies
    // in February, outside the month the query opens on.
    payment(u"张三"_s, 2024, 3, 3400, 3400, {{u"zfrq"_s, u"2024-03-15"_s}});
    payment(u"李四"_s, 2024, 3, 2000, 500, {{u"zfrq"_s, u"2024-03-15"_s}});
    payment(u"李四"_s, 2024, 2, 2000, 0, {{u"zfrq"_s, u"2024-02-15"_s}});
    TForm_zwgl_gzhs_gzzfcx w;
    w.show();
    w.activateWindow();
    // The searches below are started with the F1 key, so the test stops here if the window never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.windowTitle(), u"工资支付查询"_s);
    EXPECT_EQ(w.nf->value(), 2024);
    EXPECT_EQ(w.yf1->value(), 3);
    EXPECT_EQ(w.yf2->value(), 3);
    EXPECT_EQ(w.zfdm->currentText(), context().TenantCode);
    EXPECT_TRUE(w.zfdm->lineEdit()->isReadOnly());  // nothing is typed into the branch box
    // Empties the box from code, which the read-only line does not prevent, and calls the leave
    // handler directly. An empty branch must turn back into the tenant's own.
    w.zfdm->setEditText({});
    w.zfdmExit();
    EXPECT_EQ(w.zfdm->currentText(), context().TenantCode);
    // The first date stands one month before the session day, but both date boxes are unticked, so
    // the dates do not limit the searches here.
    EXPECT_EQ(w.rq1->date(), QDate(2024, 2, 15));
    EXPECT_FALSE(w.rq1_bs->isChecked() || w.rq2_bs->isChecked());
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(sorted(listed(*w.GridEh_gz, u"ygxm"_s)), sorted({u"张三"_s, u"李四"_s}));
    EXPECT_EQ(w.GridEh_gz->footerText(0), u"记录数(2)"_s);
    w.gzzt->setCurrentText(kWagePaidInPart);
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(listed(*w.GridEh_gz, u"ygxm"_s), QStringList{u"李四"_s});
    // yf2 still stands at 3, so the search now covers January to March and can reach the unpaid
    // February row.
    w.yf1->setValue(1);
    w.gzzt->setCurrentText(kWageUnpaid);
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(listed(*w.GridEh_gz, u"yf"_s), QStringList{u"2"_s});

    // The reports are counted first so that the click is shown to add exactly one.
    const size_t reports = platform().reports().size();
    QTest::mouseClick(w.Btn_2, Qt::LeftButton);
    ASSERT_EQ(platform().reports().size(), reports + 1);
    EXPECT_TRUE(platform().reports().back().plainText.contains(u"李四"_s));

    QTemporaryDir folder;
    // The name is given without an extension; the export has to add .csv itself, as the path
    // opened below shows.
    platform().answerFile(folder.filePath(u"工资"_s), 4);  // CSV
    QTest::mouseClick(w.Btn_3, Qt::LeftButton);
    EXPECT_EQ(platform().messageTexts().back(), u"数据导出成功！"_s);
    QFile file(folder.filePath(u"工资.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(u"李四"_s));

    // The grid still holds the last search, the single unpaid row of 李四, so that is the row
    // deleted. The reload keeps the filter and comes back empty, while the two March payments stay
    // in the table.
    platform().answer(MessageAnswer::Yes, kDeleteQuestion);
    QTest::mouseClick(w.Btn_1, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL002"_s), 2);
    EXPECT_EQ(w.GridEh_gz->recordCount(), 0);
    EXPECT_EQ(logDescriptions(), QStringList{u"删除:删除工资支付中员工姓名为[李四]记录"_s});

    // A new window is built after the rights change, and its buttons are checked rather than those
    // of the window already open. With these rights it may print but neither delete nor export.
    setRights(u"*qx228@,*qx230@,*qx232@"_s);
    TForm_zwgl_gzhs_gzzfcx limited;
    limited.show();
    EXPECT_TRUE(limited.Btn_2->isEnabled());
    EXPECT_FALSE(limited.Btn_1->isEnabled() || limited.Btn_3->isEnabled());
}

// The register: a new asset needs a name, saves and stays open empty; an edit
// changes the row and closes; a disposal moves it into the disposal records,
// whose delete logs and does not bring it back.
TEST_P(WageAssetWindowsTest, AssetRegisterAndDisposals)
{
    // An asset of the other tenant, which must not show in the register: the grid starts with 0
    // rows.
    asset(u"旧电脑"_s, {{u"SOFT_ZFDMC"_s, kOtherTenant}});
    TForm_zwgl_gdzc_zclb w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"资产列表"_s);
    EXPECT_EQ(w.GridEh_zclb->recordCount(), 0);
    // One handler covers the whole stay in the dialog: a save refused for the missing name, a good
    // save, a second asset typed into the emptied fields, and the close. The dialog stays open
    // after each save, so without the last click it would not end.
    platform().onModal<TForm_zwgl_zcadd>([&](TForm_zwgl_zcadd& d) {
        EXPECT_EQ(d.windowTitle(), u"资产增加"_s);
        EXPECT_EQ(d.rzrq->date(), QDate(2024, 3, 15));
        EXPECT_GE(d.ssbm->findText(u"仓库部"_s), 0);
        d.zcbh->setText(u"ZC-01"_s);
        QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), kEmptyAssetNameText);
        d.zcmc->setText(u"叉车"_s);
        d.gjje->setText(u"45000"_s);
        d.dqzk->setCurrentText(u"在用"_s);
        d.bz->setPlainText(u"新购"_s);
        QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), u"数据保存成功!"_s);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.zcmc->text().isEmpty() && d.zcbh->text().isEmpty());
        d.zcmc->setText(u"电脑"_s);
        QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
        QTest::mouseClick(d.RzBitBtn2, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnNew, Qt::LeftButton);
    // Not sorted on purpose: the asset saved last stands first.
    EXPECT_EQ(listed(*w.GridEh_zclb, u"zcmc"_s), (QStringList{u"电脑"_s, u"叉车"_s}));
    EXPECT_EQ(count(u"ZYGL003"_s, u"zcmc = '叉车' AND zcbh = 'ZC-01' AND gjje = 45000 AND bz = '新购'"_s), 1);

    pick(*w.GridEh_zclb, u"zcmc"_s, u"叉车"_s);
    // For an edit, one save is enough to close the dialog; no click on the second button follows
    // as it did for new assets.
    platform().onModal<TForm_zwgl_zcadd>([&](TForm_zwgl_zcadd& d) {
        EXPECT_EQ(d.zcmc->text(), u"叉车"_s);
        EXPECT_EQ(d.gjje->text(), u"45000.00"_s);
        EXPECT_EQ(d.bz->toPlainText(), u"新购"_s);
        d.dqzk->setCurrentText(u"己损"_s);
        QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnEdit, Qt::LeftButton);
    EXPECT_EQ(count(u"ZYGL003"_s, u"zcmc = '叉车' AND dqzk = '己损'"_s), 1);

    // Picked anew, so the test does not depend on which row is current after the edit.
    pick(*w.GridEh_zclb, u"zcmc"_s, u"叉车"_s);
    // The asset's own data is shown but the name cannot be changed; the user enters the manner and
    // the amount, and the date starts at the session day.
    platform().onModal<TForm_zwgl_zcjs>([&](TForm_zwgl_zcjs& d) {
        EXPECT_EQ(d.windowTitle(), u"资产减少"_s);
        EXPECT_EQ(d.zcbh->text(), u"ZC-01"_s);
        EXPECT_TRUE(d.zcmc->isReadOnly());
        EXPECT_EQ(d.jsrq->date(), QDate(2024, 3, 15));
        d.jsfs->setCurrentText(u"卖出"_s);
        d.sdje->setText(u"12000"_s);
        QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_Js, Qt::LeftButton);
    EXPECT_EQ(listed(*w.GridEh_zclb, u"zcmc"_s), QStringList{u"电脑"_s});
    EXPECT_EQ(count(u"ZYGL004"_s, u"zcmc = '叉车' AND zcbh = 'ZC-01' AND jsfs = '卖出' AND sdje = 12000"_s), 1);

    // One asset is left after the disposal, 电脑, so it is the row the delete takes.
    platform().answer(MessageAnswer::Yes, kDeleteQuestion);
    QTest::mouseClick(w.BtnDelete, Qt::LeftButton);
    EXPECT_EQ(w.GridEh_zclb->recordCount(), 0);

    TForm_zwgl_gdzc_zcjscx records;
    records.show();
    EXPECT_EQ(records.windowTitle(), u"资产减少查询"_s);
    EXPECT_EQ(listed(*records.GridEh_zcjs, u"zcmc"_s), QStringList{u"叉车"_s});
    // The footer adds up the amounts received; with one record the total is its 12000.
    EXPECT_EQ(records.GridEh_zcjs->footerText(5), u"12000.00"_s);
    platform().answer(MessageAnswer::Yes, kDeleteQuestion);
    QTest::mouseClick(records.BtnDelete, Qt::LeftButton);
    // The register is counted for this tenant alone because the other tenant's 旧电脑 is still in it.
    // A sum of 0 also shows that deleting the disposal record did not put the forklift back.
    EXPECT_EQ(count(u"ZYGL004"_s) + count(u"ZYGL003"_s, u"SOFT_ZFDMC = :t"_s, {{u"t"_s, context().TenantCode}}), 0);
    EXPECT_EQ(logDescriptions(), (QStringList{u"删除:删除资产列表中资产名称为[电脑]记录"_s,
                                              u"删除:删除资产减少中资产名称为[叉车]记录"_s}));

    // The windows are opened afresh under the new rights. In the register new and print stay open
    // while edit, delete, disposal and export are shut; in the records export is allowed and
    // delete is not.
    setRights(u"*qx234@,*qx235@,*qx236@,*qx240@,*qx242@,*qx244@"_s);
    TForm_zwgl_gdzc_zclb limited;
    limited.show();
    EXPECT_TRUE(limited.BtnNew->isEnabled() && limited.BtnPrint->isEnabled());
    EXPECT_FALSE(limited.BtnEdit->isEnabled() || limited.BtnDelete->isEnabled() || limited.Btn_Js->isEnabled()
                 || limited.BtnXls->isEnabled());
    TForm_zwgl_gdzc_zcjscx limitedRecords;
    limitedRecords.show();
    EXPECT_TRUE(limitedRecords.BtnXls->isEnabled());
    EXPECT_FALSE(limitedRecords.BtnDelete->isEnabled());
}

// The two submenus stay hidden in the accounts menu; shown, their items open
// their windows.
TEST_P(WageAssetWindowsTest, HiddenSubmenusOpenTheirWindowsWhenShown)
{
    registerWageAssetCommands();
    TForm_main& main = mainWindow();
    main.SoftQxFresh();
    // items and captions run in parallel: the item at position i must open the window titled
    // captions[i], so a new entry goes into both lists.
    const struct {
        QString submenu;
        QStringList items;
        QStringList captions;
    } cases[] = {{u"Z6_7"_s, {u"Z6_7_1"_s, u"Z6_7_2"_s}, {u"支付工资"_s, u"工资支付查询"_s}},
                 {u"Z6_8"_s, {u"Z6_8_1"_s, u"Z6_8_2"_s}, {u"资产列表"_s, u"资产减少查询"_s}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.submenu.toStdString());
        QMenu* submenu = main.menu(c.submenu);
        ASSERT_NE(submenu, nullptr);
        QString parent;
        // The parent menu's name is looked up in the menu table instead of being written here a
        // second time.
        for (const MenuItem& entry : mainMenuItems())
            if (entry.name == c.submenu) parent = entry.parent;
        QMenu* accounts = main.menu(parent);
        ASSERT_NE(accounts, nullptr);
        // Hidden means that the submenu exists with its items, but its action is not among the
        // parent menu's actions.
        EXPECT_FALSE(accounts->actions().contains(submenu->menuAction()));
        accounts->addAction(submenu->menuAction());  // shown
        for (int i = 0; i < c.items.size(); ++i) {
            QAction* item = main.item(c.items[i]);
            ASSERT_TRUE(submenu->actions().contains(item));
            // Registered before the trigger, which opens the window; rejecting it at once lets
            // trigger() return.
            platform().onModal([](QDialog& window) { window.reject(); });
            item->trigger();
            // Ends the test if no window came up, because back() on an empty list is undefined.
            ASSERT_FALSE(platform().shownWindows().empty());
            EXPECT_EQ(platform().shownWindows().back().title, c.captions[i]);
        }
        // Takes the submenu out again, so the menu is as it was before this round.
        accounts->removeAction(submenu->menuAction());
    }
}

AXLE_ON_BOTH_ENGINES(WageAssetWindowsTest);

}  // namespace
}  // namespace axle::test
