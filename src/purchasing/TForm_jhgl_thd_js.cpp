/*
 * Configures the shared issue dialog for returns: captions for money coming back, an editable due
 * amount and the return posting.
 */
#include "purchasing/TForm_jhgl_thd_js.h"

#include "purchasing/ReturnPosting.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

PurchaseIssueKind returnIssueKind()
{
    PurchaseIssueKind kind{u"Form_jhgl_thd_js"_s, u"入库退货开单"_s, u"入库退货[F1]"_s, u"审核退货[F1]"_s};
    kind.dueCaption = u"应收金额:"_s;
    kind.paidCaption = u"本次收款:"_s;
    kind.paidNow = vouchers::kReceivedNowTexts;
    kind.dueEditable = true;
    kind.posting = th_stock_js;
    kind.dueName = u"ysje"_s;
    kind.paidName = u"bcsk"_s;
    return kind;
}

}  // namespace

// ysje and bcsk point to the base's own edits, not to new widgets; the base is constructed first,
// so they exist by then.
TForm_jhgl_thd_js::TForm_jhgl_thd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent)
    : PurchaseIssueDialog(header, returnIssueKind(), std::move(confirm), parent), ysje(yfje), bcsk(bcfk)
{
}

}  // namespace axle::purchasing
