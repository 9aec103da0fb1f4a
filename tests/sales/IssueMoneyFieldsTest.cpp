// The money fields of the sales-family issue and refund dialogs keep what is
// typed; a confirm refuses a text that is no number by the field's caption,
// with the focus on the field, and issues nothing.

#include "SalesVoucherFixture.h"

#include "sales/SalesKindDialogs.h"
#include "sales/TForm_xsgl_thd_js.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/TForm_xsgl_xsd_js.h"

#include <QTableView>
#include <QTest>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

// Both ways of checking that nothing was issued live here or nearby: the first test compares
// snapshots of the written tables, while the later ones count calls of the confirm callback and
// need no voucher in the database.
class IssueMoneyFieldsTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        // The parameters are set after the base set-up, so that nothing it puts into the context
        // can replace them.
        SalesVoucherTest::SetUp();
        context().Parameters.cksfsh = u"0"_s;  // F1 presses the direct button
        context().Parameters.ck_dydj = u"0"_s;
    }

    // Every row of the tables an issue writes, to see that none changed.
    QStringList rowsOfTheIssue()
    {
        // Each row becomes one string of table name and key=value cells, so two snapshots compare
        // with a single EXPECT_EQ and a mismatch prints the changed row. Sorting the cells makes
        // the text independent of the order in which a Row is iterated, and ORDER BY id fixes the
        // order of the rows.
        QStringList rows;
        for (const char* table : {"XSGL001", "XSGL002", "KCGL001", "KHGL001"}) {
            for (const Row& r : db().rows(u"SELECT * FROM "_s + QLatin1String(table) + u" ORDER BY id"_s)) {
                QStringList cells;
                for (auto it = r.begin(); it != r.end(); ++it) cells << it.key() + u'=' + it.value().toString();
                cells.sort();
                rows << QLatin1String(table) + u": "_s + cells.join(u' ');
            }
        }
        return rows;
    }

    // The letters are sent as key events because QLineEdit::setText bypasses a validator, and a
    // field that filtered its keys would then go unnoticed. selectAll lets the first letter
    // replace the old amount instead of being added to it.
    static void typeLetters(QLineEdit* field)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, u"abc"_s);
    }
};

// The clerk types letters into "本次收款" of "销售开单" and presses F1: the
// dialog says so and keeps the focus there; the sale is not issued.
TEST_P(IssueMoneyFieldsTest, LettersInTheReceivedAmountOfTheSaleAreRefused)
{
    dictionaryItem(u"发票类型"_s, u"普通发票"_s, u"0"_s, u"1"_s);
    dictionaryItem(u"付款方式"_s, u"现金"_s, u"1"_s, u"1"_s);
    customer(u"华通汽修"_s, {{"bm", u"K01"_s}, {"mc_jm", u"HTQX"_s}});
    const qint64 stockRow = stock(10);
    TForm_xsgl_xsd w;
    w.show();
    w.activateWindow();
    // Keyboard focus belongs to the active window, so the steps that depend on focus wait until
    // the window system has activated this one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.partnerName->setFocus();
    // The short form HTQX opens the customer list; Down and Return then pick the entry, and the
    // field changes to the full name. F1 is pressed later with this customer already chosen.
    w.partnerName->setText(u"HTQX"_s);
    ASSERT_TRUE(w.partnerList->isVisible());
    QTest::keyClick(w.partnerName, Qt::Key_Down);
    QTest::keyClick(w.partnerList->view(), Qt::Key_Return);
    ASSERT_EQ(w.partnerName->text(), u"华通汽修"_s);
    const QString number = w.ywdh->text();
    // Quantity 2 at price 10 gives the 20.00 that the dialog proposes as received amount.
    line(number, 2, 10, {{"glkc_id", stockRow}, {"ck_dd", u"0"_s}});
    // The line was written straight to the database, so the window has to read it again before it
    // can issue it.
    w.reloadLines();
    // Taken once the draft and its line exist, so that a later difference can come only from the
    // confirm.
    const QStringList before = rowsOfTheIssue();

    // The handler is registered before the F1 below, because that key press does not return until
    // the modal dialog has closed. All checks on the open dialog therefore have to run in here.
    platform().onModal<TForm_xsgl_xsd_js>([&](TForm_xsgl_xsd_js& d) {
        EXPECT_EQ(d.bcsk->text(), u"20.00"_s);
        typeLetters(d.bcsk);
        EXPECT_EQ(d.bcsk->text(), u"abc"_s);
        QTest::keyClick(d.bcsk, Qt::Key_F1);
        EXPECT_EQ(platform().messageTexts(), QStringList{u"本次收款必须是数字!"_s});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.bcsk);
        // The refused text is left selected, so the next key typed replaces it.
        EXPECT_EQ(d.bcsk->selectedText(), u"abc"_s);
        d.reject();
    });
    QTest::keyClick(w.partnerName, Qt::Key_F1);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_EQ(rowsOfTheIssue(), before);
    EXPECT_EQ(headerRow(number).value("rk_bs").toString(), u"0"_s);
    // An issue would have taken the line's 2 pieces and left 8.
    EXPECT_DOUBLE_EQ(stockOf(stockRow), 10);
    // The window still holds the same voucher and has not moved on to a new number.
    EXPECT_EQ(w.ywdh->text(), number);
}

