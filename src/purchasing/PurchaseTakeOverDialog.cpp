#include "purchasing/PurchaseTakeOverDialog.h"

#include "common/UserContext.h"
#include "purchasing/ExcelImportPage.h"

#include <QTabWidget>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

PurchaseTakeOverDialog::PurchaseTakeOverDialog(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                               const QString& name, PurchaseTakeOverPages pages, QWidget* parent)
    : TakeOverDialog({.objectName = name,
                      .partnerField = u"gysmc"_s,
                      .partnerTitle = u"供应商名称"_s,
                      .headerTable = u"JHGL001"_s,
                      .stripedParked = pages.stripedParked},
                     kind.takeOverChoices, voucher, parent),
      kind_(kind)
{
    if (pages.excel) {
        // The import moves the open voucher's header; the window shows its lines.
        Page_excel = new ExcelImportPage({voucher_.number(), kind_.prefix, [this] { taken = vouchers::TakenVoucher{}; }},
                                         PageControl);
        Page_excel->setObjectName(u"Page_excel"_s);
        PageControl->addTab(Page_excel, u"Excel转入"_s);
    }
}

BoundCondition PurchaseTakeOverDialog::parkedCondition(const TakeOverFilter& filter,
                                                       const std::vector<VoucherState>& states) const
{
    return parkedVoucherCondition(userContext(), kind_.prefix, filter, states);
}

std::vector<VoucherState> PurchaseTakeOverDialog::reopenStates() const
{
    return {kTakeOver.from.begin(), kTakeOver.from.end()};
}

}  // namespace axle::purchasing
