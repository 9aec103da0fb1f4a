#pragma once

// The rules of a sales voucher window that need no widget: the header save,
// park, void and close with the voucher state each leaves, the customer
// checks at the pick, the checks before the issue, and the customer
// drop-down's statement. Every statement filters and writes the tenant;
// typed values are bound. Each write is one transaction.

#include "common/Money.h"
#include "sales/SalesVoucherKind.h"

#include "common/UserContext.h"
#include "vouchers/VoucherDocument.h"
#include "vouchers/VoucherWindowKit.h"
#include "platform/Database.h"

#include <QDate>
#include <QTime>

#include <optional>
#include <utility>
#include <vector>

namespace axle::sales {

using vouchers::LineListState;

using vouchers::Repayment;

using vouchers::VoucherHeader;

// ---- header, park, void, close -------------------------------------------------

// Writes the window's header to its row (tenant, number) with the time of
// saving and the total of the lines' xsje: a reserved or parked voucher
// becomes parked ("0", "1" and any unknown state give "1"), a booked or
// submitted one keeps its state ("2", "3", "4").
void SalesHeaderSave(Database& db, const UserContext& context, const vouchers::VoucherHeader& header, const QTime& time);

// The header columns every save of the window writes, with the total of its
// lines: the SET assignments and their binds (the tenant and number included),
// for the saves that add their own state rule and columns.
struct SalesHeaderAssignments {
    QString sql;
    Binds binds;
};
SalesHeaderAssignments salesHeaderAssignments(const UserContext& context, const vouchers::VoucherHeader& header);

// "此配件己有退货单[n],不能删除!"
QString returnedLineDeleteText(const QString& returnYwdh);
// "此单据己有退货单[n],不能作废!"
QString returnedVoidText(const QString& returnYwdh);

// What became of lines asked to go.
struct LinesRelease {
    std::vector<Row> released;          // the lines deleted (pjmc, ywdh_bj, glth_id, sl_yr); none: none was there
    std::optional<QString> returnedBy;  // a posted return names one of them: nothing was deleted
};

// Deletes the voucher's lines (all, or the one), inside the caller's
// transaction, unless a posted return names one of them: the lines are held,
// what the posted ones took goes back to stock (givesStockBack: the kinds
// that move stock; urgent lines point at no stock row), what they carried
// goes back to their quotation lines, then they are deleted.
LinesRelease releaseSalesLines(Database& db, const UserContext& context, const QString& ywdh,
                               std::optional<qint64> lineId, bool givesStockBack);

// A void refused; nothing was written.
using VoidRefused = vouchers::VoidRefused;
inline const QString kSettledVoidText = QStringLiteral("此单据己有结算收款,不能作废!");

// Void, whatever the voucher's state, unless a settlement booked money on it
// (yisje beyond what was received at the issue) or a posted return names one
// of its lines (VoidRefused): its lines released (releaseSalesLines; the
// stock given back for the kinds whose void touches it), the header
// deleted, the log line "作废单号为[n]的<noun>" with "作废", the open-lock released.
void voidSalesVoucher(Database& db, const UserContext& context, const SalesVoucherKind& kind, const QString& ywdh);

// The close: with lines the header save; with an emptied list nothing; with
// a list never opened the placeholder (state "0") deleted. The open-lock is
// released in every case.
void closeSalesVoucher(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       LineListState state, const QTime& time);

// ---- customer ------------------------------------------------------------------

// The customer drop-down: code, name, initials, contact, phone, stop mark and
// credit limit of the tenant's customers whose name, pinyin initials or code
// contain the text, by name.
BoundCondition customerSearchQuery(const UserContext& context, const QString& text);

// A row of that list.
struct CustomerChoice {
    QString bm, mc, mc_jm, mc_wbjm, xm, dh;
    QString tzwl_bs;  // "己停止": dealings stopped
    QString xyed_bs;  // "己启用": the credit limit is in force
    Money xyed;
};
CustomerChoice customerChoiceFromRow(const Row& row);

// What a customer owes: the still-owed amounts of the tenant's booked
// (state "2" or "4") vouchers of that name that are not quotations.
Money customerArrears(Database& db, const UserContext& context, const QString& khmc);
// Its statement, with its binds: one row, the arrears in its column "arrears".
std::pair<QString, Binds> customerArrearsStatement(const UserContext& context, const QString& khmc);

inline const QString kStoppedCustomerText = QStringLiteral("此客户己停止住来,不能销售配件给此客户！");
inline const QString kOverCreditText = QStringLiteral("此客户欠款金额大于信用额度,不能销售配件给此客户！");

// The tests at a pick. A stopped customer is refused before the arrears are
// read; otherwise the arrears are read, and a customer whose limit is in
// force and whose arrears exceed it (to the cent) is refused.
struct CustomerCheck {
    std::optional<Money> arrears;  // read when the stop test passed
    QString refusal;                // empty: accepted
};
CustomerCheck checkCustomerPick(Database& db, const UserContext& context, const CustomerChoice& customer);
// The same tests over the arrears read already.
CustomerCheck checkCustomer(const CustomerChoice& customer, Money arrears);

}  // namespace axle::sales
