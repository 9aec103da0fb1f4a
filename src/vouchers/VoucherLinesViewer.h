#pragma once

// The lines of one voucher "单据配件明细", current or archived, read-only:
// the window that the purchase and the sales line viewers are, each with its
// family's line query and grid. The opener sets LinesVoucherNo before showing
// it; every showing runs the query for that number.

#include "common/UserContext.h"
#include "platform/DataGrid.h"

#include <QDialog>

#include <functional>

namespace axle::vouchers {

class VoucherLinesViewer : public QDialog {
    Q_OBJECT
public:
    QString LinesVoucherNo;

    DataGrid* GridEh_pjmx = nullptr;

    void FormShow();

protected:
    using LinesQuery = std::function<BoundCondition(const UserContext& context, const QString& voucherNo)>;
    VoucherLinesViewer(const QString& objectName, int width, LinesQuery query, QWidget* parent);

    // Takes the family's grid (its own child) as GridEh_pjmx, filling the window.
    void setLineGrid(DataGrid* grid);

    void showEvent(QShowEvent* event) override;

private:
    LinesQuery query_;
};

}  // namespace axle::vouchers
