#pragma once

// The stock grid of a sales voucher window and the entry of its lines: the
// searches of the part code, name and model edits (while they have the
// focus), the quick search and the refresh, the labels of the last price
// to the customer and the disguised cost, the hidden cost column, the
// colours of rows beyond their limits, and the part query, add, edit and
// delete of lines. One piece for every kind of the sales family.

#include "common/UserContext.h"

#include <QObject>

#include <optional>

namespace axle {
class CostColumnToggle;
}

namespace axle::sales {

class SalesVoucherWindow;

// A stock row against its limits (texts read as numbers; no limit, no colour).
enum class StockLevel { Normal, BelowLower, AboveUpper };
StockLevel stockLevel(double quantity, const QString& kcxx, const QString& kcsx);

class SalesLineEntry : public QObject {
    Q_OBJECT
public:
    explicit SalesLineEntry(SalesVoucherWindow& window);

    CostColumnToggle* CostColumns;  // Space in the stock grid: "进货单价"

    // Puts the rows of a search into the stock grid (errors in a box:
    // false); nothing closes it.
    bool showStock(const std::optional<BoundCondition>& search);

    void pjbmChange();
    void pjmcChange();
    void cxChange();
    void quickSearch();
    void refreshStock();
    void openPartQuery();
    void addStockRow();
    void editCurrentLine();
    void deleteCurrentLine();
    // L_scdj and L_cbjs for the current stock row.
    void showRowLabels();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleCostColumn();

    SalesVoucherWindow& w_;
};

}  // namespace axle::sales
