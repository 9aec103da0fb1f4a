#include "StockFixture.h"

#include "common/BusinessNumber.h"
#include "common/TextRoutines.h"
#include "stock/StocktakeCommands.h"
#include "stock/StocktakeLineList.h"
#include "stock/TForm_kcgl_padd_sh.h"
#include "stock/TForm_kcgl_pdd.h"
#include "stock/TForm_kcgl_pdd_jd.h"
#include "stock/TForm_kcgl_pdd_pjcx.h"
#include "stock/TForm_kcgl_pdlscx.h"
#include "schema/Procedures.h"
#include "support/MoneyPrinter.h"
#include "support/NumberTexts.h"
#include "shell/MenuCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::catalogue;
using namespace axle::stock;

// Numbers registered under this address count as held by another workstation; the window under
// test registers its own under platform().workstationIp().
const QString kOtherIp = u"192.168.1.99"_s;

// The helpers take the window by reference, so a test can keep several stocktakes going through
// one window. An ASSERT inside a helper ends only that helper; the test body carries on after it.
class StocktakeWindowTest : public StockTest {
protected:
    // The expected texts below rest on these figures: P01 is 10 at 5, P02 is 4 at 2.5 and P03 is 7
    // at 1. P09 belongs to another tenant and matches the same lookups by store and code, so a
    // query that forgets the tenant shows up as one row too many.
    void SetUp() override
    {
        StockTest::SetUp();
        pads_ = part(u"P01"_s, u"刹车片"_s, u"一号库"_s, 10, 5);
        filter_ = part(u"P02"_s, u"机油滤清器"_s, u"一号库"_s, 4, 2.5);
        belt_ = part(u"P03"_s, u"皮带"_s, u"二号库"_s, 7, 1);
        part(u"P09"_s, u"外店件"_s, u"一号库"_s, 3, 1, kOtherTenant);
    }

