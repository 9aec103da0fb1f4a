#pragma once

// Builds fresh AXLE databases: the schema (tables with their computed columns,
// views, functions), the wubi table ChinaWbM, and the few rows a fresh shop
// needs to sign in and start.

#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QStringList>

namespace axle::schema {

using axle::kBuiltInDatabase;
using axle::kTenantCode;

// Archive tables: whole rows of the first table are moved into the second,
// column for column, so each archive is made from its source's definition.
struct ArchivePair {
    QString source;
    QString archive;
    bool header;  // a voucher header table (one row per business number)
};
const QList<ArchivePair>& archivePairs();

// The schema script for one engine, archive tables included.
QString schemaScript(Engine engine);

// Creates every table, view and function in an empty database.
void buildSchema(Database& db);

// Whether the database's views are this version's: the current-only and
// archive-only voucher views join their base tables (before, they selected
// from the views of both, with ls_bs). One statement.
bool viewsCurrent(Database& db);
// Makes every view of the schema anew (with its triggers and functions), in
// one transaction; the tables and their rows stay as they are.
void rebuildViews(Database& db);

// Fills ChinaWbM (character -> wubi code) from the goucima table of an
// ibus-table wubi database.
QString defaultWubiSource();
void loadChinaWbM(Database& db, const QString& wubiSource = defaultWubiSource());

// The rows a fresh shop needs: the built-in account set, the built-in
// administrator and one ordinary user with every right (neither with a
// password: the first start asks for it), and one system-parameter row with
// the values the parameter window offers by default, and the price columns
// that bulk repricing offers (FZ003).
void seedFreshShop(Database& db);
// The user code of that ordinary user, the built-in operator.
inline const QString kBuiltInOperatorCode = QStringLiteral("0001");

// What a first receipt and a first sale pick from, for the shop to rename or
// add to: an ordinary parts store "配件库" (the default store), the payment
// kinds "现金" (paid at once, the default) and "欠款", the invoice kinds
// "不开发票" (rate 0, the default) and "增值税发票" (13 %), and price ratios
// that derive the sale, factory, wholesale, transfer and foreign-currency
// prices from the purchase price. Needs seedFreshShop first.
void seedStarterItems(Database& db);

// buildSchema + loadChinaWbM + seedFreshShop + seedStarterItems in one go.
void makeTemplate(Database& db, const QString& wubiSource = defaultWubiSource());

// Databases on a server. Names must pass isPlainDatabaseName.
bool databaseExists(const ServerConfig& server, const QString& name);

// How many of the named indexes the database holds, in one statement.
int presentIndexCount(Database& db, const QStringList& names);
// A copy of an existing database (SQLite: the file; PostgreSQL: CREATE
// DATABASE ... TEMPLATE, which needs the template free of connections).
void copyDatabase(const ServerConfig& server, const QString& templateName, const QString& name);
void createEmptyDatabase(const ServerConfig& server, const QString& name);
// SQLite: a file another connection is on is refused (DbError, sqliteFileInUseText).
void dropDatabase(const ServerConfig& server, const QString& name);

}  // namespace axle::schema
