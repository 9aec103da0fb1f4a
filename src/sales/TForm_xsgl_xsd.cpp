#include "sales/TForm_xsgl_xsd.h"

#include "common/TData.h"
#include "platform/Platform.h"
#include "common/Messages.h"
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

void TForm_xsgl_xsd::openIssueDialog()
{
    double total = 0;
    try {
        total = salesLinesTotal(Data().Conn(), userContext(), ywdh->text());
    } catch (const DbError& error) {
        ShowMessageKind(error.text(), QStringLiteral("3"));
        return;
    }
    TForm_xsgl_xsd_js dialog({total, PaymentKindFlag, VoucherVatRate},
                             [this](const SalesIssueChoice& choice) { return issueChosen(choice); }, this);
    Platform::instance().execModal(&dialog);
}

}  // namespace axle::sales
