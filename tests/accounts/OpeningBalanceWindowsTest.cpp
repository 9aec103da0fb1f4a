/*
 * Drives the opening balance windows of both sides and the close-out window by clicks and typed
 * text, then checks the grid, the stored rows, the messages and the log. windowOf and onDialogOf
 * turn a BalanceSide into the concrete window and dialog classes, while the test bodies work on
 * the shared base classes. Modal dialogs and questions have to be scripted before the click that
 * brings them up, because that click returns only after they are closed. What a window enables
 * depends on the parameters and rights held in the context, so tests set these before building the
 * window.
 */
#include "catalogue/PartsPartnersFixture.h"

#include "accounts/OpeningBalanceCommands.h"
#include "accounts/TForm_jcda_qcsjcsh.h"
#include "accounts/TForm_jcda_qcyfkdj.h"
#include "accounts/TForm_jcda_qcyskdj.h"
#include "shell/MenuCommands.h"
#include "shell/TForm_main.h"

#include <QTest>

namespace axle::test {
namespace {

using namespace axle::catalogue;
using namespace axle::accounts;

const QString kDeleteQuestion = QStringLiteral("您确定要删除此条记录吗？");

// The window of a side, and its dialogs scripted by side.
std::unique_ptr<OpeningBalanceWindow> windowOf(BalanceSide side)
{
    // Any side other than Receivable gets the payables window.
    if (side == BalanceSide::Receivable) return std::make_unique<TForm_jcda_qcyskdj>();
    return std::make_unique<TForm_jcda_qcyfkdj>();
}

// Callers name the two dialog classes, and Base is deduced from the type of drive; this needs a
// real std::function, as a bare lambda would not deduce. The handler keeps its own copy of drive,
// since the dialog opens long after this call has returned.
template <class Receivable, class Payable, class Base>
void onDialogOf(TestPlatform& platform, BalanceSide side, std::function<void(Base&)> drive)
{
    if (side == BalanceSide::Receivable) platform.onModal<Receivable>([drive](Receivable& d) { drive(d); });
    else platform.onModal<Payable>([drive](Payable& d) { drive(d); });
}

class OpeningBalanceWindowsTest : public PartsPartnersTest {
protected:
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The test bodies pass lambdas that capture their locals by reference, so the dialog has to
    // open while those locals are still alive.
    void onEdit(BalanceSide side, std::function<void(OpeningBalanceEditDialog&)> drive)
    {
        onDialogOf<TForm_jcda_qcyskdj_edit, TForm_jcda_qcyfkdj_edit>(platform(), side, std::move(drive));
    }
    void onSettle(BalanceSide side, std::function<void(OpeningBalanceSettleDialog&)> drive)
    {
        onDialogOf<TForm_jcda_qcyskdj_jk, TForm_jcda_qcyfkdj_jk>(platform(), side, std::move(drive));
    }
    void onSearch(BalanceSide side, std::function<void(OpeningBalanceSearchDialog&)> drive)
    {
        onDialogOf<TForm_jcda_qcyskdj_search, TForm_jcda_qcyfkdj_search>(platform(), side, std::move(drive));
    }

    // Leaves the date and the salesman as they are; a test that checks the salesman selects one
    // itself. The amount is passed as text, just as a user would type it.
    static void type(OpeningEntryFields& f, const QString& name, const QString& amount)
    {
        f.code->setText(QStringLiteral("K9"));
        f.name->setText(name);
        f.amount->setText(amount);
        f.bz->setText(QStringLiteral("期初"));
    }

