#pragma once

// The add and edit dialog of a return line, for the purchase and the sales
// return alike: the part read-only, the quantity, the return price, the
// store (chosen from the dictionary's stores, which sets the store kind;
// pick-only) and a note. Save checks the quantity and that a store is
// chosen, asks the store question and hands the entry to the write its
// opener gives.

#include "vouchers/ReturnLineParts.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace axle::vouchers {

// What a dialog shows at first.
struct ReturnLinePreset {
    QString pjbm, pjmc, cx, cd, ck, storeKind, pjbz;
    Money sl, price;
};
// An add dialog's: the source line (a row of the source list) with its whole
// returnable quantity sl_kt, its price from priceColumn, its store of the
// store kind given, and no note (the source line's own is not the return's).
ReturnLinePreset sourceLinePreset(const Row& source, const QString& priceColumn, const QString& storeKind);
// An edit dialog's: the return's line as stored.
ReturnLinePreset returnLinePreset(const DocumentLine& line);

// The names and texts of one return's dialog.
struct ReturnLineDialogTexts {
    QString objectName;     // "Form_jhgl_thd_add"
    QString caption;        // "入库退货配件"
    QString storeCaption;   // "库存仓库:"
    QString quantityCaption;  // "退货数量:"
    QString priceCaption;   // "退货单价:"
    QString priceName;      // the price edit's object name: "jhdj"
    // The question before the line is written, from the store and its kind.
    std::function<QString(const QString&, const QString&)> question;
};

class ReturnLineDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QLineEdit* cx;
    QLineEdit* cd;
    QComboBox* ck;
    QLineEdit* sl;
    QLineEdit* price;
    QLineEdit* pjbz;
    QPushButton* Btn_save;   // "保存[F1]"
    QPushButton* Btn_close;  // "关闭[Esc]"
    QString StoreKind;       // ck_bs of the chosen store (ChosenStoreKind)

    void FormShow();
    void ckSelect(int index);
    void Btn_saveClick();

protected:
    // The quantity check before the store question; the write, which throws
    // ReturnLineRefused or DbError.
    using QuantityCheck = std::function<std::optional<QString>(Money)>;
    using Save = std::function<void(const ReturnLineEntry&)>;
    ReturnLineDialog(const ReturnLineDialogTexts& texts, const ReturnLinePreset& preset, QuantityCheck check, Save save,
                     QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReturnLineDialogTexts texts_;
    ReturnLinePreset preset_;
    QuantityCheck check_;
    Save save_;
};

}  // namespace axle::vouchers
