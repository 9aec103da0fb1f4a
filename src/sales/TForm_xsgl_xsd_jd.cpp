#include "sales/TForm_xsgl_xsd_jd.h"

#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"
#include "sales/QuotationConversion.h"
#include "sales/TForm_xsgl_xsd_jd_bj.h"
#include "sales/TForm_xsgl_xsd_jd_mx.h"
#include "vouchers/CodeIcons.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

}  // namespace

TForm_xsgl_xsd_jd::TForm_xsgl_xsd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher, QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_xsd_jd"_s, parent)
{
    quotations_ = new QWidget(PageControl);
    quotationFilter_ = vouchers::makeTakeOverFilter(quotations_, u"khmc"_s, u"_bj"_s);
    khmc_bj = quotationFilter_.partner;
    ywdh_bj = quotationFilter_.number;
    rq1_bj_check = quotationFilter_.fromTicked;
    rq1_bj = quotationFilter_.from;
    rq2_bj_check = quotationFilter_.toTicked;
    rq2_bj = quotationFilter_.to;
    Btn_ddzr = makeButton(quotations_, u"查询[F1]"_s, u"Btn_ddzr"_s);
    GridEh_bj = vouchers::takeOverListGrid(quotations_, u"GridEh_bj"_s, false);
    GridEh_bj->setColumns(QList<GridColumn>{{u"bj_bs"_s, u" "_s, true, 24}}
                          + vouchers::takeOverHeaderColumns(u"khmc"_s, u"客户名称"_s));
    vouchers::showCodeIcons(*GridEh_bj, u"bj_bs"_s);
    Btn_6 = makeButton(quotations_, u"整单转入"_s, u"Btn_6"_s);
    RzBitBtn1 = makeButton(quotations_, u"部分转入"_s, u"RzBitBtn1"_s);
    RzBitBtn2 = makeButton(quotations_, u"报价明细"_s, u"RzBitBtn2"_s);

    auto* commands = new QHBoxLayout;
    commands->addWidget(vouchers::codeIconLegend(quotations_, u"0"_s, u"- 单据全部未成交(未转入)"_s));
    commands->addWidget(vouchers::codeIconLegend(quotations_, u"1"_s, u"- 单据部分成交(部分转入)"_s));
    commands->addStretch(1);
    for (QPushButton* button : {Btn_6, RzBitBtn1, RzBitBtn2}) commands->addWidget(button);
    auto* layout = new QVBoxLayout(quotations_);
    layout->addWidget(vouchers::takeOverFilterRow(quotations_, u"客户名称:"_s, quotationFilter_, Btn_ddzr));
    layout->addWidget(GridEh_bj, 1);
    layout->addLayout(commands);
    PageControl->addTab(quotations_, u"报价转入"_s);

    connect(Btn_ddzr, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::Btn_ddzrClick);
    connect(Btn_6, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::Btn_6Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TForm_xsgl_xsd_jd::RzBitBtn2Click);
}

void TForm_xsgl_xsd_jd::FormShow()
{
    SalesTakeOverDialog::FormShow();
    vouchers::presetTakeOverDates(quotationFilter_);
}

void TForm_xsgl_xsd_jd::searchShownPage()
{
    if (PageControl->currentWidget() == quotations_) Btn_ddzrClick();
    else Btn_saveClick();
}

void TForm_xsgl_xsd_jd::Btn_ddzrClick()
{
    const BoundCondition c = quotationListCondition(userContext(), vouchers::takeOverFilterOf(quotationFilter_));
    runShowingErrors(
        [&] { GridEh_bj->setQuery(conn(), u"SELECT * FROM XSGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
}

bool TForm_xsgl_xsd_jd::quotationChosen() const { return GridEh_bj->isOpen() && GridEh_bj->currentRow() >= 0; }

void TForm_xsgl_xsd_jd::Btn_6Click()
{
    if (!quotationChosen()) return;
    const QString number = GridEh_bj->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"您确定要将报价单号为【"_s + number + u"】单据中的配件全部转成销售单吗?"_s, QString(), u"2"_s))
        return;
    std::optional<Row> quotation;
    const bool ran = runShowingErrors([&] {
        try {
            quotation = convertWholeQuotation(conn(), userContext(), voucher_.number(),
                                              GridEh_bj->value(u"id"_s).toLongLong());
        } catch (const ConversionRefused& refused) {
            ShowMessageKind(refused.text(), u"1"_s);
        }
    });
    if (ran && quotation) hand(*quotation, vouchers::HeaderShown::Carried);
}

void TForm_xsgl_xsd_jd::RzBitBtn1Click()
{
    if (!quotationChosen()) return;
    TForm_xsgl_xsd_jd_bj dialog(voucher_.number(), GridEh_bj->value(u"id"_s).toLongLong(),
                                GridEh_bj->value(u"ywdh"_s).toString(), this);
    Platform::instance().execModal(&dialog);
    if (dialog.convertedQuotation) hand(*dialog.convertedQuotation, vouchers::HeaderShown::Carried);
}

void TForm_xsgl_xsd_jd::RzBitBtn2Click()
{
    if (!quotationChosen()) return;
    TForm_xsgl_xsd_jd_mx viewer(this);
    viewer.QuotationDetailNo = GridEh_bj->value(u"ywdh"_s).toString();
    Platform::instance().execModal(&viewer);
}

}  // namespace axle::sales
