#include "LedgerFixture.h"

#include "accounts/ExpenseCommands.h"
#include "accounts/TForm_zwgl_fykz.h"
#include "shell/MenuCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

const QString kDeleteQuestion = u"您确定要删除此条记录吗？"_s;
const QString kSaved = u"数据保存成功!"_s;

// What the two ledgers show and write, as the user meets it.
struct LedgerCase {
    QString code;
    std::function<std::unique_ptr<LedgerListWindow>()> open;
    DataGrid* (*grid)(LedgerListWindow&);  // the list under its own name
    QString menuItem;
    QString dialogClass;
    QString caption;
    QString nameCaption;
    QString emptyName;
    QString amountNotNumber;
    QString deleteLog;  // for an entry named "电费"
    QString printTitle;
    QString rightsNewAndPrint;
};

const LedgerCase kCases[] = {
    {u"ZC"_s, [] { return std::make_unique<TForm_zwgl_fykz>(); },
     [](LedgerListWindow& w) { return static_cast<TForm_zwgl_fykz&>(w).GridEh_fyzc; }, u"Z6_9"_s,
     u"axle::accounts::TForm_zwgl_fykz_add"_s, u"费用开支"_s, u"费用名称"_s, u"[费用名称]不能为空!"_s,
     u"支付金额必须是数字!"_s, u"删除:删除费用开支中费用名称为[电费]记录"_s, u"费用开支清单"_s,
     u"*qx245@,*qx246@,*qx249@"_s},
    {u"SR"_s, [] { return std::make_unique<TForm_zwgl_qtsr>(); },
     [](LedgerListWindow& w) { return static_cast<TForm_zwgl_qtsr&>(w).GridEh_qtsr; }, u"Z6_10"_s,
     u"axle::accounts::TForm_zwgl_qtsr_add"_s, u"其它收入"_s, u"收入名称"_s, u"[收入名称]不能为空!"_s,
     u"收入金额必须是数字!"_s, u"删除:删除其它收入中收入名称为[电费]记录"_s, u"其它收入清单"_s,
     u"*qx251@,*qx252@,*qx255@"_s},
};

class LedgerWindowsTest : public LedgerTest {
protected:
    // Runs drive on each ledger's list window, shown.
    void forEachLedger(const std::function<void(const LedgerCase&, LedgerListWindow&)>& drive)
    {
        for (const LedgerCase& c : kCases) {
            SCOPED_TRACE(c.caption.toStdString());
            const std::unique_ptr<LedgerListWindow> list = c.open();
            list->show();
            list->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));  // F1 is a shortcut of the active window
            drive(c, *list);
            list->close();
        }
    }
    // Types the name filter and presses F1.
    static void query(LedgerListWindow& list, const QString& name = {})
    {
        list.fymc->setText(name);
        QTest::keyClick(&list, Qt::Key_F1);
    }
    static QStringList listed(LedgerListWindow& list)
    {
        QStringList names;
        for (int r = 0; r < list.grid()->recordCount(); ++r) names << list.grid()->value(r, u"fymc"_s).toString();
        return names;
    }
    // The message texts shown since the given count.
    QStringList messagesSince(size_t count)
    {
        const QStringList texts = platform().messageTexts();
        return texts.mid(static_cast<qsizetype>(count));
    }
};

TEST_P(LedgerWindowsTest, OpensEmptyWithLastMonthAndTheRights)
{
    forEachLedger([&](const LedgerCase& c, LedgerListWindow& list) {
        EXPECT_EQ(list.windowTitle(), c.caption);
        EXPECT_EQ(c.grid(list), list.grid());
        EXPECT_EQ(list.rq1->date(), QDate(2024, 2, 15));
        EXPECT_EQ(list.rq2->date(), QDate(2024, 3, 15));
        EXPECT_FALSE(list.rq1_bs->isChecked() || list.rq2_bs->isChecked());
        EXPECT_FALSE(list.grid()->isOpen());
        EXPECT_EQ(list.grid()->model().headerData(1, Qt::Horizontal).toString(), c.nameCaption);
        for (QToolButton* button : {list.BtnNew, list.BtnEdit, list.BtnDelete, list.BtnPrint, list.BtnXls})
            EXPECT_TRUE(button->isEnabled());
    });
    for (const LedgerCase& c : kCases) {
        setRights(c.rightsNewAndPrint);
        const std::unique_ptr<LedgerListWindow> list = c.open();
        list->show();
        EXPECT_TRUE(list->BtnNew->isEnabled() && list->BtnPrint->isEnabled());
        EXPECT_FALSE(list->BtnEdit->isEnabled() || list->BtnDelete->isEnabled() || list->BtnXls->isEnabled());
    }
}

