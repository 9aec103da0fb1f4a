#pragma once

// The add and edit dialogs of a sales voucher line, one dialog with two
// names: "添加配件" takes the current stock row of a sales voucher window
// onto its voucher, "修改配件" changes the current line. Both take part,
// model, origin, quantity and price, and with the tick 虚拟开单 the billing
// panel of what the customer's print shows instead. They know no window:
// they work on the open voucher (the document) and the row they start from,
// for every kind of the sales family; the document writes the line, and the
// window shows it once the dialog is accepted.

#include "sales/SalesLines.h"
#include "sales/SalesVoucherKind.h"
#include "vouchers/VoucherDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace axle::sales {

// What a line dialog works on: the voucher, the kind's line checks, what it
// starts from (the stock row an add takes, the line an edit changes), and
// the widget it opens over.
struct SalesLineSubject {
    vouchers::VoucherDocument& document;
    const SalesVoucherKind& kind;
    Row row;  // an add's
    vouchers::DocumentLine line;  // an edit's
    QWidget* parent = nullptr;
};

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
    SalesLineDialog(const SalesLineSubject& subject, const QString& name, const QString& caption);

    // Hands the entry to the document (throws vouchers::LineRefused or DbError).
    virtual void save(const vouchers::LineValues& line) = 0;
    // Fills the fields (the dialog's combos are filled by then).
    virtual void preset() = 0;

    void setEntry(const vouchers::LineValues& entry);
    vouchers::VoucherDocument& document_;
    const SalesVoucherKind& kind_;
    const Row row_;
    const vouchers::DocumentLine line_;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The typed texts and the tick; the numbers are read by Btn_1Click.
    vouchers::LineValues entry() const;
    void showBilling(bool shown);
};

// "添加配件": the stock row onto the voucher, offered at the last price of
// the kind to the customer, else at the row's price the kind offers.
class TForm_xsgl_xsd_add : public SalesLineDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_add(const SalesLineSubject& subject);

protected:
    void save(const vouchers::LineValues& line) override;
    void preset() override;

private:
    qint64 stockId() const;  // the stock row the line is taken from
};

// "修改配件": the line of the voucher.
class TForm_xsgl_xsd_edit : public SalesLineDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_edit(const SalesLineSubject& subject);

protected:
    void save(const vouchers::LineValues& line) override;
    void preset() override;
};

}  // namespace axle::sales
