#pragma once

// The history window ("转移/删除 历史记录"): moves old sales and purchase
// vouchers into their archive tables, or deletes vouchers from the current or
// the archive tables; one group of controls per side.

#include "admin/HistoryTransfer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace axle {

// The controls of one side: date pickers with their ticks, kind boxes,
// delete scope and the two buttons.
class VoucherHistoryGroup : public QGroupBox {
    Q_OBJECT
public:
    VoucherHistoryGroup(VoucherFamily group, const QString& transferCaption, const QString& deleteCaption,
                        QWidget* parent);

    VoucherFamily group;
    QCheckBox* rq1_bs;                // "业务日期:"
    QDateEdit* rq1;
    QCheckBox* rq2_bs;                // "日 期 至:"
    QDateEdit* rq2;
    QList<QCheckBox*> KindBoxes;      // in the order of voucherKindBoxes(group)
    QRadioButton* RadioButton_dq;     // "删除当前历史记录"
    QRadioButton* RadioButton_ls;     // "删除被转移历史记录"
    QPushButton* BtnTransfer;
    QPushButton* BtnDelete;

    // The state at open: dates today less three and less six months, ticks
    // off, every kind ticked, the current tables chosen.
    void reset(const QDate& today);
    admin::VoucherDates dates() const;
    QList<admin::VoucherKindBox> tickedKinds() const;
};

class TForm_sjwh_zylsjl : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_zylsjl(QWidget* parent = nullptr);

    VoucherHistoryGroup* GroupBox_xs;  // "转移/删除 销售历史记录"
    VoucherHistoryGroup* GroupBox_jh;  // "转移/删除 进货历史记录"

    void FormShow();
    void BtnXsTransferClick() { transfer(*GroupBox_xs); }
    void BtnXsDeleteClick() { remove(*GroupBox_xs); }
    void BtnJhTransferClick() { transfer(*GroupBox_jh); }
    void BtnJhDeleteClick() { remove(*GroupBox_jh); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void transfer(const VoucherHistoryGroup& side);
    void remove(const VoucherHistoryGroup& side);
    // Asks, runs the pass over every ticked kind under a progress window
    // that can stop it between two sets, and reports.
    void runPasses(
        const VoucherHistoryGroup& side, const QString& question, const QString& doneText,
        const std::function<admin::VoucherMoveOutcome(const admin::VoucherKindBox&, const admin::PassProgress&)>& pass);
};

}  // namespace axle
