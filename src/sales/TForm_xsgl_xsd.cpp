#include "sales/TForm_xsgl_xsd.h"

#include "sales/TForm_xsgl_xsd_jd.h"
#include "sales/TForm_xsgl_xsd_js.h"

namespace axle::sales {

namespace {
TForm_xsgl_xsd* openSale = nullptr;
}

TForm_xsgl_xsd::TForm_xsgl_xsd(QWidget* parent) : SalesVoucherWindow(salesKind(), parent)
{
    setObjectName(QStringLiteral("Form_xsgl_xsd"));
    openSale = this;
}

TForm_xsgl_xsd::~TForm_xsgl_xsd()
{
    if (openSale == this) openSale = nullptr;
}

TForm_xsgl_xsd* TForm_xsgl_xsd::instance() { return openSale; }

void TForm_xsgl_xsd::openIssueDialog() { showIssueDialog<TForm_xsgl_xsd_js>(); }

void TForm_xsgl_xsd::openTakeOverDialog() { showTakeOver<TForm_xsgl_xsd_jd>(kind()); }

}  // namespace axle::sales
