#pragma once

// The part-field entry shared by the opening-stock window, the line editor
// and the purchase voucher's entry row: code, name and its initials (refilled
// on every change of the name), model, common models, origin, unit,
// category, size (规格), factory code, interchange code, store, bin, limits,
// quantity, six prices and note, under the captions of the voucher line
// entry. A stock window derives from it, so the controls are its members
// under their own names; the purchase window holds it as its entry.

#include "stock/StockLine.h"
#include "platform/Database.h"

#include <QComboBox>
#include <QLineEdit>

class QGridLayout;
class QWidget;

namespace axle::stock {

struct PartLineControls {
    QLineEdit* pjbm = nullptr;
    QLineEdit* pjmc = nullptr;
    QLineEdit* pjmc_jm = nullptr;
    QLineEdit* pjmc_wbjm = nullptr;
    QComboBox* cx = nullptr;
    QLineEdit* tycx = nullptr;
    QComboBox* cd = nullptr;
    QComboBox* dw = nullptr;
    QComboBox* pjfl = nullptr;
    QLineEdit* gg = nullptr;
    QLineEdit* ycbm = nullptr;
    QLineEdit* hhm = nullptr;
    QComboBox* ck = nullptr;
    QComboBox* hw = nullptr;
    QLineEdit* kcsx = nullptr;
    QLineEdit* kcxx = nullptr;
    QLineEdit* sl = nullptr;
    QLineEdit* jhdj = nullptr;
    QLineEdit* xsdj = nullptr;
    QLineEdit* ycdj = nullptr;
    QLineEdit* pfdj = nullptr;
    QLineEdit* dbdj = nullptr;
    QLineEdit* wbdj = nullptr;
    QLineEdit* bz = nullptr;

    // Makes the controls as children of the window, laid out in a grid; the
    // note's object name is noteName. Code, name or model set already (a
    // voucher window's own) are laid out, not made.
    QGridLayout* buildPartLineControls(QWidget* window, const QString& noteName = QStringLiteral("bz"));

    // Refills the model, origin, unit, category, store (every store kind)
    // and bin drop-downs from the dictionary, keeping their texts. Throws DbError.
    void fillPartLineCombos();

    // True when the quantity and the prices hold numbers; else the first
    // that does not is refused by its caption ("数量必须是数字!") and focused.
    bool partLineNumbersValid() const;

    // The entry as typed; an amount that is no number counts as 0.
    PartLine partLine() const;

    // Every control from the line's field of the same name, 进货单价 from its price.
    void presetPartLine(const PartLine& line);
};

}  // namespace axle::stock
