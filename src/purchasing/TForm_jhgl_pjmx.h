#pragma once

// The lines of one purchase voucher "单据配件明细", current or archived,
// read-only. The opener sets LinesVoucherNo before showing it.

#include "platform/DataGrid.h"

#include <QDialog>

namespace axle::purchasing {

class TForm_jhgl_pjmx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_pjmx(QWidget* parent = nullptr);

    QString LinesVoucherNo;

    DataGrid* GridEh_pjmx;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::purchasing
