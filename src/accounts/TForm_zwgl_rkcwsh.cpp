/*
 * Sets up the shared audit window for the purchase family by handing it one description with the
 * captions, the field names, the audit right and the purchase side.
 */
#include "accounts/TForm_zwgl_rkcwsh.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

const AuditWindowKind& purchaseAuditWindow()
{
    // Built on the first call and kept until the program ends; its side pointer leads to a static
    // that lives equally long.
    static const AuditWindowKind kind{u"TForm_zwgl_rkcwsh"_s,
                                      u"入库财务审核"_s,
                                      u"供应商名称"_s,
                                      u"本次付款金额"_s,
                                      {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
                                      {u"jhje"_s, u"进货金额"_s, true, 90, u"0.00"_s},
                                      u"pjbz"_s,
                                      u"rkcwsh_gysmc"_s,
                                      u"qx210"_s,
                                      &auditSide(VoucherFamily::Purchase)};
    return kind;
}

}  // namespace

TForm_zwgl_rkcwsh::TForm_zwgl_rkcwsh(QWidget* parent) : VoucherAuditWindow(purchaseAuditWindow(), parent) {}

}  // namespace axle::accounts
