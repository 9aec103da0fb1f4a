#include "vouchers/TakeOverDialog.h"

#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

TakeOverDialog::TakeOverDialog(const TakeOverDialogShape& shape, const std::vector<TakeOverChoice>& choices,
                               VoucherDocument& voucher, QWidget* parent)
    : QDialog(parent), voucher_(voucher), headerTable_(shape.headerTable)
{
    setObjectName(shape.objectName);
    setWindowTitle(u"旧单转入"_s);
    resize(860, 480);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    auto* parked = new QWidget(PageControl);
    filter_ = makeTakeOverFilter(parked, shape.partnerField, QString());
    std::tie(partnerName, ywdh, rq1_check, rq1, rq2_check, rq2) = filter_.controls();
    Btn_save = makeButton(parked, u"查询[F1]"_s, u"Btn_save"_s);
    GridEh_zc = takeOverListGrid(parked, u"GridEh_zc"_s, shape.stripedParked);
    GridEh_zc->setColumns(takeOverHeaderColumns(shape.partnerField, shape.partnerTitle));
    GridEh_zc->setToolTip(u"双击选择转入的业务单据"_s);
    radios_ = std::make_unique<TakeOverChoiceRadios>(parked, choices);
    R_zc = parked->findChild<QRadioButton*>(u"R_zc"_s);
    R_ck = parked->findChild<QRadioButton*>(u"R_ck"_s);
    R_wsh = parked->findChild<QRadioButton*>(u"R_wsh"_s);
    auto* parkedLayout = new QVBoxLayout(parked);
    parkedLayout->addWidget(takeOverFilterRow(parked, shape.partnerTitle + u":"_s, filter_, Btn_save));
    parkedLayout->addLayout(radios_->layout());
    parkedLayout->addWidget(GridEh_zc, 1);
    PageControl->addTab(parked, u"暂存转入"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    connect(Btn_save, &QPushButton::clicked, this, &TakeOverDialog::Btn_saveClick);
    connect(GridEh_zc, &DataGrid::rowDoubleClicked, this, &TakeOverDialog::GridEh_zcDblClick);
}

void TakeOverDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TakeOverDialog::FormShow()
{
    presetTakeOverDates(filter_);
    radios_->applyRights();
}

void TakeOverDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) return searchShownPage();
    // No grid deletes a row itself.
    if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier)) return;
    QDialog::keyPressEvent(event);
}

void TakeOverDialog::searchShownPage() { Btn_saveClick(); }

std::vector<VoucherState> TakeOverDialog::reopenStates() const { return radios_->chosenStates(); }

void TakeOverDialog::Btn_saveClick()
{
    const BoundCondition c = parkedCondition(takeOverFilterOf(filter_), radios_->chosenStates());
    const QString statement = u"SELECT * FROM "_s + headerTable_ + u" WHERE "_s + c.text + u" ORDER BY id DESC"_s;
    runShowingErrors([&] { GridEh_zc->setQuery(Data().Conn(), statement, c.binds); });
}

void TakeOverDialog::GridEh_zcDblClick()
{
    if (!GridEh_zc->isOpen() || GridEh_zc->currentRow() < 0) return;
    const QString chosen = GridEh_zc->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"是否确定转入业务单号为【"_s + chosen + u"】的单据?"_s, QString(), u"2"_s)) return;
    std::optional<Row> header;
    if (!runShowingErrors([&] { header = voucher_.takeOver(chosen, reopenStates()); })) return;
    if (header) hand(*header, HeaderShown::Reopened);
}

void TakeOverDialog::hand(const Row& header, HeaderShown how)
{
    taken = TakenVoucher{header, how};
    accept();
}

}  // namespace axle::vouchers
