#include "sales/SalesTakeOverDialog.h"

#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

}  // namespace

SalesTakeOverDialog::SalesTakeOverDialog(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                         const QString& name, QWidget* parent)
    : QDialog(parent), kind_(kind), voucher_(voucher)
{
    setObjectName(name);
    setWindowTitle(u"旧单转入"_s);
    resize(860, 480);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    auto* parked = new QWidget(PageControl);
    filter_ = vouchers::makeTakeOverFilter(parked, u"khmc"_s, QString());
    std::tie(khmc, ywdh, rq1_check, rq1, rq2_check, rq2) = filter_.controls();
    Btn_save = makeButton(parked, u"查询[F1]"_s, u"Btn_save"_s);
    GridEh_zc = vouchers::takeOverListGrid(parked, u"GridEh_zc"_s, false);
    GridEh_zc->setColumns(vouchers::takeOverHeaderColumns(u"khmc"_s, u"客户名称"_s));
    GridEh_zc->setToolTip(u"双击选择转入的业务单据"_s);
    radios_ = std::make_unique<vouchers::TakeOverChoiceRadios>(parked, kind_.takeOverChoices);
    R_zc = parked->findChild<QRadioButton*>(u"R_zc"_s);
    R_ck = parked->findChild<QRadioButton*>(u"R_ck"_s);
    R_wsh = parked->findChild<QRadioButton*>(u"R_wsh"_s);
    auto* parkedLayout = new QVBoxLayout(parked);
    parkedLayout->addWidget(vouchers::takeOverFilterRow(parked, u"客户名称:"_s, filter_, Btn_save));
    parkedLayout->addLayout(radios_->layout());
    parkedLayout->addWidget(GridEh_zc, 1);
    PageControl->addTab(parked, u"暂存转入"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    connect(Btn_save, &QPushButton::clicked, this, &SalesTakeOverDialog::Btn_saveClick);
    connect(GridEh_zc, &DataGrid::rowDoubleClicked, this, &SalesTakeOverDialog::GridEh_zcDblClick);
}

void SalesTakeOverDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void SalesTakeOverDialog::FormShow()
{
    vouchers::presetTakeOverDates(filter_);
    radios_->applyRights();
}

void SalesTakeOverDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) return searchShownPage();
    // No grid deletes a row itself.
    if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier)) return;
    QDialog::keyPressEvent(event);
}

void SalesTakeOverDialog::searchShownPage() { Btn_saveClick(); }

void SalesTakeOverDialog::Btn_saveClick()
{
    const BoundCondition c = salesTakeOverCondition(userContext(), kind_, vouchers::takeOverFilterOf(filter_),
                                                    radios_->chosenStates());
    runShowingErrors(
        [&] { GridEh_zc->setQuery(conn(), u"SELECT * FROM XSGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
}

void SalesTakeOverDialog::GridEh_zcDblClick()
{
    if (!GridEh_zc->isOpen() || GridEh_zc->currentRow() < 0) return;
    const QString chosen = GridEh_zc->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"是否确定转入业务单号为【"_s + chosen + u"】的单据?"_s, QString(), u"2"_s)) return;
    std::optional<Row> header;
    if (!runShowingErrors([&] {
            header = voucher_.takeOver(chosen, radios_->chosenStates());
        }))
        return;
    if (header) hand(*header, vouchers::HeaderShown::Reopened);
}

void SalesTakeOverDialog::hand(const Row& row, vouchers::HeaderShown how)
{
    taken = vouchers::TakenVoucher{row, how};
    accept();
}

TForm_xsgl_bjd_jd::TForm_xsgl_bjd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_bjd_jd"_s, parent)
{
}

TForm_xsgl_dbd_jd::TForm_xsgl_dbd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_dbd_jd"_s, parent)
{
}

TForm_xsgl_thd_jd::TForm_xsgl_thd_jd(const SalesVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                     QWidget* parent)
    : SalesTakeOverDialog(kind, voucher, u"Form_xsgl_thd_jd"_s, parent)
{
}

}  // namespace axle::sales