// A dialog opened for new entries inserts one per save and is empty after
// each; the list, never queried, then shows the ledger's entries newest first.
TEST_P(LedgerWindowsTest, NewEntriesOneAfterTheOther)
{
    db().exec(u"INSERT INTO JCDA002 (lx, mc, SOFT_ZFDMC) VALUES ('付款方式', '现金', :t), ('付款方式', '支票', :o)"_s,
              {{u"t"_s, context().TenantCode}, {u"o"_s, kOtherTenant}});
    db().exec(u"INSERT INTO SJWH004 (yhdm, yhmc, zhty, nzgly, SOFT_ZFDMC) VALUES ('9', '停用员', 'Y', 'N', :t)"_s,
              {{u"t"_s, context().TenantCode}});
    entry(u"ZC"_s, u"旧支出"_s, u"2024-01-01"_s);
    entry(u"SR"_s, u"旧收入"_s, u"2024-01-01"_s);
    forEachLedger([&](const LedgerCase& c, LedgerListWindow& list) {
        const size_t before = platform().messages().size();
        platform().onModal<LedgerEntryDialog>([&](LedgerEntryDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption + u"[新增]"_s);
            EXPECT_EQ(d.EntryRecordId, u"0"_s);
            EXPECT_EQ(d.je->text(), u"0"_s);
            EXPECT_EQ(d.rq->date(), QDate(2024, 3, 15));
            EXPECT_EQ(d.zffs->itemText(0), u"现金"_s);
            EXPECT_EQ(d.zffs->count(), 1);
            // Neither the disabled user nor the built-in administrator is offered.
            EXPECT_EQ(d.jbr->count(), 1);
            EXPECT_EQ(d.jbr->itemText(0), context().CurrentUserName);
            d.fymc->setText(u"电费"_s);
            d.je->setText(u"120.5"_s);
            d.zffs->setEditText(u"现金"_s);
            d.jbr->setEditText(u"外来人"_s);  // typed, in no list
            d.rq->setDate(QDate(2024, 3, 1));
            d.bz->setText(u"三月"_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.fymc->text().isEmpty() && d.bz->text().isEmpty() && d.jbr->currentText().isEmpty());
            EXPECT_EQ(d.je->text(), u"0"_s);
            EXPECT_EQ(d.rq->date(), QDate(2024, 3, 15));
            d.fymc->setText(u"水费"_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            QTest::mouseClick(d.RzBitBtn2, Qt::LeftButton);
        });
        QTest::mouseClick(list.BtnNew, Qt::LeftButton);
        EXPECT_EQ(platform().shownWindows().back().className, c.dialogClass);
        EXPECT_EQ(messagesSince(before), (QStringList{kSaved, kSaved}));
        EXPECT_EQ(listed(list), (QStringList{u"水费"_s, u"电费"_s, c.code == "ZC"_L1 ? u"旧支出"_s : u"旧收入"_s}));
        EXPECT_EQ(list.grid()->footerText(0), u"记录数(3)"_s);
        EXPECT_EQ(list.grid()->footerText(2), u"120.50"_s);

        const auto rows = db().rows(u"SELECT * FROM ZYGL005 WHERE fymc = '电费' AND bs = :bs"_s, {{u"bs"_s, c.code}});
        ASSERT_EQ(rows.size(), 1u);
        expectEntry(rows.front(), {u"电费"_s, Money::fromDouble(120.5), u"现金"_s, u"外来人"_s, QDate(2024, 3, 1), u"三月"_s});
    });
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ZYGL005"_s).toInt(), 6);
}

// The built-in administrator signed in is offered and preset as the handler
// of a new entry, beside the ordinary users; an entry opened for changing
// keeps its own handler.
TEST_P(LedgerWindowsTest, TheSignedInAdministratorHandlesANewEntry)
{
    signInAsAdministrator();
    forEachLedger([&](const LedgerCase& c, LedgerListWindow& list) {
        platform().onModal<LedgerEntryDialog>([&](LedgerEntryDialog& d) {
            EXPECT_EQ(d.jbr->currentText(), u"系统管理员"_s);
            QStringList offered;
            for (int i = 0; i < d.jbr->count(); ++i) offered << d.jbr->itemText(i);
            EXPECT_EQ(offered, (QStringList{u"操作员"_s, u"系统管理员"_s}));
            d.fymc->setText(u"电费"_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            d.reject();
        });
        QTest::mouseClick(list.BtnNew, Qt::LeftButton);
        const auto rows = db().rows(u"SELECT id, jbr FROM ZYGL005 WHERE bs = :bs"_s, {{u"bs"_s, c.code}});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().value(u"jbr"_s).toString(), u"系统管理员"_s);

        db().exec(u"UPDATE ZYGL005 SET jbr = '张三' WHERE bs = :bs"_s, {{u"bs"_s, c.code}});
        query(list);
        platform().onModal<LedgerEntryDialog>([&](LedgerEntryDialog& d) {
            EXPECT_EQ(d.jbr->currentText(), u"张三"_s);
            d.reject();
        });
        QTest::mouseClick(list.BtnEdit, Qt::LeftButton);
    });
}

