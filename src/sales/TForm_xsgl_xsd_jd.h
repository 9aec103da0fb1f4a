#pragma once

// The sales voucher's take-over "旧单转入": the page "暂存转入" of every sales
// kind's take-over.

#include "sales/SalesTakeOverDialog.h"

namespace axle::sales {

class TForm_xsgl_xsd_jd : public SalesTakeOverDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_jd(SalesVoucherWindow& window);
};

}  // namespace axle::sales
