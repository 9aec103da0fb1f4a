#pragma once

// The dialogs a sales voucher window opens on its current stock row for the
// other shops of the firm: "配件借入" and "配件借出" (one dialog with two
// names) move a quantity between the other shop's row and the own one
// (ShopLending.h), "各店配件价格" shows the same part's stock and prices in
// the other shops. The borrow and lend dialogs check what was typed and hand
// the lending to the step their opener gives (the window-free recordLending).

#include "sales/ShopLending.h"

#include "platform/DataGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace axle::sales {

// What the dialogs work on: the window they are shown over, its stock grid
// (the part of its current row), and the step that shows the stock again
// once a lending is recorded.
struct ShopStockRow {
    QWidget* parent = nullptr;
    const DataGrid* stock = nullptr;
    std::function<void()> stockChanged;
};

// Ctrl+R, Ctrl+C, Ctrl+K of the window: nothing unless its stock grid has a
// current row; the borrow and lend dialogs start with the user as operator
// and today as date.
void openBorrowIn(const ShopStockRow& row);
void openLendOut(const ShopStockRow& row);
void openShopPrices(const ShopStockRow& row);

class ShopLendingDialog : public QDialog {
    Q_OBJECT
public:
    LendDirection direction() const { return direction_; }

    QComboBox* zfdm;  // "企业名称:", the other shops
    DataGrid* GridEh_qtkc;
    QLineEdit* sl;     // "借入数量:" / "借出数量:"
    QLineEdit* jrcdj;  // "借入价格:" / "借出价格:"
    QDateEdit* rq;
    QLineEdit* czy;  // read-only
    QPushButton* Btn_1;  // "借入[F1]" / "借出[F1]"
    QPushButton* Btn_2;  // "关闭[Esc]"

    // Writes the lending the dialog hands over; throws DbError (a
    // LendingRefused as information), shown, the dialog staying open.
    std::function<void(const LendingEntry&)> Record;

    void FormShow();
    void zfdmChange();
    void Btn_1Click();

protected:
    ShopLendingDialog(const ShopStockRow& row, LendDirection direction, const QString& name);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> stockChanged_;
    LendDirection direction_;
    qint64 ownStockId_;
    PartKey part_;
};

class TForm_xsgl_xsd_pjjr : public ShopLendingDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_pjjr(const ShopStockRow& row);
};

class TForm_xsgl_xsd_pjjc : public ShopLendingDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_pjjc(const ShopStockRow& row);
};

class TForm_xsgl_xsd_pjjg : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_pjjg(const ShopStockRow& row);

    DataGrid* GridEh_cxkc;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PartKey part_;
};

}  // namespace axle::sales
