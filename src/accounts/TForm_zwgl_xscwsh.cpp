/*
 * Sets up the shared audit window for the sales family by handing it one description, from which
 * the base builds its grids, button right and queries.
 */
#include "accounts/TForm_zwgl_xscwsh.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

const AuditWindowKind& salesAuditWindow()
{
    // Values are matched by position, so keep their order: two swapped strings would still
    // compile.
    static const AuditWindowKind kind{u"TForm_zwgl_xscwsh"_s,
                                      u"销售财务审核"_s,
                                      u"客户名称"_s,
                                      u"本次结算金额"_s,
                                      {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
                                      {u"xsje"_s, u"销售金额"_s, true, 90, u"0.00"_s},
                                      u"pjbz"_s,
                                      u"xscwsh_khmc"_s,
                                      u"qx208"_s,
                                      &auditSide(VoucherFamily::Sales)};
    return kind;
}

}  // namespace

TForm_zwgl_xscwsh::TForm_zwgl_xscwsh(QWidget* parent) : VoucherAuditWindow(salesAuditWindow(), parent) {}

}  // namespace axle::accounts
