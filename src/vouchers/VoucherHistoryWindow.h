#pragma once

// The history query of one voucher kind on two pages: booked headers on
// "业务单号" and lines on "业务明细", each from the current tables, the
// archive or both. The purchase histories (receipts, inbound transfers,
// returns, order inquiries) and the sales histories (sales, transfers,
// returns, quotations) are this window with other data: the family,
// the control names, the header columns, the state filter, the viewer
// behind "明细", the reprints and the line list print. It writes nothing.

#include "common/LookupList.h"
#include "platform/DataGrid.h"
#include "vouchers/HistoryPagesWindow.h"
#include "vouchers/VoucherHistoryQuery.h"

#include <QList>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle::vouchers {

// The names the controls carry on one side.
struct VoucherHistoryNames {
    QString partner;       // "gysmc" / "khmc"
    QString linePartner;   // "gysmc_mx" / "khmc_mx"
    QString headerGrid;    // "GridEh_rkd" / "GridEh_xsd"
    QString lineGrid;      // "GridEh_rkd_mx" / "GridEh_xsd_mx"
    QString headerSource;  // radio prefix "R_rkd_" / "R_xsd_"
    QString lineSource;    // "R_rkmx_" / "R_xsmx_"
    QString query, detail, print, financePrint, exportList, clear;  // financePrint empty: no such button
    QString lineQuery, linePrint, lineExport, lineDetail;
};

struct VoucherHistoryCaptions {
    QString partner;      // "供应商名:" / "客户名称:"
    QString linePartner;  // "供应商:" / "客户名:"
    QString store;        // "仓库:" / "仓  库:"
    QString print;        // "打印" / "打印旧单"
    QString exportList;   // "导出"
};

struct VoucherHistoryKind {
    QString className;     // the window's own class name (lookup hosts)
    QString keyPrefix;     // lookup caller keys: prefix + "_" + partner, + linePartner, + "_pjmc"
    QString caption;
    VoucherFamily family;
    VoucherHistoryNames names;
    VoucherHistoryCaptions captions;
    QString stateCaption;  // "付款状态:" or "状态:" / "单据状态:"
    QString stateName;     // the state combo's name: "fkzt" or "djzt"
    QStringList stateItems;
    bool takeOverState = false;  // the state filters the carry column, shown as icons
    QString linePrintTemplate;   // "jhls_mx.grf"; empty: the line page prints nothing
    QList<GridColumn> headerColumns;
    QList<GridColumn> lineColumns;
};

class VoucherHistoryWindow : public HistoryPagesWindow {
    Q_OBJECT

public:
    // The voucher kind listed: every number holding it; empty lists nothing.
    QString VoucherKind;

    // header page
    QLineEdit* partner;
    QLineEdit* ywdh;
    QComboBox* fkfs;
    QComboBox* fplx;
    QComboBox* ywy;
    QComboBox* zdy;
    QComboBox* stateCombo;  // fkzt or djzt
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QRadioButton* exactHeaders;
    QRadioButton* fuzzyHeaders;
    QRadioButton* currentHeaders;
    QRadioButton* archivedHeaders;
    QRadioButton* bothHeaders;
    QPushButton* headerQuery;
    QPushButton* headerDetail;
    QPushButton* headerPrint;
    QPushButton* headerFinancePrint = nullptr;
    QPushButton* headerExport;
    QPushButton* headerClear;
    DataGrid* headerGrid;

    // line page
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QLineEdit* linePartner;
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* ck;
    QCheckBox* rqmx_1_bs;
    QDateEdit* rqmx_1;
    QCheckBox* rqmx_2_bs;
    QDateEdit* rqmx_2;
    QRadioButton* exactLines;
    QRadioButton* fuzzyLines;
    QRadioButton* currentLines;
    QRadioButton* archivedLines;
    QRadioButton* bothLines;
    QPushButton* lineQuery;
    QPushButton* linePrint;
    QPushButton* lineExport;
    QPushButton* lineDetail;  // hidden, no action
    DataGrid* lineGrid;

    void headerQueryClick();
    void lineQueryClick();
    void headerDetailClick();
    void headerPrintClick();
    void headerFinancePrintClick();
    void linePrintClick();
    void headerClearClick();

    HistoryHeaderSearch headerSearch() const;
    HistoryLineSearch lineSearch() const;

protected:
    VoucherHistoryWindow(const VoucherHistoryKind& kind, QWidget* parent);
    // "明细" on a listed header: the viewer of its voucher.
    virtual void openDetails(const QString& number) = 0;
    // Reprints the listed voucher of that number, current or archived: as the
    // business voucher, or (finance true) as the finance copy.
    virtual void reprint(const QString& number, bool archived, bool finance) = 0;
    // Further parameters of the line list print for the current line row.
    virtual QVariantMap linePrintParameters() const { return {}; }

    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeaderPage();
    QWidget* buildLinePage();
    // Both pairs of dates as at show, unticked.
    void setDefaultDates();
    void runSearch(DataGrid* grid, const HistoryQuery& query);
    void askAndReprint(bool finance);

    VoucherHistoryKind kind_;
    std::vector<LookupTargets::Guard> lookups_;
};

}  // namespace axle::vouchers
