#pragma once

// The stock search and the lines of a sales voucher, without widgets: the
// statements of the stock grid's searches, the last price to a customer,
// the checks and writes of the add and edit dialogs (each one transaction,
// with the stock row read afresh inside it), and the delete of a line with
// the give-back of what a posted line took from stock. Typed values are
// bound; every statement keeps to the tenant.

#include "sales/SalesVoucherRules.h"

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <optional>

namespace axle::sales {

// ---- stock searches --------------------------------------------------------------
// Each gives whole KCGL001 rows; nothing (close the grid) for a blank text.

// Typing in the part code: normal-store rows by BuildPartSearchFilter; with
// ckcxsz "1" a text holding "+" matches the code before its first "+" and
// the vehicle model after it, both placed by bmcxsz. By pjbm. Both typed
// searches use the engine's text index of the stock rows.
std::optional<BoundCondition> partCodeSearch(const UserContext& context, Engine engine, const QString& text);
// Typing in the part name: the same over the name (placed by mccxsz, the
// wubi initials from the start) with the model placed by mccxsz. By pjmc.
std::optional<BoundCondition> partNameSearch(const UserContext& context, Engine engine, const QString& text);
// Typing in the model: normal-store rows whose cx or cx_jm contains it. By cx.
std::optional<BoundCondition> vehicleModelSearch(const UserContext& context, const QString& text);

// The quick search: normal-store rows narrowed by each non-empty text
// (name or its pinyin initials, code, model contain it). By pjmc.
struct QuickSearchTexts {
    QString pjbm{}, pjmc{}, cx{};
};
BoundCondition quickStockSearch(const UserContext& context, const QuickSearchTexts& texts);

// The part query dialog: rows of every store kind narrowed by each
// non-empty field; model, origin and store are equal to the choice. By pjmc.
struct PartQueryFields {
    QString pjbm{}, pjmc{}, ycbm{}, hhm{}, cx{}, cd{}, ck{};
};
BoundCondition partQuerySearch(const UserContext& context, const PartQueryFields& fields);

// The name pick list of the part query dialog: the distinct names of the
// tenant's stock rows whose name or initials start with the text.
BoundCondition stockNamePickList(const UserContext& context, const QString& text);

// The search defaults the part query dialog saves to the tenant's newest
// parameter row.
enum class SearchDefault {
    FocusField,  // ckbmmcmr: "B" code, "M" name
    SearchMode,  // ckcxtjsz: "A" all fields, "B" code, "M" name
};
void saveSearchDefault(Database& db, const UserContext& context, SearchDefault which, const QString& value);

// ---- beside the stock grid -------------------------------------------------------

// The price of the newest line of a booked voucher of the kind (state "2"
// or "4": a sale, a quotation, a transfer) of this customer for this stock
// row; nothing without one or for a blank name.
std::optional<Money> lastSalePrice(Database& db, const UserContext& context, const QString& khmc, qint64 stockId,
                                   const SalesVoucherKind& kind = salesKind());

// ---- line checks -----------------------------------------------------------------

inline const QString kZeroQuantityText = QStringLiteral("出库数量不能为零!");
inline const QString kOverStockRefusal = QStringLiteral("出库数量大于库存数量,不能出库!");
inline const QString kOverStockQuestion = QStringLiteral("出库数量大于库存数量，你确定要添加此配件吗？");
inline const QString kUnderCostRefusal = QStringLiteral("销售单价低于成本价,不有出库!");
inline const QString kUnderCostQuestion = QStringLiteral("销售单价低于成本价，你确定要添加此配件吗？");
using vouchers::kLineGoneText;
inline const QString kNegativeQuantityText = QStringLiteral("出库数量不能小于零!");
using vouchers::kNoNumberText;
inline const QString kStockGoneText = QStringLiteral("此配件的库存己不存在,不能出库!");

// The quantity and cost of the stock row a line is compared with.
struct StockFigures {
    Money sl;
    Money jhdj;
};

enum class LineField { Quantity, Price };
// The first check a line does not pass: quantity zero or negative; above the stock row's
// quantity (refused with ckslsz "N", else a question); price below its cost
// (refused with ckjgsz "N", else a question). Questions the line says were
// confirmed (overStockConfirmed, underCostConfirmed) pass; without a stock row only the zero test runs. Quantities compare to
// four places, prices to the cent. A kind that checks the quantity only
// (the quotation) refuses zero with its own text and nothing else.
struct LineCheck {
    QString text;
    LineField field;
    bool question = false;  // Yes/No; else an information box
};
std::optional<LineCheck> salesLineCheck(const SystemParameters& parameters, const vouchers::LineValues& line,
                                        const std::optional<StockFigures>& stock,
                                        const SalesVoucherKind& kind = salesKind());

// A line the rules refuse to write; nothing was written.
using SalesLineRefused = vouchers::LineRefused;

// A line a check of salesLineCheck refused, with the check: a question the
// user may confirm (the line is then handed on again with the confirmation),
// or a refusal of the quantity or the price.
class LineCheckRefused : public SalesLineRefused {
public:
    explicit LineCheckRefused(LineCheck check) : SalesLineRefused(check.text), check_(std::move(check)) {}
    const LineCheck& check() const { return check_; }

private:
    LineCheck check_;
};

// ---- line writes -----------------------------------------------------------------

// The header after a line was written: the state by the line-entry rule
// ("0" gives "1", "3" stays, anything else "1"), the window's fields and the
// total of the lines' xsje. Customer code, contact, phone, time and the
// repayment date are left as they are.
void lineEntryHeaderSave(Database& db, const UserContext& context, const vouchers::VoucherHeader& header);

// A line written with RETURNING id: its id is there once the next statement
// of the transaction ran (asked for before, the line goes out now).
class AddedLine {
public:
    explicit AddedLine(LaterRows inserted) : inserted_(std::move(inserted)) {}
    qint64 id() const { return inserted_.rows().front().value(QStringLiteral("id")).toLongLong(); }

private:
    LaterRows inserted_;
};

// Adds the stock row as a line of the voucher of the kind and saves the
// header, in one transaction; the line's price is its xsdj, its billed values
// (when it has them) make it a virtual-billing line (ck_dd "1"). The checks
// run again against the row as stored now; one that still fails or a row gone
// meanwhile throws SalesLineRefused (a voucher without a number is refused by
// the document before). Returns the line, whose id comes with the next
// statement of the transaction: inside a longer one (a document's step) a
// caller that does not ask for it spends no round trip on it.
AddedLine addSalesLine(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                       const vouchers::VoucherHeader& header, qint64 stockId, const vouchers::LineValues& line);

// Changes model, origin, quantity, price, the kind and the billing columns of
// the voucher's line and saves the header, in one transaction, with the
// checks against the line's stock row as stored now (none for an urgent
// part). What posted returns took back stays returned (writeSoldLineEdit).
// Throws SalesLineRefused when the line or its stock row is gone, a check
// fails or the quantity is below what came back.
void editSalesLine(Database& db, const UserContext& context, const SalesVoucherKind& kind,
                   const vouchers::VoucherHeader& header, qint64 lineId, const vouchers::LineValues& line);

inline const QString kDeleteLineQuestion = QStringLiteral("您确定要删除此条记录吗？");

// Deletes the voucher's line in one transaction by releaseSalesLines (a
// posted line of a kind that moves stock gives what it took back to its
// stock row, a carried line gives its quantity back to the quotation), the
// header's total and state follow the remaining lines (the line-entry rule),
// and the log line "删除单据中[n]的配件名称为[name]的配件" is written. False
// when the line was gone already; SalesLineRefused, nothing written, while
// a posted return names it.
bool deleteSalesLine(Database& db, const UserContext& context, const SalesVoucherKind& kind, const QString& ywdh,
                     qint64 lineId);

}  // namespace axle::sales
