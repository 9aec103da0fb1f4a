#pragma once

// Whether a table may have changed since a reader last looked, for readers
// that keep what they read (the kept lists of common/KeptLists.h). A table is
// watched once named by watchTableChanges; then
//   - every statement this process sends that writes it is noted as it goes
//     out (Database calls noteStatement), so this program's own writes, on
//     any of its connections, count at once;
//   - another program's writes count when the engine says so: on PostgreSQL
//     the table's statement trigger sends a notice on kChangeChannel that the
//     connection receives with no statement of its own; on SQLite the file's
//     change counter moves at the other's commit.
// changeStamp differs from an earlier answer whenever the table may have changed.

#include "platform/Database.h"

#include <QString>
#include <QStringList>

namespace axle {

inline const QString kChangeChannel = QStringLiteral("axle_changes");

void watchTableChanges(const QStringList& tables);
// Called by Database for every statement it runs.
void noteStatement(const QString& sql);
// Outside a transaction only (a notice waits for the writer's commit, and a
// reader inside a transaction reads its own snapshot).
quint64 changeStamp(Database& db, const QString& table);
// One stamp for several tables (the engine asked once): it moves whenever one
// of theirs does.
quint64 changeStamp(Database& db, const QStringList& tables);

}  // namespace axle
