#include "sales/SalesKindDialogs.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_bjd_js::TForm_xsgl_bjd_js(const SalesIssueStart& start, Confirm confirm, QWidget* parent)
    : SalesIssueDialog({u"Form_xsgl_bjd_js"_s, u"报价开单"_s, u"配件报价[F1]"_s, u"审核报价[F1]"_s, false}, start,
                       std::move(confirm), parent)
{
}

TForm_xsgl_dbd_js::TForm_xsgl_dbd_js(const SalesIssueStart& start, Confirm confirm, QWidget* parent)
    : SalesIssueDialog({u"Form_xsgl_dbd_js"_s, u"调拨开单"_s, u"销售调拨[F1]"_s, u"审核调拨[F1]"_s, true, true}, start,
                       std::move(confirm), parent)
{
}

}  // namespace axle::sales
