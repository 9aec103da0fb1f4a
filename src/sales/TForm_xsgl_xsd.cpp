#include "sales/TForm_xsgl_xsd.h"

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

}  // namespace axle::sales