// An empty name or an amount that is no number saves nothing and keeps the
// typed values.
TEST_P(LedgerWindowsTest, RefusedEntries)
{
    forEachLedger([&](const LedgerCase& c, LedgerListWindow& list) {
        const size_t before = platform().messages().size();
        platform().onModal<LedgerEntryDialog>([&](LedgerEntryDialog& d) {
            EXPECT_EQ(d.focusWidget(), d.fymc);
            QTest::keyClick(d.fymc, Qt::Key_Return);  // Enter moves on, saves nothing
            EXPECT_EQ(d.focusWidget(), d.je);
            d.bz->setText(u"备注"_s);
            d.fymc->setText(u"  "_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            d.fymc->setText(u"电费"_s);
            d.je->setText(u"十元"_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            EXPECT_EQ(d.bz->text(), u"备注"_s);
            EXPECT_EQ(d.fymc->text(), u"电费"_s);
            d.reject();
        });
        QTest::mouseClick(list.BtnNew, Qt::LeftButton);
        EXPECT_EQ(messagesSince(before), (QStringList{c.emptyName, c.amountNotNumber}));
        EXPECT_EQ(platform().messages().back().icon, MessageIcon::Information);
    });
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ZYGL005"_s).toInt(), 0);
}

// A statement that fails shows the engine's error; the dialog keeps its
// values and shows no success.
TEST_P(LedgerWindowsTest, FailedSaveKeepsTheDialog)
{
    TForm_zwgl_fykz list;
    list.show();
    platform().onModal<TForm_zwgl_fykz_add>([&](TForm_zwgl_fykz_add& d) {
        db().exec(u"DROP VIEW VIEW_XSGL_JHGL_ZYGL_TJ"_s);  // the cash journal reads the table
        db().exec(u"DROP TABLE ZYGL005"_s);
        d.fymc->setText(u"电费"_s);
        QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.fymc->text(), u"电费"_s);
        d.reject();
    });
    QTest::mouseClick(list.BtnNew, Qt::LeftButton);
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages().front().icon, MessageIcon::Error);
}

