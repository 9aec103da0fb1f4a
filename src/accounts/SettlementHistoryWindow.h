#pragma once

// The settlement history windows "应收款历史查询" and "应付款历史查询", one
// implementation for both sides; the named windows (TForm_zwgl_ysklscx,
// TForm_zwgl_yfklscx) are thin classes over it. Opened from the menu, or by
// a settlement window with HistoryVoucherNo set, which lists every
// settlement of that voucher at once.

#include "accounts/SettlementHistory.h"
#include "common/LookupList.h"
#include "platform/DataGrid.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle::accounts {

struct SettlementHistoryKind {
    QString className;       // "TForm_zwgl_ysklscx"
    QString caption;         // "应收款历史查询"
    QString partnerCaption;  // "客户名称"
    QString personCaption;   // "收款人"
    QString lookupKey;       // "ysklscx_khmc"
    QString deleteRight;     // "qx221"
    QString printRight;      // "qx222"
    QString exportRight;     // "qx223"
    QString printTemplate;   // "ysk_ls.grf"
    QList<GridColumn> columns;
    const SettlementSide* side;
};

const SettlementHistoryKind& receivableHistoryKind();
const SettlementHistoryKind& payableHistoryKind();

class SettlementHistoryWindow : public QDialog {
    Q_OBJECT
public:
    // Set by a settlement window: one voucher number; empty from the menu.
    QString HistoryVoucherNo;

    QRadioButton* exactSearch;  // "精确查询"
    QRadioButton* fuzzySearch;  // "模糊查询"
    QLineEdit* partner;         // khmc / gysmc
    QLineEdit* ywdh;            // "结款单号:"
    QComboBox* person;          // skr / fkr
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QPushButton* Btn_cx;  // "查询[F1]"
    QPushButton* Btn_1;   // "删除[&D]"
    QPushButton* Btn_2;   // "打印[&P]"
    QPushButton* Btn_3;   // "导出[&X]"
    DataGrid* GridEh_list;

    void Btn_cxClick();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();

protected:
    SettlementHistoryWindow(const SettlementHistoryKind& kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool listHasRows() const;

    const SettlementHistoryKind& kind_;
    LookupTargets::Guard lookup_;
};

// Opens the side's history window, listing the settlements of one voucher
// when a number is given.
void openSettlementHistory(const SettlementSide& side, const QString& voucherNo);

}  // namespace axle::accounts
