#pragma once

// The loader of parked stocktakes "旧单转入": lists the tenant's parked
// stocktakes by counter, number and date; a double-click hands the chosen
// one to the stocktake window, which takes it over unless another
// workstation holds it.

#include "stock/TickedDates.h"
#include "platform/DataGrid.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle::stock {

class TForm_kcgl_pdd;

class TForm_kcgl_pdd_jd : public QDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_pdd_jd(TForm_kcgl_pdd* stocktake);

    QLineEdit* pdy;
    QLineEdit* ywdh;
    TickedDates Dates;   // rq1 / rq2, ticked at yesterday and today
    QPushButton* BtnQuery;  // "查询[F1]"
    DataGrid* GridEh_jd;

    void FormShow();
    void BtnQueryClick();
    void GridEh_jdDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm_kcgl_pdd* stocktake_;
};

}  // namespace axle::stock
