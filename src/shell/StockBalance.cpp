#include "shell/StockBalance.h"

#include "common/SystemLog.h"
#include "platform/ReadBatch.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// The stock columns a balance copies as they stand on the stock row.
constexpr auto kCopiedColumns =
    "glkc_id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, hw, kcsx, kcxx, "
    "sl, qcsl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, bz, SOFT_ZFDMC, sys_Code, sys_Name";

QString twoDigits(int value) { return u"%1"_s.arg(value, 2, 10, QLatin1Char('0')); }

QString dateText(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDate) return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

// The stock row ids one statement of a balance copies.
constexpr qint64 kBalanceSlice = 100'000;

// Balances of one tenant are taken one after the other.
void serialiseBalances(Database& db, const QString& tenant)
{
    serialiseOnKeys(db, {u"KCJC001\n"_s + tenant});
}

}  // namespace

namespace {

const QString kSettingsSql =
    u"SELECT kcjc, kcjc_scy FROM SJWH003 WHERE SOFT_ZFDMC = :tenant ORDER BY id DESC LIMIT 1"_s;
const QString kLastBalanceSql =
    u"SELECT jcrq, yf, nf FROM KCJC001 WHERE SOFT_ZFDMC = :tenant ORDER BY id DESC LIMIT 1"_s;

std::optional<BalanceSettings> settingsOf(const std::vector<Row>& rows)
{
    if (rows.empty()) return std::nullopt;
    return BalanceSettings{rows.front().value(u"kcjc"_s).toString(), rows.front().value(u"kcjc_scy"_s).toString()};
}

std::optional<LastBalance> lastBalanceOf(const std::vector<Row>& rows)
{
    if (rows.empty()) return std::nullopt;
    const Row& row = rows.front();
    return LastBalance{dateText(row.value(u"jcrq"_s)), row.value(u"yf"_s).toString(), row.value(u"nf"_s).toString()};
}

}  // namespace

std::optional<BalanceSettings> readBalanceSettings(Database& db, const UserContext& context)
{
    return settingsOf(db.rows(kSettingsSql, {{u"tenant"_s, context.TenantCode}}));
}

bool saveBalanceSettings(Database& db, const UserContext& context, const BalanceSettings& settings)
{
    return db.execAffected(u"UPDATE SJWH003 SET kcjc = :day, kcjc_scy = :first WHERE id = "
                           "(SELECT max(id) FROM SJWH003 WHERE SOFT_ZFDMC = :tenant)"_s,
                           {{u"day"_s, settings.day}, {u"first"_s, settings.firstMonth}, {u"tenant"_s, context.TenantCode}})
        > 0;
}

std::optional<LastBalance> readLastBalance(Database& db, const UserContext& context)
{
    return lastBalanceOf(db.rows(kLastBalanceSql, {{u"tenant"_s, context.TenantCode}}));
}

QDate nextBalanceMonth(const std::optional<LastBalance>& last, const QDate& today)
{
    bool ok = false;
    const int month = last ? last->month.trimmed().toInt(&ok) : 0;
    if (!ok || month < 1 || month > 12) return QDate(today.year(), today.month(), 1);
    bool yearOk = false;
    const int year = last->year.trimmed().toInt(&yearOk);
    return QDate(yearOk && year > 0 ? year : today.year(), month, 1).addMonths(1);
}

std::optional<QDate> balanceDayIn(int year, int month, const QString& dayText)
{
    bool ok = false;
    const int day = dayText.trimmed().toInt(&ok);
    const QDate first(year, month, 1);
    if (!ok || day < 1 || day > 31 || !first.isValid()) return std::nullopt;
    return QDate(year, month, qMin(day, first.daysInMonth()));
}

