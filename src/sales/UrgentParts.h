#pragma once

// Urgent parts, without widgets: a part the shop does not hold, fetched from
// a supplier on the spot and put on the open voucher as a line of kind "2"
// that points at no stock row, together with its fetch record (XSGL003); the
// edit of such a line; and the register's work on the fetch records: the
// search, the delete and the stock-in of what was fetched and not sold as a
// new stock row marked jjkc_bs "1". Every write is one transaction; typed
// values are bound; every statement keeps to the tenant.

#include "sales/SalesVoucherKind.h"

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"
#include "vouchers/LineRefused.h"
#include "vouchers/VoucherDocument.h"

#include <QDate>
#include <QTime>

#include <optional>

namespace axle::sales {

// What tells the urgent dialogs of the sale, the quotation and the outbound
// transfer apart.
struct UrgentPartKind {
    const SalesVoucherKind* voucherKind;
    QString supplierKey;                    // LookupCallerKey of the supplier edit
    QString soldCaption;                    // "销售数量:" / "报价数量:"
    QString priceCaption;                   // "销售单价:" / "报价单价:"
    QString soldName;                       // "[销售数量]" / "[报价数量]" in the refusals
    bool soldWithinFetched;                 // the sale alone refuses more sold than fetched
};

// The urgent kind of a voucher kind; null for a kind without urgent parts.
const UrgentPartKind* urgentPartKindOf(const SalesVoucherKind& kind);

inline const QString kUrgentStore = QStringLiteral("急件库");
inline const QString kUrgentBin = QStringLiteral("*JJ*");
inline const QString kUrgentLineKind = QStringLiteral("2");

inline const QString kUrgentNameEmpty = QStringLiteral("[配件名称]不能为空!");
inline const QString kFetchedZero = QStringLiteral("[拿货数量]不能为零!");
inline const QString kFetchedNegative = QStringLiteral("[拿货数量]不能小于零!");
inline const QString kSoldOverFetched = QStringLiteral("[销售数量]不能大于[拿货数量]!");
inline const QString kEditQuantityZero = QStringLiteral("[数量]不能为零!");
inline const QString kEditQuantityNegative = QStringLiteral("[数量]不能小于零!");
inline const QString kUrgentLineGone = QStringLiteral("此急件己不在本单据中,不能修改!");
inline const QString kUrgentNoNumber = QStringLiteral("未取得业务单号,不能添加急件!");

enum class UrgentField { Name, Fetched, Sold };
struct UrgentCheck {
    QString text;
    UrgentField field;
};

// The urgent dialog's entry is the line (code, name, model, origin, unit,
// the sold or quoted quantity sl, the price as xsdj, the note) with the
// fetch (fetched quantity, fetch price as jhdj, payment, fetcher, date and
// time, supplier).

// The first check the entry does not pass, in this order: name blank;
// fetched 0, fetched below 0; sold 0, sold below 0; and, where the kind asks
// it, sold above fetched.
std::optional<UrgentCheck> urgentPartCheck(const UrgentPartKind& kind, const vouchers::LineValues& entry);

// An urgent write the rules refuse; nothing was written.
class UrgentPartRefused : public vouchers::LineRefused {
public:
    using LineRefused::LineRefused;
};

struct UrgentPartSaved {
    qint64 lineId = 0;
    qint64 recordId = 0;
};

// Writes the urgent line onto the voucher of the header (glkc_id 0, ck_dd
// "2", store "急件库", bin "*JJ*", sl = sl_yk = sl_kt the sold quantity, zzsl
// the header's tax rate) and its fetch record (rk_bs left at "0", recorded at
// the fetch's time), in one transaction. The header is not touched. Throws
// UrgentPartRefused when a check fails or the voucher has no number.
UrgentPartSaved saveUrgentPart(Database& db, const UserContext& context, const UrgentPartKind& kind,
                               const vouchers::VoucherHeader& voucher, const vouchers::LineValues& entry);

// The edit dialog's entry: code, name, model, origin, unit, quantity and
// price of the line. Name blank; quantity 0, quantity below 0.
std::optional<UrgentCheck> urgentLineCheck(const vouchers::LineValues& entry);

// Changes code, name, model, origin, unit, quantity (sl, sl_yk, sl_kt) and
// price of the voucher's urgent line; initials, fetch price, supplier and
// fetch record stay. Throws UrgentPartRefused when a check fails or the line
// is not an urgent line of the voucher.
void editUrgentLine(Database& db, const UserContext& context, const QString& ywdh, qint64 lineId,
                    const vouchers::LineValues& entry);

// ---- the register ------------------------------------------------------------

enum class UrgentStockState { All, NotStocked, Stocked };

struct UrgentRegisterSearch {
    QString gysmc, ywdh, pjbm, pjmc;
    bool exact = false;
    UrgentStockState state = UrgentStockState::NotStocked;
    std::optional<QDate> from, to;
};

// The register's statement: the tenant's fetch records narrowed by every
// filled filter (supplier or its initials, number, code, name or its
// initials), the state and the fetch dates, oldest first.
BoundCondition urgentRegisterQuery(const UserContext& context, const UrgentRegisterSearch& search);

enum class UrgentStockIn {
    Stocked,        // the surplus became a new stock row; the record is stocked
    NothingLeft,    // everything fetched was sold: the record is stocked, no row made
    MoreSold,       // more sold than fetched: refused, nothing written
    AlreadyStocked, // stocked before (here or on another workstation): refused
    Gone,           // the record is no longer there
};

inline const QString kAlreadyStockedText = QStringLiteral("此急件己经入库,您不能再执行入库操作!");
inline const QString kNoStoreText = QStringLiteral("请选择急件要入到的[仓库]!");
inline const QString kStockInQuestion = QStringLiteral("您确定要将此急件入到库存中吗?");
inline const QString kMoreSoldText = QStringLiteral("此急件的销售数量大于拿货数量,没有可入库的配件!");
inline const QString kNothingLeftText = QStringLiteral("此急件己全部售出,没有可入库的数量,己标记为入库!");
inline const QString kRecordGoneText = QStringLiteral("此急件记录己不存在!");

// Stocks in the surplus (fetched − sold) of the tenant's fetch record into
// the store, in one transaction: the record is first claimed from "not
// stocked" by a conditional change, and only a claim that succeeded inserts
// the stock row (part, prices and creator of the record, jjkc_bs "1") and
// writes the log line "配件名称为[name]的急件作入库处理". A surplus of 0 marks
// the record stocked without a row; a negative one is refused.
UrgentStockIn stockInUrgentPart(Database& db, const UserContext& context, qint64 recordId, const QString& store);

// Deletes the tenant's fetch record, whatever its state, and logs
// "删除急件处理中配件名称为[name]的配件" with its quantities. Lines and stock
// rows stay. False when it was gone.
bool deleteUrgentRecord(Database& db, const UserContext& context, qint64 recordId);

}  // namespace axle::sales
