#pragma once

// The store-transfer and loss dialogs of the correction window are twins:
// the row's code, name, model, origin, store and cost price shown read-only,
// the quantity to move or write off, the approver, date, operator and remark;
// the transfer also shows the row's quantity and unit and asks the target
// store. The classes the system names (TForm_kcgl_kcxg_tc, TForm_kcgl_kcxg_bs)
// are thin classes over this one.
//
// The dialog checks what was typed and asks its question; the move itself is
// the opener's (the window-free transferStock or reportStockLoss):
//
//     dialog.Move = [](const StockMove& move) { return transferStock(Data().Conn(), userContext(), move); };

#include "common/Money.h"
#include "platform/Database.h"
#include "stock/StockCorrections.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace axle::stock {

enum class StockMoveKind { Transfer, Loss };

class StockMoveDialog : public QDialog {
    Q_OBJECT
public:
    // Shown, read only.
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QLineEdit* cx;
    QLineEdit* cd;
    QLineEdit* ck;
    QLineEdit* jhdj;
    QLineEdit* sl;  // the row's quantity (shown by the transfer only)
    QLineEdit* dw;  // the unit (shown by the transfer only)
    // Typed.
    QLineEdit* trsl;           // the quantity to move or write off
    QComboBox* trck = nullptr;  // the target store (transfer only)
    QComboBox* pzr;             // approver
    QDateEdit* rq;
    QLineEdit* czy;             // operator
    QLineEdit* bz;
    QPushButton* BtnSave;   // "调仓[&S]" / "报损[&S]"
    QPushButton* BtnClose;  // "关闭[Esc]"

    // The stock row moved: its id and the fields shown.
    void loadRow(const Row& row);
    qint64 rowId() const { return rowId_; }

    // Writes the move the dialog hands over; its refusal, empty when it was
    // written. Throws DbError (shown; the dialog stays open).
    std::function<QString(const StockMove&)> Move;
    // Reloads the correction list after a move.
    std::function<void()> RefreshList;

    void FormShow();
    void BtnSaveClick();

protected:
    StockMoveDialog(StockMoveKind kind, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    StockMoveKind kind_;
    qint64 rowId_ = 0;
    Money shownQuantity_;
};

}  // namespace axle::stock
