#pragma once

// Where a partner created on the spot goes. A voucher window that opens the
// new-customer or new-supplier dialog attaches its partner fields under its
// target code (CustomerAddTarget "1" sales voucher, "2" outbound transfer,
// "3" quotation; SupplierAddTarget "RK" receipt, "RD" inbound transfer, "DH"
// order inquiry) for as long as it lives:
//
//     // in the voucher window's constructor
//     customerTarget_ = attachPartnerTarget(PartnerKind::Customer, QStringLiteral("1"), this,
//                                           {khmc, GridEh_kh, [this](const NewPartner& p) { keepCustomer(p); }});
//
// After a save, the dialog hands the new partner to the code's window; the
// write happens only while that window exists and is shown. A code nobody
// attached (or whose window closed) gets nothing.

#include "catalogue/Partners.h"
#include "common/WindowRegistry.h"

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace axle::catalogue {

// What a voucher keeps of a new partner besides its name: the header values
// it saves as *_jm, *_wbjm, lxr and lxdh.
struct NewPartner {
    QString name;     // mc
    QString pinyin;   // the dialog's pinyin field
    QString wubi;     // wubi initials of the name
    QString contact;  // xm
    QString phone;    // dh
};

// The fields of a voucher window that receive a new partner.
struct PartnerFields {
    QLineEdit* nameEdit = nullptr;    // khmc / gysmc: takes the name
    QWidget* dropDown = nullptr;      // GridEh_kh / GridEh_gys: hidden after the name is written
    std::function<void(const NewPartner&)> keepHeaderValues;  // the values saved with the next header save
};

// Detaches the window's registration when it goes (or is moved from).
using PartnerTargetGuard = AttachedWindowGuard;

// Registers window as the receiver of new partners of that kind under code;
// a later registration of the same code replaces it.
[[nodiscard]] PartnerTargetGuard attachPartnerTarget(PartnerKind kind, const QString& code, QWidget* window,
                                                     PartnerFields fields);

// Writes the partner into the window attached under code: the name into its
// name edit, the header values through its sink, then hides its drop-down.
// False, writing nothing, when no open window is attached under the code.
bool handBackNewPartner(PartnerKind kind, const QString& code, const NewPartner& partner);

}  // namespace axle::catalogue
