#pragma once

// The wage windows: the pay window "支付工资" with its amount dialog
// "支付金额", and the payment query "工资支付查询".

#include "accounts/Wages.h"
#include "platform/DataGrid.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace axle::accounts {

class TForm_zwgl_gzhs_zfgz;

// Pays one employee (PaymentRecordId "0") or changes a payment's paid amount
// and memo (PaymentRecordId the payment's id); saving refreshes the pay
// window's payments and closes.
class TForm_zwgl_gzhs_zfgz_one : public QDialog {
    Q_OBJECT

public:
    explicit TForm_zwgl_gzhs_zfgz_one(TForm_zwgl_gzhs_zfgz* payWindow, QWidget* parent = nullptr);

    QString PaymentRecordId = QStringLiteral("0");
    QLineEdit* zfje;
    QLineEdit* bz;
    QPushButton* Btn_1;  // "保存[F1]"
    QPushButton* Btn_2;  // "关闭[Esc]"

    void Btn_1Click();
    void Btn_2Click();

private:
    TForm_zwgl_gzhs_zfgz* payWindow_;
};

class TForm_zwgl_gzhs_zfgz : public QDialog {
    Q_OBJECT

public:
    explicit TForm_zwgl_gzhs_zfgz(QWidget* parent = nullptr);

    QComboBox* jbr;
    QComboBox* zffs;
    QDateEdit* zfrq;
    QSpinBox* nf;
    QSpinBox* yf;
    QPushButton* Btn_all;  // "全部支付"
    QPushButton* Btn_one;  // "单个支付"
    QPushButton* Btn_1;    // "修改[&E]"
    QPushButton* Btn_2;    // "删除[&D]"
    QPushButton* Btn_3;    // "导出[&X]"
    QPushButton* Btn_4;    // "打印[&P]"
    DataGrid* GridEh_ygzl;
    DataGrid* GridEh_zfgz;

    // The payment the window's fields describe, at the platform's time now.
    WagePayment payment() const;
    // Shows the payments of the window's year and month, on the same row
    // when they are shown already.
    void refreshPayments();

    void FormShow();
    void Btn_allClick();
    void Btn_oneClick();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();
    void Btn_4Click();
    void Esc1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

class TForm_zwgl_gzhs_gzzfcx : public QDialog {
    Q_OBJECT

public:
    explicit TForm_zwgl_gzhs_gzzfcx(QWidget* parent = nullptr);

    QLineEdit* ygxm;
    QComboBox* jbr;
    QComboBox* zffs;
    QSpinBox* nf;
    QSpinBox* yf1;
    QSpinBox* yf2;
    QComboBox* gzzt;
    QComboBox* zfdm;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QPushButton* Btn_cx;  // "查询[F1]"
    QPushButton* Btn_1;   // "删除"
    QPushButton* Btn_2;   // "打印"
    QPushButton* Btn_3;   // "导出"
    DataGrid* GridEh_gz;

    // The filter as the controls stand.
    WageSearch search() const;

    void FormShow();
    void Btn_cxClick();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();
    void zfdmExit();
    void Esc1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int defaultYear_ = 0;
    int defaultMonth_ = 0;
};

}  // namespace axle::accounts
