#pragma once

// The query dialog of a return's source lines, for the purchase and the
// sales return alike: the partner (read-only, the return window's), number,
// part code and name, model, origin, two ticked dates and the tick
// "查询调拨单"; its query runs in the return window's source list, which
// gets the focus, and the dialog closes.

#include "common/SearchCondition.h"
#include "stock/StockQueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace axle {
class DataGrid;
}

namespace axle::vouchers {

// The filters as the dialog holds them, trimmed; empty texts add nothing.
struct ReturnSourceFields {
    QString partner, ywdh, pjbm, pjmc, cx, cd;
    stock::DateFilter dates;
    bool transfers = false;       // "查询调拨单"
    bool virtualBilling = false;  // "查询虚拟开单配件", where the dialog offers it
};

struct ReturnSourceDialogTexts {
    QString objectName;       // "Form_jhgl_thd_pjcx"
    QString caption;          // "入库退货查询"
    QString partnerName;      // the partner edit's object name: "gysmc"
    QString partnerCaption;   // "供应商名称:"
    bool virtualBillingTick = false;  // offers "查询虚拟开单配件" (ck_dd)
    // Typing a part name lists the stock's names that start with it (or with
    // its initials) in Grid_pjmc.
    bool partNameList = false;
};

class ReturnSourceDialog : public QDialog {
    Q_OBJECT
public:
    using Query = std::function<BoundCondition(const ReturnSourceFields&)>;

    ReturnSourceDialog(const ReturnSourceDialogTexts& texts, const QString& partner, DataGrid& sourceList, Query query,
                       QWidget* parent = nullptr);

    QLineEdit* partner;  // read-only
    QLineEdit* ywdh;
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;
    QComboBox* cd;
    QCheckBox* CheckBox_ywrq1;
    QDateEdit* ywrq1;
    QCheckBox* CheckBox_ywrq2;
    QDateEdit* ywrq2;
    QCheckBox* dbd;    // "查询调拨单"
    QCheckBox* ck_dd;  // "查询虚拟开单配件"; null where not offered
    QPushButton* Btn_cx;     // "查询[F1]"
    QPushButton* Btn_close;  // "关闭[Esc]"
    DataGrid* Grid_pjmc;     // the part-name list; null where not offered

    ReturnSourceFields fields() const;
    void pjmcChange();
    void Grid_pjmcPick();
    void FormShow();
    void Btn_cxClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataGrid& sourceList_;
    Query query_;
};

}  // namespace axle::vouchers
