#pragma once

// The finance audit window, one implementation for both sides: the vouchers
// waiting for audit under the opener's AuditFilter, the lines of the current
// one, the auditor's stamp and the audit of the current voucher. The named
// windows (TForm_zwgl_rkcwsh, ...) are thin classes over it.

#include "accounts/VoucherAudit.h"
#include "common/LookupList.h"
#include "platform/DataGrid.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace axle::accounts {

struct AuditWindowKind {
    QString className;       // the window's own class name (lookup host)
    QString caption;         // "入库财务审核"
    QString partnerCaption;  // "供应商名称"
    QString paidCaption;     // "本次付款金额"
    GridColumn linePrice;    // "进货单价" jhdj
    GridColumn lineAmount;   // "进货金额" jhje
    QString lineNote;        // the lines' note column: "pjbz"
    QString lookupKey;       // "rkcwsh_gysmc"
    QString auditRight;      // "qx210"
    const AuditSide* side;
};

class VoucherAuditWindow : public QDialog {
    Q_OBJECT
public:
    // The condition on the headers set by the opener; empty stands for "1=1".
    QString AuditFilter;

    // ---- search
    QLineEdit* ywdh;
    QLineEdit* partner;  // gysmc or khmc
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    // ---- the auditor's stamp
    QComboBox* shren;
    QDateEdit* shrq;
    QLineEdit* bz;
    // ---- commands
    QPushButton* Btn_search;  // "查询[F1]"
    QPushButton* Btn_2;       // "刷新[F5]"
    QPushButton* Btn_1;       // "审核[F2]"
    QPushButton* Btn_3;       // "退出[Esc]"
    // ---- grids
    DataGrid* GridEh_list;
    DataGrid* GridEh_lines;

    void Btn_searchClick();
    void RefreshList();  // rkcwsh_fresh / xscwsh_fresh
    void Btn_1Click();

protected:
    VoucherAuditWindow(const AuditWindowKind& kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showLines();
    QString question(const AuditKind& kind) const;

    const AuditWindowKind& kind_;
    LookupTargets::Guard lookup_;
};

}  // namespace axle::accounts
