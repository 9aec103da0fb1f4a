#pragma once

// The line editor "期初库存修改": edits one opening-stock row, or a line of
// a receipt, order inquiry or inbound transfer that its opener hands over and
// writes back with its own save; it tells the opener whether the line was
// saved, and the opener reloads its list. It recomputes nothing: the prices
// stay as typed.
//
//     // the receipt window, on its current line
//     if (editPartLine(LineEditKind::ReceiptLine, line.id, line, u"入库配件[修改]"_s, save)) reloadLines();

#include "stock/LineEditKind.h"
#include "stock/PartLineControls.h"

#include <QDialog>
#include <QPushButton>

#include <functional>

namespace axle::stock {

// Writes the edited line under its id. Throws DbError.
using LineSave = std::function<void(Database&, const UserContext&, qint64 id, const PartLine&)>;

// The opening-stock row's save: the all-fields stock edit (sl and qcsl = the
// quantity, bz = the note).
void saveOpeningStockEdit(Database& db, const UserContext& context, qint64 id, const PartLine& line);

class TForm_jcda_qckcda_edit : public QDialog, public PartLineControls {
    Q_OBJECT
public:
    explicit TForm_jcda_qckcda_edit(QWidget* parent = nullptr);

    qint64 LineEditRowId = 0;  // id of the row or line edited
    LineEditKind LineEditTarget = LineEditKind::OpeningStock;
    LineSave saveLine = saveOpeningStockEdit;

    QPushButton* Btn_edit;   // "修改[&M]"
    QPushButton* Btn_close;  // "关闭[&E]"

    // Did the last 修改 save the line?
    bool saved() const { return saved_; }

    // Presets every field from the row or line.
    void presetFrom(const PartLine& line);

    void FormShow();
    void Btn_editClick();
    void Btn_closeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool saved_ = false;
};

// Opens the editor modally on the row or line of the kind with that id,
// under the caption when one is given, writing with save (an opening-stock
// row's when none is given). True when the line was saved.
[[nodiscard]] bool editPartLine(LineEditKind kind, qint64 id, const PartLine& line, const QString& caption = QString(),
                                LineSave save = {});
// The same on a stored row (its id, every field; the note from pjbz for a
// purchase line, else from bz).
[[nodiscard]] bool editPartLine(LineEditKind kind, const Row& row, const QString& caption = QString(),
                                LineSave save = {});

}  // namespace axle::stock
