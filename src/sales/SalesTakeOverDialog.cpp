#include "sales/SalesTakeOverDialog.h"

#include "common/UserContext.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

SalesTakeOverDialog::SalesTakeOverDialog(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                         const QString& name, QWidget* parent)
    : TakeOverDialog({.objectName = name,
                      .partnerField = u"khmc"_s,
                      .partnerTitle = u"客户名称"_s,
                      .headerTable = u"XSGL001"_s,
                      .stripedParked = false},
                     kind.takeOverChoices, voucher, parent),
      kind_(kind)
{
}

BoundCondition SalesTakeOverDialog::parkedCondition(const TakeOverFilter& filter,
                                                    const std::vector<VoucherState>& states) const
{
    return salesTakeOverCondition(userContext(), kind_, filter, states);
}

TForm_xsgl_bjd_jd::TForm_xsgl_bjd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_bjd_jd"_s, parent)
{
}

TForm_xsgl_dbd_jd::TForm_xsgl_dbd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_dbd_jd"_s, parent)
{
}

TForm_xsgl_thd_jd::TForm_xsgl_thd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_thd_jd"_s, parent)
{
}

}  // namespace axle::sales