    // A stock row with its name's initials, as the catalogue writes them.
    qint64 part(const QString& code, const QString& name, const QString& store, double quantity, double cost,
                const QString& tenant = {})
    {
        // The lookup finds names by these initials, as with "jy" for the oil filter, so a row
        // written without them would be missed by such searches.
        Binds more{{u"pjmc_jm"_s, PinyinInitials(name)}, {u"pjmc_wbjm"_s, WubiInitials(db(), name)}};
        if (!tenant.isEmpty()) more.insert(u"SOFT_ZFDMC"_s, tenant);
        return stock(code, name, store, quantity, cost, more);
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The lookup with its fields as given, closed by "查询配件[F1]" or "按条件盘点[F2]".
    void lookUp(TForm_kcgl_pdd& window, const std::function<void(TForm_kcgl_pdd_pjcx&)>& fill, bool countAll = false)
    {
        // Registered before the click below, which opens the lookup and runs this handler inside
        // it. The click on BtnCount or BtnQuery is what normally closes the lookup.
        platform().onModal<TForm_kcgl_pdd_pjcx>([fill, countAll](TForm_kcgl_pdd_pjcx& lookup) {
            fill(lookup);
            click(countAll ? lookup.BtnCount : lookup.BtnQuery);
        });
        click(window.BtnQuery);
    }

    // Double-clicks the stock grid's row of that stock row.
    static void addLine(TForm_kcgl_pdd& window, qint64 stockRow)
    {
        for (int row = 0; row < window.GridEh_kc->recordCount(); ++row) {
            // Rows are matched by stock id and not by position, since the order depends on the
            // lookup's sorting.
            if (window.GridEh_kc->value(row, u"id"_s).toLongLong() != stockRow) continue;
            // The signal is emitted directly, without the mouse press that would have moved the
            // selection, so the current row is set by hand first.
            window.GridEh_kc->setCurrentRow(row);
            Q_EMIT window.GridEh_kc->rowDoubleClicked(row);
            // Stops at the first match, so one call adds one line; calling again with the same id
            // adds a second line for that stock row.
            return;
        }
        ADD_FAILURE() << "stock row not listed: " << stockRow;
    }

    // Types into the line grid's cell, as its editor hands the text over.
    static void type(TForm_kcgl_pdd& window, int line, const QString& field, const QString& text)
    {
        const QModelIndex cell = window.Lines->index(line, StocktakeLineList::columnOf(field));
        window.GridEh_pd->setCurrentIndex(cell);
        // For texts the model should accept. Tests of refused texts call setData themselves and
        // expect false.
        ASSERT_TRUE(window.Lines->setData(cell, text, Qt::EditRole));
    }

    // A window with the three stock rows listed and added as lines.
    void openWithLines(TForm_kcgl_pdd& window)
    {
        window.show();
        lookUp(window, [](TForm_kcgl_pdd_pjcx&) {});
        ASSERT_EQ(window.GridEh_kc->recordCount(), 3);  // the tenant's rows only
        for (qint64 row : {pads_, filter_, belt_}) addLine(window, row);
        ASSERT_EQ(window.Lines->lineCount(), 3);
    }

    // The loader lists the one parked stocktake (by the counter filter); what
    // happens meanwhile runs, then its double-click is refused and the loader
    // stays open; the window keeps its own stocktake.
    void loadRefused(TForm_kcgl_pdd& window, const QString& counter, const QString& number, const QString& refusal,
                     const std::function<void()>& meanwhile = {})
    {
        // Capturing by reference is sound here because the handler runs during the click on BtnOld
        // below, while the arguments are still alive.
        platform().onModal<TForm_kcgl_pdd_jd>([&](TForm_kcgl_pdd_jd& loader) {
            loader.pdy->setText(counter);
            click(loader.BtnQuery);
            ASSERT_EQ(loader.GridEh_jd->recordCount(), 1);
            // Runs after the list is filled and before the double-click, so the loader acts on a
            // row that may already be out of date.
            if (meanwhile) meanwhile();
            platform().answer(MessageAnswer::Yes, u"是否确定转入盘点单号为【"_s + number + u"】的单据?"_s);
            Q_EMIT loader.GridEh_jd->rowDoubleClicked(0);
            EXPECT_EQ(platform().messageTexts().back(), u"盘点单号:"_s + number + u"\n\n"_s + refusal);
            EXPECT_TRUE(loader.isVisible());
            // A refused load leaves the loader open, so it has to be closed here or the click on
            // BtnOld would not return.
            loader.reject();
        });
        click(window.BtnOld);
        // After a successful load the button turns to the cancel caption; the old caption shows
        // that nothing was taken over.
        EXPECT_EQ(window.BtnOld->text(), TForm_kcgl_pdd::kOldCaption);
    }

    // Gives an empty row when the number has no header, which is how tests see that a reserved
    // number was dropped. In rk_bs the tests expect 0 for a number only reserved, 1 once the
    // stocktake is started and 2 after its audit.
    Row header(const QString& number)
    {
        const auto rows = db().rows(u"SELECT * FROM KCGL004 WHERE ywdh = :n"_s, {{u"n"_s, number}});
        return rows.empty() ? Row{} : rows.front();
    }
    // Each line becomes name|sl|sl_pd_s|sl_pd|sl_yk|ykje|bz, in the order the lines were written,
    // with "-" for NULL. Pads with 10 on the books, counted as 12 at cost 5, read
    // "刹车片|10|12|12|2|10|" after the audit. Telling NULL from 0 matters: no count and a count of
    // zero are audited differently.
    QStringList lines(const QString& number)
    {
        QStringList texts;
        for (const Row& r : db().rows(u"SELECT * FROM KCGL005 WHERE ywdh = :n ORDER BY id"_s, {{u"n"_s, number}})) {
            QStringList values{r.value(u"pjmc"_s).toString()};
            // QString::number keeps six significant digits by default, so large figures come out
            // rounded, such as 99999999999999 as "1e+14".
            for (const char* c : {"sl", "sl_pd_s", "sl_pd", "sl_yk", "ykje"})
                values << (r.value(QLatin1String(c)).isNull() ? u"-"_s : QString::number(r.value(QLatin1String(c)).toDouble()));
            values << r.value(u"bz"_s).toString();
            texts << values.join(u'|');
        }
        return texts;
    }
    // Lists the registrations of all workstations, so comparing with a single number also proves
    // that no older lock was left behind.
    QStringList lockedNumbers()
    {
        return column(u"SELECT ywdh FROM TempTable ORDER BY ywdh"_s, u"ywdh"_s);
    }

    // Ids of the stock rows in KCGL001, set afresh in SetUp; lines refer to them through glkc_id.
    qint64 pads_ = 0, filter_ = 0, belt_ = 0;
};

// The same stocktake is audited twice, first leaving the stock alone and then setting it, to show
// that the header and line figures do not depend on that choice.
TEST_P(StocktakeWindowTest, ASurplusAndALossAuditedWithAndWithoutSettingStock)
{
    for (const bool updateStock : {false, true}) {
        SCOPED_TRACE(updateStock);
        // Puts the book quantities back to 10, 4 and 7, so that both passes expect the same line
        // texts.
        db().exec(u"UPDATE KCGL001 SET sl = CASE id WHEN :a THEN 10 WHEN :b THEN 4 ELSE 7 END"_s,
                  {{u"a"_s, pads_}, {u"b"_s, filter_}});
        TForm_kcgl_pdd window;
        openWithLines(window);
        const QString number = window.number();
        EXPECT_TRUE(number.startsWith(u"PD-"_s));
        EXPECT_EQ(header(number).value(u"rk_bs"_s).toString(), u"1"_s);
        EXPECT_EQ(header(number).value(u"zdy"_s).toString(), context().CurrentUserName);
        EXPECT_EQ(lockedNumbers(), QStringList{number});

        type(window, 0, u"sl_pd_s"_s, u"12"_s);  // two found over the book
        type(window, 1, u"sl_pd_s"_s, u"3"_s);   // one lost
        type(window, 1, u"bz"_s, u"破损"_s);
        // Calls setData directly because the refusal is the point. The belt therefore stays
        // without a count, which the line texts and the stock check below rely on.
        EXPECT_FALSE(window.Lines->setData(window.Lines->index(2, StocktakeLineList::columnOf(u"sl_pd_s"_s)), u"x"_s,
                                           Qt::EditRole));
        window.pdy->setEditText(u"李四"_s);
        window.zy->setText(u"月底盘点"_s);

        platform().onModal<TForm_kcgl_padd_sh>([&](TForm_kcgl_padd_sh& audit) {
            EXPECT_EQ(audit.shy->text(), context().CurrentUserName);
            EXPECT_FALSE(audit.CheckBox_gxkc->isChecked());
            EXPECT_FALSE(audit.CheckBox_dy->isChecked());
            audit.shbz->setText(u"已复核"_s);
            // One flag drives both ticks, so the pass that sets the stock is also the one that
            // prints; the single report expected further down comes from it.
            audit.CheckBox_gxkc->setChecked(updateStock);
            audit.CheckBox_dy->setChecked(updateStock);
            click(audit.BtnAudit);
            EXPECT_FALSE(audit.isVisible());
        });
        click(window.BtnAudit);

        // Read by the number saved earlier, because the window has already moved on to another one
        // by now.
        const Row audited = header(number);
        EXPECT_EQ(audited.value(u"rk_bs"_s).toString(), u"2"_s);
        EXPECT_EQ(audited.value(u"gxkc"_s).toString(), updateStock ? u"1"_s : u"0"_s);
        EXPECT_EQ(audited.value(u"shbz"_s).toString(), u"已复核"_s);
        EXPECT_EQ(audited.value(u"shrq"_s).toString(), u"2024-03-15"_s);
        EXPECT_EQ(audited.value(u"pdy"_s).toString(), u"李四"_s);
        EXPECT_EQ(audited.value(u"zy"_s).toString(), u"月底盘点"_s);
        EXPECT_EQ(audited.value(u"ywsj"_s).toString(), u"10:30:00"_s);
        // The total is the book value before the count: 50 + 10 + 7 = 67. The two pads found and
        // the filter lost do not enter it.
        EXPECT_DOUBLE_EQ(audited.value(u"zmzje"_s).toDouble(), 10 * 5 + 4 * 2.5 + 7 * 1);
        // Gain is count less book, times cost: pads 12 - 10 = 2 and 2 * 5 = 10; filter 3 - 4 = -1
        // and -1 * 2.5 = -2.5. The uncounted belt keeps NULL as its count and gets a gain of 0,
        // not a loss of 7.
        EXPECT_EQ(lines(number), (QStringList{u"刹车片|10|12|12|2|10|"_s, u"机油滤清器|4|3|3|-1|-2.5|破损"_s,
                                              u"皮带|7|-|-|0|0|"_s}));
        EXPECT_EQ(quantity(pads_), updateStock ? 12 : 10);
        EXPECT_EQ(quantity(filter_), updateStock ? 3 : 4);
        EXPECT_EQ(quantity(belt_), 7);  // no count: untouched

        // The window moves on to a new number under its own lock.
        EXPECT_NE(window.number(), number);
        EXPECT_EQ(header(window.number()).value(u"rk_bs"_s).toString(), u"0"_s);
        EXPECT_EQ(lockedNumbers(), QStringList{window.number()});
        EXPECT_FALSE(window.Lines->isOpen());
        EXPECT_FALSE(window.GridEh_kc->isOpen());
        if (updateStock) {
            ASSERT_EQ(platform().reports().size(), 1u);
            const QString printed = platform().reports().back().plainText;
            EXPECT_TRUE(printed.contains(u"盘 点 单"_s) && printed.contains(u"机油滤清器"_s) && printed.contains(u"破损"_s));
        }
        window.close();
        EXPECT_TRUE(lockedNumbers().isEmpty());
        // The number reserved after the audit never got a line, so closing the window removes its
        // header as well as its lock.
        EXPECT_EQ(count(u"KCGL004"_s, u"rk_bs = '0'"_s), 0);
    }
}

// The audit is one unit: when setting the stock fails, the header status and the line figures
// written with it must not remain either.
TEST_P(StocktakeWindowTest, AFailingAuditWritesNothing)
{
    TForm_kcgl_pdd window;
    openWithLines(window);
    const QString number = window.number();
    type(window, 0, u"sl_pd_s"_s, u"12"_s);
    // Dropped only after the lines are added, since listing the stock needs the table. The audit
    // then fails in the database and not in a check made beforehand.
    db().exec(u"DROP TABLE KCGL001"_s);  // the stock cannot be set
    platform().onModal<TForm_kcgl_padd_sh>([](TForm_kcgl_padd_sh& audit) {
        audit.CheckBox_gxkc->setChecked(true);
        click(audit.BtnAudit);
        // After a failure the dialog stays open, so the user could try again; the test closes it
        // to let the click on BtnAudit return.
        EXPECT_TRUE(audit.isVisible());
        click(audit.BtnClose);
    });
    click(window.BtnAudit);
    EXPECT_EQ(platform().messages().back().icon, MessageIcon::Error);
    EXPECT_EQ(header(number).value(u"rk_bs"_s).toString(), u"1"_s);
    // The typed 12 is missing from the stored line, although the audit would have written it,
    // because everything was undone together.
    EXPECT_EQ(lines(number).front(), u"刹车片|10|-|-|0|0|"_s);
    EXPECT_EQ(window.number(), number);
    EXPECT_EQ(window.Lines->value(0, u"sl_pd_s"_s).toDouble(), 12);  // still pending in the window
}

// Follows one window through parking, loading, cancelling, parking again, auditing and closing.
// After each step it checks which counts reached KCGL005 and which number is locked.
TEST_P(StocktakeWindowTest, ParkedCountsComeBackCancelledAndClosedOnesDoNot)
{
    TForm_kcgl_pdd window;
    openWithLines(window);
    const QString parked = window.number();
    type(window, 0, u"sl_pd_s"_s, u"12"_s);
    // The answer has to be given before the click, because the question is asked while the click
    // is still running.
    platform().answer(MessageAnswer::Yes, u"您确定要删除此条记录吗？"_s);
    window.GridEh_pd->setCurrentIndex(window.Lines->index(2, 0));
    click(window.BtnDelete);
    EXPECT_EQ(window.Lines->lineCount(), 2);
    EXPECT_EQ(lines(parked).size(), 3);  // deleted in the window only, so far

    // New parks the stocktake and takes the next number.
    platform().answer(MessageAnswer::Yes, u"盘点单号为【"_s + parked + u"】将被暂存,您可以在[旧单]中调出,确认您的操作吗?"_s);
    click(window.BtnNew);
    const QString fresh = window.number();
    EXPECT_NE(fresh, parked);
    // Parking writes both pending changes: the typed 12 arrives in sl_pd_s and the belt's line is
    // gone. sl_pd and the gain stay as they were, since only the audit fills them.
    EXPECT_EQ(lines(parked), (QStringList{u"刹车片|10|12|-|0|0|"_s, u"机油滤清器|4|-|-|0|0|"_s}));
    EXPECT_EQ(header(parked).value(u"rk_bs"_s).toString(), u"1"_s);
    EXPECT_EQ(lockedNumbers(), QStringList{fresh});

    // Loading the parked one drops the fresh reserved number.
    platform().onModal<TForm_kcgl_pdd_jd>([&](TForm_kcgl_pdd_jd& loader) {
        // The loader starts with both dates ticked and its first date one day before the test's
        // today of 2024-03-15, so a stocktake parked today is found without touching the filter.
        EXPECT_TRUE(loader.Dates.fromTick->isChecked() && loader.Dates.toTick->isChecked());
        EXPECT_EQ(loader.Dates.from->date(), QDate(2024, 3, 14));
        click(loader.BtnQuery);
        ASSERT_EQ(loader.GridEh_jd->recordCount(), 1);
        platform().answer(MessageAnswer::Yes, u"是否确定转入盘点单号为【"_s + parked + u"】的单据?"_s);
        Q_EMIT loader.GridEh_jd->rowDoubleClicked(0);
        EXPECT_FALSE(loader.isVisible());
    });
    click(window.BtnOld);
    EXPECT_EQ(window.number(), parked);
    EXPECT_EQ(window.BtnOld->text(), TForm_kcgl_pdd::kCancelCaption);
    EXPECT_EQ(window.Lines->value(0, u"sl_pd_s"_s).toDouble(), 12);
    // The fresh number had no lines, so loading another stocktake removes its header instead of
    // parking it.
    EXPECT_TRUE(header(fresh).isEmpty());
    EXPECT_EQ(lockedNumbers(), QStringList{parked});

    // Counts typed and cancelled are gone; the stocktake stays as parked.
    type(window, 1, u"sl_pd_s"_s, u"1"_s);
    // While a loaded stocktake is open the same button cancels it: no loader appears, the pending
    // count of 1 is dropped and the window takes a new number.
    click(window.BtnOld);
    EXPECT_EQ(window.BtnOld->text(), TForm_kcgl_pdd::kOldCaption);
    EXPECT_NE(window.number(), parked);
    EXPECT_EQ(lines(parked)[1], u"机油滤清器|4|-|-|0|0|"_s);

    // Adding a line reloads the list and drops counts not yet written; a row may repeat.
    const QString third = window.number();
    // The stock holds the code as "P01", so this also shows that the code is found whatever its
    // case.
    lookUp(window, [](TForm_kcgl_pdd_pjcx& lookup) { lookup.pjbm->setText(u"p01"_s); });
    addLine(window, pads_);
    type(window, 0, u"sl_pd_s"_s, u"9"_s);
    addLine(window, pads_);
    // The 9 typed between the two additions is gone, because the second addition read the lines
    // again from the database.
    EXPECT_EQ(lines(third), (QStringList{u"刹车片|10|-|-|0|0|"_s, u"刹车片|10|-|-|0|0|"_s}));
    type(window, 1, u"sl_pd_s"_s, u"8"_s);
    click(window.BtnPark);
    EXPECT_EQ(platform().messageTexts().back(), u"盘点单据【"_s + third + u"】暂存成功!"_s);
    EXPECT_EQ(lines(third)[1], u"刹车片|10|8|-|0|0|"_s);

    // Two counted lines of one stock row: the later line's count stands.
    type(window, 0, u"sl_pd_s"_s, u"9"_s);
    type(window, 1, u"sl_pd_s"_s, u"6"_s);
    platform().onModal<TForm_kcgl_padd_sh>([](TForm_kcgl_padd_sh& audit) {
        audit.CheckBox_gxkc->setChecked(true);
        click(audit.BtnAudit);
    });
    click(window.BtnAudit);
    EXPECT_EQ(header(third).value(u"rk_bs"_s).toString(), u"2"_s);
    // The lines were counted 9 and then 6 for the same pads. The counts are neither added up nor
    // is the first kept, so the stock ends at 6.
    EXPECT_EQ(quantity(pads_), 6);

    // Closing drops nothing parked and releases the lock.
    window.close();
    EXPECT_TRUE(lockedNumbers().isEmpty());
    // Only the stocktake that was loaded and cancelled is still parked; the third one has been
    // audited and the last reserved number was dropped on closing.
    EXPECT_EQ(column(u"SELECT ywdh FROM KCGL004 WHERE rk_bs = '1'"_s, u"ywdh"_s), QStringList{parked});
    EXPECT_EQ(count(u"KCGL004"_s, u"rk_bs = '0'"_s), 0);
}

// Covers two different answers to a foreign lock: a newly reserved number is only warned about and
// then used, while loading a parked stocktake is refused.
TEST_P(StocktakeWindowTest, StocktakesHeldByAnotherWorkstationAreRefusedOrWorkedOnAsTheySay)
{
    // The number the window reserves is registered elsewhere: it opens and works all the same.
    const QString next = nextNumberAfterHighest(db(), context(), kStocktakeHeaders, kStocktakePrefix);
    // Registers the number the window is about to reserve, so this must come before the window is
    // constructed.
    schema::PR_TempTable_Out(db(), next, context().TenantCode, kOtherIp);
    {
        TForm_kcgl_pdd window;
        EXPECT_EQ(platform().messageTexts(),
                  QStringList{u"盘点单号为:"_s + next + u"\n\n的单据己经被用户打开,您不能再打开此单据!"_s});
        EXPECT_EQ(window.number(), next);
        openWithLines(window);
        EXPECT_EQ(lines(next).size(), 3);
        window.close();
    }

    // Loading a parked stocktake another workstation holds is refused; the
    // window keeps its stocktake under its own lock.
    const QString held = u"PD-2024-03-15-999"_s;
    // Written straight into the table with status 1, so the loader lists it as parked although no
    // window ever opened it.
    insert(u"KCGL004"_s, {{u"ywdh"_s, held}, {u"rk_bs"_s, u"1"_s}, {u"ywrq"_s, u"2024-03-15"_s}, {u"pdy"_s, u"王五"_s}});
    schema::PR_TempTable_Out(db(), held, context().TenantCode, kOtherIp);
    TForm_kcgl_pdd window;
    window.show();
    const QString own = window.number();
    loadRefused(window, u"王"_s, held, u"的单据己经被用户打开,您不能再打开此单据!"_s);
    EXPECT_EQ(window.number(), own);
    // Asks for this workstation's registrations only, because the number held under the other
    // address is still in TempTable.
    EXPECT_EQ(column(u"SELECT ywdh FROM TempTable WHERE myip = :ip"_s, u"ywdh"_s, {{u"ip"_s, platform().workstationIp()}}),
              QStringList{own});
}

// A second workstation audits a stocktake that this one listed or holds:
// it is not loaded, parked back or audited again over the sales since.
TEST_P(StocktakeWindowTest, AStocktakeAuditedOnAnotherWorkstationIsNotLoadedParkedOrAuditedAgain)
{
    // A second connection to the same database plays the other workstation; its changes are made
    // outside the window, which learns of them only by checking again.
    auto other = scratch().connect();
    // Calls the audit routine without any window, so the window under test gets no signal that the
    // status has changed.
    const auto auditElsewhere = [&](const QString& number) {
        auditStocktake(*other, context(), {number, QDate(2024, 3, 15), u"赵六"_s, {}, {}}, {},
                       {u"赵六"_s, QDate(2024, 3, 15), {}, true}, QTime(9, 0));
    };

    TForm_kcgl_pdd window;
    openWithLines(window);
    const QString listed = window.number();
    type(window, 0, u"sl_pd_s"_s, u"12"_s);
    platform().answer(MessageAnswer::Yes, u"盘点单号为【"_s + listed + u"】将被暂存,您可以在[旧单]中调出,确认您的操作吗?"_s);
    click(window.BtnNew);
    const QString own = window.number();

    // Listed while parked, audited elsewhere before the double-click.
    loadRefused(window, {}, listed, u"的单据己经审核或己不存在,不能再转入!"_s, [&] {
        // Loaded, audited and let go there.
        ASSERT_EQ(schema::PR_TempTable_Out(*other, listed, context().TenantCode, kOtherIp), 0);
        auditElsewhere(listed);
        schema::PR_TempTable_Del(*other, listed, context().TenantCode);
        other->exec(u"UPDATE KCGL001 SET sl = 11 WHERE id = :id"_s, {{u"id"_s, pads_}});  // a sale since
    });
    EXPECT_EQ(window.number(), own);
    EXPECT_EQ(lockedNumbers(), QStringList{own});

    // Held in this window and audited elsewhere all the same (a workstation that
    // opened it while this one held it): park and audit refuse it.
    lookUp(window, [](TForm_kcgl_pdd_pjcx&) {});
    // The line is written with the present book quantity of 11, which is why the stored line
    // checked below starts with 11.
    addLine(window, pads_);
    type(window, 0, u"sl_pd_s"_s, u"20"_s);
    auditElsewhere(own);
    // The header as the other audit left it. Comparing whole rows later shows that neither park
    // nor audit touched any field of it.
    const Row audited = header(own);
    click(window.BtnPark);
    EXPECT_EQ(platform().messageTexts().back(), u"盘点单据【"_s + own + u"】己经审核或己不存在,不能暂存!"_s);
    platform().onModal<TForm_kcgl_padd_sh>([](TForm_kcgl_padd_sh& audit) {
        audit.CheckBox_gxkc->setChecked(true);
        click(audit.BtnAudit);
        EXPECT_TRUE(audit.isVisible());
        click(audit.BtnClose);
    });
    click(window.BtnAudit);
    EXPECT_EQ(platform().messages().back().text, u"盘点单据【"_s + own + u"】己经审核或己不存在,不能再审核!"_s);
    EXPECT_EQ(header(own), audited);
    EXPECT_EQ(header(listed).value(u"rk_bs"_s).toString(), u"2"_s);
    EXPECT_EQ(lines(own), QStringList{u"刹车片|11|-|-|0|0|"_s});
    // A repeated audit of the first stocktake would have put back 12, and an audit of this one 20;
    // 11 shows that the later sale survived.
    EXPECT_EQ(quantity(pads_), 11);
    EXPECT_EQ(window.number(), own);
}

// Counting by condition writes the lines straight from the lookup, without listing the stock for
// double-clicks first.
TEST_P(StocktakeWindowTest, CountingByConditionAddsEveryMatchAndStartsTheStocktakeEvenWithoutOne)
{
    TForm_kcgl_pdd window;
    window.show();
    const QString first = window.number();
    lookUp(window, [](TForm_kcgl_pdd_pjcx& lookup) { lookup.ck->setEditText(u"一号库"_s); }, true);
    EXPECT_EQ(lines(first), (QStringList{u"刹车片|10|-|-|0|0|"_s, u"机油滤清器|4|-|-|0|0|"_s}));
    EXPECT_EQ(window.Lines->lineCount(), 2);
    EXPECT_FALSE(window.GridEh_kc->isOpen());

    // None of these lines has a count, and the audit still goes through and moves the window to
    // its next number.
    platform().onModal<TForm_kcgl_padd_sh>([](TForm_kcgl_padd_sh& audit) { click(audit.BtnAudit); });
    click(window.BtnAudit);
    const QString second = window.number();
    lookUp(window, [](TForm_kcgl_pdd_pjcx& lookup) { lookup.pjmc->setText(u"没有的件"_s); }, true);
    EXPECT_TRUE(lines(second).isEmpty());
    // Nothing matched, yet the header is at status 1: the request itself starts the stocktake, not
    // its first line.
    EXPECT_EQ(header(second).value(u"rk_bs"_s).toString(), u"1"_s);
    // New, delete, print and audit need lines.
    click(window.BtnNew);
    click(window.BtnPrint);
    click(window.BtnAudit);
    // New would have changed the number, so the same number shows that it did nothing on an empty
    // list.
    EXPECT_EQ(window.number(), second);
    EXPECT_TRUE(platform().reports().empty());
}

// Without a number (none could be reserved) no line is written, one by one
// or by condition.
TEST_P(StocktakeWindowTest, NoLineWithoutANumber)
{
    TForm_kcgl_pdd window;
    window.show();
    lookUp(window, [](TForm_kcgl_pdd_pjcx&) {});
    // Emptying the field stands for a reservation that failed, without having to provoke the
    // failure in the database.
    window.ywdh->clear();
    addLine(window, pads_);
    platform().onModal<TForm_kcgl_pdd_pjcx>([](TForm_kcgl_pdd_pjcx& lookup) {
        click(lookup.BtnCount);
        EXPECT_TRUE(lookup.isVisible());  // refused: the lookup stays
        lookup.reject();
    });
    click(window.BtnQuery);
    // One refusal for the double-click and one for counting by condition, both with the same text.
    EXPECT_EQ(platform().messageTexts(), (QStringList{kStocktakeNoNumberText, kStocktakeNoNumberText}));
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM KCGL005"_s).toInt(), 0);
}

TEST_P(StocktakeWindowTest, TheLookupFindsByEveryFieldAndOffersNamesAsTheyAreTyped)
{
    const struct {
        const char* field;
        const char* text;
        QStringList found;
    } cases[] = {
        {"pjbm", "p0", {u"刹车片"_s, u"机油滤清器"_s, u"皮带"_s}},  // ordered by name
        {"pjmc", "jy", {u"机油滤清器"_s}},                           // the name's initials
        {"pjmc", "皮", {u"皮带"_s}},
        {"ck", "二号库", {u"皮带"_s}},
        {"ck", "二号", {}},                                          // a picked store is equal
    };
    TForm_kcgl_pdd window;
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        // Capturing the case by reference works because the handler runs and finishes inside
        // lookUp.
        lookUp(window, [&](TForm_kcgl_pdd_pjcx& lookup) {
            const QString text = QString::fromUtf8(c.text);
            // Fields are found by object name: the code and name are line edits, the store is a
            // combo box. Only direct children are searched, so an edit nested in another control
            // is not taken for the field.
            if (auto* edit = lookup.findChild<QLineEdit*>(QLatin1String(c.field), Qt::FindDirectChildrenOnly)) {
                edit->setText(text);
            } else {
                lookup.findChild<QComboBox*>(QLatin1String(c.field))->setEditText(text);
            }
        });
        QStringList found;
        for (int row = 0; row < window.GridEh_kc->recordCount(); ++row)
            found << window.GridEh_kc->value(row, u"pjmc"_s).toString();
        EXPECT_EQ(found, c.found);
    }

