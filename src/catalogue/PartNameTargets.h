#pragma once

// Where a name picked in the part-name lookup goes. A window with a part-name
// edit attaches it under its NameTarget code for as long as it lives:
//
//     // in the receipt window's constructor
//     nameTargetGuard_ = attachPartNameTarget(u"RK_ADD"_s, this, {pjmc, GridEh_cxkc});
//
// The lookup writes the picked name into that edit (whose own change handler
// refills the initials) and hides the stock list when one was given, only
// while the window is open. Codes outside partNameTargetCodes() get nothing.

#include "common/WindowRegistry.h"

#include <QString>
#include <QStringList>

class QLineEdit;

namespace axle::catalogue {

// "RK_ADD", "RD_ADD", "DH_ADD", the six urgent-part codes and "qckcdj_add".
const QStringList& partNameTargetCodes();

struct PartNameFields {
    QLineEdit* nameEdit = nullptr;  // pjmc: takes the name
    QWidget* stockList = nullptr;   // the voucher's stock list, hidden after the write; none for the others
};

// A later window under the same code replaces the earlier one.
[[nodiscard]] AttachedWindowGuard attachPartNameTarget(const QString& code, QWidget* window, PartNameFields fields);

// Writes the name into the window attached under the code. False, writing
// nothing, for an unknown code or when no open window is attached under it.
bool handBackPartName(const QString& code, const QString& name);

}  // namespace axle::catalogue
