#include "sales/TForm_xsgl_pjmx.h"

#include "platform/Platform.h"
#include "vouchers/VoucherHistory.h"
#include "sales/SalesLineColumns.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_pjmx::TForm_xsgl_pjmx(QWidget* parent)
    : VoucherLinesViewer(
          u"TForm_xsgl_pjmx"_s, 980,
          [](const UserContext& context, const QString& voucherNo) {
              return vouchers::voucherLinesQuery(context, voucherNo, VoucherFamily::Sales);
          },
          parent)
{
    setLineGrid(makeSalesLineGrid(this, {u"ck_dd"_s, u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"dw"_s, u"sl"_s, u"xsdj"_s,
                                         u"xsje"_s, u"ck"_s, u"hw"_s}));
}

void showSalesVoucherLines(const QString& voucherNo)
{
    TForm_xsgl_pjmx window;
    window.LinesVoucherNo = voucherNo;
    Platform::instance().execModal(&window);
}

}  // namespace axle::sales