    // Names come in row order, so comparing the list checks the sorting along with the content.
    QStringList gridNames(const OpeningBalanceWindow& w)
    {
        QStringList names;
        for (int r = 0; r < w.DBGrid->recordCount(); ++r)
            names << w.DBGrid->value(r, balanceColumns(w.side()).name).toString();
        return names;
    }
};

TEST_P(OpeningBalanceWindowsTest, EntersEditsSettlesSearchesDeletesAndPrintsEitherSide)
{
    // Fixed before a window is built: the entry date offered and the settlement date stored are
    // both compared with this day.
    platform().setToday(QDate(2024, 3, 15));
    // Two employees, of whom one has ywy_bs set to 1; the second is there to show that the
    // salesman list leaves him out.
    insert(QStringLiteral("JCDA004"), {{QStringLiteral("ygxm"), QStringLiteral("王五")}, {QStringLiteral("ywy_bs"), QStringLiteral("1")}});
    insert(QStringLiteral("JCDA004"), {{QStringLiteral("ygxm"), QStringLiteral("仓管")}, {QStringLiteral("ywy_bs"), QStringLiteral("0")}});
    // What differs between the sides, as UTF-8 literals: the texts go through fromUtf8, while the
    // plain ASCII table names can use fromLatin1.
    const struct {
        BalanceSide side;
        const char *caption, *partners, *nameMissing, *amountZero, *settleQuestion, *log, *report;
    } sides[] = {
        {BalanceSide::Receivable, "期初应收款登记", "KHGL001", "[客户名称]不能为空!", "[应收帐款]不能为零!", "您确定要结款吗?",
         "删除:删除期初应收款,客户名称为[配件城]", "期初应收款"},
        {BalanceSide::Payable, "期初应付款登记", "KHGL002", "[供应商名称]不能为空!", "[应付帐款]不能为零!", "您确定要付款吗?",
         "删除:删除期初应付款,供应商名称为[配件城]", "期初应付款"},
    };
    for (const auto& s : sides) {
        const BalanceColumns& c = balanceColumns(s.side);
        SCOPED_TRACE(c.table.toStdString());
        // The log check at the end of each pass expects exactly one entry, so the second side must
        // not find the first side's deletion here.
        db().exec(QStringLiteral("DELETE FROM SJWH005"));
        insert(QString::fromLatin1(s.partners), {{QStringLiteral("mc"), QStringLiteral("配件城")}, {QStringLiteral("xm"), QStringLiteral("张三")},
                                                 {QStringLiteral("dh"), QStringLiteral("0571-88")}});
        // Two starting entries: 60 still open, and 10 with 10 paid, which leaves nothing
        // outstanding and must stay out of the open list.
        insert(c.table, {{c.name, QStringLiteral("老客户")}, {c.amount, 60}, {QStringLiteral("fsrq"), QStringLiteral("2023-12-01")}});
        insert(c.table, {{c.name, QStringLiteral("已结清")}, {c.amount, 10}, {c.paid, 10}});
        auto window = windowOf(s.side);
        OpeningBalanceWindow& w = *window;
        w.show();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(s.caption));
        EXPECT_EQ(w.fields.fsrq->date(), QDate(2024, 3, 15));
        EXPECT_EQ(w.fields.ywy->count(), 1);  // salesmen only
        EXPECT_EQ(gridNames(w), QStringList{QStringLiteral("老客户")});  // open entries only

        // Save: name and amount are compulsory; the contact group follows the name.
        type(w.fields, QString(), QStringLiteral("100"));
        // Refused for the empty name; the second click, with a name but an amount of 0, is refused
        // for the amount. The last two messages are then compared together.
        click(w.BtnSave);
        type(w.fields, QStringLiteral("配件城"), QStringLiteral("0"));
        // Setting the name was enough to fetch the partner's phone and contact; no save has
        // succeeded yet.
        EXPECT_EQ(w.dh->text(), QStringLiteral("0571-88"));
        EXPECT_EQ(w.xm->text(), QStringLiteral("张三"));
        click(w.BtnSave);
        EXPECT_EQ(platform().messageTexts().mid(platform().messageTexts().size() - 2),
                  (QStringList{QString::fromUtf8(s.nameMissing), QString::fromUtf8(s.amountZero)}));
        // Still the two rows inserted above, so neither refused save wrote anything.
        EXPECT_EQ(count(c.table), 2);
        w.fields.amount->setText(QStringLiteral("100"));
        // Index 0 is 王五, the one salesman in the list, whose name is checked in the stored row.
        w.fields.ywy->setCurrentIndex(0);
        click(w.BtnSave);
        ASSERT_EQ(count(c.table), 3);
        EXPECT_EQ(w.fields.name->text(), QString());  // emptied for the next entry
        EXPECT_EQ(w.dh->text(), QString());
        // The new entry comes first. The row numbers used below rely on this order: 0 is 配件城, 1 is
        // 老客户.
        EXPECT_EQ(gridNames(w), (QStringList{QStringLiteral("配件城"), QStringLiteral("老客户")}));  // the list's own query again
        // The highest id belongs to the entry just saved; the settlement check further down finds
        // its row by it.
        const qint64 id = db().scalar(QStringLiteral("SELECT max(id) FROM %1").arg(c.table)).toLongLong();
        EXPECT_EQ(row(c.table, id).value("ywy").toString(), QStringLiteral("王五"));

        // Edit shows the stored date and keeps it.
        w.DBGrid->setCurrentRow(1);
        onEdit(s.side, [&](OpeningBalanceEditDialog& d) {
            EXPECT_EQ(d.fields.name->text(), QStringLiteral("老客户"));
            EXPECT_EQ(d.fields.fsrq->date(), QDate(2023, 12, 1));
            // Only the amount changes, from 60 to 65, so the stored date must survive the save
            // rather than turn into today's.
            d.fields.amount->setText(QStringLiteral("65"));
            click(d.BtnModify);
            EXPECT_FALSE(d.isVisible());
        });
        click(w.BtnEdit);
        const Row edited = db().rows(QStringLiteral("SELECT * FROM %1 WHERE %2 = '老客户'").arg(c.table, c.name)).front();
        EXPECT_DOUBLE_EQ(edited.value(c.amount).toDouble(), 65);
        // Ten characters cover yyyy-MM-dd, so a time part after the date would not matter.
        EXPECT_EQ(edited.value("fsrq").toString().left(10), QStringLiteral("2023-12-01"));

        // Settle with a discount of 30 on 100.
        w.DBGrid->setCurrentRow(0);
        platform().answer(MessageAnswer::Yes, QString::fromUtf8(s.settleQuestion));
        onSettle(s.side, [&](OpeningBalanceSettleDialog& d) {
            EXPECT_EQ(d.Amount->text(), QStringLiteral("100.00"));
            EXPECT_EQ(d.Paid->text(), QStringLiteral("100.00"));
            EXPECT_TRUE(d.Paid->isReadOnly());
            EXPECT_EQ(d.Settler->currentText(), context().CurrentUserName);
            // The payment follows the discount: 100.00 - 30 = 70.00. The field is read-only, so
            // this calculation is how its value changes here.
            d.Discount->setText(QStringLiteral("30"));
            EXPECT_EQ(d.Paid->text(), QStringLiteral("70.00"));
            click(d.BtnSettle);
        });
        // Emits the grid's signal directly, covering the double click as a way into the settle
        // dialog; the next test goes through BtnSettle.
        Q_EMIT w.DBGrid->rowDoubleClicked(0);
        const Row settled = row(c.table, id);
        EXPECT_DOUBLE_EQ(settled.value("yhje").toDouble(), 30);
        EXPECT_DOUBLE_EQ(settled.value(c.paid).toDouble(), 70);
        EXPECT_EQ(settled.value(c.settleDate).toString().left(10), QStringLiteral("2024-03-15"));
        EXPECT_EQ(settled.value(c.settler).toString(), context().CurrentUserName);

        // The search finds settled entries too, oldest first.
        onSearch(s.side, [&](OpeningBalanceSearchDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("查询"));
            // An empty note sets no condition, so all three entries are expected, the settled ones
            // among them.
            d.bz->setText(QString());
            click(d.Btn_cx);
        });
        click(w.BtnSearch);
        EXPECT_EQ(gridNames(w), (QStringList{QStringLiteral("老客户"), QStringLiteral("已结清"), QStringLiteral("配件城")}));

