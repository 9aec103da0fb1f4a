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
    ~TForm_jhgl_thd() override;

    // The open return window, or null.
    static TForm_jhgl_thd* instance();

    QComboBox* ysfs;  // transport
    QComboBox* bzfs;  // packing
    QComboBox* thyy;  // return reason
    QPushButton* Btn_query;  // "查询"
    DataGrid* GridEh_source;  // the source list
    CostColumnToggle* CostColumns;  // Space: the source list's "进货单价"

    void Btn_queryClick();
    void GridEh_sourcePick();
    void Btn_4Click() override;
    // Shift+Delete, with the right of deleting lines: the voucher and its lines go.
    void VoidKeyPress();
    void RefreshSourceList();
    // A taken-over return brings its transport, packing and reason.
    void loadKindHeader(const PurchaseVoucherHeader& header) override;

    // After an issue the source list closes too.
    void afterIssue() override;

protected:
    void openIssueDialog() override;
    void openTakeOverDialog() override;
    void addKindHeader(PurchaseVoucherHeader& header) const override;
    bool kindKey(QObject* watched, QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;
    void kindChoicesFresh() override;
};

}  // namespace axle::purchasing
