#pragma once

// The sales pop-up that the stock query opens although it lives in the sales
// module: the sales history of a part ("出库历史", TForm_xsgl_xsd_lscx). The
// sales module installs the opener at start-up; until then opening does
// nothing. The opener sets the window's fields from the presets (gysmc
// stands for the customer name, left empty by the stock query), presses its
// query button and shows it modally.

#include "stock/PurchasePopups.h"

#include <functional>

namespace axle::stock {

void installSalesHistoryPopup(std::function<void(const HistoryPresets& presets)> opener);

// False when no opener is installed.
bool openSalesHistory(const HistoryPresets& presets);

}  // namespace axle::stock
