#include "admin/TForm_sjwh_zylsjl.h"

#include "admin/FormParts.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "platform/ProgressWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle {

using namespace admin;

VoucherHistoryGroup::VoucherHistoryGroup(VoucherFamily group, const QString& transferCaption, const QString& deleteCaption,
                                         QWidget* parent)
    : QGroupBox(parent), group(group)
{
    const bool sales = group == VoucherFamily::Sales;
    setTitle(sales ? QStringLiteral("转移/删除 销售历史记录") : QStringLiteral("转移/删除 进货历史记录"));
    const QString side = sales ? QStringLiteral("_xs") : QStringLiteral("_jh");
    rq1_bs = new QCheckBox(QStringLiteral("业务日期:"), this);
    rq1 = new QDateEdit(this);
    rq2_bs = new QCheckBox(QStringLiteral("日 期 至:"), this);
    rq2 = new QDateEdit(this);
    rq1_bs->setObjectName(QStringLiteral("rq1_bs") + side);
    rq1->setObjectName(QStringLiteral("rq1") + side);
    rq2_bs->setObjectName(QStringLiteral("rq2_bs") + side);
    rq2->setObjectName(QStringLiteral("rq2") + side);
    for (QDateEdit* date : {rq1, rq2}) {
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
    }
    auto* kinds = new QHBoxLayout;
    for (const VoucherKindBox& kind : voucherKindBoxes(group)) {
        auto* box = new QCheckBox(kind.caption, this);
        box->setObjectName(QStringLiteral("CheckBox_") + kind.kind.toLower());
        KindBoxes << box;
        kinds->addWidget(box);
    }
    RadioButton_dq = new QRadioButton(QStringLiteral("删除当前历史记录"), this);
    RadioButton_ls = new QRadioButton(QStringLiteral("删除被转移历史记录"), this);
    RadioButton_dq->setObjectName(QStringLiteral("RadioButton_dq") + side);
    RadioButton_ls->setObjectName(QStringLiteral("RadioButton_ls") + side);
    BtnTransfer = makeButton(this, transferCaption, QStringLiteral("BtnTransfer") + side);
    BtnDelete = makeButton(this, deleteCaption, QStringLiteral("BtnDelete") + side);

    auto* layout = new QGridLayout(this);
    layout->addWidget(rq1_bs, 0, 0);
    layout->addWidget(rq1, 0, 1);
    layout->addWidget(rq2_bs, 0, 2);
    layout->addWidget(rq2, 0, 3);
    layout->addLayout(kinds, 1, 0, 1, 4);
    layout->addWidget(RadioButton_dq, 2, 0, 1, 2);
    layout->addWidget(RadioButton_ls, 2, 2, 1, 2);
    layout->addWidget(BtnTransfer, 3, 2);
    layout->addWidget(BtnDelete, 3, 3);
}

void VoucherHistoryGroup::reset(const QDate& today)
{
    rq1->setDate(today.addMonths(-3));
    rq2->setDate(today.addMonths(-6));
    rq1_bs->setChecked(false);
    rq2_bs->setChecked(false);
    for (QCheckBox* box : KindBoxes) box->setChecked(true);
    RadioButton_dq->setChecked(true);
}

VoucherDates VoucherHistoryGroup::dates() const
{
    VoucherDates picked;
    if (rq1_bs->isChecked()) picked.from = rq1->date();
    if (rq2_bs->isChecked()) picked.to = rq2->date();
    return picked;
}

QList<VoucherKindBox> VoucherHistoryGroup::tickedKinds() const
{
    QList<VoucherKindBox> ticked;
    const QList<VoucherKindBox>& kinds = voucherKindBoxes(group);
    for (int i = 0; i < int(KindBoxes.size()); ++i)
        if (KindBoxes.at(i)->isChecked()) ticked << kinds.at(i);
    return ticked;
}

