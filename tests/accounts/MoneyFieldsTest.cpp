// The money fields of the settlement and ledger dialogs keep what is typed;
// the confirm refuses a text that is no number by the field's caption, with
// the focus on the field, and writes nothing.

#include "SettlementFixture.h"

#include "accounts/TForm_zwgl_fykz.h"
#include "accounts/TForm_zwgl_yfkjs.h"
#include "accounts/TForm_zwgl_yskjs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

class MoneyFieldsTest : public SettlementTest {};

// One row of the table below. Opening the dialog, finding the field and confirming are callables,
// so a single loop can drive settlement and ledger dialogs, which are confirmed in different ways.
struct MoneyFieldCase {
    const char* what;
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<QLineEdit*(QDialog&)> field;
    std::function<void(QDialog&)> confirm;
    QString refusal;
};

TEST_P(MoneyFieldsTest, EveryMoneyFieldRefusesWhatIsNoNumberByItsCaption)
{
    insert(u"JCDA002"_s, {{u"lx"_s, u"付款方式"_s}, {u"mc"_s, u"现金"_s}, {u"mc_mr"_s, u"1"_s}});
    const auto start = [this](const SettlementSide& side) {
        TickedSelection selection;
        selection.partner = u"东风汽修"_s;
        selection.owed = money(100);
        return settlementStart(db(), context(), side, selection);
    };
    const auto receivable = [start]() -> std::unique_ptr<QDialog> {
        return std::make_unique<TForm_zwgl_yskjs_js>(start(receivableSide()), nullptr);
    };
    const auto payable = [start]() -> std::unique_ptr<QDialog> {
        return std::make_unique<TForm_zwgl_yfkjs_js>(start(payableSide()), nullptr);
    };
    // F1 goes to the widget that holds the focus, which the loop has just made the field under
    // test, so the confirm starts from there.
    const auto settleByF1 = [](QDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_F1); };
    // The downcast is unchecked: in the table, discount and amount may be paired with settlement
    // dialogs only, ledgerAmount and save with ledger dialogs only.
    const auto discount = [](QDialog& d) { return static_cast<SettlementDialog&>(d).C_yh_je; };
    const auto amount = [](QDialog& d) { return static_cast<SettlementDialog&>(d).C_bcjk_hj; };
    // Takes the maker as a generic argument because fymc cannot be reached through QDialog. The
    // name is filled in beforehand, so that the amount is what the save refuses.
    const auto ledger = [](auto make) {
        return [make]() -> std::unique_ptr<QDialog> {
            auto d = make();
            d->fymc->setText(u"电费"_s);
            return d;
        };
    };
    const auto ledgerAmount = [](QDialog& d) { return static_cast<LedgerEntryDialog&>(d).je; };
    const auto save = [](QDialog& d) { QTest::mouseClick(static_cast<LedgerEntryDialog&>(d).RzBitBtn1, Qt::LeftButton); };

    const MoneyFieldCase cases[] = {
        {"应收款结算 优惠金额", receivable, discount, settleByF1, u"优惠金额必须是数字!"_s},
        {"应收款结算 本次收款", receivable, amount, settleByF1, u"本次收款必须是数字!"_s},
        {"应付款结算 优惠金额", payable, discount, settleByF1, u"优惠金额必须是数字!"_s},
        {"应付款结算 本次付款", payable, amount, settleByF1, u"本次付款必须是数字!"_s},
        {"费用开支 支付金额", ledger([] { return std::make_unique<TForm_zwgl_fykz_add>(); }), ledgerAmount, save,
         u"支付金额必须是数字!"_s},
        {"其它收入 收入金额", ledger([] { return std::make_unique<TForm_zwgl_qtsr_add>(); }), ledgerAmount, save,
         u"收入金额必须是数字!"_s},
    };
    for (const MoneyFieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QDialog> d = c.open();
        d->show();
        QLineEdit* field = c.field(*d);
        field->setFocus();
        // Typing replaces the selection; without it the characters would join whatever the field
        // already holds.
        field->selectAll();
        QTest::keyClicks(field, u"1a"_s);
        EXPECT_EQ(field->text(), u"1a"_s);
        // Messages pile up over the cases, so the count taken here lets mid(before) pick out those
        // of this confirm. A second message would fail the comparison too.
        const qsizetype before = platform().messageTexts().size();
        c.confirm(*d);
        EXPECT_EQ(platform().messageTexts().mid(before), QStringList{c.refusal});
        // QWidget::focusWidget reports the focus inside the dialog, even when its window is not
        // the active one.
        EXPECT_EQ(d->focusWidget(), field);
        EXPECT_TRUE(d->isVisible());
    }
    // Nothing is cleared between the cases, so a row written by an earlier one would still show
    // here.
    EXPECT_TRUE(history(receivableSide()).empty());
    EXPECT_TRUE(history(payableSide()).empty());
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM ZYGL005"_s).toInt(), 0);
}

AXLE_ON_BOTH_ENGINES(MoneyFieldsTest);

}  // namespace
}  // namespace axle::test
