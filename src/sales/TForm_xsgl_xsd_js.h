#pragma once

// The issue dialog of the sales voucher "销售开单".

#include "sales/SalesIssueDialog.h"

namespace axle::sales {

class TForm_xsgl_xsd_js : public SalesIssueDialog {
    Q_OBJECT
public:
    TForm_xsgl_xsd_js(const SalesIssueStart& start, Confirm confirm, QWidget* parent = nullptr);
};

}  // namespace axle::sales