    // The name list: names beginning with the text or its initials.
    part(u"P04"_s, u"机油"_s, u"二号库"_s, 1, 1);
    platform().onModal<TForm_kcgl_pdd_pjcx>([](TForm_kcgl_pdd_pjcx& lookup) {
        lookup.pjmc->setText(u"j"_s);
        ASSERT_TRUE(lookup.NameList->isVisible());
        QTest::keyClick(lookup.NameList, Qt::Key_Y);  // typed in the list, it edits the name
        EXPECT_EQ(lookup.pjmc->text(), u"jy"_s);
        ASSERT_EQ(lookup.NameList->count(), 2);
        EXPECT_EQ(lookup.NameList->item(0)->text(), u"机油"_s);
        lookup.NameList->setCurrentRow(1);
        // Return takes the current entry, here the second one, into the name field and closes the
        // list.
        QTest::keyClick(lookup.NameList, Qt::Key_Return);
        EXPECT_EQ(lookup.pjmc->text(), u"机油滤清器"_s);
        EXPECT_FALSE(lookup.NameList->isVisible());
        // No stock name begins with this text, so the list must stay hidden rather than open
        // empty.
        lookup.pjmc->setText(u"挡"_s);
        EXPECT_FALSE(lookup.NameList->isVisible());
        lookup.reject();
    });
    click(window.BtnQuery);
}

