#include "stock/LineEditorFixture.h"

namespace axle::test {
namespace {

using namespace axle::stock;
using namespace Qt::StringLiterals;

TEST_P(LineEditorTest, OpeningRowTakesTheQuantityAsCurrentAndOpeningQuantityAndKeepsItsForeignPrice)
{
    const qint64 id = openingRow();
    Opener openingStock;
    Opener receipt;
    platform().onModal<TForm_jcda_qckcda_edit>([&](TForm_jcda_qckcda_edit& editor) {
        EXPECT_EQ(editor.windowTitle(), u"期初库存修改"_s);
        EXPECT_EQ(editor.bz->text(), u"旧备注"_s);
        EXPECT_EQ(editor.wbdj->text(), u"3.50"_s);
        editor.sl->setText(u"4"_s);
        editor.bz->setText(u"盘点后"_s);
        click(editor.Btn_edit);
    });
    openingStock.edit(LineEditKind::OpeningStock, row(u"KCGL001"_s, id));

    const Row stock = row(u"KCGL001"_s, id);
    EXPECT_DOUBLE_EQ(stock.value("sl").toDouble(), 4);
    EXPECT_DOUBLE_EQ(stock.value("qcsl").toDouble(), 4);
    EXPECT_DOUBLE_EQ(stock.value("wbdj").toDouble(), 3.5);
    EXPECT_EQ(stock.value("bz").toString(), u"盘点后"_s);
    EXPECT_EQ(stock.value("qckc_bs").toString(), u"1"_s);
    EXPECT_EQ(openingStock.reloads, 1);
    EXPECT_EQ(receipt.reloads, 0);
}

AXLE_ON_BOTH_ENGINES(LineEditorTest);

}  // namespace
}  // namespace axle::test