// Every money field of the sale, quotation, transfer and refund dialogs.
using Field = QLineEdit* (*)(QDialog&);
// Each member pointer makes its own plain function of type Field, so fields of different dialog
// classes fit into one table. The static_cast is unchecked: a case must pair the function with a
// dialog of the matching class. The refund dialog has its own template below because its fields
// are members of its own class.
template <QLineEdit* SalesIssueDialog::*F>
QLineEdit* issueField(QDialog& d)
{
    return static_cast<SalesIssueDialog&>(d).*F;
}
template <QLineEdit* TForm_xsgl_thd_js::*F>
QLineEdit* refundField(QDialog& d)
{
    return static_cast<TForm_xsgl_thd_js&>(d).*F;
}

TEST_P(IssueMoneyFieldsTest, EveryMoneyFieldRefusesWhatIsNoNumberByItsCaption)
{
    int confirmed = 0;
    // The parameter is generic because the callback serves sale and refund dialogs alike. It
    // returns true, so a dialog that wrongly got this far would be told that the issue succeeded,
    // and the counter would show it.
    const auto confirm = [&](const auto&) {
        ++confirmed;
        return true;
    };
    const std::function<std::unique_ptr<QDialog>()> sale = [&] {
        return std::make_unique<TForm_xsgl_xsd_js>(SalesIssueStart{100_money, u"0"_s, {}}, confirm);
    };
    const std::function<std::unique_ptr<QDialog>()> quotation = [&] {
        return std::make_unique<TForm_xsgl_bjd_js>(SalesIssueStart{100_money, u"0"_s, {}}, confirm);
    };
    const std::function<std::unique_ptr<QDialog>()> transfer = [&] {
        return std::make_unique<TForm_xsgl_dbd_js>(SalesIssueStart{100_money, u"0"_s, {}}, confirm);
    };
    const std::function<std::unique_ptr<QDialog>()> refund = [&] {
        return std::make_unique<TForm_xsgl_thd_js>(SalesReturnStart{100_money, u"0"_s, {}}, confirm);
    };
    // The open member is a reference to one of the four functions above, which therefore have to
    // outlive the table. The same member can carry another caption: bcsk is 本次收款 in the sale and
    // 本次付款 in the refund, so the refusal is given per case.
    const struct {
        const char* what;
        const std::function<std::unique_ptr<QDialog>()>& open;
        Field field;
        QString refusal;
    } cases[] = {
        {"销售开单 优惠率", sale, &issueField<&SalesIssueDialog::yhl>, u"优惠率(%)必须是数字!"_s},
        {"销售开单 优惠", sale, &issueField<&SalesIssueDialog::yhje>, u"优惠必须是数字!"_s},
        {"销售开单 运输费", sale, &issueField<&SalesIssueDialog::yfyf>, u"运输费必须是数字!"_s},
        {"销售开单 本次收款", sale, &issueField<&SalesIssueDialog::bcsk>, u"本次收款必须是数字!"_s},
        {"报价开单 优惠率", quotation, &issueField<&SalesIssueDialog::yhl>, u"优惠率(%)必须是数字!"_s},
        {"报价开单 优惠", quotation, &issueField<&SalesIssueDialog::yhje>, u"优惠必须是数字!"_s},
        {"报价开单 运输费", quotation, &issueField<&SalesIssueDialog::yfyf>, u"运输费必须是数字!"_s},
        {"调拨开单 运输费", transfer, &issueField<&SalesIssueDialog::yfyf>, u"运输费必须是数字!"_s},
        {"调拨开单 应收金额", transfer, &issueField<&SalesIssueDialog::ysje>, u"应收金额必须是数字!"_s},
        {"调拨开单 本次收款", transfer, &issueField<&SalesIssueDialog::bcsk>, u"本次收款必须是数字!"_s},
        {"销售退货开单 运输费", refund, &refundField<&TForm_xsgl_thd_js::yfyf>, u"运输费必须是数字!"_s},
        {"销售退货开单 应付金额", refund, &refundField<&TForm_xsgl_thd_js::ysje>, u"应付金额必须是数字!"_s},
        {"销售退货开单 本次付款", refund, &refundField<&TForm_xsgl_thd_js::bcsk>, u"本次付款必须是数字!"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QDialog> d = c.open();
        d->show();
        QLineEdit* field = c.field(*d);
        // A hidden field could not take the focus, and the later checks would fail for a
        // misleading reason.
        ASSERT_TRUE(field->isVisible());
        typeLetters(field);
        // Messages pile up over the cases; remembering the count lets mid(before) return just
        // those of this F1.
        const qsizetype before = platform().messageTexts().size();
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(platform().messageTexts().mid(before), QStringList{c.refusal});
        // focusWidget() names the child last given the focus inside this dialog, so the check
        // works even if the dialog is not the active window.
        EXPECT_EQ(d->focusWidget(), field);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(confirmed, 0);
    }
}

// A refund below zero is refused as the sale refuses a negative received amount.
TEST_P(IssueMoneyFieldsTest, ANegativeRefundIsRefusedAsANegativeReceivedAmount)
{
    int confirmed = 0;
    const auto confirm = [&](const auto&) {
        ++confirmed;
        return true;
    };
    TForm_xsgl_xsd_js saleDialog(SalesIssueStart{100_money, u"0"_s, {}}, confirm);
    TForm_xsgl_thd_js refundDialog(SalesReturnStart{100_money, u"0"_s, {}}, confirm);
    const struct {
        QDialog* dialog;
        QLineEdit* amount;
        QString refusal;
    } cases[] = {
        {&saleDialog, saleDialog.bcsk, u"本次收款不能小于零!"_s},
        {&refundDialog, refundDialog.bcsk, u"本次付款不能小于零!"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        c.dialog->show();
        c.amount->setFocus();
        c.amount->selectAll();
        // -5 is a valid number, so it passes the number check and reaches the one for amounts
        // below zero.
        QTest::keyClicks(c.amount, u"-5"_s);
        const qsizetype before = platform().messageTexts().size();
        QTest::keyClick(c.amount, Qt::Key_F1);
        EXPECT_EQ(platform().messageTexts().mid(before), QStringList{c.refusal});
        EXPECT_EQ(c.dialog->focusWidget(), c.amount);
        EXPECT_EQ(confirmed, 0);
    }
}

// TEST_P only defines the test bodies; googletest runs them for the parameters that an
// instantiation supplies, which this macro provides for the fixture.
AXLE_ON_BOTH_ENGINES(IssueMoneyFieldsTest);

}  // namespace
}  // namespace axle::test
