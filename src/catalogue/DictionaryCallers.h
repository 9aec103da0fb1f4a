#pragma once

// The voucher windows that open the dictionary window and reload their
// drop-downs when it closes. A voucher window attaches itself under its
// caller code for as long as it lives; the dictionary, on close, calls the
// reload of the window its caller code names, only while that window is open.
//
//     guard_ = attachDictionaryCaller(u"RKD"_s, this, [this] { rk_sjzd_fresh(); });

#include "common/WindowRegistry.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace axle::catalogue {

// The eight caller codes; any other code (or none) belongs to the main menu.
const QStringList& dictionaryCallerCodes();

// Detaches its window when it goes (moves, never copies).
using DictionaryCallerGuard = AttachedWindowGuard;

// The window replaces any earlier one attached under the same code.
[[nodiscard]] DictionaryCallerGuard attachDictionaryCaller(const QString& code, QWidget* window,
                                                           std::function<void()> refresh);

// Calls the reload of the window attached under the code when the code is
// one of the eight (exact, case-sensitive) and that window is still open.
// True when a reload was called.
bool refreshDictionaryCaller(const QString& code);

}  // namespace axle::catalogue
