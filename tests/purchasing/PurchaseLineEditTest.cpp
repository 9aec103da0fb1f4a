/*
 * Drives the line edit dialog with the purchase save function and then reads the stored JHGL002
 * row and the openers' reload counts back. Each test seeds a line with purchaseLine() and queues a
 * modal handler before voucher.edit() opens the dialog. The handler plays the user and has to end
 * the dialog, by a save or by Btn_close, before the checks on the database can run.
 */
#include "stock/LineEditorFixture.h"

#include "purchasing/PurchaseVoucherRules.h"

namespace axle::test {
namespace {

using namespace axle::purchasing;
using namespace axle::stock;
using namespace Qt::StringLiterals;

// The line editor on a purchase voucher's line, written by the purchase rules.
using PurchaseLineEditTest = LineEditorTest;

TEST_P(PurchaseLineEditTest, PurchaseLineTakesTheTypedQuantityAsReturnableAndEntryQuantityAndReloadsItsVoucher)
{
    // Each kind gets a new line and new openers, so the reload counts start at zero in every
    // round.
    for (const LineEditKind target : kPurchaseLineEditKinds) {
        SCOPED_TRACE(static_cast<int>(target));
        const qint64 id = purchaseLine();
        Opener voucher;
        // These two never open the dialog; their counts must stay 0, which shows that a save
        // reloads just the opener that started it.
        Opener otherVoucher;
        Opener openingStock;
        platform().onModal<TForm_jcda_qckcda_edit>([&](TForm_jcda_qckcda_edit& editor) {
            EXPECT_EQ(editor.windowTitle(), u"入库配件[修改]"_s);
            EXPECT_EQ(editor.LineEditRowId, id);
            EXPECT_EQ(editor.pjmc->text(), u"刹车片"_s);
            EXPECT_EQ(editor.bz->text(), u"旧备注"_s);  // from pjbz
            EXPECT_EQ(editor.sl->text(), u"2.00"_s);
            editor.sl->setText(u"9"_s);
            editor.jhdj->setText(u"12.5"_s);
            editor.cx->setEditText(u"桑塔纳"_s);
            editor.bz->setText(u"新备注"_s);
            click(editor.Btn_edit);
            EXPECT_FALSE(editor.isVisible());
        });
        voucher.edit(target, row(u"JHGL002"_s, id), u"入库配件[修改]"_s, savePurchaseLineEdit);

        const Row line = row(u"JHGL002"_s, id);
        // The typed 9 replaces the seeded 2 in all three columns, although the dialog has one
        // quantity field.
        for (const char* quantity : {"sl", "sl_yk", "sl_kt"}) EXPECT_DOUBLE_EQ(line.value(quantity).toDouble(), 9) << quantity;
        EXPECT_DOUBLE_EQ(line.value("jhdj").toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(line.value("xsdj").toDouble(), 0);  // no derived prices
        // The test types only the model name, so this code must have been derived from it during
        // the save.
        EXPECT_EQ(line.value("cx_jm").toString(), u"STN"_s);
        EXPECT_EQ(line.value("pjbz").toString(), u"新备注"_s);
        EXPECT_EQ(line.value("rk_bs").toString(), u"0"_s);
        EXPECT_EQ(voucher.reloads, 1);
        EXPECT_EQ(otherVoucher.reloads, 0);
        EXPECT_EQ(openingStock.reloads, 0);
    }
    EXPECT_TRUE(platform().messages().empty());
}

TEST_P(PurchaseLineEditTest, MissingNameOrStoreIsRefusedAndNothingIsWritten)
{
    const qint64 id = purchaseLine();
    Opener voucher;
    const struct {
        const char* field;
        const char* text;
    } cases[] = {{"pjmc", "[配件名称]不能为空!"}, {"ck", "[仓库]不能为空!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        platform().onModal<TForm_jcda_qckcda_edit>([&](TForm_jcda_qckcda_edit& editor) {
            editor.sl->setText(u"9"_s);
            // Two blanks must count as a missing name; the store is emptied completely.
            if (QString::fromLatin1(c.field) == u"pjmc"_s) editor.pjmc->setText(u"  "_s);
            else editor.ck->setEditText(QString());
            click(editor.Btn_edit);
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.focusWidget() ? editor.focusWidget()->objectName() : QString(), QString::fromLatin1(c.field));
            // A refusal leaves the dialog open, so the handler closes it itself.
            click(editor.Btn_close);
        });
        voucher.edit(LineEditKind::ReceiptLine, row(u"JHGL002"_s, id), QString(), savePurchaseLineEdit);
        ASSERT_FALSE(platform().messageTexts().isEmpty());
        EXPECT_EQ(platform().messageTexts().back(), QString::fromUtf8(c.text));
    }
    // Both rounds typed 9 into the same line, so a 2 here covers both refusals.
    EXPECT_DOUBLE_EQ(row(u"JHGL002"_s, id).value("sl").toDouble(), 2);
    EXPECT_EQ(voucher.reloads, 0);
}

TEST_P(PurchaseLineEditTest, AFailedSaveShowsTheFailureClosesAndLeavesTheOpenersListAsItWas)
{
    const qint64 id = purchaseLine();
    Opener voucher;
    platform().onModal<TForm_jcda_qckcda_edit>([&](TForm_jcda_qckcda_edit& editor) { click(editor.Btn_edit); });
    voucher.edit(LineEditKind::ReceiptLine, row(u"JHGL002"_s, id), QString(), savePurchaseLineEdit);
    EXPECT_EQ(voucher.reloads, 1);
    EXPECT_TRUE(platform().messages().empty());

    // The first save brought reloads to 1 with the table in place. Now the save's own statement
    // fails, and row() could not read the line either, which is why the next call passes a
    // hand-made row.
    db().exec(u"ALTER TABLE JHGL002 RENAME TO JHGL002_gone"_s);
    platform().onModal<TForm_jcda_qckcda_edit>([&](TForm_jcda_qckcda_edit& editor) {
        click(editor.Btn_edit);
        EXPECT_FALSE(editor.isVisible());
    });
    voucher.edit(LineEditKind::ReceiptLine, {{u"id"_s, id}, {u"pjmc"_s, u"刹车片"_s}, {u"ck"_s, u"一号库"_s}}, QString(), savePurchaseLineEdit);
    EXPECT_EQ(voucher.reloads, 1);  // nothing was saved
    EXPECT_EQ(platform().messageTexts(), QStringList{u"数据保存失败,请检查您是否输入了非法字符如:单引号 ' 等！"_s});
}

AXLE_ON_BOTH_ENGINES(PurchaseLineEditTest);

}  // namespace
}  // namespace axle::test
