#pragma once

// The page of a take-over dialog that carries a source voucher's lines into
// the open voucher (an order into a receipt, a quotation into a sale): the
// filter row with its search, the list of the sources with the icon of
// their carry mark, the legend of the marks, and the commands of the whole
// carry, the partial carry and the viewer of the source's lines. The dialog
// runs the search and the commands.

#include "vouchers/VoucherTakeOver.h"

#include <QWidget>

class QPushButton;

namespace axle::vouchers {

struct CarrySourcePageShape {
    QString partnerField;    // "gysmc"
    QString partnerTitle;    // "供应商名称"
    QString suffix;          // of the filter's names: "_dd"
    QString listName;        // "GridEh_dd"
    bool striped = false;
    QString markField;       // the carry mark: "dh_bs"
    QString noneCarried;     // the legend of mark "0": "- 整单未入"
    QString partCarried;     // the legend of mark "1": "- 部分转入"
    QString detailsCaption;  // "订单明细"
};

class CarrySourcePage : public QWidget {
    Q_OBJECT
public:
    CarrySourcePage(QWidget* parent, const CarrySourcePageShape& shape);

    TakeOverFilterControls filter;
    QPushButton* search;   // Btn_ddzr "查询[F1]"
    DataGrid* list;
    QPushButton* whole;    // Btn_6 "整单转入"
    QPushButton* part;     // RzBitBtn1 "部分转入"
    QPushButton* details;  // RzBitBtn2

    auto commands() const { return std::tuple{search, list, whole, part, details}; }
    // Is a source chosen in the list?
    bool chosen() const { return list->isOpen() && list->currentRow() >= 0; }
};

}  // namespace axle::vouchers
