#pragma once

// "报价配件明细": the lines of one quotation (QuotationDetailNo, set by the
// opener) beside the sales lines carried from it, from every sales voucher.

#include "platform/DataGrid.h"

#include <QDialog>

namespace axle::sales {

class TForm_xsgl_xsd_jd_mx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_jd_mx(QWidget* parent = nullptr);

    QString QuotationDetailNo;

    DataGrid* GridEh_bjmx;  // the quotation's lines
    DataGrid* GridEh_xsmx;  // the sales lines made from them

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::sales
