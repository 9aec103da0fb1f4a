#pragma once

// The date dialog "选择日期" of the chase: a promised repayment date for one
// voucher. In mode "XSJK" (the receivables settlement) it starts chasing the
// voucher with that date; in any other mode ("XSZK", the chase list) it only
// sets the date. The opener sets DateDialogMode and ChaseVoucherNo; the
// dialog is accepted when the date was stored, Esc closes it unchanged.

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace axle::sales {

class TForm_xsgl_xszkcx_rq : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xszkcx_rq(QWidget* parent = nullptr);

    QString DateDialogMode;
    QString ChaseVoucherNo;

    QDateEdit* rq;        // "选择还款日期:"
    QPushButton* Btn_zk;  // "设置追款[F1]"

    void Btn_zkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Opens the dialog for the voucher; true when a date was stored.
bool chooseChaseDate(const QString& mode, const QString& voucherNo);

}  // namespace axle::sales
