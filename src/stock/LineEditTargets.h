#pragma once

// The windows whose line list the line editor reloads after a save. A voucher
// window attaches its reload under its LineEditTarget code for as long as it
// lives ("rkxg" receipt, "dbxg" inbound transfer, "dhxg" order inquiry); the
// opening-stock window attaches its own under kOpeningStockLineTarget, which
// the editor uses for any other target:
//
//     // in the receipt window's constructor
//     lineEditGuard_ = attachLineEditTarget(u"rkxg"_s, this, [this] { reloadLines(); });
//
// The reload runs only while that window is open.

#include "common/WindowRegistry.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace axle::stock {

// The three purchase-line codes; for them the editor shows a voucher line (its note from pjbz).
const QStringList& purchaseLineEditTargets();
bool isPurchaseLineEditTarget(const QString& target);

// Where the opening-stock window attaches its reload.
inline const QString kOpeningStockLineTarget = QStringLiteral("qckcdj");

// A later window under the same code replaces the earlier one.
[[nodiscard]] AttachedWindowGuard attachLineEditTarget(const QString& code, QWidget* window,
                                                       std::function<void()> reloadLines);

// Calls the reload of the window the editor's target names: a purchase-line
// code's own window, for any other target the opening-stock window. True when
// a reload ran (that window is attached and open).
bool reloadLineEditTarget(const QString& target);

}  // namespace axle::stock