BalanceOutcome takeStockBalance(Database& db, const UserContext& context, const QDate& today, const QString& dayText,
                                const QDate& balanceMonth, const BalanceProgress& progress)
{
    const auto date = balanceDayIn(today.year(), today.month(), dayText);
    if (!date) throw std::invalid_argument("the balance day is no day of a month");
    // A balance freezes the stock of a month that has come.
    if (QDate(balanceMonth.year(), balanceMonth.month(), 1) > QDate(today.year(), today.month(), 1))
        return BalanceOutcome::NotYetDue;
    const QString month = twoDigits(balanceMonth.month());
    const Binds key{
        {u"tenant"_s, context.TenantCode}, {u"nf"_s, QString::number(balanceMonth.year())}, {u"yf"_s, month}};
    Transaction tx(db);
    serialiseBalances(db, context.TenantCode);
    if (db.scalar(u"SELECT count(*) FROM KCJC001 WHERE SOFT_ZFDMC = :tenant AND nf = :nf AND yf = :yf"_s, key).toInt() > 0)
        return BalanceOutcome::AlreadyTaken;
    // The copy is stamped as it is made, so it is never mixed up with a copy
    // another workstation makes at the same moment.
    const QString jcrq = db.engine() == Engine::Postgres ? u"CAST(:jcrq AS DATE)"_s : u":jcrq"_s;
    Binds binds = key;
    binds.insert(u"jcrq"_s, date->toString(Qt::ISODate));
    // Slices of ids, in id order. The tenant's test is an expression, so that
    // each slice is read along the ids, never through an index of the tenant
    // (which would read all of the tenant's rows for every slice).
    const Row ids = db.rows(u"SELECT min(id) AS first_id, max(id) AS last_id FROM KCGL001"_s).front();
    const qint64 first = ids.value(u"first_id"_s).toLongLong();
    const qint64 last = ids.value(u"last_id"_s).toLongLong();
    const QString copy = u"INSERT INTO KCJC001 (%1, jcrq, nf, yf) SELECT %1, %2, :nf, :yf FROM KCGL001 "
                         "WHERE SOFT_ZFDMC || '' = :tenant AND id >= :from AND id <= :to ORDER BY id"_s
                             .arg(QLatin1String(kCopiedColumns), jcrq);
    if (!ids.value(u"first_id"_s).isNull()) {
        for (qint64 from = first; from <= last; from += kBalanceSlice) {
            if (progress && !progress(from - first, last - first + 1)) return BalanceOutcome::Stopped;
            binds.insert(u"from"_s, from);
            binds.insert(u"to"_s, std::min(last, from + kBalanceSlice - 1));
            db.exec(copy, binds);
        }
    }
    if (progress && !progress(last - first + 1, last - first + 1)) return BalanceOutcome::Stopped;
    WriteSystemLog(db, context, u"结存["_s + month + u"]库存"_s, u"库存结存"_s);
    tx.commit();
    return BalanceOutcome::Taken;
}

namespace {

std::optional<QDate> dueDateOf(const std::optional<BalanceSettings>& settings, const QDate& today)
{
    return settings ? balanceDayIn(today.year(), today.month(), settings->day) : std::nullopt;
}

BalanceReminder reminderOf(const std::optional<QDate>& dueDate, const std::optional<LastBalance>& last,
                           const QDate& today)
{
    if (!dueDate) return {};
    const bool taken = last && last->date == dueDate->toString(Qt::ISODate);
    return {today >= *dueDate && !taken, *dueDate};
}

}  // namespace

BalanceReminder balanceReminder(Database& db, const UserContext& context, const QDate& today)
{
    const auto dueDate = dueDateOf(readBalanceSettings(db, context), today);
    if (!dueDate) return {};
    return reminderOf(dueDate, readLastBalance(db, context), today);
}

void balanceReminder(ReadBatch& batch, const UserContext& context, const QDate& today,
                     std::function<void(const BalanceReminder&)> remind)
{
    auto dueDate = std::make_shared<std::optional<QDate>>();
    const Binds tenant{{u"tenant"_s, context.TenantCode}};
    batch.add(kSettingsSql, tenant, [=](std::vector<Row> rows) { *dueDate = dueDateOf(settingsOf(rows), today); });
    batch.add(kLastBalanceSql, tenant,
              [=](std::vector<Row> rows) { remind(reminderOf(*dueDate, lastBalanceOf(rows), today)); });
}

QString twoDigitBoxText(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return twoDigits(ok && value > 0 ? value : fallback);
}

}  // namespace axle
