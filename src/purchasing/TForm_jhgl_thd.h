#pragma once

// The purchase return "入库退货单": the purchase voucher window for the kind
// "RT", without the line entry row. Its lines come from the source list of
// the supplier's earlier purchase lines, through the add and edit dialogs;
// it carries transport, packing and return reason; it is voided by key.
//
// The return names its controls as the system does: the query button is
// "Btn_1", the take-over "Btn_2" (the window's Btn_6), the purchase history
// "Btn_6" (Btn_10), the source list "GridEh_rkd" and the line grid
// "GridEh_rkd_mx" (the window's GridEh_rkd).

#include "purchasing/PurchaseVoucherWindow.h"

#include "common/CostColumnToggle.h"

namespace axle::purchasing {

class TForm_jhgl_thd : public PurchaseVoucherWindow {
    Q_OBJECT
public:
    explicit TForm_jhgl_thd(QWidget* parent = nullptr);
    QComboBox* ysfs;  // transport
    QComboBox* bzfs;  // packing
    QComboBox* thyy;  // return reason
    QPushButton* Btn_query;  // "查询"
    DataGrid* GridEh_source;  // the source list
    CostColumnToggle* CostColumns;  // Space: the source list's "进货单价"

    void Btn_queryClick();
    void GridEh_sourcePick();
    // Shift+D outside typing fields and Shift+Delete, with the right of
    // deleting lines: the voucher and its lines go.
    void VoidKeyPress();
    void RefreshSourceList();

protected:
    void editCurrentLine() override;
    // "入库历史": the receipt history query on its line page.
    void showPartHistory() override;
    void openIssueDialog() override;
    void openTakeOverDialog() override;
    // The return's transport, packing and reason; a taken-over return brings them.
    void addFamilyHeader(vouchers::VoucherHeader& header) const override;
    void loadFamilyHeader(const vouchers::VoucherHeader& header) override;
    bool familyKey(QObject* watched, QKeyEvent* key) override;
    QWidget* pageUpTarget() const override;
    // After an issue the source list closes too.
    void afterNextVoucher(vouchers::NextVoucherAfter after) override;
    void showEvent(QShowEvent* event) override;
    void familyChoicesFresh() override;
};

}  // namespace axle::purchasing
