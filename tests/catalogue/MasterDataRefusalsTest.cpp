// What the master-data dialogs refuse before anything is stored: a number
// field holding no number (named by its caption), a partner without a name,
// a dictionary entry saved a second time.

#include "PartsPartnersFixture.h"

#include "catalogue/TForm_jcda_jbxxsz.h"
#include "catalogue/TForm_jcda_pjzldy.h"
#include "catalogue/TForm_jcda_pjzldy_add.h"
#include "catalogue/TForm_khgl_gysda_add.h"
#include "catalogue/TForm_khgl_khda_add.h"

#include <QTabWidget>
#include <QTest>

namespace axle::test {
namespace {

using namespace axle::catalogue;

// Each refusal is driven through the real dialog: a simulated click on the save button, then a
// comparison of the message recorded by the platform, the focused field and the row count in the
// database.
class MasterDataRefusalsTest : public PartsPartnersTest {
protected:
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Clicks the button and hands back the one message it showed.
    QString messageOf(QAbstractButton* button)
    {
        const size_t before = platform().messages().size();
        click(button);
        EXPECT_EQ(platform().messages().size(), before + 1);
        // EXPECT_EQ does not stop the function, so a click that showed nothing still gets here;
        // the size check keeps back() off an empty list and yields an empty string instead.
        return platform().messages().size() > before ? platform().messages().back().text : QString();
    }
};

TEST_P(MasterDataRefusalsTest, ThePartDialogNamesTheAmountFieldThatHoldsNoNumber)
{
    TForm_jcda_pjzldy list;
    TForm_jcda_pjzldy_add d(&list);
    d.show();
    const struct {
        QLineEdit* TForm_jcda_pjzldy_add::*field;
        const char* message;
    } cases[] = {{&TForm_jcda_pjzldy_add::ckjj, "参考进价必须是数字!"},
                 {&TForm_jcda_pjzldy_add::cksj, "参考售价必须是数字!"},
                 {&TForm_jcda_pjzldy_add::zdsj, "最低售价必须是数字!"},
                 {&TForm_jcda_pjzldy_add::zgjj, "最高进价必须是数字!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        d.pjmc->setText(QStringLiteral("刹车片"));
        // The same dialog serves all four passes, so every amount is made valid again first.
        // Otherwise the "2x5" left from the previous pass could be the one reported.
        for (QLineEdit* amount : {d.ckjj, d.cksj, d.zdsj, d.zgjj}) amount->setText(QStringLiteral("5"));
        (d.*c.field)->setText(QStringLiteral("2x5"));
        EXPECT_EQ(messageOf(d.BtnSave), QString::fromUtf8(c.message));
        EXPECT_EQ(d.focusWidget(), d.*c.field);
        EXPECT_EQ(count(QStringLiteral("JCDA001")), 0);
    }
}

TEST_P(MasterDataRefusalsTest, APartnerWithoutANameOrWithALetterInItsCreditLimitIsNotSaved)
{
    for (const bool customer : {true, false}) {
        SCOPED_TRACE(customer);
        std::unique_ptr<PartnerRecordDialog> d;
        if (customer) d = std::make_unique<TForm_khgl_khda_add>();
        else d = std::make_unique<TForm_khgl_gysda_add>();
        d->show();
        const QString table = customer ? QStringLiteral("KHGL001") : QStringLiteral("KHGL002");
        d->bm->setText(QStringLiteral("K01"));
        // Two blanks count as no name, although the field is not literally empty.
        d->mc->setText(QStringLiteral("  "));
        EXPECT_EQ(messageOf(d->BtnSave), QStringLiteral("[名称]不能为空!"));
        EXPECT_EQ(d->focusWidget(), d->mc);
        EXPECT_EQ(count(table), 0);
        // Only the customer pass tries a credit limit. The name is filled in first so that "1万" is
        // the sole reason for the refusal.
        if (customer) {
            d->mc->setText(QStringLiteral("东城修理厂"));
            d->xyed->setText(QStringLiteral("1万"));
            EXPECT_EQ(messageOf(d->BtnSave), QStringLiteral("信用额度必须是数字!"));
            EXPECT_EQ(count(table), 0);
        }
    }
}

TEST_P(MasterDataRefusalsTest, ASecondSaveOfTheSameDictionaryEntryAddsNothing)
{
    TForm_jcda_jbxxsz window;
    window.show();
    DictionaryKindTab* t = window.tab(QStringLiteral("车型"));
    t->mc->setText(QStringLiteral("捷达"));
    click(t->BtnSave);
    // The first save empties the name field, which is why the second click, with nothing retyped,
    // gets the request to enter a name and leaves one row.
    EXPECT_TRUE(t->mc->text().isEmpty());
    EXPECT_EQ(messageOf(t->BtnSave), QStringLiteral("请输入您要保存的[车型]名称!"));
    EXPECT_EQ(count(QStringLiteral("JCDA002"), QStringLiteral("lx = '车型'")), 1);
}

// TEST_P bodies run only for an instantiated suite, so a new suite needs a line like this as well.
AXLE_ON_BOTH_ENGINES(MasterDataRefusalsTest);

}  // namespace
}  // namespace axle::test
