#pragma once

// The system log viewer's rules without widgets: the query over SJWH005, the
// delete and clear of entries (only while the settings allow deleting), and
// the log settings on the tenant's newest SJWH003 row.

#include "admin/ListQuery.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace axle::admin {

// A date picker's moment: the date and the time edit's text as
// "yyyy-MM-dd hh:mm:ss"; nothing when the text is not a valid time.
std::optional<QString> logMoment(const QDate& date, const QString& timeText);

struct LogFilter {
    QString user;                 // empty: every user
    bool exact = true;            // "精确查询": equal; else the name contains the text
    std::optional<QString> from;  // "时间从:" ticked: its moment
    std::optional<QString> to;    // "时间至:" ticked: its moment
};

// The viewer's statement: every tenant's entries narrowed by the filter,
// columns id, sj, yh, jssm, ms, cz, newest first. With only "from" ticked the
// entries stamped exactly at that moment.
ListQuery logQuery(const LogFilter& filter);

// The count label: "共计 " + count + " 个事件".
QString logCountText(int count);
// The count label at rest.
inline const QString kLogCountAtRest = QStringLiteral("共计  0   个事件");

// May log entries be deleted (rzsz_sc "1")?
bool logDeletable(const UserContext& context);

// Deletes one entry and writes "用户[name]删除系统日志"; false (nothing
// written) when the settings forbid deleting.
bool deleteLogEntry(Database& db, const UserContext& context, qint64 id);
// Deletes every entry of the tenant and writes "用户[name]清空所有系统日志";
// false when the settings forbid deleting.
bool clearTenantLog(Database& db, const UserContext& context);

struct LogSettings {
    bool on = false;         // rzsz_kg "1"
    bool deletable = false;  // rzsz_sc "1"
};
LogSettings logSettings(const SystemParameters& parameters);
// Writes rzsz_kg and rzsz_sc on the tenant's newest SJWH003 row.
void saveLogSettings(Database& db, const UserContext& context, const LogSettings& settings);

}  // namespace axle::admin
