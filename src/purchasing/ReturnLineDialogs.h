#pragma once

// The add and edit dialogs of a purchase return line, one dialog with two
// names: "入库退货配件" takes a source line onto the return, "入库退货配件修改"
// changes a line of it. Both show the part read-only and take the quantity,
// the return price, the store the goods leave from (chosen from the
// dictionary's stores, which sets the store kind) and a note.

#include "purchasing/ReturnLines.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace axle::purchasing {

// What a dialog shows at first.
struct ReturnLinePreset {
    QString pjbm, pjmc, cx, cd, ck, storeKind, pjbz;
    double sl = 0, jhdj = 0;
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
    QLineEdit* jhdj;
    QLineEdit* pjbz;
    QPushButton* Btn_save;   // "保存[F1]"
    QPushButton* Btn_close;  // "关闭[Esc]"
    QString StoreKind;       // ck_bs of the chosen store

    void FormShow();
    void ckSelect(int index);
    void Btn_saveClick();

protected:
    // The quantity check before the store question; the write, which throws
    // ReturnLineRefused or DbError.
    using QuantityCheck = std::function<std::optional<QString>(double)>;
    using Save = std::function<void(const ReturnLineEntry&)>;
    ReturnLineDialog(const QString& name, const QString& caption, const QString& storeCaption,
                     const ReturnLinePreset& preset, QuantityCheck check, Save save, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReturnLinePreset preset_;
    QuantityCheck check_;
    Save save_;
};

// "入库退货配件": the source line (a row of the source list) onto the return.
class TForm_jhgl_thd_add : public ReturnLineDialog {
    Q_OBJECT
public:
    TForm_jhgl_thd_add(const PurchaseVoucherHeader& header, const Row& source, QWidget* parent = nullptr);
};

// "入库退货配件修改": a line of the return (a row of its line list).
class TForm_jhgl_thd_edit : public ReturnLineDialog {
    Q_OBJECT
public:
    TForm_jhgl_thd_edit(const PurchaseVoucherHeader& header, const Row& line, QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
