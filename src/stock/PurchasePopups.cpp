/*
 * Keeps both openers in one function-local object, which the open functions consult at each call.
 * Installing replaces the pair as a whole.
 */
#include "stock/PurchasePopups.h"

#include <utility>

namespace axle::stock {

namespace {

PurchasePopupOpeners& openers()
{
    static PurchasePopupOpeners installed;
    return installed;
}

}  // namespace

void installPurchasePopups(PurchasePopupOpeners installed)
{
    openers() = std::move(installed);
}

bool openPartNameLookup(const QString& nameTarget)
{
    // Works on a copy, so installing another opener during the modal call cannot destroy the
    // running one.
    const auto open = openers().partNameLookup;
    if (!open) return false;
    open(nameTarget);
    return true;
}

bool openPurchaseHistory(const HistoryPresets& presets)
{
    const auto open = openers().purchaseHistory;
    if (!open) return false;
    open(presets);
    return true;
}

}  // namespace axle::stock
