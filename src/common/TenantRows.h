#pragma once

// Reading and removing single rows of the signed-in tenant's master records.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace axle {

// The tenant's row of the table with that id, if there is one.
std::optional<Row> tenantRow(Database& db, const UserContext& context, const QString& table, qint64 id);

// Deletes the tenant's row with that id and writes one system-log entry
// ("删除") whose description logText makes from the value of nameColumn read
// before the delete. Returns false, writing nothing, when the row is gone.
bool deleteTenantRowLogged(Database& db, const UserContext& context, const QString& table, qint64 id,
                           const QString& nameColumn, const std::function<QString(const QString&)>& logText);

// ---- two workstations editing one record ------------------------------------
//
// A record opened for editing keeps what its stored columns held (its
// version); its save first claims the row, which succeeds only while those
// columns still hold it. So of two workstations that opened the same record
// the later save is refused, and the change the other one saved stays:
//
//     const auto opened = openTenantRecord(db, context, "JCDA004", id);
//     ... the dialog shows opened->row, the user edits ...
//     Transaction tx(db);
//     claimTenantRecord(db, context, opened->version);  // throws RecordChanged
//     ... update the row ...
//     tx.commit();

struct RecordVersion {
    QString table;
    qint64 id = 0;  // 0: no row (a new record), nothing to claim
    QStringList columns;
    QStringList texts;  // each column's value as the engine writes it as text, NULL as ""
};

struct OpenedRecord {
    Row row;
    RecordVersion version;
};

// The tenant's row of the table with that id for an edit dialog, and the
// version of every stored column but id and those named (columns that other
// operations move by themselves, such as a prepaid balance); nothing when the
// row is gone.
std::optional<OpenedRecord> openTenantRecord(Database& db, const UserContext& context, const QString& table, qint64 id,
                                             const QStringList& notCompared = {});

inline const QString kRecordChangedText = QStringLiteral("此记录已被其它工作站修改,请重新打开后再修改!");
inline const QString kEditedRecordGoneText = QStringLiteral("要修改的记录已不存在,可能已被删除!");

// The refusal of a save whose record was changed since it was opened.
class RecordChanged : public DbError {
public:
    RecordChanged() : DbError(kRecordChangedText) {}
};

// Inside the save's transaction, before it writes: locks the row for the
// transaction while its columns hold the version. Throws RecordChanged when
// one of them was changed since, DbError(kEditedRecordGoneText) when the row is
// gone; a version of no row claims nothing.
void claimTenantRecord(Database& db, const UserContext& context, const RecordVersion& version);

}  // namespace axle
