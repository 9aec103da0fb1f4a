#pragma once

// The lines of one sales-family voucher "单据配件明细", current or archived,
// read-only. The opener sets LinesVoucherNo before showing it.

#include "platform/DataGrid.h"

#include <QDialog>

namespace axle::sales {

class TForm_xsgl_pjmx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_pjmx(QWidget* parent = nullptr);

    QString LinesVoucherNo;

    DataGrid* GridEh_pjmx;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

// Opens the list of a voucher's lines modally.
void showSalesVoucherLines(const QString& voucherNo);

}  // namespace axle::sales
