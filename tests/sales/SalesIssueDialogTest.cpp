#include "SalesVoucherFixture.h"

#include "sales/TForm_xsgl_xsd_js.h"

#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

// The dialog over a total with a payment flag; the confirm step records
// what it is handed and lets the dialog close.
class SalesIssueDialogTest : public SalesVoucherTest {
protected:
    std::unique_ptr<TForm_xsgl_xsd_js> open(double total, const QString& flag, double rate = 0)
    {
        auto dialog = std::make_unique<TForm_xsgl_xsd_js>(SalesIssueStart{Money::fromDouble(total), flag, Money::fromDouble(rate)},
                                                           [this](const SalesIssueChoice& choice) {
                                                               chosen.push_back(choice);
                                                               return true;
                                                           });
        dialog->show();
        return dialog;
    }
    std::vector<SalesIssueChoice> chosen;
};

struct RuleStep {
    QLineEdit* TForm_xsgl_xsd_js::*field;  // typed into; null: the write-off tick is clicked
    const char* text;
};

struct RuleCase {
    const char* name;
    double total;
    const char* flag;
    std::vector<RuleStep> steps;
    const char* yhje;
    const char* ysje;
    const char* bcsk;
    double writeOff;
    bool tickEnabled;
    bool tickChecked;
};

const RuleCase kRules[] = {
    {"rate gives the discount", 200, "0", {{&TForm_xsgl_xsd_js::yhl, "10"}}, "20.00", "180.00", "0.00", 0, false, false},
    {"freight adds to the due amount", 200, "0", {{&TForm_xsgl_xsd_js::yhl, "10"}, {&TForm_xsgl_xsd_js::yfyf, "5"}},
     "20.00", "185.00", "0.00", 0, false, false},
    {"paid on the spot follows the due amount", 100, "1",
     {{&TForm_xsgl_xsd_js::yhl, "10"}, {&TForm_xsgl_xsd_js::yfyf, "3"}}, "10.00", "93.00", "93.00", 0, false, false},
    {"write-off ticked", 100, "0", {{&TForm_xsgl_xsd_js::bcsk, "80"}, {nullptr, ""}}, "20.00", "80.00", "80", 0,
     true, true},
    {"received changed after the tick", 100, "0",
     {{&TForm_xsgl_xsd_js::bcsk, "80"}, {nullptr, ""}, {&TForm_xsgl_xsd_js::bcsk, "70"}}, "20.00", "80.00", "70",
     10, true, true},
    {"received 0 disables the tick", 100, "0", {{&TForm_xsgl_xsd_js::bcsk, "0"}}, "0.00", "100.00", "0", 0, false,
     false},
    {"received equal to due unticks and drops the discount", 100, "0",
     {{&TForm_xsgl_xsd_js::bcsk, "80"}, {nullptr, ""}, {&TForm_xsgl_xsd_js::bcsk, "80.00"}}, "0.00", "100.00",
     "80.00", 0, false, false},
};

TEST_P(SalesIssueDialogTest, FieldRules)
{
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(c.name);
        auto dialog = open(c.total, QString::fromLatin1(c.flag));
        for (const RuleStep& step : c.steps) {
            if (step.field) (dialog.get()->*step.field)->setText(QString::fromLatin1(step.text));
            else dialog->C_sfhx->click();
        }
        EXPECT_EQ(dialog->yhje->text(), QString::fromLatin1(c.yhje));
        EXPECT_EQ(dialog->ysje->text(), QString::fromLatin1(c.ysje));
        EXPECT_EQ(dialog->bcsk->text(), QString::fromLatin1(c.bcsk));
        EXPECT_DOUBLE_EQ(dialog->amounts().writeOff.toDouble(), c.writeOff);
        EXPECT_EQ(dialog->C_sfhx->isEnabled(), c.tickEnabled);
        EXPECT_EQ(dialog->C_sfhx->isChecked(), c.tickChecked);
    }
}

// cksfsh chooses the buttons; F1 presses the one enabled, nothing with both.
TEST_P(SalesIssueDialogTest, ButtonsAndF1ByParameter)
{
    const struct {
        const char* cksfsh;
        bool direct, submit;
        std::optional<IssueMode> f1;
    } cases[] = {
        {"0", true, false, IssueMode::Direct},
        {"1", false, true, IssueMode::Submit},
        {"2", true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cksfsh);
        context().Parameters.cksfsh = QString::fromLatin1(c.cksfsh);
        chosen.clear();
        auto dialog = open(50, u"1"_s);
        EXPECT_EQ(dialog->Btn_1->isEnabled(), c.direct);
        EXPECT_EQ(dialog->Btn_2->isEnabled(), c.submit);
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        ASSERT_EQ(chosen.size(), c.f1 ? 1u : 0u);
        if (c.f1) {
            EXPECT_EQ(chosen.front().mode, *c.f1);
            EXPECT_DOUBLE_EQ(chosen.front().amounts.received.toDouble(), 50);
        }
    }
}

// The print tick from ck_dydj, the VAT tick from the rate 17.
TEST_P(SalesIssueDialogTest, TicksAtShow)
{
    context().Parameters.ck_dydj = u"1"_s;
    auto vat = open(10, u"0"_s, 17);
    EXPECT_TRUE(vat->C_dydj->isChecked());
    EXPECT_TRUE(vat->C_zzsp->isChecked());
    context().Parameters.ck_dydj = u"0"_s;
    auto plain = open(10, u"0"_s, 13);
    EXPECT_FALSE(plain->C_dydj->isChecked());
    EXPECT_FALSE(plain->C_zzsp->isChecked());
}

// Received above due, negative, or a discount above the total: refused with
// the message, nothing handed on.
TEST_P(SalesIssueDialogTest, RefusedAmounts)
{
    context().Parameters.cksfsh = u"0"_s;
    const struct {
        QLineEdit* TForm_xsgl_xsd_js::*field;
        const char* text;
        QString message;
    } cases[] = {
        {&TForm_xsgl_xsd_js::bcsk, "101", vouchers::kReceivedNowTexts.aboveDue},
        {&TForm_xsgl_xsd_js::bcsk, "-1", vouchers::kReceivedNowTexts.negative},
        {&TForm_xsgl_xsd_js::yhje, "120", kDiscountAboveTotalText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto dialog = open(100, u"0"_s);
        (dialog.get()->*c.field)->setText(QString::fromLatin1(c.text));
        const qsizetype before = platform().messageTexts().size();
        dialog->Btn_1->click();
        ASSERT_EQ(platform().messageTexts().size(), before + 1);
        EXPECT_EQ(platform().messageTexts().back(), c.message);
        EXPECT_TRUE(chosen.empty());
    }
}

AXLE_ON_BOTH_ENGINES(SalesIssueDialogTest);

}  // namespace
}  // namespace axle::test
