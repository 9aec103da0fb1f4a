/*
 * Keeps the opener in a function-local variable that openSalesHistory() copies before calling it.
 */
#include "stock/SalesPopups.h"

#include <utility>

namespace axle::stock {

namespace {

std::function<void(const HistoryPresets&)>& salesHistoryOpener()
{
    static std::function<void(const HistoryPresets&)> installed;
    return installed;
}

}  // namespace

void installSalesHistoryPopup(std::function<void(const HistoryPresets& presets)> opener)
{
    // Installing an empty function takes the opener away, and openSalesHistory() returns false
    // again.
    salesHistoryOpener() = std::move(opener);
}

bool openSalesHistory(const HistoryPresets& presets)
{
    const auto open = salesHistoryOpener();
    if (!open) return false;
    open(presets);
    return true;
}

}  // namespace axle::stock
