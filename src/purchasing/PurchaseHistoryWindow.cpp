#include "purchasing/PurchaseHistoryWindow.h"

#include "common/ListWindowKit.h"
#include "common/TData.h"
#include "purchasing/PurchaseReprint.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

vouchers::VoucherHistoryKind historyKind(const PurchaseHistoryKind& kind)
{
    return {kind.className,
            kind.keyPrefix,
            kind.caption,
            VoucherFamily::Purchase,
            {u"gysmc"_s, u"gysmc_mx"_s, u"GridEh_rkd"_s, u"GridEh_rkd_mx"_s, u"R_rkd_"_s, u"R_rkmx_"_s, u"BtnQuery"_s,
             u"BtnDetail"_s, u"BtnPrint"_s, QString(), u"BtnXls"_s, u"BtnClear"_s, u"BtnQueryMx"_s, u"BtnPrintMx"_s,
             u"BtnXlsMx"_s, u"BtnDetailMx"_s},
            {u"供应商名:"_s, u"供应商:"_s, u"仓库:"_s, u"打印"_s, u"导出"_s},
            kind.stateCaption,
            kind.stateName,
            kind.stateItems,
            kind.takeOverState,
            kind.linePrint ? u"jhls_mx.grf"_s : QString(),
            kind.headerColumns,
            kind.lineColumns};
}

}  // namespace

PurchaseHistoryWindow::PurchaseHistoryWindow(const PurchaseHistoryKind& kind, QWidget* parent)
    : vouchers::VoucherHistoryWindow(historyKind(kind), parent)
{
}

void PurchaseHistoryWindow::reprint(const QString& number, bool, bool)
{
    runShowingErrors([&] { reprintPurchaseVoucher(Data().Conn(), userContext(), number); });
}

}  // namespace axle::purchasing
