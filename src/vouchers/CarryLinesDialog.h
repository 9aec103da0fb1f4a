#pragma once

// The dialog of a partial take-over of a source voucher's lines (an order
// into a receipt, a quotation into a sale): the source lines with what is
// left of each, one column where the quantity to carry this time is typed,
// the tick that shows the lines already carried whole, and the button that
// carries. What is typed stays in the dialog (also across the tick) until
// the carry writes it; a carry of nothing is refused before any question.
// The source header carried from is left behind for the take-over dialog.

#include "common/Money.h"
#include "platform/Database.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <optional>
#include <vector>

namespace axle::vouchers {

struct CarryLineColumn {
    const char* field;
    const char* caption;
    bool number = false;
};

struct CarryLinesTexts {
    QString objectName;  // "Form_jhgl_rkd_jd_dh"
    QString caption;     // "订货单待转入配件"
    QString gridName;    // "GridEh_dhpj"
    QString showCaption;   // "显示己全部入库配件"
    QString carryCaption;  // "转入库存[F1]"
    QString zeroText;      // the carry of nothing
    QString question;      // the confirmation
};

// A quantity typed for one source line.
struct CarriedQuantity {
    qint64 lineId = 0;
    Money quantity;
};

// The family's side of the carry.
struct SourceCarry {
    // The source lines with a remainder, or all of them.
    std::function<std::vector<Row>(bool all)> lines;
    // Writes the carry: the source header, or none when refused (the refusal shown).
    std::function<std::optional<Row>(const std::vector<CarriedQuantity>&)> carry;
};

class CarryLinesDialog : public QDialog {
    Q_OBJECT
public:
    // The source header after the carry; empty while nothing was carried.
    std::optional<Row> carriedSource;

    QCheckBox* C_show;
    QPushButton* Btn_1;  // carry
    QPushButton* Btn_2;  // "关闭窗口[Esc]"

    void FormShow();
    void C_showClick();
    void Btn_1Click();

protected:
    // Lists the lines with a remainder.
    CarryLinesDialog(const CarryLinesTexts& texts, std::vector<CarryLineColumn> columns, int typedColumn,
                     SourceCarry source, QWidget* parent);

    QTableWidget* grid_;

private:
    void listLines();

    CarryLinesTexts texts_;
    std::vector<CarryLineColumn> columns_;
    int typedColumn_;
    SourceCarry source_;
};

}  // namespace axle::vouchers