        // Print the listed entries.
        click(w.BtnPrint);
        // Stops the test here if nothing was printed, because back() on an empty container is
        // undefined.
        ASSERT_FALSE(platform().reports().empty());
        EXPECT_EQ(platform().reports().back().title, QString::fromUtf8(s.report));
        // 已结清 is missing from the open list and appears through the search, so finding it shows
        // that the report prints what the grid lists at that moment.
        EXPECT_TRUE(platform().reports().back().plainText.contains(QStringLiteral("已结清")));

        // Delete asks and logs the deleted entry's own name.
        w.DBGrid->setCurrentRow(2);
        // In the search order checked above, row 2 is 配件城, the name the log text must carry. Three
        // entries less this one leaves the two counted below.
        platform().answer(MessageAnswer::Yes, kDeleteQuestion);
        click(w.BtnDelete);
        EXPECT_EQ(count(c.table), 2);
        EXPECT_EQ(logDescriptions(), QStringList{QString::fromUtf8(s.log)});
        w.close();
    }
}

TEST_P(OpeningBalanceWindowsTest, AClosedOutSideStillSettlesButTakesNoEntries)
{
    db().exec(QStringLiteral("UPDATE SJWH003 SET csh_ysk = 'Y'"));
    // The UPDATE reaches only the table; the parameters held in memory have to be read again
    // before the window is built.
    reloadParameters();
    insert(QStringLiteral("JCDA005"), {{QStringLiteral("khmc"), QStringLiteral("配件城")}, {QStringLiteral("yszk"), 100}});
    TForm_jcda_qcyskdj receivables;
    receivables.show();
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{receivables.BtnSave, receivables.BtnEdit, receivables.BtnDelete})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(receivables.BtnSettle->isEnabled());
    type(receivables.fields, QStringLiteral("新客户"), QStringLiteral("5"));
    click(receivables.BtnSave);
    // A mouse click on a disabled button has no effect, so the entry inserted above remains the
    // only one.
    EXPECT_EQ(count(QStringLiteral("JCDA005")), 1);

    platform().answer(MessageAnswer::Yes, QStringLiteral("您确定要结款吗?"));
    // No discount is typed, so the full 100 is paid and nothing stays outstanding; that takes the
    // entry out of the open list.
    platform().onModal<TForm_jcda_qcyskdj_jk>([](TForm_jcda_qcyskdj_jk& d) { click(d.BtnSettle); });
    click(receivables.BtnSettle);
    EXPECT_TRUE(receivables.DBGrid->recordCount() == 0);  // settled: no longer open

    // Closing out the receivables leaves the other side alone: its three entry buttons stay
    // usable.
    TForm_jcda_qcyfkdj payables;
    payables.show();
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{payables.BtnSave, payables.BtnEdit, payables.BtnDelete})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_P(OpeningBalanceWindowsTest, RightsDisableTheirButtons)
{
    // One rights string has to act on each window separately: receivables keep the search and lose
    // the other six buttons, while payables lose the search and can still save.
    setRights(QStringLiteral("*qx44@,*qx52@"));
    TForm_jcda_qcyskdj receivables;
    receivables.show();
    EXPECT_TRUE(receivables.BtnSearch->isEnabled());
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{receivables.BtnSave, receivables.BtnEdit, receivables.BtnDelete,
                                                                           receivables.BtnXls, receivables.BtnPrint, receivables.BtnSettle})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    TForm_jcda_qcyfkdj payables;
    payables.show();
    EXPECT_TRUE(payables.BtnSave->isEnabled());
    EXPECT_FALSE(payables.BtnSearch->isEnabled());
    // Both windows share the BtnSettle member, but its caption depends on the side.
    EXPECT_EQ(payables.BtnSettle->text(), QStringLiteral("付款"));
}