// With the first right alone, the stocktake can be listed, started and parked, but not loaded,
// deleted from, exported, printed or audited; the second right is then enough for the export.
TEST_P(StocktakeWindowTest, ButtonsNeedTheirRightsAndTheLinesExport)
{
    setRights(u"*qx188@"_s);
    {
        TForm_kcgl_pdd window;
        window.show();
        for (QPushButton* b : {window.BtnOld, window.BtnDelete, window.BtnXls, window.BtnPrint, window.BtnAudit})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QPushButton* b : {window.BtnQuery, window.BtnNew, window.BtnPark}) EXPECT_TRUE(b->isEnabled());
        window.close();
    }
    setRights(u"*qx191@"_s);
    TForm_kcgl_pdd window;
    openWithLines(window);
    QTemporaryDir folder;
    // Given without an ending; the export adds ".csv" to match the chosen file type, and the file
    // is opened under that name below.
    const QString file = folder.filePath(u"lines"_s);
    platform().answerFile(file, 4);  // CSV
    click(window.BtnXls);
    EXPECT_EQ(platform().messageTexts().back(), u"数据导出成功！"_s);
    QFile csv(file + u".csv"_s);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(u"盘点库存"_s) && text.contains(u"机油滤清器"_s));
}

TEST_P(StocktakeWindowTest, ACountIsANumberTheStockHoldsToFourPlaces)
{
    TForm_kcgl_pdd window;
    openWithLines(window);
    const QModelIndex first = window.Lines->index(0, StocktakeLineList::columnOf(u"sl_pd_s"_s));
    for (const QString& text : kRefusedNumberTexts) {
        SCOPED_TRACE(text.toStdString());
        // Taken before each attempt, so the checks show that one refused text brings exactly one
        // message and not a second from a repeated check.
        const size_t shown = platform().messages().size();
        EXPECT_FALSE(window.Lines->setData(first, text, Qt::EditRole));
        ASSERT_EQ(platform().messages().size(), shown + 1);
        EXPECT_EQ(platform().messageTexts().back(), u"盘点库存必须是数字!"_s);
        EXPECT_TRUE(window.Lines->value(0, u"sl_pd_s"_s).isNull());
    }
    // Both engines store what the window read; the stock becomes just that.
    type(window, 0, u"sl_pd_s"_s, u"1.23456"_s);
    type(window, 1, u"sl_pd_s"_s, u"0.00000000000000000001"_s);
    type(window, 2, u"sl_pd_s"_s, u" 1,234.5 "_s);
    platform().onModal<TForm_kcgl_padd_sh>([](TForm_kcgl_padd_sh& audit) {
        audit.CheckBox_gxkc->setChecked(true);
        click(audit.BtnAudit);
    });
    // Has to be read before the audit, after which the window shows the next number.
    const QString number = window.number();
    click(window.BtnAudit);
    EXPECT_EQ(header(number).value(u"rk_bs"_s).toString(), u"2"_s);
    EXPECT_EQ(lines(number), (QStringList{u"刹车片|10|1.2346|1.2346|-8.7654|-43.827|"_s,
                                          u"机油滤清器|4|0|0|-4|-10|"_s, u"皮带|7|1234.5|1234.5|1227.5|1227.5|"_s}));
    EXPECT_EQ(quantity(pads_), 1.2346);
    EXPECT_EQ(quantity(filter_), 0);
    EXPECT_EQ(quantity(belt_), 1234.5);
}

