#include "purchasing/TForm_jhgl_dhd.h"

#include "purchasing/ExcelImportOpener.h"
#include "purchasing/TForm_jhgl_dhd_js.h"

namespace axle::purchasing {

namespace {
TForm_jhgl_dhd* openOrderInquiry = nullptr;
}

TForm_jhgl_dhd::TForm_jhgl_dhd(QWidget* parent) : PurchaseVoucherWindow(orderInquiryKind(), parent)
{
    setObjectName(QStringLiteral("Form_jhgl_dhd"));
    openOrderInquiry = this;
}

TForm_jhgl_dhd::~TForm_jhgl_dhd()
{
    if (openOrderInquiry == this) openOrderInquiry = nullptr;
}

TForm_jhgl_dhd* TForm_jhgl_dhd::instance() { return openOrderInquiry; }

void TForm_jhgl_dhd::openIssueDialog() { showIssueDialog<TForm_jhgl_dhd_js>(); }

void TForm_jhgl_dhd::openTakeOverDialog()
{
    // The take-over dialog TForm_jhgl_dhd_jd opens here once it exists; until
    // then its page "Excel转入" stands alone.
    openExcelImport(*this);
}

}  // namespace axle::purchasing
