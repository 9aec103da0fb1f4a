#pragma once

// The rules of a purchase voucher window that need no widget: the header
// save, the line save with the catalogue registration of unknown parts, the
// delete of a line, the void, the close, the checks before the issue, and
// the statements of its searches and drop-downs. Every statement filters and
// writes the tenant; typed values are bound.

#include "vouchers/VoucherDocument.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "stock/StockLine.h"

#include "common/UserContext.h"
#include "vouchers/VoucherWindowKit.h"
#include "platform/Database.h"

#include <QTime>

#include <optional>
#include <vector>

namespace axle::purchasing {

// ---- header -----------------------------------------------------------------

// The header columns a purchase save and issue write, under their column
// names (texts never NULL): the family's common ones (commonHeaderBinds), the
// supplier's code, contact and phone, and the total; the key included.
Binds purchaseHeaderBinds(const UserContext& context, const vouchers::VoucherHeader& header);

// Writes the window's header to its row (tenant, number): state "1", except
// that "3" stays "3"; date, supplier with its picked values, payment and
// invoice kind with the tax rate, clerk, salesman, note and total (and a
// return's transport, packing and reason when it carries them). A voucher
// posted or audited meanwhile is refused (DbError) and stays as it is. With a time
// the business time ywsj is written too (park, New, close); the line save
// passes none.
void ReceiptHeaderSave(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       std::optional<QTime> time);

// The header's save after its lines changed (without the time), its total the
// sum of the lines as stored now, refused as ReceiptHeaderSave refuses (its
// update undone with the caller's transaction). The state's read, the update
// and the sum go to the server together, with what waits to go ahead of them
// in the transaction. Returns that total.
Money saveHeaderOverLines(Database& db, const UserContext& context, const vouchers::VoucherHeader& header);

// The sum of jhje over the voucher's lines: the voucher total.
Money voucherLineTotal(Database& db, const UserContext& context, const QString& ywdh);

// ---- lines -------------------------------------------------------------------


// The entry fields a refusal sends the focus to.
enum class EntryField { PartName, Store };

struct Refusal {
    QString text;
    EntryField field;
};

// Name and store are compulsory ("[配件名称]不能为空!", "[仓库]不能为空!").
std::optional<Refusal> lineEntryRefusal(const vouchers::LineValues& line);

// The amounts the database computes from a line (quantity times purchase
// price, times sale price): the refusal of the first that could not be stored.
std::optional<QString> lineAmountsRefusal(const vouchers::LineValues& line);

// The store the entry row presets on a new voucher: the default ordinary
// store, else the first one; empty when the dictionary has none.
QString presetStore(Database& db, const UserContext& context);

// The line editor's save of a purchase line ("入库配件[修改]"): the tenant's
// JHGL002 line with that id gets the part fields, cx_jm, sl, sl_yk and sl_kt =
// the quantity, the six prices and pjbz = the note. Its state stays.
void savePurchaseLineEdit(Database& db, const UserContext& context, qint64 id, const stock::PartLine& line);

// Saves a line typed in the entry row (price: jhdj, note: pjbz), in one
// transaction: the line row (quantity also as entry and
// returnable quantity; blank limits become "50" and "1"), the catalogue
// registration of the voucher's unknown parts and the header save without the
// time, with the new total. Returns that total. Throws DbError; then nothing
// was written.
Money savePurchaseLine(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                       const vouchers::LineValues& line);

// Adds to the catalogue (JCDA001) the parts of the voucher's unposted lines
// that no catalogue row matches under the stock match parameter without its
// store term; a part named by several such lines is added once. Empty and
// missing texts count as the same value.
void registerUnknownParts(Database& db, const UserContext& context, const QString& ywdh);

// Deletes one line of the voucher and logs which part it was, in one
// transaction. False when the line is no longer there.
bool deletePurchaseLine(Database& db, const UserContext& context, const QString& ywdh, qint64 lineId);

// ---- void and close ----------------------------------------------------------

// Deletes the header and every line of the number whatever their state, logs
// "作废单号为[n]的<noun>" with "作废" (one transaction), then releases the
// number's open-lock. Stock is not touched. Quantities its lines carried
// from orders go back to those orders. A voucher posted or audited meanwhile
// is refused (DbError) and nothing is deleted.
void voidPurchaseVoucher(Database& db, const UserContext& context, const PurchaseVoucherKind& kind,
                         const QString& ywdh);

using vouchers::LineListState;

// The close of a voucher window: with lines the voucher is parked (header save
// with the time); with an emptied list the header stays as it is; with a list
// never opened the number's placeholder (state "0") is deleted. The number's
// open-lock is released in every case, also when the save fails.
void closePurchaseVoucher(Database& db, const UserContext& context, const vouchers::VoucherHeader& header,
                          vouchers::LineListState state, const QTime& time);

// ---- issue -------------------------------------------------------------------

// ---- searches and drop-downs -------------------------------------------------

// The supplier list for a typed text: code, name, initials, contact and
// phone of the tenant's suppliers whose name or pinyin initials or code
// contain the text, by name.
BoundCondition supplierSearchQuery(const UserContext& context, const QString& text);

// Where the part search looks (rk_kcsxsz "SX": the catalogue, else stock).
enum class PartSource { Stock, Catalogue };
PartSource partSource(const UserContext& context);

// The stock list for a text typed in the code edit (field "pjbm") or the name
// edit (field "pjmc"): ordinary-store stock rows, or catalogue rows under the
// stock row's column names (the columns the catalogue lacks read NULL),
// ordered by the searched field. Stock rows are searched through the
// engine's text index of the stock rows.
BoundCondition partSearchQuery(const UserContext& context, Engine engine, const QString& field, const QString& text);

using vouchers::DictionaryChoice;
using vouchers::dictionaryChoices;

// The five prices derived from a purchase price by the ratios of the parameters.
struct DerivedPrices {
    Money xsdj, ycdj, pfdj, dbdj, wbdj;
};
DerivedPrices derivedPrices(const SystemParameters& parameters, Money jhdj);

}  // namespace axle::purchasing
