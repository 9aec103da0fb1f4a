#pragma once

// The add and edit dialogs of a sales voucher line, one dialog with two
// names: "添加配件" takes the current stock row of a sales voucher window
// onto its voucher, "修改配件" changes the current line. Both take part,
// model, origin, quantity and price, and with the tick 虚拟开单 the billing
// panel of what the customer's print shows instead. They work on the window
// that opens them, for every kind of the sales family.

#include "sales/SalesLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace axle::sales {

class SalesVoucherWindow;

class SalesLineDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;
    QComboBox* cd;
    QLineEdit* sl;
    QLineEdit* dj;
    QCheckBox* C_kdd;  // "虚拟开单"
    QGroupBox* P_kd;   // the billing panel
    QLineEdit* pjbm_dd;
    QLineEdit* pjmc_dd;
    QComboBox* cx_dd;
    QComboBox* cd_dd;
    QLineEdit* sl_dd;
    QLineEdit* dj_dd;
    QLineEdit* bz_dd;
    QPushButton* Btn_1;  // "保存[F1]"
    QPushButton* Btn_2;  // "关闭[Esc]"

    void FormShow();
    void C_kddClick();
    void Btn_1Click();

protected:
    SalesLineDialog(SalesVoucherWindow& window, const QString& name, const QString& caption);

    // Writes the entry (throws SalesLineRefused or DbError).
    virtual void save(const SalesLineFields& entry, LineConfirmations confirmed) = 0;
    // The stock row the checks compare with, read now.
    virtual std::optional<StockFigures> stockNow() = 0;
    // Where the focus goes in the window after a save.
    virtual void focusWindow() = 0;
    // Fills the fields (the dialog's combos are filled by then).
    virtual void preset() = 0;

    void setEntry(const SalesLineFields& entry);
    SalesVoucherWindow& window_;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SalesLineFields entry() const;
    void showBilling(bool shown);
};

// "添加配件": the window's current stock row onto its voucher.
class TForm_xsgl_xsd_add : public SalesLineDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_add(SalesVoucherWindow& window);

protected:
    void save(const SalesLineFields& entry, LineConfirmations confirmed) override;
    std::optional<StockFigures> stockNow() override;
    void focusWindow() override;
    void preset() override;

private:
    qint64 stockId_;
};

// "修改配件": the window's current line.
class TForm_xsgl_xsd_edit : public SalesLineDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_edit(SalesVoucherWindow& window);

protected:
    void save(const SalesLineFields& entry, LineConfirmations confirmed) override;
    std::optional<StockFigures> stockNow() override;
    void focusWindow() override;
    void preset() override;

private:
    qint64 lineId_;
};

}  // namespace axle::sales
