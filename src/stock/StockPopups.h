#pragma once

// The pop-ups that windows of the stock module and the modules above it open
// although they live in purchasing or sales: the part-name lookup and the
// purchase history of a part (purchasing installs them), the sales history of
// a part ("出库历史", sales installs it). Opening one before its module
// installed it throws (common/WindowOpeners.h).
//
//     if (const auto name = partNameLookupOpener.open()) pjmc->setText(*name);   // modal
//     purchaseHistoryOpener.open(presets);   // modal, already queried

#include "common/WindowOpeners.h"

#include <QString>

#include <optional>

namespace axle::stock {

// The presets of a part's history: each non-empty one must match exactly
// (the sales history reads gysmc as the customer name).
struct HistoryPresets {
    QString gysmc;
    QString pjbm;
    QString pjmc;
    QString cx;
    QString cd;
    QString ck;
};

// The picked part name; none when the lookup was closed without a pick.
inline WindowOpenerOf<std::optional<QString>()> partNameLookupOpener{"配件名称速查"};
inline WindowOpener<const HistoryPresets&> purchaseHistoryOpener{"进货历史"};
// Sets the window's fields from the presets, presses its query button and shows it modally.
inline WindowOpener<const HistoryPresets&> salesHistoryOpener{"出库历史"};

}  // namespace axle::stock
