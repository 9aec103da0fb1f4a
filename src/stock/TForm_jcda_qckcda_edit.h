#pragma once

// The line editor "期初库存修改": edits one opening-stock row, or with a
// purchase-line LineEditTarget ("rkxg" receipt, "dbxg" inbound transfer,
// "dhxg" order inquiry) one JHGL002 line, then reloads the opener's list
// through LineEditTargets. It recomputes nothing: the prices stay as typed.
//
//     // the receipt window, on its current line
//     editPartLine(u"rkxg"_s, lineRow, u"入库配件[修改]"_s);

#include "stock/PartLineControls.h"

#include <QDialog>
#include <QPushButton>

namespace axle::stock {

class TForm_jcda_qckcda_edit : public QDialog, public PartLineControls {
    Q_OBJECT
public:
    explicit TForm_jcda_qckcda_edit(QWidget* parent = nullptr);

    qint64 LineEditRowId = 0;  // id of the row or line edited
    QString LineEditTarget;    // "rkxg", "dbxg", "dhxg"; anything else: an opening-stock row

    QPushButton* Btn_edit;   // "修改[&M]"
    QPushButton* Btn_close;  // "关闭[&E]"

    // Presets every field from the row or line (the note from pjbz for a
    // purchase-line target, else from bz).
    void presetFrom(const Row& row);

    void FormShow();
    void Btn_editClick();
    void Btn_closeClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// Opens the editor modally on the row (its id, every field) for the target,
// under the caption when one is given.
void editPartLine(const QString& target, const Row& row, const QString& caption = QString());

}  // namespace axle::stock
