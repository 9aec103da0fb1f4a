#include "purchasing/ExcelImportOpener.h"

#include "purchasing/PurchaseVoucherWindow.h"

#include <QPointer>

namespace axle::purchasing {

ExcelImportTarget excelImportTarget(PurchaseVoucherWindow& window)
{
    QPointer<PurchaseVoucherWindow> opener(&window);
    return {window.ywdh->text(), window.kind().prefix, [opener] {
                if (!opener) return;
                opener->reloadLines();
                opener->GridEh_gys->hide();
                opener->setTakeOverCaption(QStringLiteral("取消转入"));
            }};
}

}  // namespace axle::purchasing