TEST_P(StocktakeWindowTest, TheHistoryListsTheTenantsAuditedStocktakesWithTheirLines)
{
    // Takes a whole stocktake in a window of its own and returns its number. The stock tick stays
    // off, so the second call finds the same book quantities as the first.
    const auto take = [&](const QString& counter, const QString& count) {
        TForm_kcgl_pdd window;
        openWithLines(window);
        window.pdy->setEditText(counter);
        type(window, 0, u"sl_pd_s"_s, count);
        const QString number = window.number();
        platform().onModal<TForm_kcgl_padd_sh>([](TForm_kcgl_padd_sh& audit) { click(audit.BtnAudit); });
        click(window.BtnAudit);
        window.close();
        return number;
    };
    const QString first = take(u"李四"_s, u"11"_s);
    // Moves the day on, so that the two stocktakes differ in date and the history can be filtered
    // and sorted by it.
    platform().setToday(QDate(2024, 3, 20));
    const QString second = take(u"王五"_s, u"8"_s);
    // Neither of these two rows may be listed: the first is audited but belongs to another tenant,
    // the second is this tenant's but only parked.
    insert(u"KCGL004"_s, {{u"ywdh"_s, u"PD-9"_s}, {u"rk_bs"_s, u"2"_s}, {u"ywrq"_s, u"2024-03-20"_s},
                          {u"SOFT_ZFDMC"_s, kOtherTenant}});
    insert(u"KCGL004"_s, {{u"ywdh"_s, u"PD-8"_s}, {u"rk_bs"_s, u"1"_s}, {u"ywrq"_s, u"2024-03-20"_s}});

    TForm_kcgl_pdlscx history;
    history.show();
    EXPECT_FALSE(history.Dates.fromTick->isChecked() || history.Dates.toTick->isChecked());
    EXPECT_EQ(history.Dates.from->date(), QDate(2024, 2, 20));
    const struct {
        const char* number;
        const char* counter;
        bool exact;
        bool fromTicked;
        QStringList listed;
    } cases[] = {
        {"", "", false, false, {second, first}},  // newest first
        {"", "李", false, false, {first}},
        {"", "李", true, false, {}},
        {"", "", false, true, {second}},        // "from" alone: that day
        {"PD", "王五", true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        history.ywdh->setText(QString::fromLatin1(c.number));
        history.pdy->setEditText(QString::fromUtf8(c.counter));
        (c.exact ? history.RadioButton_jq : history.RadioButton_mh)->setChecked(true);
        history.Dates.fromTick->setChecked(c.fromTicked);
        history.Dates.from->setDate(QDate(2024, 3, 20));
        click(history.Btn_cx);
        QStringList listed;
        for (int row = 0; row < history.GridEh_pd->recordCount(); ++row)
            listed << history.GridEh_pd->value(row, u"ywdh"_s).toString();
        EXPECT_EQ(listed, c.listed);
    }
    // The last case leaves its filters set, so they are taken off to list both stocktakes again.
    history.Dates.fromTick->setChecked(false);
    history.ywdh->clear();
    history.pdy->setEditText(QString());
    click(history.Btn_cx);
    ASSERT_EQ(history.GridEh_pd->recordCount(), 2);
    // Newest comes first, so row 1 is the stocktake counted as 11. Making it current fills the
    // line grid: 11 - 10 = 1 over the book, worth 5.
    history.GridEh_pd->setCurrentRow(1);
    ASSERT_EQ(history.GridEh_mx->recordCount(), 3);
    EXPECT_EQ(history.GridEh_mx->value(0, u"sl_yk"_s).toDouble(), 1);
    EXPECT_EQ(history.GridEh_mx->value(0, u"ykje"_s).toDouble(), 5);

    click(history.Btn_qc);
    EXPECT_TRUE(history.ywdh->text().isEmpty());
    EXPECT_EQ(history.Dates.from->date(), QDate(2024, 3, 20));
}

TEST_P(StocktakeWindowTest, TheMenuOpensTheStocktakeWindowAndItsHistory)
{
    registerStocktakeCommands();
    platform().onModal<TForm_kcgl_pdd>([](TForm_kcgl_pdd& window) {
        EXPECT_EQ(window.windowTitle(), u"盘点单"_s);
        // Both windows are modal, so each handler closes its own or the menu command would not
        // return.
        window.reject();
    });
    platform().onModal<TForm_kcgl_pdlscx>([](TForm_kcgl_pdlscx& window) {
        EXPECT_EQ(window.windowTitle(), u"盘点历史查询"_s);
        window.reject();
    });
    menuCommand(u"K5_4"_s)({});
    menuCommand(u"K5_5"_s)({});
    // Replaces the two commands with empty ones, so that the registrations made here do not carry
    // over into other tests.
    registerMenuCommand(u"K5_4"_s, {});
    registerMenuCommand(u"K5_5"_s, {});
    EXPECT_EQ(platform().shownWindows().size(), 2u);
    EXPECT_EQ(count(u"KCGL004"_s), 0);  // the window's reserved number died with it
}

// A count whose gain the database could not store is refused before anything
// is written: typed, with the program's message; written to the line another
// way, by the audit, which writes nothing. A count at the top of the range is
// stored.
TEST_P(StocktakeWindowTest, ACountWhoseGainPassesTheStoredRangeIsRefused)
{
    TForm_kcgl_pdd window;
    openWithLines(window);
    const QString number = window.number();
    const struct {
        int line;
        const char* count;
        const char* refused;
    } typed[] = {
        {0, "99999999999999", "盈亏金额"},   // 10 at 5.00
        {2, "-99999999999999", "盈亏数量"},  // 7 at 1.00
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.count);
        EXPECT_FALSE(window.Lines->setData(window.Lines->index(c.line, StocktakeLineList::columnOf(u"sl_pd_s"_s)),
                                           QString::fromLatin1(c.count), Qt::EditRole));
        EXPECT_EQ(platform().messageTexts().back(), u"["_s + QString::fromUtf8(c.refused) + u"]超出可保存的范围,数据没有改变!"_s);
        EXPECT_TRUE(window.Lines->value(c.line, u"sl_pd_s"_s).isNull());
    }
    // The highest count still fits, because the belt's gain is 7 less than it and the cost of 1
    // leaves the amount the same.
    type(window, 2, u"sl_pd_s"_s, u"99999999999999.9999"_s);

    const auto audit = [&] {
        platform().onModal<TForm_kcgl_padd_sh>([](TForm_kcgl_padd_sh& dialog) {
            dialog.CheckBox_gxkc->setChecked(true);
            click(dialog.BtnAudit);
            // A successful audit closes the dialog itself; a refused one leaves it open, and it
            // must be closed here for the click on BtnAudit to return. One helper thus serves both
            // outcomes.
            if (dialog.isVisible()) click(dialog.BtnClose);
        });
        click(window.BtnAudit);
    };
    const Binds pads{{u"n"_s, number}, {u"id"_s, pads_}};
    // Writes the count behind the window's back, past the check made on typing, so that the audit
    // has to find the range error on its own.
    db().exec(u"UPDATE KCGL005 SET sl_pd_s = 99999999999999 WHERE ywdh = :n AND glkc_id = :id"_s, pads);
    audit();
    EXPECT_EQ(platform().messageTexts().back(), u"[盈亏金额]超出可保存的范围,数据没有改变!"_s);
    EXPECT_EQ(header(number).value(u"rk_bs"_s).toString(), u"1"_s);
    // The belt's typed count is not in its line, which shows that the refused audit wrote nothing,
    // not even the counts that were in range.
    EXPECT_EQ(lines(number), (QStringList{u"刹车片|10|1e+14|-|0|0|"_s, u"机油滤清器|4|-|-|0|0|"_s, u"皮带|7|-|-|0|0|"_s}));
    EXPECT_EQ(quantity(belt_), 7);

    // With the oversized count removed, the next audit succeeds and uses the belt's count, which
    // the refusal left pending in the window.
    db().exec(u"UPDATE KCGL005 SET sl_pd_s = NULL WHERE ywdh = :n AND glkc_id = :id"_s, pads);
    audit();
    EXPECT_EQ(header(number).value(u"rk_bs"_s).toString(), u"2"_s);
    // Compared as Money because the value has 18 digits, more than a double can hold exactly; a
    // comparison of doubles could not tell it from its neighbours.
    EXPECT_EQ(Money::fromVariant(db().scalar(u"SELECT sl FROM KCGL001 WHERE id = :id"_s, {{u"id"_s, belt_}})),
              *Money::parse(u"99999999999999.9999"_s));
}

// TEST_P only defines the test bodies; this line supplies the engines they are run with.
AXLE_ON_BOTH_ENGINES(StocktakeWindowTest);

}  // namespace
}  // namespace axle::test
