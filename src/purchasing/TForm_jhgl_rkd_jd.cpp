/*
 * Extends the purchase take-over dialog with a page that searches order inquiries and carries
 * their lines into the receipt being written. A search fills the order grid, and the current row
 * then decides which buttons apply. An order is carried whole after a question, or partly through
 * a second dialog; both ways end in hand, which receives the carried header. A third button just
 * shows the order's details.
 */
#include "purchasing/TForm_jhgl_rkd_jd.h"

#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "platform/Platform.h"
#include "purchasing/ExcelImportPage.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/TForm_jhgl_rkd_jd_dh.h"
#include "purchasing/TForm_jhgl_rkd_jd_mx.h"

#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

}  // namespace

TForm_jhgl_rkd_jd::TForm_jhgl_rkd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : PurchaseTakeOverDialog(kind, voucher, u"Form_jhgl_rkd_jd"_s, {.excel = true, .stripedParked = true}, parent)
{
    orders_ = new vouchers::CarrySourcePage(
        PageControl, {.partnerField = u"gysmc"_s, .partnerTitle = u"供应商名称"_s, .suffix = u"_dd"_s,
                      .listName = u"GridEh_dd"_s, .striped = true, .markField = u"dh_bs"_s,
                      .noneCarried = u"- 整单未入"_s, .partCarried = u"- 部分转入"_s, .detailsCaption = u"订单明细"_s});
    // The page has already made these widgets; the members only point to them and must be set
    // before the connects below use them.
    std::tie(gysmc_dd, ywdh_dd, rq1_dd_check, rq1_dd, rq2_dd_check, rq2_dd) = orders_->filter.controls();
    std::tie(Btn_ddzr, GridEh_dd, Btn_6, RzBitBtn1, RzBitBtn2) = orders_->commands();
    // Position 1 puts the orders between the base's two pages. searchShownPage depends on these
    // positions.
    PageControl->insertTab(1, orders_, u"订单转入"_s);
    PageControl->setCurrentIndex(0);

    connect(Btn_ddzr, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::Btn_ddzrClick);
    connect(GridEh_dd, &DataGrid::currentRowChanged, this, &TForm_jhgl_rkd_jd::orderRowChanged);
    connect(Btn_6, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::Btn_6Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::RzBitBtn2Click);
    // Shift+Del forgets a sheet read for the import.
    auto* dropSheet = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete), this);
    connect(dropSheet, &QShortcut::activated, this, [this] { Page_excel->DropSheet(); });
}

void TForm_jhgl_rkd_jd::FormShow()
{
    // The base prepares its own pages first; the orders page has a separate filter and needs its
    // dates preset here.
    PurchaseTakeOverDialog::FormShow();
    vouchers::presetTakeOverDates(orders_->filter);
}

void TForm_jhgl_rkd_jd::searchShownPage()
{
    if (PageControl->currentIndex() == 0) Btn_saveClick();
    // The Excel page has no search, so nothing happens while it is shown.
    if (PageControl->currentIndex() == 1) Btn_ddzrClick();
}

void TForm_jhgl_rkd_jd::Btn_ddzrClick()
{
    // The condition's text and its binds belong together and go into the query as a pair; the
    // highest id is listed first.
    const BoundCondition c = openOrderCondition(userContext(), vouchers::takeOverFilterOf(orders_->filter));
    runShowingErrors(
        [&] { GridEh_dd->setQuery(conn(), u"SELECT * FROM JHGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
    // Called directly because new rows need not bring a row change signal, and Btn_6 would keep
    // the state of the order shown before.
    orderRowChanged();
}

// With no current row the button stays enabled, since Btn_6Click checks for a chosen order itself.
void TForm_jhgl_rkd_jd::orderRowChanged()
{
    // A partly taken order can only be continued partly.
    Btn_6->setEnabled(GridEh_dd->currentRow() < 0 || GridEh_dd->value(u"dh_bs"_s).toString() != u"1"_s);
}

void TForm_jhgl_rkd_jd::Btn_6Click()
{
    if (!orders_->chosen()) return;
    const QString order = GridEh_dd->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"您确定要将订货单号为【"_s + order + u"】单据中的配件全部转成入库单吗?"_s, QString(), u"2"_s))
        return;
    std::optional<Row> orderHeader;
    // A failure is shown to the user and ends the command here, so hand never receives a header
    // from a failed transfer.
    if (!runShowingErrors([&] {
            orderHeader = takeOverWholeOrder(conn(), userContext(), voucher_.number(),
                                             GridEh_dd->value(u"id"_s).toLongLong());
        }))
        return;
    // The transfer can also end without an error and without a header; the dialog then stays as it
    // is.
    if (!orderHeader) return;
    hand(*orderHeader, HeaderShown::Carried);
}

void TForm_jhgl_rkd_jd::RzBitBtn1Click()
{
    if (!orders_->chosen()) return;
    // The dialog needs both keys of the order: the id for the transfer and the number for listing
    // its lines.
    TForm_jhgl_rkd_jd_dh part(voucher_.number(), GridEh_dd->value(u"id"_s).toLongLong(),
                              GridEh_dd->value(u"ywdh"_s).toString(), this);
    Platform::instance().execModal(&part);
    // Whether something was carried is read from carriedSource, not from the dialog's result;
    // closing it without a transfer hands nothing on.
    if (!part.carriedSource) return;
    hand(*part.carriedSource, HeaderShown::Carried);
}

void TForm_jhgl_rkd_jd::RzBitBtn2Click()
{
    if (!orders_->chosen()) return;
    TForm_jhgl_rkd_jd_mx details(this);
    // Must be set before the dialog is shown, because its show event runs the queries with this
    // number.
    details.OrderDetailNumber = GridEh_dd->value(u"ywdh"_s).toString();
    Platform::instance().execModal(&details);
}

}  // namespace axle::purchasing
