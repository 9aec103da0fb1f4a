#pragma once

// The description of a voucher family, written once: where its vouchers are
// stored (current and archived headers and lines, the views over them), the
// partner and money columns of its headers, and its kinds by prefix and role (a
// number series is the header table with a kind's prefix). The purchase and
// the sales family describe themselves and register at start; every module reads the description from here instead of
// naming tables, columns or prefixes of its own. Asking for a family or a kind
// not registered throws UnregisteredFamily: a start-up that forgot one fails
// at once instead of reading empty names.
//
//     const FamilyDescription& sales = voucherFamily(VoucherFamily::Sales);
//     db.exec(u"DELETE FROM "_s + sales.lines + u" WHERE SOFT_ZFDMC = :tenant"_s, ...);
//     const QString& quotations = familyKind(VoucherFamily::Sales, KindRole::Offer).prefix;

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace axle {

enum class VoucherFamily { Sales, Purchase, Stocktake };

// The place of a kind in its family: each family has one kind of each.
enum class KindRole {
    Trade,     // the sale, the receipt
    Offer,     // the quotation, the order inquiry
    Transfer,  // the outbound and the inbound transfer
    Return,    // the sales and the purchase return
};

// One kind of the family, as every module may know it.
struct FamilyKind {
    QString prefix;   // contained in its business numbers: "XS"
    QString caption;  // "销售单"
    KindRole role = KindRole::Trade;
};

// A kind named by its family and role, as tables of rows name it.
struct KindRef {
    VoucherFamily family;
    KindRole role;
};

// Current, archived and both at once.
struct FamilySources {
    QString current, archive, both;
};

struct FamilyDescription {
    VoucherFamily id;
    QString header;         // current headers: "XSGL001"
    QString lines;          // current lines: "XSGL002"
    QString archiveHeader;  // "XSGL006"
    QString archiveLines;   // "XSGL007"
    QString partner;        // the header's partner name column (its initials: + "_jm")
    QString partnerCode;    // the header's partner code column: "khdm", "gysdm"
    QString priceColumn;    // the line's unit price: "xsdj", "jhdj"
    QString dueColumn;      // the amount due: "ysje"
    QString settledColumn;  // settled so far: "yisje" (received), "sfje" (paid)
    QString issuePaidColumn;  // paid at the last issue: "dsjke", "dsfke"
    QString carryColumn;    // how far a voucher was carried on: bj_bs (quotations), dh_bs (orders)
    QStringList paymentStates;  // settled in full, in part, not at all
    // The views: current and archived lines of a voucher with ls_bs; lines
    // with their header's date and partner; headers and lines of the
    // history; the statistics' headers and lines; the vouchers still owing.
    QString allLines;
    QString historyLines;
    FamilySources historyHeaders;
    FamilySources historyLineViews;
    FamilySources statisticsHeaders;
    FamilySources statisticsLines;
    QString owingView;
    // The settlement history: its table and the person, date and memo columns.
    QString settlementTable, settlementPerson, settlementDate, settlementMemo;
    std::vector<FamilyKind> kinds;  // one of each role
};

// A family or kind asked for before it was registered.
class UnregisteredFamily : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Keeps the description (a later registration of the same family replaces it).
void registerVoucherFamily(const FamilyDescription& family);
// Throws UnregisteredFamily.
const FamilyDescription& voucherFamily(VoucherFamily id);
// The family's kind with the prefix, or in the role; throws UnregisteredFamily.
const FamilyKind& familyKind(VoucherFamily id, const QString& prefix);
const FamilyKind& familyKind(VoucherFamily id, KindRole role);
const FamilyKind& familyKind(KindRef kind);

}  // namespace axle
