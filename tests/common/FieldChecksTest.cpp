// Field captions from their labels, typed numbers and the refusal of a number
// field that holds none; Enter and the arrow keys of the shared key routine.

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "support/NumberTexts.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

TEST(FieldCaption, DropsTheMnemonicMarkerAndTheColon)
{
    const std::pair<QString, QString> cases[] = {
        {u"配件编码[&X]:"_s, u"配件编码"_s}, {u"数量:"_s, u"数量"_s},        {u"关闭(&E)"_s, u"关闭"_s},
        {u"开单单价："_s, u"开单单价"_s},    {u"&Name"_s, u"Name"_s},        {u"收 款 人:"_s, u"收 款 人"_s},
    };
    for (const auto& [caption, plain] : cases) EXPECT_EQ(plainCaption(caption), plain) << caption.toStdString();
}

TEST(TypedNumber, ReadsNumbersAndRefusesEverythingElse)
{
    const struct {
        const char* text;
        std::optional<Money> value;
    } cases[] = {
        {"", 0_money},       {"  ", 0_money}, {"12", 12_money},     {"-3.5", -3.5_money},    {"1,234.50", 1234.5_money},
        {"￥8.00", 8_money}, {" 7 ", 7_money}, {"1a0", std::nullopt}, {"2x5", std::nullopt}, {"abc", std::nullopt},
        {"1.2.3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(typedMoney(QString::fromUtf8(c.text)), c.value) << c.text;
    for (const QString& text : kRefusedNumberTexts) EXPECT_EQ(typedMoney(text), std::nullopt) << text.toStdString();
    for (const auto& [text, value] : kReadNumberTexts)
        EXPECT_EQ(typedMoney(text), Money::fromDouble(value)) << text.toStdString();
}

class NumberFieldsTest : public WindowTest {
protected:
    NumberFieldsTest()
    {
        auto* grid = new QGridLayout(&form);
        quantity = new QLineEdit(&form);
        price = new QLineEdit(&form);
        grid->addWidget(makeFieldLabel(&form, u"数量:"_s, quantity), 0, 0);
        grid->addWidget(quantity, 0, 1);
        grid->addWidget(makeFieldLabel(&form, u"进货单价[&J]:"_s, price), 1, 0);
        grid->addWidget(price, 1, 1);
        form.show();
    }

    QDialog form;
    QLineEdit* quantity;
    QLineEdit* price;
};

TEST_F(NumberFieldsTest, TheFirstFieldThatHoldsNoNumberIsRefusedByItsCaptionAndNothingIsRead)
{
    const struct {
        const char* quantity;
        const char* price;
        const char* message;  // "": read
    } cases[] = {
        {"1a0", "5", "数量必须是数字!"},
        {"2", "5元", "进货单价必须是数字!"},
        {"x", "y", "数量必须是数字!"},
        {"3", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        quantity->setText(QString::fromUtf8(c.quantity));
        price->setText(QString::fromUtf8(c.price));
        Money q = -1_money, p = -1_money;
        const size_t before = platform().messages().size();
        const bool read = readNumberFields({{quantity, &q}, {price, &p}});
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(read);
            EXPECT_EQ(q, 3_money);
            EXPECT_EQ(p, 0_money);
            EXPECT_EQ(platform().messages().size(), before);
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(q, -1_money);
        EXPECT_EQ(p, -1_money);
        ASSERT_EQ(platform().messages().size(), before + 1);
        EXPECT_EQ(platform().messages().back().text, message);
        EXPECT_EQ(platform().messages().back().icon, MessageIcon::Information);
        QLineEdit* refused = message.startsWith(u"数量"_s) ? quantity : price;
        EXPECT_EQ(form.focusWidget(), refused);
        EXPECT_EQ(refused->selectedText(), refused->text());
    }
}

// A quantity edit with a display format: what the program sets is shown in
// it, typing is left alone until the edit is left, entering shows the number
// plain, and a number the format would round keeps its places.
TEST_F(NumberFieldsTest, ANumberInFormatIsShownSoWhileNobodyTypesAndReadsTheSame)
{
    showNumberInFormat(quantity, u",0.00;-,0.00"_s);
    const struct {
        const char* set;
        const char* shown;
    } cases[] = {{"1234.5", "1,234.50"}, {"-3", "-3.00"}, {"0", "0.00"}, {"1.2345", "1.2345"},
                 {"abc", "abc"},         {"", ""}};
    for (const auto& c : cases) {
        quantity->setText(QString::fromUtf8(c.set));
        EXPECT_EQ(quantity->text(), QString::fromUtf8(c.shown)) << c.set;
        EXPECT_EQ(typedMoney(quantity->text()), typedMoney(QString::fromUtf8(c.set))) << c.set;
    }

    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    quantity->setText(u"2"_s);
    QApplication::sendEvent(quantity, &in);
    EXPECT_EQ(quantity->text(), u"2"_s);
    quantity->clear();
    QTest::keyClicks(quantity, u"1500"_s);
    EXPECT_EQ(quantity->text(), u"1500"_s);
    QApplication::sendEvent(quantity, &out);
    EXPECT_EQ(quantity->text(), u"1,500.00"_s);
    Money read;
    EXPECT_TRUE(readNumberFields({{quantity, &read}}));
    EXPECT_EQ(read, 1500_money);
}

TEST_F(NumberFieldsTest, ALabelWithAMnemonicShowsItAsOneForItsField)
{
    const QLabel* label = nullptr;
    for (const QLabel* l : form.findChildren<QLabel*>()) {
        if (l->buddy() == price) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(fieldCaption(price), u"进货单价"_s);
    EXPECT_EQ(fieldCaption(new QLineEdit(&form)), QString());
}

// ---- Enter and the arrows ----------------------------------------------------------

class KeyNavigationTest : public WindowTest {
protected:
    KeyNavigationTest()
    {
        auto* grid = new QGridLayout(&form);
        first = new QLineEdit(&form);
        first->setObjectName(u"first"_s);
        help = new QPushButton(u"?"_s, &form);
        shown = new QLineEdit(&form);
        shown->setReadOnly(true);
        tick = new QCheckBox(u"含税"_s, &form);
        pick = new QComboBox(&form);
        pick->addItems({u"现金"_s, u"欠款"_s});
        pick->setCurrentIndex(-1);
        editable = new QComboBox(&form);
        editable->setEditable(true);
        editable->addItem(u"总库"_s);
        editable->setEditText(QString());
        last = new QLineEdit(&form);
        ok = new QPushButton(u"确定"_s, &form);
        other = new QPushButton(u"其它"_s, &form);
        int row = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{first, help, shown, tick, pick, editable, last, ok, other})
            grid->addWidget(w, row++, 0);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
        FormKeyNavigate(&form);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void enter()
    {
        QWidget* focus = form.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
    }

    QDialog form;
    QLineEdit* first;
    QPushButton* help;
    QLineEdit* shown;
    QCheckBox* tick;
    QComboBox* pick;
    QComboBox* editable;
    QLineEdit* last;
    QPushButton* ok;
    QPushButton* other;
    int okClicks = 0;
    int otherClicks = 0;
};

TEST_F(KeyNavigationTest, EnterWalksTheInputFieldsAndOnTheLastPressesTheDefaultButton)
{
    setFormDefaultButton(&form, ok);
    first->setFocus();
    const QList<QWidget*> walk{tick, pick, editable, last};  // past the button and the read-only edit
    for (QWidget* next : walk) {
        enter();
        EXPECT_EQ(form.focusWidget(), next) << next->metaObject()->className();
    }
    EXPECT_EQ(okClicks, 0);
    enter();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(KeyNavigationTest, EnterOnAFocusedButtonClicksItAndWithoutDefaultTheLastFieldMovesOn)
{
    other->setFocus();
    enter();
    EXPECT_EQ(otherClicks, 1);
    last->setFocus();
    enter();
    EXPECT_EQ(form.focusWidget(), ok);
    EXPECT_EQ(okClicks, 0);
    enter();
    EXPECT_EQ(okClicks, 1);
}

TEST_F(KeyNavigationTest, UpAndDownReachEveryItemOfADropDownAlsoTheFirstAndTheOnlyOne)
{
    pick->setFocus();
    QTest::keyClick(pick, Qt::Key_Down);
    EXPECT_EQ(pick->currentText(), u"现金"_s);
    QTest::keyClick(pick, Qt::Key_Down);
    EXPECT_EQ(pick->currentText(), u"欠款"_s);
    QTest::keyClick(pick, Qt::Key_Up);
    EXPECT_EQ(pick->currentText(), u"现金"_s);
    pick->setCurrentIndex(-1);
    QTest::keyClick(pick, Qt::Key_Up);
    EXPECT_EQ(pick->currentText(), u"欠款"_s);

    // The only item of an editable drop-down whose text names none.
    editable->setFocus();
    ASSERT_EQ(editable->currentIndex(), 0);
    QTest::keyClick(editable, Qt::Key_Down);
    EXPECT_EQ(editable->currentText(), u"总库"_s);
    editable->setEditText(u"总"_s);
    QTest::keyClick(editable, Qt::Key_Up);
    EXPECT_EQ(editable->currentText(), u"总库"_s);
}

}  // namespace
}  // namespace axle::test
