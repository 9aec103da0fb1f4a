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
};

inline constexpr VoucherTables kPurchaseTables{"JHGL001", "JHGL002", "gysmc", "VIEW_JHGL002_ALL_JHGL005",
                                               "VIEW_JHGL001_2_ALL_JHGL004_5"};
inline constexpr VoucherTables kSalesTables{"XSGL001", "XSGL002", "khmc", "VIEW_XSGL001_2_ALL_XSGL006_7",
                                            "VIEW_XSGL001_2_ALL_XSGL006_7"};

}  // namespace axle::vouchers
