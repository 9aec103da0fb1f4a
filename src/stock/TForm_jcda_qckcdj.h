#pragma once

// The opening-stock window "期初库存登记": enters the stock a shop holds
// before its first receipt as KCGL001 rows marked qckc_bs "1", and lists,
// searches, edits, deletes, exports and prints them. Entry closes once any
// other stock row exists (save) or the stock close-out is done (save, edit
// and delete).

#include "stock/PartLineControls.h"
#include "platform/DataGrid.h"

#include <QDialog>
#include <QPushButton>
#include <QToolButton>

namespace axle::stock {

class TForm_jcda_qckcdj : public QDialog, public PartLineControls {
    Q_OBJECT
public:
    explicit TForm_jcda_qckcdj(QWidget* parent = nullptr);

    QToolButton* BtnSearch;
    QToolButton* BtnEdit;
    QToolButton* BtnDelete;
    QToolButton* BtnXls;
    QToolButton* BtnPrint;
    QToolButton* BtnExit;
    QPushButton* Btn_save;
    QPushButton* Btn_close;
    DataGrid* GridEh_qckc;

    // Reloads the list: a list showing rows runs its query again on its row,
    // otherwise it gets every opening row of the tenant.
    void qckc_fresh();

    void FormShow();
    void Btn_saveClick();
    void BtnSearchClick();
    void BtnEditClick();
    void GridEh_qckcDblClick();
    void BtnDeleteClick();
    void BtnXlsClick();
    void BtnPrintClick();
    void BtnExitClick();
    void Btn_closeClick();
    // Enter in the empty name edit: the part-name lookup.
    void pjmcEnterWhenEmpty();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace axle::stock