// ---------------------------------------------------------------- close-out window

TEST_P(OpeningBalanceWindowsTest, CloseOutWindowClosesTheTickedPartsOnceEach)
{
    platform().setToday(QDate(2024, 3, 15));
    {
        // Each block builds a new window, so what is enabled is worked out afresh from the
        // parameters the previous block left behind.
        TForm_jcda_qcsjcsh w;
        w.show();
        EXPECT_EQ(w.jzrq->date(), QDate(2024, 3, 15));
        for (QCheckBox* box : {w.CheckBox1, w.CheckBox2, w.CheckBox3}) EXPECT_TRUE(box->isEnabled() && !box->isChecked());
        w.CheckBox2->setChecked(true);
        // After a No the window stays open with its tick, and the flag is not set, so the same
        // window can be confirmed again below.
        platform().answer(MessageAnswer::No, QStringLiteral("您确认执行期初数据初始化吗？"));
        click(w.BtnOk);
        EXPECT_TRUE(w.isVisible());
        // Compared with Y rather than with a particular unset value: anything else, empty text
        // included, counts as not closed out.
        EXPECT_NE(context().Parameters.csh_ysk, QStringLiteral("Y"));

        // Differs from today on purpose, so the stored date can only have come from the field.
        w.jzrq->setDate(QDate(2024, 1, 1));
        platform().answer(MessageAnswer::Yes, QStringLiteral("您确认执行期初数据初始化吗？"));
        click(w.BtnOk);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("期初数据初始化成功！"));
    }
    EXPECT_EQ(context().Parameters.csh_ysk, QStringLiteral("Y"));  // reloaded by the main window
    EXPECT_EQ(context().Parameters.csh_jzrq, QStringLiteral("2024-01-01"));
    // The stock part was not ticked, so its flag must not change along with that of the
    // receivables.
    EXPECT_NE(context().Parameters.csh_kc, QStringLiteral("Y"));
    EXPECT_EQ(logDescriptions(), QStringList{QStringLiteral("初始数据:执行[期初应收款]初始数据")});
    {
        TForm_jcda_qcsjcsh w;
        w.show();
        // A part that is closed out cannot be ticked again; the other two and the button remain
        // available.
        EXPECT_FALSE(w.CheckBox2->isEnabled());
        EXPECT_TRUE(w.CheckBox1->isEnabled() && w.CheckBox3->isEnabled());
        EXPECT_TRUE(w.BtnOk->isEnabled());
        // Closes the remaining two parts with the date left at the offered 2024-03-15, which
        // replaces the 2024-01-01 stored by the first run.
        w.CheckBox1->setChecked(true);
        w.CheckBox3->setChecked(true);
        platform().answer(MessageAnswer::Yes);
        click(w.BtnOk);
    }
    EXPECT_EQ(context().Parameters.csh_jzrq, QStringLiteral("2024-03-15"));  // the last close-out's date
    {
        TForm_jcda_qcsjcsh w;
        w.show();
        // With all three parts closed nothing is left to confirm, so the button and the date are
        // locked as well.
        EXPECT_FALSE(w.BtnOk->isEnabled());
        EXPECT_FALSE(w.jzrq->isEnabled());
        EXPECT_EQ(w.jzrq->date(), QDate(2024, 3, 15));
        for (QCheckBox* box : {w.CheckBox1, w.CheckBox2, w.CheckBox3}) EXPECT_FALSE(box->isEnabled() || box->isChecked());
    }
}

