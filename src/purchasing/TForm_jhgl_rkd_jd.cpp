#include "purchasing/TForm_jhgl_rkd_jd.h"

#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "vouchers/CodeIcons.h"
#include "purchasing/ExcelImportPage.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/TForm_jhgl_rkd_jd_dh.h"
#include "purchasing/TForm_jhgl_rkd_jd_mx.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

}  // namespace

TForm_jhgl_rkd_jd::TForm_jhgl_rkd_jd(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : PurchaseTakeOverDialog(kind, voucher, {.excel = true, .stripedParked = true}, parent)
{
    setObjectName(u"Form_jhgl_rkd_jd"_s);

    auto* orders = new QWidget(PageControl);
    orderFilter_ = makeFilterControls(orders, u"_dd"_s);
    gysmc_dd = orderFilter_.partner;
    ywdh_dd = orderFilter_.number;
    rq1_dd_check = orderFilter_.fromTicked;
    rq1_dd = orderFilter_.from;
    rq2_dd_check = orderFilter_.toTicked;
    rq2_dd = orderFilter_.to;
    Btn_ddzr = makeButton(orders, u"查询[F1]"_s, u"Btn_ddzr"_s);
    GridEh_dd = listGrid(orders, u"GridEh_dd"_s, true);
    GridEh_dd->setColumns(QList<GridColumn>{{u"dh_bs"_s, u" "_s, true, 24}} + headerColumns());
    vouchers::showCodeIcons(*GridEh_dd, u"dh_bs"_s);
    Btn_6 = makeButton(orders, u"整单转入"_s, u"Btn_6"_s);
    RzBitBtn1 = makeButton(orders, u"部分转入"_s, u"RzBitBtn1"_s);
    RzBitBtn2 = makeButton(orders, u"订单明细"_s, u"RzBitBtn2"_s);
    auto* legend = new QHBoxLayout;
    legend->addWidget(vouchers::codeIconLegend(orders, u"0"_s, u"- 整单未入"_s));
    legend->addWidget(vouchers::codeIconLegend(orders, u"1"_s, u"- 部分转入"_s));
    legend->addStretch(1);
    legend->addWidget(Btn_6);
    legend->addWidget(RzBitBtn1);
    legend->addWidget(RzBitBtn2);
    auto* ordersLayout = new QVBoxLayout(orders);
    ordersLayout->addWidget(filterRow(orders, orderFilter_, Btn_ddzr));
    ordersLayout->addWidget(GridEh_dd, 1);
    ordersLayout->addLayout(legend);
    PageControl->insertTab(1, orders, u"订单转入"_s);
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
    PurchaseTakeOverDialog::FormShow();
    const QDate today = Platform::instance().today();
    rq1_dd->setDate(today.addDays(-1));
    rq2_dd->setDate(today);
}

void TForm_jhgl_rkd_jd::searchShownPage()
{
    if (PageControl->currentIndex() == 0) Btn_saveClick();
    if (PageControl->currentIndex() == 1) Btn_ddzrClick();
}

void TForm_jhgl_rkd_jd::Btn_ddzrClick()
{
    const BoundCondition c = openOrderCondition(userContext(), filterOf(orderFilter_));
    runShowingErrors(
        [&] { GridEh_dd->setQuery(conn(), u"SELECT * FROM JHGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
    orderRowChanged();
}

void TForm_jhgl_rkd_jd::orderRowChanged()
{
    // A partly taken order can only be continued partly.
    Btn_6->setEnabled(GridEh_dd->currentRow() < 0 || GridEh_dd->value(u"dh_bs"_s).toString() != u"1"_s);
}

void TForm_jhgl_rkd_jd::Btn_6Click()
{
    if (!GridEh_dd->isOpen() || GridEh_dd->currentRow() < 0) return;
    const QString order = GridEh_dd->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"您确定要将订货单号为【"_s + order + u"】单据中的配件全部转成入库单吗?"_s, QString(), u"2"_s))
        return;
    std::optional<Row> orderHeader;
    if (!runShowingErrors([&] {
            orderHeader = takeOverWholeOrder(conn(), userContext(), voucher_.number(),
                                             GridEh_dd->value(u"id"_s).toLongLong());
        }))
        return;
    if (!orderHeader) return;
    hand(*orderHeader, HeaderShown::Carried);
}

void TForm_jhgl_rkd_jd::RzBitBtn1Click()
{
    if (!GridEh_dd->isOpen() || GridEh_dd->currentRow() < 0) return;
    TForm_jhgl_rkd_jd_dh part(voucher_.number(), GridEh_dd->value(u"id"_s).toLongLong(),
                              GridEh_dd->value(u"ywdh"_s).toString(), this);
    Platform::instance().execModal(&part);
    if (!part.takenOrder) return;
    hand(*part.takenOrder, HeaderShown::Carried);
}

void TForm_jhgl_rkd_jd::RzBitBtn2Click()
{
    if (!GridEh_dd->isOpen() || GridEh_dd->currentRow() < 0) return;
    TForm_jhgl_rkd_jd_mx details(this);
    details.OrderDetailNumber = GridEh_dd->value(u"ywdh"_s).toString();
    Platform::instance().execModal(&details);
}

}  // namespace axle::purchasing
