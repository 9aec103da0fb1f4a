#include "purchasing/PurchaseTakeOverDialog.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "purchasing/ExcelImportPage.h"
#include "purchasing/PurchaseTakeOver.h"
#include "shell/Rights.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

}  // namespace

PurchaseTakeOverDialog::PurchaseTakeOverDialog(const PurchaseVoucherKind& kind, vouchers::VoucherDocument& voucher,
                                               PurchaseTakeOverPages pages, QWidget* parent)
    : QDialog(parent), kind_(kind), voucher_(voucher)
{
    setWindowTitle(u"旧单转入"_s);
    resize(860, 480);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);

    auto* parked = new QWidget(PageControl);
    parkedFilter_ = vouchers::makeTakeOverFilter(parked, u"gysmc"_s, QString());
    std::tie(gysmc, ywdh, rq1_check, rq1, rq2_check, rq2) = parkedFilter_.controls();
    Btn_save = makeButton(parked, u"查询[F1]"_s, u"Btn_save"_s);
    GridEh_zc = vouchers::takeOverListGrid(parked, u"GridEh_zc"_s, pages.stripedParked);
    GridEh_zc->setColumns(vouchers::takeOverHeaderColumns(u"gysmc"_s, u"供应商名称"_s));
    GridEh_zc->setToolTip(u"双击选择转入的业务单据"_s);
    choiceRadios_ = std::make_unique<vouchers::TakeOverChoiceRadios>(parked, kind_.takeOverChoices);
    R_zc = parked->findChild<QRadioButton*>(u"R_zc"_s);
    R_wsh = parked->findChild<QRadioButton*>(u"R_wsh"_s);
    auto* parkedLayout = new QVBoxLayout(parked);
    parkedLayout->addWidget(vouchers::takeOverFilterRow(parked, u"供应商名称:"_s, parkedFilter_, Btn_save));
    parkedLayout->addLayout(choiceRadios_->layout());
    parkedLayout->addWidget(GridEh_zc, 1);
    PageControl->addTab(parked, u"暂存转入"_s);

    if (pages.excel) {
        // Lines imported leave the header of the open voucher as it is.
        Page_excel = new ExcelImportPage({voucher_.number(), kind_.prefix, [this] { taken = vouchers::TakenVoucher{}; }},
                                         PageControl);
        Page_excel->setObjectName(u"Page_excel"_s);
        PageControl->addTab(Page_excel, u"Excel转入"_s);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    connect(Btn_save, &QPushButton::clicked, this, &PurchaseTakeOverDialog::Btn_saveClick);
    connect(GridEh_zc, &DataGrid::rowDoubleClicked, this, &PurchaseTakeOverDialog::GridEh_zcDblClick);
    auto* f1 = new QShortcut(Qt::Key_F1, this);
    connect(f1, &QShortcut::activated, this, [this] { searchShownPage(); });
}

void PurchaseTakeOverDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void PurchaseTakeOverDialog::FormShow()
{
    vouchers::presetTakeOverDates(parkedFilter_);
    choiceRadios_->applyRights();
}

void PurchaseTakeOverDialog::searchShownPage() { Btn_saveClick(); }

void PurchaseTakeOverDialog::Btn_saveClick()
{
    const BoundCondition c = parkedVoucherCondition(userContext(), kind_.prefix, vouchers::takeOverFilterOf(parkedFilter_),
                                                    choiceRadios_->chosenStates());
    runShowingErrors(
        [&] { GridEh_zc->setQuery(conn(), u"SELECT * FROM JHGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
}

void PurchaseTakeOverDialog::hand(const Row& header, HeaderShown how)
{
    taken = vouchers::TakenVoucher{header, how};
    accept();
}

void PurchaseTakeOverDialog::GridEh_zcDblClick()
{
    if (!GridEh_zc->isOpen() || GridEh_zc->currentRow() < 0) return;
    const QString chosen = GridEh_zc->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"是否确定转入业务单号为【"_s + chosen + u"】的单据?"_s, QString(), u"2"_s)) return;
    std::optional<Row> header;
    if (!runShowingErrors(
            [&] { header = voucher_.takeOver(chosen, {kTakeOver.from.begin(), kTakeOver.from.end()}); }))
        return;
    if (!header) return;
    hand(*header, HeaderShown::Reopened);
}

}  // namespace axle::purchasing
