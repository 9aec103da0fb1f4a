#pragma once

// The filtered stock list that the correction window and the stock query
// window share: part code and name (with the lookup list), model, origin,
// store, bin and category, a quantity range, the exact/fuzzy radios, the
// query and clear buttons, and the grid with its hidden cost columns. The
// named window classes derive from it and add their tool bars.

#include "common/LookupList.h"
#include "common/CostColumnToggle.h"
#include "stock/StockWindowKit.h"
#include "platform/DataGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class QHBoxLayout;

namespace axle::stock {

class StockListWindow : public QDialog {
    Q_OBJECT
public:
    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* ck;
    QComboBox* hw;
    QComboBox* pjfl;
    QLineEdit* sl1;  // quantity from
    QLineEdit* sl2;  // quantity to
    QRadioButton* RadioExact;  // "精确查询"
    QRadioButton* RadioFuzzy;  // "模糊查询"
    QPushButton* Btn_cx;       // "查询[F1]"
    QPushButton* Btn_qc;       // "清除[&C]"
    DataGrid* DBGrid;
    CostColumnToggle* CostColumns;

    // Runs the filter; a quantity that is no number is refused.
    void Btn_cxClick();
    void Btn_qcClick();

    // Does the list hold rows (the condition of every action on a row)?
    bool listHoldsRows() const;

protected:
    StockListWindow(StockGridKind kind, QWidget* parent);

    // The row of tool buttons above the filter.
    QHBoxLayout* toolBar() const { return tools_; }
    // Registers the name edit with the lookup list; called by the named class
    // once it is constructed (the list checks the window's class).
    void attachLookup(const QString& callerKey);
    // The show of both windows: combos, radio preset, cost columns hidden.
    void prepareShow();

private:
    QHBoxLayout* tools_;
    LookupTargets::Guard lookup_;
};

}  // namespace axle::stock
