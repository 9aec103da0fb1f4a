/*
 * Adds a quotation page to the sales take-over dialog. A search fills the grid with quotations,
 * and the chosen one is converted whole, converted by typed quantities in a second dialog, or only
 * viewed. Both conversions get the number of the window's voucher, and a finished one returns the
 * quotation row, which goes through hand to the base dialog. A refusal or an error yields no row,
 * so nothing is handed on.
 */
#include "sales/TForm_xsgl_xsd_jd.h"

#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "platform/Platform.h"
#include "sales/QuotationConversion.h"
#include "sales/TForm_xsgl_xsd_jd_bj.h"
#include "sales/TForm_xsgl_xsd_jd_mx.h"

#include <QTabWidget>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

}  // namespace

TForm_xsgl_xsd_jd::TForm_xsgl_xsd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_xsd_jd"_s, parent)
{
    quotations_ = new vouchers::CarrySourcePage(
        PageControl, {.partnerField = u"khmc"_s, .partnerTitle = u"客户名称"_s, .suffix = u"_bj"_s,
                      .listName = u"GridEh_bj"_s, .striped = false, .markField = u"bj_bs"_s,
                      .noneCarried = u"- 单据全部未成交(未转入)"_s, .partCarried = u"- 单据部分成交(部分转入)"_s,
                      .detailsCaption = u"报价明细"_s});
    // std::tie assigns by position, and several of these controls share a type, so a swapped pair
    // would still compile and leave the wrong control under a name.
    std::tie(khmc_bj, ywdh_bj, rq1_bj_check, rq1_bj, rq2_bj_check, rq2_bj) = quotations_->filter.controls();
    std::tie(Btn_ddzr, GridEh_bj, Btn_6, RzBitBtn1, RzBitBtn2) = quotations_->commands();
    PageControl->addTab(quotations_, u"报价转入"_s);

    connect(Btn_ddzr, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::Btn_ddzrClick);
    connect(Btn_6, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::Btn_6Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::RzBitBtn2Click);
}

void TForm_xsgl_xsd_jd::FormShow()
{
    SalesTakeOverDialog::FormShow();
    vouchers::presetTakeOverDates(quotations_->filter);
}

// The shared search goes to the page in front: quotations here, the base's own search for any
// other page.
void TForm_xsgl_xsd_jd::searchShownPage()
{
    if (PageControl->currentWidget() == quotations_) Btn_ddzrClick();
    else Btn_saveClick();
}

void TForm_xsgl_xsd_jd::Btn_ddzrClick()
{
    const BoundCondition c = quotationListCondition(userContext(), vouchers::takeOverFilterOf(quotations_->filter));
    // The condition text follows WHERE directly, so it must not be empty; its values travel
    // separately as binds.
    runShowingErrors(
        [&] { GridEh_bj->setQuery(conn(), u"SELECT * FROM XSGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
}

void TForm_xsgl_xsd_jd::Btn_6Click()
{
    if (!quotations_->chosen()) return;
    const QString number = GridEh_bj->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"您确定要将报价单号为【"_s + number + u"】单据中的配件全部转成销售单吗?"_s, QString(), u"2"_s))
        return;
    std::optional<Row> quotation;
    // A refusal is shown by the inner call and leaves quotation empty, while any other exception
    // reaches runShowingErrors. Both have to pass before hand is called.
    const bool ran = runShowingErrors([&] {
        quotation = conversionShowingRefusal([&] {
            return convertWholeQuotation(conn(), userContext(), voucher_.number(), GridEh_bj->value(u"id"_s).toLongLong());
        });
    });
    if (ran && quotation) hand(*quotation, vouchers::HeaderShown::Carried);
}

void TForm_xsgl_xsd_jd::RzBitBtn1Click()
{
    if (!quotations_->chosen()) return;
    TForm_xsgl_xsd_jd_bj dialog(voucher_.number(), GridEh_bj->value(u"id"_s).toLongLong(),
                                GridEh_bj->value(u"ywdh"_s).toString(), this);
    Platform::instance().execModal(&dialog);
    // Tested after the modal loop has ended, for the dialog may close without having carried
    // anything.
    if (dialog.carriedSource) hand(*dialog.carriedSource, vouchers::HeaderShown::Carried);
}

void TForm_xsgl_xsd_jd::RzBitBtn2Click()
{
    if (!quotations_->chosen()) return;
    TForm_xsgl_xsd_jd_mx viewer(this);
    viewer.QuotationDetailNo = GridEh_bj->value(u"ywdh"_s).toString();
    Platform::instance().execModal(&viewer);
}

}  // namespace axle::sales
