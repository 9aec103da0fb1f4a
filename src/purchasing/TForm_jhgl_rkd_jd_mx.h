#pragma once

// "订货配件明细": an order's lines above, the receipt lines made from it
// below. Read-only; the opener sets OrderDetailNumber before showing it.

#include "platform/DataGrid.h"

#include <QDialog>

namespace axle::purchasing {

class TForm_jhgl_rkd_jd_mx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jhgl_rkd_jd_mx(QWidget* parent = nullptr);

    QString OrderDetailNumber;

    DataGrid* GridEh_dhmx;
    DataGrid* GridEh_rkmx;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::purchasing
