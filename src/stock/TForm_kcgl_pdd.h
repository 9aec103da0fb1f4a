#pragma once

// The stocktake window "盘点单": stock rows found by the lookup are added as
// lines (double-click), counts and remarks are typed into the line grid,
// the stocktake is parked, loaded again, printed ("pdb.grf") and audited.
// The window always holds one stocktake number under this workstation's
// open-lock: the one reserved at creation, a loaded one, or the next one
// after new, cancel or audit.
//
// Its companions reach it through the instance: the lookup
// TForm_kcgl_pdd_pjcx fills its stock grid and adds lines, the loader
// TForm_kcgl_pdd_jd hands it a parked stocktake, the audit dialog
// TForm_kcgl_padd_sh audits it.

#include "stock/Stocktake.h"
#include "platform/DataGrid.h"
#include "schema/VoucherOpenLock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace axle {
class CostColumnToggle;
}

namespace axle::stock {

class StocktakeLineList;

class TForm_kcgl_pdd : public QDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_pdd(QWidget* parent = nullptr);
    ~TForm_kcgl_pdd() override;

    QLineEdit* ywdh;          // the number (read only)
    QDateEdit* ywrq;          // the stocktake's date
    QLineEdit* zdy;           // clerk (read only)
    QComboBox* pdy;           // counter
    QLineEdit* zy;            // summary
    QPushButton* BtnQuery;    // "查询[Ins]"
    QPushButton* BtnNew;      // "新建[&N]"
    QPushButton* BtnPark;     // "暂存[&C]"
    QPushButton* BtnOld;      // "旧单[&E]" / "取消[&E]"
    QPushButton* BtnDelete;   // "删除[&D]"
    QPushButton* BtnXls;      // "导出[&X]"
    QPushButton* BtnPrint;    // "打印[&P]"
    QPushButton* BtnAudit;    // "审核[F1]"
    DataGrid* GridEh_kc;      // the stock rows found
    QTableView* GridEh_pd;    // the lines
    StocktakeLineList* Lines; // the line grid's rows with their pending changes

    static inline const QString kOldCaption = QStringLiteral("旧单[&E]");
    static inline const QString kCancelCaption = QStringLiteral("取消[&E]");

    // Takes the next number with its open-lock and empties the window.
    void pd_stock_new();
    // Releases the open-lock of the window's number.
    void pd_temptable_del();
    // Writes the pending changes, takes the counts over and prints.
    void re_print_ywdj();

    // ---- for the companions
    QString number() const { return ywdh->text(); }
    StocktakeHeader header() const;
    // Shows these stock rows in the stock grid.
    void showStock(const BoundCondition& query);
    // Reads the line list again, dropping its pending changes.
    void reloadLines();
    // Takes over a parked stocktake (a KCGL004 row): refused with its message
    // while another workstation holds it; the window then keeps its own.
    bool takeOverParked(const Row& parked);
    // Audits the window's stocktake, prints it when asked and moves on to a
    // new number. False (message shown, nothing written) when it failed.
    bool auditAndRenew(const StocktakeAudit& audit, bool print);

    void FormShow();
    void BtnQueryClick();
    void BtnNewClick();
    void BtnParkClick();
    void BtnOldClick();
    void BtnDeleteClick();
    void BtnXlsClick();
    void BtnPrintClick();
    void BtnAuditClick();
    void GridEh_kcDblClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool holdsLines() const;
    bool park();
    void printStocktake(const QString& number);
    void leaveStocktake();

    VoucherOpenLock lock_;
    CostColumnToggle* costColumns_;  // a child of the stock grid
    bool left_ = false;
};

}  // namespace axle::stock
