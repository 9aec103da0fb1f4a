/*
 * Asks for a repayment date and stores it for one voucher. chooseChaseDate() hands mode and
 * voucher number to the dialog before running it, and the dialog result carries back whether the
 * date was stored.
 */
#include "sales/TForm_xsgl_xszkcx_rq.h"

#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "sales/SalesChaseQuery.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_xszkcx_rq::TForm_xsgl_xszkcx_rq(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TForm_xsgl_xszkcx_rq"_s);
    setWindowTitle(u"选择日期"_s);
    rq = makeDatePicker(this, u"rq"_s);
    Btn_zk = makeButton(this, u"设置追款[F1]"_s, u"Btn_zk"_s);
    connect(Btn_zk, &QPushButton::clicked, this, &TForm_xsgl_xszkcx_rq::Btn_zkClick);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(u"选择还款日期:"_s, this));
    layout->addWidget(rq);
    layout->addWidget(Btn_zk);
}

void TForm_xsgl_xszkcx_rq::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening by the program starts from today's date as the platform gives it; a show by the
    // window system keeps the date already picked.
    if (!event->spontaneous()) rq->setDate(Platform::instance().today());
}

void TForm_xsgl_xszkcx_rq::Btn_zkClick()
{
    // Stays false when setChaseDate reports no success or throws, so the dialog then closes as
    // rejected and the caller does not refresh.
    bool stored = false;
    runShowingErrors(
        [&] { stored = setChaseDate(Data().Conn(), userContext(), DateDialogMode, ChaseVoucherNo, rq->date()); });
    if (stored) accept();
    else reject();
}

bool chooseChaseDate(const QString& mode, const QString& voucherNo)
{
    // The dialog lives on the stack for a single run, so no mode or voucher number is carried over
    // to the next call.
    TForm_xsgl_xszkcx_rq dialog;
    dialog.DateDialogMode = mode;
    dialog.ChaseVoucherNo = voucherNo;
    return Platform::instance().execModal(&dialog) == QDialog::Accepted;
}

void TForm_xsgl_xszkcx_rq::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        Btn_zk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::sales
