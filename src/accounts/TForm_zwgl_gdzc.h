#pragma once

// The fixed-asset windows: the register "资产列表" with its asset dialog
// "资产增加" and disposal dialog "资产减少", and the disposal records
// "资产减少查询".

#include "accounts/Assets.h"
#include "platform/DataGrid.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace axle::accounts {

// Adds assets one after the other (AssetRecordId "0") or changes one asset
// and closes; every save refreshes the register it was opened from.
class TForm_zwgl_zcadd : public QDialog {
    Q_OBJECT

public:
    explicit TForm_zwgl_zcadd(DataGrid* list = nullptr, QWidget* parent = nullptr);

    QString AssetRecordId = QStringLiteral("0");
    QDateEdit* rzrq;
    QLineEdit* zcbh;
    QLineEdit* zcmc;
    QLineEdit* ggxh;
    QLineEdit* gjje;
    QComboBox* ssbm;
    QComboBox* dqzk;
    QLineEdit* cfwz;
    QPlainTextEdit* bz;
    QPushButton* RzBitBtn1;  // "保存[&S]"
    QPushButton* RzBitBtn2;  // "取消[Esc]"

    // Opens the dialog on an asset of the register for changing it.
    void loadAsset(const Row& row);

    void FormShow();
    void RzBitBtn1Click();
    void RzBitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DataGrid* list_;
};

// Moves one asset (DisposalAssetId) into the disposal records.
class TForm_zwgl_zcjs : public QDialog {
    Q_OBJECT

public:
    explicit TForm_zwgl_zcjs(DataGrid* list = nullptr, QWidget* parent = nullptr);

    QString DisposalAssetId;
    QLineEdit* zcbh;
    QLineEdit* zcmc;
    QLineEdit* ggxh;
    QDateEdit* jsrq;
    QComboBox* jsfs;
    QLineEdit* sdje;
    QPlainTextEdit* bz;
    QPushButton* RzBitBtn1;  // "保存[&S]"
    QPushButton* RzBitBtn2;  // "关闭[Esc]"

    void FormShow();
    void RzBitBtn1Click();
    void RzBitBtn2Click();

private:
    DataGrid* list_;
};

class TForm_zwgl_gdzc_zclb : public QDialog {
    Q_OBJECT

public:
    explicit TForm_zwgl_gdzc_zclb(QWidget* parent = nullptr);

    QToolButton* BtnNew;
    QToolButton* BtnEdit;
    QToolButton* BtnDelete;
    QToolButton* Btn_Js;
    QToolButton* BtnPrint;
    QToolButton* BtnXls;
    QToolButton* BtnExit;
    DataGrid* GridEh_zclb;

    void FormShow();
    void BtnNewClick();
    void BtnEditClick();
    void Btn_JsClick();
    void BtnDeleteClick();
    void BtnPrintClick();
    void BtnXlsClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;
};

class TForm_zwgl_gdzc_zcjscx : public QDialog {
    Q_OBJECT

public:
    explicit TForm_zwgl_gdzc_zcjscx(QWidget* parent = nullptr);

    QToolButton* BtnDelete;
    QToolButton* BtnXls;
    QToolButton* BtnExit;
    DataGrid* GridEh_zcjs;

    void FormShow();
    void BtnDeleteClick();
    void BtnXlsClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::accounts