TEST_P(OpeningBalanceWindowsTest, CloseOutWithNothingTickedWritesNothing)
{
    TForm_jcda_qcsjcsh w;
    w.show();
    platform().answer(MessageAnswer::Yes);
    click(w.BtnOk);
    // Success is reported even with no tick, so the message cannot tell whether anything was
    // written; the log and the date column are checked for that.
    EXPECT_EQ(platform().messageTexts().back(), QStringLiteral("期初数据初始化成功！"));
    EXPECT_TRUE(logDescriptions().isEmpty());
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT csh_jzrq FROM SJWH003")).toString().isEmpty());
}

TEST_P(OpeningBalanceWindowsTest, MenuItemsOpenTheThreeWindows)
{
    registerOpeningBalanceCommands();
    // Each handler rejects its window at once; otherwise the modal call inside the menu command
    // would not return.
    platform().onModal<TForm_jcda_qcyskdj>([](TForm_jcda_qcyskdj& w) { w.reject(); });
    platform().onModal<TForm_jcda_qcyfkdj>([](TForm_jcda_qcyfkdj& w) { w.reject(); });
    platform().onModal<TForm_jcda_qcsjcsh>([](TForm_jcda_qcsjcsh& w) { w.reject(); });
    for (const char* item : {"D2_6", "D2_7", "D2_8"}) menuCommand(QString::fromLatin1(item))(MenuPass{});
    ASSERT_EQ(platform().shownWindows().size(), 3u);
    // Puts empty commands back for the three items, since they are registered through a free
    // function and not through the fixture.
    for (const char* item : {"D2_6", "D2_7", "D2_8"}) registerMenuCommand(QString::fromLatin1(item), {});
}

AXLE_ON_BOTH_ENGINES(OpeningBalanceWindowsTest);

}  // namespace
}  // namespace axle::test
