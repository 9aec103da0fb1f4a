#pragma once

// The stock grid of a sales voucher window and the entry of its lines: the
// searches of the part code, name and model edits (while they have the
// focus), the quick search and the refresh, the labels of the last price
// to the customer and the disguised cost, the hidden cost column, the
// colours of rows beyond their limits, and the part query, add, edit and
// delete of lines. One piece for every kind of the sales family.

#include "common/Money.h"
#include "common/UserContext.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace axle {
class CostColumnToggle;
}

namespace axle::vouchers {
struct DocumentLine;
}

namespace axle::sales {

class SalesVoucherWindow;

// A stock row against its limits (texts read as numbers; no limit, no colour).
enum class StockLevel { Normal, BelowLower, AboveUpper };
StockLevel stockLevel(Money quantity, const QString& kcxx, const QString& kcsx);

struct SalesLineSubject;
struct PartQueryTarget;
struct UrgentLineSubject;

// The part query, add and edit dialogs of a kind: the part query made on
// where its search goes, the line dialogs on the voucher and their row.
struct SalesLineDialogMakers {
    std::function<std::unique_ptr<QDialog>(const PartQueryTarget&)> partQuery;
    using LineMaker = std::function<std::unique_ptr<QDialog>(const SalesLineSubject&)>;
    LineMaker addLine, editLine;
};

// The makers of the kind's own dialog classes.
template <class PartQuery, class AddLine, class EditLine>
SalesLineDialogMakers lineDialogsOf()
{
    return {[](const PartQueryTarget& t) -> std::unique_ptr<QDialog> { return std::make_unique<PartQuery>(t); },
            [](const SalesLineSubject& s) -> std::unique_ptr<QDialog> { return std::make_unique<AddLine>(s); },
            [](const SalesLineSubject& s) -> std::unique_ptr<QDialog> { return std::make_unique<EditLine>(s); }};
}

class SalesLineEntry : public QObject {
    Q_OBJECT
public:
    explicit SalesLineEntry(SalesVoucherWindow& window);

    // The dialogs it opens; by default the sales voucher's.
    void setDialogs(SalesLineDialogMakers makers) { dialogs_ = std::move(makers); }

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
    // Ctrl+J: the urgent dialog of the kind, preset from the current stock row.
    void openUrgentPart();
    void addStockRow();
    void editCurrentLine();
    // L_scdj and L_cbjs for the current stock row.
    void showRowLabels();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a change of the stock grid's statement (errors in a box: false),
    // then shows the labels of the row it left current: once, however often
    // the current row changed on the way.
    bool showStockAfter(const std::function<void()>& change);
    void toggleCostColumn();
    // The part query's rows in the stock grid, which takes the focus; the
    // search edits are emptied without searching again.
    bool showPartQueryResult(const BoundCondition& search);
    // Opens an urgent dialog on the row, its line written by the document's
    // add (lineId 0) or edit of the line; once it saved, the lines are shown
    // again and the stock grid takes the focus.
    void openUrgent(void (*open)(const UrgentLineSubject&), std::optional<Row> row, qint64 lineId);

    // Shows the line dialog on the stock row (an add) or the line (an edit);
    // true when it was accepted (the line written), the lines shown again then.
    bool showLineDialog(const SalesLineDialogMakers::LineMaker& maker, const Row& row,
                        const vouchers::DocumentLine& line);

    SalesVoucherWindow& w_;
    SalesLineDialogMakers dialogs_;
    bool stockChanging_ = false;  // inside showStockAfter
};

}  // namespace axle::sales
