/*
 * Adapts the shared source dialog to purchase returns by supplying its captions and a function
 * that turns the entered fields into a query for the source list.
 */
#include "purchasing/TForm_jhgl_thd_pjcx.h"

#include "common/TData.h"
#include "purchasing/ReturnLines.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

TForm_jhgl_thd_pjcx::TForm_jhgl_thd_pjcx(const QString& supplier, DataGrid& sourceList, QWidget* parent)
    : ReturnSourceDialog({u"Form_jhgl_thd_pjcx"_s, u"入库退货查询"_s, u"gysmc"_s, u"供应商名称:"_s}, supplier, sourceList,
                         [](const vouchers::ReturnSourceFields& f) {
                             // Copies the shared fields into the purchase filter, where the
                             // partner becomes gysmc. The user context is read when the query is
                             // built, not when the dialog opens.
                             ReturnSourceFilter filter;
                             filter.gysmc = f.partner;
                             filter.ywdh = f.ywdh;
                             filter.pjbm = f.pjbm;
                             filter.pjmc = f.pjmc;
                             filter.cx = f.cx;
                             filter.cd = f.cd;
                             filter.dates = f.dates;
                             filter.transfers = f.transfers;
                             return returnSourceQuery(userContext(), filter);
                         },
                         parent),
      gysmc(partner)
{
}

}  // namespace axle::purchasing
