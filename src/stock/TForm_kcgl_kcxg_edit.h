#pragma once

// "库存修改": edits one stock row in one of the six modes of the correction
// window's "修改" menu; the fields the mode does not write are disabled.

#include "stock/PartLineControls.h"
#include "stock/StockCorrections.h"

#include <QDialog>
#include <QPushButton>

#include <functional>

namespace axle::stock {

class TForm_kcgl_kcxg_edit : public QDialog, public PartLineControls {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcxg_edit(QWidget* parent = nullptr);

    StockEditMode Mode = StockEditMode::All;
    qint64 RowId = 0;

    QPushButton* BtnSave;  // "修改[&M]"
    QPushButton* BtnExit;  // "关闭[&E]"

    // Every field from the stock row, and its id.
    void loadRow(const Row& row);
    // Reloads the correction list after a save.
    std::function<void()> RefreshList;

    void FormShow();
    void BtnSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::stock
