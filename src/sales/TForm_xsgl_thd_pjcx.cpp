/*
 * Sets the shared source dialog up for sales returns: its filter goes with the user context to
 * soldLinesQuery, and khmc names the base's partner edit.
 */
#include "sales/TForm_xsgl_thd_pjcx.h"

#include "common/TData.h"
#include "sales/SalesReturnLines.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_thd_pjcx::TForm_xsgl_thd_pjcx(const QString& customer, DataGrid& soldLines, QWidget* parent)
    : ReturnSourceDialog({u"Form_xsgl_thd_pjcx"_s, u"销售退货查询"_s, u"khmc"_s, u"客户名称:"_s, true, true}, customer, soldLines,
                         [](const SoldLinesFilter& filter) { return soldLinesQuery(userContext(), filter); }, parent),
      khmc(partner)
{
}

}  // namespace axle::sales
