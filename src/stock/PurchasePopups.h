#pragma once

// The purchase pop-ups that windows of this module open although they live in
// the purchasing module: the part-name lookup and the purchase history of a
// part. Purchasing installs the openers at start-up
// (purchasing::registerPurchasePopups()); until then opening does nothing.
//
//     openPartNameLookup(u"qckcdj_add"_s);                 // modal; the name comes back by PartNameTargets
//     openPurchaseHistory(presets);                         // modal, already queried

#include <QString>

#include <functional>

namespace axle::stock {

// The presets of the purchase history: each non-empty one must match exactly.
struct HistoryPresets {
    QString gysmc;
    QString pjbm;
    QString pjmc;
    QString cx;
    QString cd;
    QString ck;
};

struct PurchasePopupOpeners {
    std::function<void(const QString& nameTarget)> partNameLookup;
    std::function<void(const HistoryPresets& presets)> purchaseHistory;
};

void installPurchasePopups(PurchasePopupOpeners openers);

// False when no opener is installed.
bool openPartNameLookup(const QString& nameTarget);
bool openPurchaseHistory(const HistoryPresets& presets);

}  // namespace axle::stock
