#pragma once

// The month-end stock balance window "库存月未结存": keeps the balance day
// of the month and the first balance month, and takes this month's balance
// (a copy of the stock rows into KCJC001). The main menu opens it after the
// administrator password.

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle {

class TForm_sjwh_kcymjc : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_kcymjc(QWidget* parent = nullptr);

    QLineEdit* kcjc;      // "每月库存结存日:" 1..31
    QLineEdit* kcjc_scy;  // "初始结存月份为:" 1..12
    QLineEdit* Edit_scjc; // "上次库存结存为:" (read only)
    QLineEdit* Edit_scyf; // "月份:" (read only)
    QLineEdit* Edit_bcyf; // "本次结存月份为:" (read only) 1..12
    QPushButton* BtnSave; // "保存[&S]"
    QPushButton* BtnJc;   // "本月库存结存[F1]"

    void FormShow();
    void BtnSaveClick();
    void BtnJcClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStoredValues();

    // The moment the window was made: the date of the balance.
    const QDate created_;
    // The month the balance is of (its first day), as shown in Edit_bcyf.
    QDate balanceMonth_;
};

}  // namespace axle
