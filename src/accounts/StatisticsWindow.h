#pragma once

// The statistics report of one side on two pages: booked vouchers with their
// totals on "业务单号" and voucher lines on "业务明细", each from the current
// statistics views, the archived ones or both, under a kind choice and
// filters, with footer sums, print and export. The sales and the receipt
// statistics are this window with the family's names, views, columns and
// prints. It writes nothing.

#include "accounts/StatisticsQuery.h"
#include "common/LookupList.h"
#include "platform/DataGrid.h"
#include "vouchers/HistoryPagesWindow.h"

#include <QList>
#include <QVariantMap>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace axle::accounts {

// One family's statistics window: what its query reads (the family and its
// kinds) and the window's own names, captions, prints and columns. The
// partner edits are named after the family's partner column ("khmc",
// "gysmc"; the line page's + "_mx").
struct StatisticsWindowKind {
    QString className;
    QString caption;
    QString keyPrefix;           // lookup caller keys: prefix + "_" + edit name
    QString partnerCaption;      // "客户名称:" or "供应商名:"
    QString linePartnerCaption;  // "客户名:" or "供应商:"
    QString sourcePrefix;        // "R_xsd_" or "R_rkd_" + 1..3
    QString lineSourcePrefix;    // "R_xsmx_" or "R_rkmx_"
    QString ownKindName;         // "R_xs" or "R_rk"; the line page's + "_mx"
    QString ownKindCaption;      // "销售" or "入库"
    QString gridName;            // "GridEh_xsd" or "GridEh_rkd"; the line grid's + "_mx"
    QString headerTemplate;
    QString lineTemplate;
    QVariantMap linePrintParameters;
    QString lineKindPictures;  // the field shown as a kind picture in the first line column, or empty
    QList<GridColumn> headerColumns;
    QList<GridColumn> lineColumns;
    const StatisticsSide* side = nullptr;
};

class StatisticsWindow : public vouchers::HistoryPagesWindow {
    Q_OBJECT

public:
    // voucher page
    QLineEdit* partner;  // khmc or gysmc
    QLineEdit* ywdh;
    QComboBox* fkfs;
    QComboBox* fplx;
    QComboBox* ywy;
    QComboBox* zdy;
    QComboBox* fkzt;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QRadioButton* source1;  // current, archive, both
    QRadioButton* source2;
    QRadioButton* source3;
    QRadioButton* kindOwn;  // R_xs or R_rk
    QRadioButton* R_db;
    QRadioButton* R_all;
    QPushButton* Btn_search;
    QPushButton* Btn_1;
    QPushButton* Btn_2;
    QPushButton* Btn_3;
    QPushButton* Btn_clear;
    DataGrid* headerGrid;  // GridEh_xsd or GridEh_rkd

    // line page
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* ck;
    QLineEdit* partner_mx;
    QCheckBox* rqmx_1_bs;
    QDateEdit* rqmx_1;
    QCheckBox* rqmx_2_bs;
    QDateEdit* rqmx_2;
    QRadioButton* Rmx_jq;
    QRadioButton* Rmx_mh;
    QRadioButton* lineSource1;
    QRadioButton* lineSource2;
    QRadioButton* lineSource3;
    QRadioButton* lineKindOwn;  // R_xs_mx or R_rk_mx
    QRadioButton* R_db_mx;
    QRadioButton* R_all_mx;
    QPushButton* BtnMx_search;
    QPushButton* Btnmx_2;
    QPushButton* Btnmx_3;
    DataGrid* lineGrid;  // GridEh_xsd_mx or GridEh_rkd_mx

    void FormShow();
    void Btn_searchClick();
    void BtnMx_searchClick();
    void F11Click();
    void Btn_1Click();
    void Btn_2Click();
    void Btnmx_2Click();
    void Btn_3Click();
    void Btnmx_3Click();
    void Btn_clearClick();

    StatisticsHeaderSearch headerSearch() const;
    StatisticsLineSearch lineSearch() const;

protected:
    StatisticsWindow(const StatisticsWindowKind& kind, QWidget* parent);
    // "明细" on a listed voucher: the viewer of its lines.
    virtual void openLines(const QString& number) = 0;

    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeaderPage();
    QWidget* buildLinePage();
    QWidget* kindBox(QWidget* page, const QString& suffix, QRadioButton** own, QRadioButton** transfer,
                     QRadioButton** all);
    void runSearch(DataGrid* grid, const HistoryQuery& query);

    StatisticsWindowKind kind_;
    std::vector<LookupTargets::Guard> lookups_;
};

}  // namespace axle::accounts
