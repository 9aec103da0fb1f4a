#pragma once

// Opening-stock rows (KCGL001 rows marked qckc_bs "1"): the checks and the
// writes, the tenant's rows only; and the part fields of a line as binds.

#include "common/UserContext.h"
#include "stock/StockRows.h"
#include "platform/Database.h"
#include "platform/ReadBatch.h"

#include <QString>

namespace axle::stock {

// The part fields, quantity, six prices and note of a stock row or voucher
// line; the note (bz) goes to pjbz on a voucher line.
using PartLine = StockRowValues;

// The part line of a stored row (a stock row or a voucher line, every column
// or some): each field from its column, the price from jhdj, the note from
// noteColumn; a column the row lacks, or null, reads empty (amounts 0).
PartLine storedPartLine(const Row& row, const QString& noteColumn);

// Does the tenant hold any stock row that is not an opening row? Then
// opening entry is closed.
bool hasNonOpeningStock(Database& db, const UserContext& context);

// Would posting stock now end the opening-stock entry? True while the opening
// stock is not closed out and no stock row but opening rows exists yet.
bool postingEndsOpeningEntry(Database& db, const UserContext& context);
// The same read added to a batch: ends holds the answer once it ran.
void postingEndsOpeningEntry(ReadBatch& batch, const UserContext& context, bool& ends);

// Does any stock row of the tenant (opening or not) have the line's code,
// name, model, origin and store? An empty field matches an empty or null one.
bool hasSamePartInStock(Database& db, const UserContext& context, const PartLine& line);

// Inserts an opening-stock row (insertStockRow): qckc_bs "1", sl and qcsl
// the quantity, cx_jm the pinyin initials of the model, tenant and creator.
void insertOpeningStockRow(Database& db, const UserContext& context, const PartLine& line);

// The statement of the opening-stock list: every column plus jhdj x qcsl as
// qcjhje, the tenant's opening rows whose fields contain the non-empty
// search texts (the name also by its pinyin initials), in id order.
struct OpeningStockSearch {
    QString pjbm;
    QString pjmc;
    QString cx;
    QString cd;
    QString ck;
    QString pjfl;
};
BoundCondition openingStockQuery(const UserContext& context, const OpeningStockSearch& search = {});

// Deletes the tenant's stock row and logs "删除期初库存,配件名称为[name]".
// False when there was no such row.
bool deleteOpeningStockRow(Database& db, const UserContext& context, qint64 id);

// The part fields, cx_jm (the pinyin initials of the model), the six prices
// and the note under noteColumn ("bz" on a stock row, "pjbz" on a voucher
// line), as binds named by their columns.
Binds partLineBinds(const PartLine& line, const QString& noteColumn);

}  // namespace axle::stock
