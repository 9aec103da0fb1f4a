#pragma once

// Clearing business data so that a shop can start over, without widgets:
// the tenant's stock, chosen kinds of data, or every table but the settings
// and lookup tables. Each clearing is one transaction; the window takes a
// backup before any of them.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace axle::admin {

// ---- stock ------------------------------------------------------------------

enum class StockClearing { All, ZeroQuantity, NegativeQuantity, QuantityToZero };

struct StockClearingChoice {
    StockClearing what;
    QString caption;         // the radio
    QString logDescription;
};
// The radios in their order.
const QList<StockClearingChoice>& stockClearingChoices();

// Clears the tenant's stock rows as chosen and writes the log entry.
void clearStock(Database& db, const UserContext& context, StockClearing what);

// ---- chosen kinds of data ---------------------------------------------------

struct DataClearingBox {
    QString caption;       // the box, also the log description
    QStringList tables;    // their rows of the tenant are deleted...
    QString kind;          // ...those whose ywdh holds the kind; empty: all of them
};
// The boxes in their order.
const QList<DataClearingBox>& dataClearingBoxes();

// Deletes what the box stands for and writes its log entry.
void clearData(Database& db, const UserContext& context, const DataClearingBox& box);

// ---- everything -------------------------------------------------------------

// The tables kept by clearing everything: settings, users, account sets,
// pictures, lookup lists, part names, the wubi table.
const QStringList& keptTables();

// The tables of the database that clearing everything empties.
QStringList tablesToEmpty(Database& db);

// Empties every table but the kept ones (every tenant's rows), undoes the
// opening close-out on the tenant's newest parameter row and writes the
// clearing entry, the first of the emptied log. progress is called after
// each table with its running number and the number of tables; false stops
// the clearing, which then writes nothing (and returns false). All or nothing.
bool clearAllBusinessData(Database& db, const UserContext& context,
                          const std::function<bool(int done, int total)>& progress = {});

}  // namespace axle::admin
