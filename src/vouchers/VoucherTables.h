#pragma once

// Where the vouchers of one side are stored: the purchase side in JHGL001 /
// JHGL002 (archive JHGL004 / JHGL005) with the supplier on the header, the
// sales side in XSGL001 / XSGL002 (archive XSGL006 / XSGL007) with the
// customer. The lists and histories shared by both sides take one of these.

namespace axle::vouchers {

struct VoucherTables {
    const char* header;         // current headers
    const char* lines;          // current lines
    const char* partner;        // the header's partner name column (its initials: + "_jm")
    const char* allLines;       // current and archived lines of a voucher, with ls_bs
    const char* historyLines;   // current and archived lines with their header's date and partner
    // The history queries: archived headers, current and archived headers
    // with ls_bs, current and archived lines with their header's columns.
    const char* archiveHeader;
    const char* allHeaders;
    const char* currentLines;
    const char* archiveLines;
    // The payment-state items (paid in full, in part, not at all) and the
    // amount due they compare what is still owed (sqje) with.
    const char* paymentStates;  // "全部付清|部分付款|尚未付款"
    const char* dueColumn;
    const char* carryColumn;    // how far a voucher was carried on: dh_bs (orders), bj_bs (quotations)
};

inline constexpr VoucherTables kPurchaseTables{
    "JHGL001",  "JHGL002", "gysmc", "VIEW_JHGL002_ALL_JHGL005", "VIEW_JHGL001_2_ALL_JHGL004_5",
    "JHGL004",  "VIEW_JHGL001_ALL_JHGL004", "VIEW_JHGL001_JOIN_JHGL002", "VIEW_JHGL004_JOIN_JHGL005",
    "全部付清|部分付款|尚未付款", "yfje", "dh_bs"};
inline constexpr VoucherTables kSalesTables{
    "XSGL001",  "XSGL002", "khmc", "VIEW_XSGL001_2_ALL_XSGL006_7", "VIEW_XSGL001_2_ALL_XSGL006_7",
    "XSGL006",  "VIEW_XSGL001_JOIN_XSGL006", "VIEW_XSGL001_JOIN_XSGL002", "VIEW_XSGL006_JOIN_XSGL007",
    "全部结清|部分结款|尚未结款", "ysje", "bj_bs"};

}  // namespace axle::vouchers
