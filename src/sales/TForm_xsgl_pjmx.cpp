#include "sales/TForm_xsgl_pjmx.h"

#include "common/TData.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "vouchers/VoucherHistory.h"
#include "sales/SalesLineColumns.h"

#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_pjmx::TForm_xsgl_pjmx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TForm_xsgl_pjmx"_s);
    setWindowTitle(u"单据配件明细"_s);
    resize(980, 420);

    GridEh_pjmx = makeSalesLineGrid(this, {u"ck_dd"_s, u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"dw"_s, u"sl"_s, u"xsdj"_s,
                                           u"xsje"_s, u"ck"_s, u"hw"_s});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridEh_pjmx);
}

void TForm_xsgl_pjmx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_xsgl_pjmx::FormShow()
{
    const BoundCondition query = vouchers::voucherLinesQuery(userContext(), LinesVoucherNo, vouchers::kSalesTables);
    runShowingErrors([&] { GridEh_pjmx->setQuery(Data().Conn(), query.text, query.binds); });
}

void showSalesVoucherLines(const QString& voucherNo)
{
    TForm_xsgl_pjmx window;
    window.LinesVoucherNo = voucherNo;
    Platform::instance().execModal(&window);
}

}  // namespace axle::sales
