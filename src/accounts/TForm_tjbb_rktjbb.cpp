/*
 * Sets up the shared statistics window for receipts by filling a StatisticsWindowKind, with
 * columns borrowed from the purchase history, and opens the purchase line viewer for a chosen
 * voucher.
 */
#include "accounts/TForm_tjbb_rktjbb.h"

#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_pjmx.h"
#include "purchasing/TForm_jhgl_rklscx.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

StatisticsWindowKind receiptWindowKind()
{
    StatisticsWindowKind kind;
    kind.className = u"TForm_tjbb_rktjbb"_s;
    kind.caption = u"入库统计报表"_s;
    kind.keyPrefix = u"rktjbb"_s;
    kind.partnerCaption = u"供应商名:"_s;
    kind.linePartnerCaption = u"供应商:"_s;
    kind.sourcePrefix = u"R_rkd_"_s;
    kind.lineSourcePrefix = u"R_rkmx_"_s;
    kind.ownKindName = u"R_rk"_s;
    kind.ownKindCaption = u"入库"_s;
    kind.gridName = u"GridEh_rkd"_s;
    kind.headerTemplate = u"jhtjbb.grf"_s;
    kind.lineTemplate = u"jhls_mx.grf"_s;
    // The purchase history's columns, its audit columns shown.
    kind.headerColumns = purchasing::purchaseHeaderColumns();
    // QList detaches on writing, so only this window's copy of the columns changes.
    for (GridColumn& column : kind.headerColumns) column.visible = true;
    kind.lineColumns = purchasing::purchaseLineColumns();
    kind.side = &receiptStatisticsSide();
    return kind;
}

}  // namespace

// The members are references to the base class's pointers, a second name for the same widgets. The
// base constructor runs first and has set them by then.
TForm_tjbb_rktjbb::TForm_tjbb_rktjbb(QWidget* parent)
    : StatisticsWindow(receiptWindowKind(), parent), gysmc(partner), gysmc_mx(partner_mx), R_rkd_1(source1)
    , R_rkd_2(source2), R_rkd_3(source3), R_rkmx_1(lineSource1), R_rkmx_2(lineSource2), R_rkmx_3(lineSource3)
    , R_rk(kindOwn), R_rk_mx(lineKindOwn), GridEh_rkd(headerGrid), GridEh_rkd_mx(lineGrid)
{
}

void TForm_tjbb_rktjbb::openLines(const QString& number)
{
    // The viewer lives on the stack, so it needs its number before the modal run and is gone
    // afterwards.
    purchasing::TForm_jhgl_pjmx viewer(this);
    viewer.LinesVoucherNo = number;
    Platform::instance().execModal(&viewer);
}

}  // namespace axle::accounts