TForm_sjwh_zylsjl::TForm_sjwh_zylsjl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_zylsjl"));
    setWindowTitle(QStringLiteral("转移/删除 历史记录"));
    GroupBox_xs = new VoucherHistoryGroup(VoucherFamily::Sales, QStringLiteral("转移记录[&X]"), QStringLiteral("删除记录[&D]"), this);
    GroupBox_xs->setObjectName(QStringLiteral("GroupBox_xs"));
    GroupBox_jh =
        new VoucherHistoryGroup(VoucherFamily::Purchase, QStringLiteral("转移记录[&R]"), QStringLiteral("删除记录[&E]"), this);
    GroupBox_jh->setObjectName(QStringLiteral("GroupBox_jh"));
    auto* banner = new QLabel(
        QStringLiteral("** 记录被转移/删除后可以提高销售、入库等开单的速度,转移后销售单中价格将不跟踪被转移的记录 **"), this);
    banner->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(GroupBox_xs);
    layout->addWidget(GroupBox_jh);

    connect(GroupBox_xs->BtnTransfer, &QPushButton::clicked, this, &TForm_sjwh_zylsjl::BtnXsTransferClick);
    connect(GroupBox_xs->BtnDelete, &QPushButton::clicked, this, &TForm_sjwh_zylsjl::BtnXsDeleteClick);
    connect(GroupBox_jh->BtnTransfer, &QPushButton::clicked, this, &TForm_sjwh_zylsjl::BtnJhTransferClick);
    connect(GroupBox_jh->BtnDelete, &QPushButton::clicked, this, &TForm_sjwh_zylsjl::BtnJhDeleteClick);
}

void TForm_sjwh_zylsjl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_zylsjl::FormShow()
{
    const QDate today = Platform::instance().today();
    GroupBox_xs->reset(today);
    GroupBox_jh->reset(today);
}

void TForm_sjwh_zylsjl::transfer(const VoucherHistoryGroup& side)
{
    const VoucherDates dates = side.dates();
    runPasses(side, transferQuestion(side.group), transferDoneText(side.group),
              [&](const VoucherKindBox& kind, const PassProgress& progress) {
                  return transferVouchers(Data().Conn(), userContext(), side.group, kind, dates, progress);
              });
}

void TForm_sjwh_zylsjl::remove(const VoucherHistoryGroup& side)
{
    const VoucherDates dates = side.dates();
    const VoucherPlace place = side.RadioButton_ls->isChecked() ? VoucherPlace::Archive : VoucherPlace::Current;
    runPasses(side, deleteQuestion(side.group), deleteDoneText(side.group),
              [&](const VoucherKindBox& kind, const PassProgress& progress) {
                  return deleteVouchers(Data().Conn(), userContext(), side.group, kind, dates, place, progress);
              });
}

void TForm_sjwh_zylsjl::runPasses(
    const VoucherHistoryGroup& side, const QString& question, const QString& doneText,
    const std::function<admin::VoucherMoveOutcome(const admin::VoucherKindBox&, const admin::PassProgress&)>& pass)
{
    if (!ShowMessageKind(question, QString(), QStringLiteral("2"))) return;
    QStringList leftOpen;
    int done = 0, keptOwing = 0;
    bool cancelled = false;
    try {
        ProgressWindow progress(windowTitle(), QStringLiteral("正在处理历史记录，请稍候..."), ProgressWindow::Cancel::Offered);
        for (const VoucherKindBox& kind : side.tickedKinds()) {
            const VoucherMoveOutcome outcome = pass(
                kind, [&](qint64 part, qint64 total) { return progress.goOn(part, total); });
            leftOpen += outcome.leftOpen;
            done += outcome.done;
            keptOwing += outcome.keptOwing;
            if (outcome.cancelled) {
                cancelled = true;
                break;
            }
        }
    } catch (const DbError& error) {
        // The sets done so far stay done; the failing set stays whole.
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return;
    }
    if (!leftOpen.isEmpty()) ShowMessageKind(leftOpenText(leftOpen), QStringLiteral("2"));
    if (cancelled) ShowMessageKind(cancelledText(done), QStringLiteral("2"));
    else ShowMessageKind(withKeptOwing(doneText, keptOwing), QStringLiteral("1"));
}

}  // namespace axle
