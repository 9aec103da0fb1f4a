#pragma once

// "报价单待转销售单": the lines of one quotation with what is left of each; the
// quantity to sell this time (本次待转数) is typed per line and carried into
// the sales voucher of the window by "转入销售[F1]". What is typed stays here
// until then.

#include "vouchers/CarryLinesDialog.h"

#include <optional>

namespace axle::sales {

class TForm_xsgl_xsd_jd_bj : public vouchers::CarryLinesDialog {
    Q_OBJECT
public:
    TForm_xsgl_xsd_jd_bj(QString sale, qint64 quotationId, QString quotation, QWidget* parent = nullptr);

    QTableWidget* GridEh_bjpj;

    // The quotation header after a conversion; empty while nothing was carried.
    std::optional<Row> convertedQuotation;

protected:
    std::vector<Row> sourceLines(bool all) override;
    bool carry(const std::vector<vouchers::CarriedQuantity>& quantities) override;

private:
    QString sale_;
    qint64 quotationId_;
    QString quotation_;
};

}  // namespace axle::sales
