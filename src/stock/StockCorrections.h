#pragma once

// The corrections of stock rows, without widgets: the six edit modes, the
// logged delete, the store transfer (a copy row in the target store and a
// KCGL003 record), the loss report (a KCGL002 record), the bulk repricing of
// a list of rows by a price column of FZ003, and the restore and delete of
// loss and transfer records.
//
// Transfer, loss, repricing and each restore run in one transaction each
// (a savepoint inside the caller's). Quantities change on what is stored.
// A refusal found only inside the transaction (the row has gone, holds
// less than the quantity, the record was restored meanwhile) undoes
// everything and comes back as its text.

#include "common/UserContext.h"
#include "stock/StockRows.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace axle::stock {

// ---- edit modes ---------------------------------------------------------------

enum class StockEditMode { All, Quantity, Prices, Model, Origin, Bin };

// "all", "sl", "jg", "cx", "cd", "hw".
QString stockEditModeCode(StockEditMode mode);
std::optional<StockEditMode> stockEditModeFromCode(const QString& code);

// The refusal of the fields in every mode: "[配件名称]不能为空!" or
// "[仓库]不能为空!"; empty when they may be saved.
QString stockEditRefusal(const StockRowValues& values);

// Writes the row by id: mode All every field of the dialog (qcsl = sl, cx_jm
// the model's pinyin initials), the other modes only their columns (the
// model alone keeps cx_jm). False when the row is gone.
bool saveStockEdit(Database& db, const UserContext& context, qint64 id, StockEditMode mode,
                   const StockRowValues& values);

// Deletes the row and logs "删除配件名称为[name]的配件"; false when it was gone.
bool deleteStockRowLogged(Database& db, const UserContext& context, qint64 id);

// ---- transfer and loss ----------------------------------------------------------

// What the transfer and loss dialogs hand on.
struct StockMove {
    qint64 stockId = 0;
    Money quantity;
    QString targetStore;  // transfer only
    QString approver;
    QString operatorName;
    QString remark;
    QDate date;
};

// The number a quantity or price field hands on: two decimals, an empty or
// unreadable field 0.
Money dialogNumber(const QString& text);

// A refusal of the transfer or loss dialog and the field it focuses.
enum class MoveField { Quantity, TargetStore, Approver };
struct MoveRefusal {
    QString text;
    MoveField field;
};

// The checks of the dialogs against the quantity shown, in their order;
// quantityText is the field as typed.
std::optional<MoveRefusal> transferRefusal(const QString& quantityText, Money shownQuantity,
                                           const QString& targetStore, const QString& approver);
std::optional<MoveRefusal> lossRefusal(const QString& quantityText, Money shownQuantity, const QString& approver);

// Refusals met inside the transaction.
inline const QString kTransferTooMuchText = QStringLiteral("调入数量不能大于库存数量！");
inline const QString kLossTooMuchText = QStringLiteral("报损数量不能大于库存数量！");
inline const QString kStockRowGoneText = QStringLiteral("此库存记录己不存在,请重新查询!");

// Moves the quantity out of the row into a new copy row in the target store
// and records the transfer (sl the quantity stored before it). Returns the
// refusal text, empty when done.
QString transferStock(Database& db, const UserContext& context, const StockMove& move);

// Lowers the row by the quantity and records the loss. Returns the refusal
// text, empty when done.
QString reportStockLoss(Database& db, const UserContext& context, const StockMove& move);

// ---- bulk repricing ---------------------------------------------------------------

// An FZ003 item: the price column and its caption.
struct RepriceColumn {
    QString jgzd;
    QString jgmc;
};
// Every FZ003 row in table order.
std::vector<RepriceColumn> repriceColumns(Database& db);

enum class RepriceOperator { Plus, Times };

// The checks of the reprice dialog in their order: no price picked (or one
// that names no price column), no operator, a value that is no number.
inline const QString kRepricePriceRefusal = QStringLiteral("无效的价格,请重新选择!");
inline const QString kRepriceOperatorRefusal = QStringLiteral("无效的运算符,请重新选择!");
inline const QString kRepriceValueRefusal = QStringLiteral("无效的运算值,请重新输入!");
// The value typed as a number (Money::parseShown: four places, the stored range),
// or nothing.
std::optional<Money> repriceValue(const QString& text);

// Sets the column of every row to jhdj + value or jhdj * value and logs
// "整批调整库存中的[caption]" once per row changed. The column is checked
// against the known price columns (std::invalid_argument otherwise). A
// price that would leave the stored range, or give a row a value (quantity
// times price) beyond it, changes no row: DbError with kRepriceValueRefusal.
// Returns the number of rows changed.
int repriceStockRows(Database& db, const UserContext& context, const QList<qint64>& stockIds,
                     const RepriceColumn& column, RepriceOperator op, Money value);

// ---- loss and transfer records ------------------------------------------------------

inline const QString kRecordGoneText = QStringLiteral("此记录己被还原或删除,请重新查询!");
inline const QString kRestoreLossRowGoneText =
    QStringLiteral("原库存记录己不存在,此报损配件不能还原!");
inline const QString kRestoreTransferRowGoneText =
    QStringLiteral("原库存记录或调入仓库的库存记录己不存在,此调仓配件不能还原!");

// Puts the loss back on its stock row and deletes the record, logging
// "还原配件报损中配件名称为[name]的配件". A record is restored at most once;
// without its stock row nothing changes. Returns the refusal, empty when done.
QString restoreLoss(Database& db, const UserContext& context, qint64 recordId);

// Raises the source row by the quantity moved and lowers the copy the
// transfer made in the target store (the oldest one when there are several),
// deletes the record and logs "还原配件调仓中配件名称为[name]的配件". Without
// either row nothing changes. Returns the refusal, empty when done.
QString restoreTransfer(Database& db, const UserContext& context, qint64 recordId);

// Deletes a record, leaving stock alone, and logs
// "删除配件报损中配件名称为[name]的配件" / "删除配件调仓中配件名称为[name]的配件".
// False when it was gone.
bool deleteLossRecord(Database& db, const UserContext& context, qint64 recordId);
bool deleteTransferRecord(Database& db, const UserContext& context, qint64 recordId);

}  // namespace axle::stock
