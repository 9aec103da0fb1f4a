#pragma once

// "报价单待转销售单": the lines of one quotation with what is left of each; the
// quantity to sell this time (本次待转数) is typed per line and carried into
// the sales voucher of the window by "转入销售[F1]" (vouchers/CarryLinesDialog.h).

#include "vouchers/CarryLinesDialog.h"

#include <functional>
#include <optional>

namespace axle::sales {

// Runs a conversion of a quotation; a refusal is shown (information) and gives none.
std::optional<Row> conversionShowingRefusal(const std::function<Row()>& conversion);

class TForm_xsgl_xsd_jd_bj : public vouchers::CarryLinesDialog {
    Q_OBJECT
public:
    TForm_xsgl_xsd_jd_bj(QString sale, qint64 quotationId, QString quotation, QWidget* parent = nullptr);

    QTableWidget* GridEh_bjpj;
};

}  // namespace axle::sales
