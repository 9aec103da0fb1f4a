#pragma once

// The loss history and the transfer history are twins over KCGL002 and
// KCGL003: a filter by name, code, operator and date, and the restore and
// delete of the current record, its print and export. The classes the system
// names (TForm_kcgl_pjbscx, TForm_kcgl_pjtccx) are thin classes over this one.

#include "stock/StockQueries.h"
#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace axle::stock {

class StockRecordWindow : public QDialog {
    Q_OBJECT
public:
    QToolButton* BtnHy;  // "还原"
    QToolButton* BtnDelete;
    QToolButton* BtnPrint;
    QToolButton* BtnXls;
    QToolButton* BtnExit;
    QLineEdit* pjmc;
    QLineEdit* pjbm;
    QComboBox* czy;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QRadioButton* RadioExact;
    QRadioButton* RadioFuzzy;
    QPushButton* Btn_cx;  // "查询[F1]"
    QPushButton* Btn_qc;  // "清除[&C]"
    DataGrid* DBGrid;

    StockRecordKind kind() const { return kind_; }

    void FormShow();
    void Btn_cxClick();
    void Btn_qcClick();
    void BtnHyClick();
    void BtnDeleteClick();
    void BtnPrintClick();
    void BtnXlsClick();

protected:
    StockRecordWindow(StockRecordKind kind, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    bool listHoldsRecords() const;
    StockRecordKind kind_;
};

}  // namespace axle::stock
