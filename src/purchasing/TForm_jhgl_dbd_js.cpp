/*
 * Supplies the purchase issue dialog with the transfer's object name, title and two F1 captions,
 * and moves the confirm step into it.
 */
#include "purchasing/TForm_jhgl_dbd_js.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

TForm_jhgl_dbd_js::TForm_jhgl_dbd_js(const vouchers::VoucherHeader& header, Confirm confirm, QWidget* parent)
    : PurchaseIssueDialog(header, {u"Form_jhgl_dbd_js"_s, u"入库调拨开单"_s, u"调拨入库[F1]"_s, u"审核入库[F1]"_s}, std::move(confirm), parent)
{
}

}  // namespace axle::purchasing