// Editing fills the dialog from the row (its own date, not today), changes
// the row in place and closes; the filtered list keeps its filter, and a new
// entry shows in it only when it matches.
TEST_P(LedgerWindowsTest, EditAndNewUnderAFilter)
{
    forEachLedger([&](const LedgerCase& c, LedgerListWindow& list) {
        const qint64 id = entry(c.code, u"电费"_s, u"2024-01-05"_s,
                                {{u"je"_s, 100}, {u"zffs"_s, u"现金"_s}, {u"jbr"_s, u"张三"_s}, {u"bz"_s, u"一月"_s},
                                 {u"sys_Name"_s, u"原作者"_s}});
        entry(c.code, u"水费"_s, u"2024-01-06"_s);
        QTest::mouseClick(list.BtnEdit, Qt::LeftButton);  // never queried: no dialog
        query(list, u"电"_s);
        ASSERT_EQ(listed(list), QStringList{u"电费"_s});
        platform().onModal<LedgerEntryDialog>([&](LedgerEntryDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption + u"[新增]"_s);
            EXPECT_EQ(d.EntryRecordId, QString::number(id));
            EXPECT_EQ(d.fymc->text(), u"电费"_s);
            EXPECT_EQ(d.je->text(), u"100.00"_s);
            EXPECT_EQ(d.zffs->currentText(), u"现金"_s);
            EXPECT_EQ(d.jbr->currentText(), u"张三"_s);
            EXPECT_EQ(d.rq->date(), QDate(2024, 1, 5));
            EXPECT_EQ(d.bz->text(), u"一月"_s);
            d.je->setText(u"120"_s);
            d.bz->setText(u"改过"_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        QTest::mouseClick(list.BtnEdit, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().back(), kSaved);
        EXPECT_EQ(listed(list), QStringList{u"电费"_s});
        EXPECT_DOUBLE_EQ(list.grid()->value(0, u"je"_s).toDouble(), 120);
        const Row r = entryRow(id);
        EXPECT_EQ(r.value(u"bz"_s).toString(), u"改过"_s);
        EXPECT_EQ(dateOf(r), u"2024-01-05"_s);
        EXPECT_EQ(r.value(u"bs"_s).toString(), c.code);
        EXPECT_EQ(r.value(u"sys_name"_s).toString(), u"原作者"_s);

        platform().onModal<LedgerEntryDialog>([&](LedgerEntryDialog& d) {
            d.fymc->setText(u"房租"_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            EXPECT_EQ(listed(list), QStringList{u"电费"_s});
            d.fymc->setText(u"电话费"_s);
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            EXPECT_EQ(listed(list), (QStringList{u"电话费"_s, u"电费"_s}));  // the list's own query, rerun
            d.reject();
        });
        QTest::mouseClick(list.BtnNew, Qt::LeftButton);
    });
}

// Delete asks first; Yes deletes the current row and logs its own name,
// also when it is the last row of the list.
TEST_P(LedgerWindowsTest, DeleteAsksAndLogsTheDeletedEntry)
{
    forEachLedger([&](const LedgerCase& c, LedgerListWindow& list) {
        entry(c.code, u"电费"_s, u"2024-03-01"_s);
        entry(c.code, u"水费"_s, u"2024-03-02"_s);
        QTest::mouseClick(list.BtnDelete, Qt::LeftButton);  // an empty list asks nothing
        query(list);
        list.grid()->setCurrentRow(1);
        ASSERT_EQ(list.grid()->value(u"fymc"_s).toString(), u"电费"_s);
        platform().answer(MessageAnswer::No, kDeleteQuestion);
        QTest::mouseClick(list.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(list.grid()->recordCount(), 2);
        platform().answer(MessageAnswer::Yes, kDeleteQuestion);
        QTest::mouseClick(list.BtnDelete, Qt::LeftButton);
        EXPECT_EQ(listed(list), QStringList{u"水费"_s});
        EXPECT_EQ(logDescriptions().back(), c.deleteLog);
    });
    EXPECT_EQ(logDescriptions().size(), 2);
    EXPECT_EQ(names(u"SELECT fymc FROM ZYGL005"_s), (QStringList{u"水费"_s, u"水费"_s}));
}

// The print hands the list with the company block and the ledger's title to
// the report; with printpreview "N" it goes to the printer at once.
TEST_P(LedgerWindowsTest, PrintTheList)
{
    db().exec(u"INSERT INTO SJWH002 (dwmc, dwdz, dh, cz, zjxx, SOFT_ZFDMC) VALUES ('鼎川汽配行', '广州路1号', '020-1', "
              u"'020-2', '谢谢惠顾', :t)"_s,
              {{u"t"_s, context().TenantCode}});
    reloadParameters();
    forEachLedger([&](const LedgerCase& c, LedgerListWindow& list) {
        entry(c.code, u"电费"_s, u"2024-03-01"_s, {{u"je"_s, 35.5}});
        entry(c.code, u"水费"_s, u"2024-03-02"_s, {{u"je"_s, 12}});
        const size_t before = platform().reports().size();
        QTest::mouseClick(list.BtnPrint, Qt::LeftButton);  // an empty list prints nothing
        EXPECT_EQ(platform().reports().size(), before);
        query(list, u"电"_s);
        QTest::mouseClick(list.BtnPrint, Qt::LeftButton);
        ASSERT_EQ(platform().reports().size(), before + 1);
        const ReportRecord& report = platform().reports().back();
        EXPECT_EQ(report.target, ReportTarget::Preview);
        expectPdf(report);
        for (const QString& text : {c.printTitle, u"鼎川汽配行"_s, u"***谢谢惠顾***"_s, u"电费"_s, u"35.50"_s})
            EXPECT_TRUE(report.plainText.contains(text)) << text.toStdString();
        EXPECT_FALSE(report.plainText.contains(u"水费"_s));
    });
    db().exec(u"UPDATE SJWH003 SET printpreview = 'N'"_s);
    reloadParameters();
    forEachLedger([&](const LedgerCase&, LedgerListWindow& list) {
        query(list);
        QTest::mouseClick(list.BtnPrint, Qt::LeftButton);
        EXPECT_EQ(platform().reports().back().target, ReportTarget::Printer);
    });
}

// The menu items open the two ledgers.
TEST_P(LedgerWindowsTest, MenuItemsOpenTheLedgers)
{
    registerExpenseCommands();
    for (const LedgerCase& c : kCases) {
        platform().onModal([](QDialog& window) { window.reject(); });
        menuCommand(c.menuItem)({});
        EXPECT_EQ(platform().shownWindows().back().title, c.caption);
    }
}

AXLE_ON_BOTH_ENGINES(LedgerWindowsTest);

}  // namespace
}  // namespace axle::test
