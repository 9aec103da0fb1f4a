/*
 * Supplies the purchase issue dialog with the receipt's object name, title and two F1 captions,
 * and moves the confirm step into it.
 */
#include "purchasing/TForm_jhgl_rkd_js.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

TForm_jhgl_rkd_js::TForm_jhgl_rkd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent)
    : PurchaseIssueDialog(header, {u"Form_jhgl_rkd_js"_s, u"入库开单"_s, u"配件入库[F1]"_s, u"审核入库[F1]"_s}, std::move(confirm), parent)
{
}

}  // namespace axle::purchasing
