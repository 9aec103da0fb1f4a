#pragma once

// The sales histories: "己销售历史查询", "己调拨历史查询", "己退货历史查询"
// (TForm_xsgl_xslscx, the kind set by its opener) and "报价历史查询"
// (TForm_xsgl_bjlscx, quotations), the shared two-page history window with
// the sales side's tables and control names. Both reprint a listed voucher
// as the business voucher ("打印旧单") or the finance copy ("打印财务单").

#include "common/CostColumnToggle.h"
#include "vouchers/VoucherHistoryWindow.h"

namespace axle::sales {

class SalesHistoryWindow : public vouchers::VoucherHistoryWindow {
    Q_OBJECT

protected:
    SalesHistoryWindow(const vouchers::VoucherHistoryKind& kind, QWidget* parent);
    void reprint(const QString& number, bool archived, bool finance) override;
    // "ywdh_mc": the title of the current line row's prefix.
    QVariantMap linePrintParameters() const override;
};

class TForm_xsgl_xslscx : public SalesHistoryWindow {
    Q_OBJECT
public:
    explicit TForm_xsgl_xslscx(QWidget* parent = nullptr);

    CostColumnToggle* costColumns;  // Space in the line grid

protected:
    void openDetails(const QString& number) override;
    void showEvent(QShowEvent* event) override;
};

class TForm_xsgl_bjlscx : public SalesHistoryWindow {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjlscx(QWidget* parent = nullptr);

protected:
    void openDetails(const QString& number) override;
};

// The menu items X4_2_1, X4_6_1, X4_8_1 (the kind and caption from the
// item) and X4_4_1.
void registerSalesHistoryCommands();

}  // namespace axle::sales
