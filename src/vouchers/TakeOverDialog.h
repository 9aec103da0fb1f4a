#pragma once

// The take-over dialog "旧单转入" of both voucher families: its page
// "暂存转入" lists the kind's earlier vouchers by the state radios of the
// kind (by right) and reopens the one double-clicked in place of the open
// voucher, under its open-lock; what was taken is left behind in `taken`
// for the window to show. F1 runs the search of the page shown. The family
// gives the partner, the header table and the condition of the list; the
// families' dialogs add their pages.

#include "platform/DataGrid.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/VoucherTakeOver.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace axle::vouchers {

struct TakeOverDialogShape {
    QString objectName;    // "Form_jhgl_rkd_jd"
    QString partnerField;  // "gysmc"
    QString partnerTitle;  // "供应商名称"
    QString headerTable;   // "JHGL001"
    bool stripedParked = false;  // the parked list drawn in the stripe colours
};

class TakeOverDialog : public QDialog {
    Q_OBJECT
public:
    QTabWidget* PageControl;

    // ---- "暂存转入"
    QLineEdit* partnerName;  // gysmc or khmc
    QLineEdit* ywdh;
    QCheckBox* rq1_check;
    QDateEdit* rq1;
    QCheckBox* rq2_check;
    QDateEdit* rq2;
    QRadioButton* R_zc;   // "暂存", "己暂存"
    QRadioButton* R_ck;   // booked, where the kind lists them: "己销售", "己报价", "己调拨"
    QRadioButton* R_wsh;  // "未审核"
    QPushButton* Btn_save;
    DataGrid* GridEh_zc;

    // The voucher chosen, for the window to show; none when nothing was taken.
    std::optional<TakenVoucher> taken;

    virtual void FormShow();
    void Btn_saveClick();
    void GridEh_zcDblClick();

protected:
    // Over the kind's take-over radios and the window's open voucher.
    TakeOverDialog(const TakeOverDialogShape& shape, const std::vector<TakeOverChoice>& choices,
                   VoucherDocument& voucher, QWidget* parent);

    // The parked list's condition on the header table for the filter and the states of the radio.
    virtual BoundCondition parkedCondition(const TakeOverFilter& filter,
                                           const std::vector<VoucherState>& states) const = 0;
    // The states the voucher double-clicked is reopened in; by default those of the radio.
    virtual std::vector<VoucherState> reopenStates() const;
    // F1: the search of the page shown; by default the parked search.
    virtual void searchShownPage();
    // Leaves the header row taken behind for the window and closes.
    void hand(const Row& header, HeaderShown how);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    VoucherDocument& voucher_;

private:
    QString headerTable_;
    TakeOverFilterControls filter_;
    std::unique_ptr<TakeOverChoiceRadios> radios_;
};

}  // namespace axle::vouchers
