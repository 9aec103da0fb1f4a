#include "admin/HistoryTransfer.h"

#include "common/LikePattern.h"
#include "common/PartSearch.h"
#include "common/SystemLog.h"
#include "platform/JsonRows.h"
#include "schema/OpenRegistrations.h"

#include <set>
#include <span>

namespace axle::admin {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The tenant's headers of the kind within the pickers; dates compare as
// "yyyy-MM-dd" texts.
struct HeaderCondition {
    QString sql;
    Binds binds;
};

HeaderCondition headerCondition(const UserContext& context, const QString& kind, const VoucherDates& dates)
{
    HeaderCondition c{QStringLiteral("SOFT_ZFDMC = :tenant AND ywdh LIKE :kind") + likeEscape(),
                      {{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("kind"), containsLikePattern(kind)}}};
    if (dates.from) c.binds.insert(QStringLiteral("from"), dates.from->toString(kDateFormat));
    if (dates.to) c.binds.insert(QStringLiteral("to"), dates.to->toString(kDateFormat));
    if (dates.from && dates.to) c.sql += QStringLiteral(" AND ywrq >= :from AND ywrq <= :to");
    else if (dates.from) c.sql += QStringLiteral(" AND ywrq = :from");
    else if (dates.to) c.sql += QStringLiteral(" AND ywrq <= :to");
    return c;
}

// While a pass runs on SQLite the pages a set changes stay in the
// connection's cache until its commit (a set of a thousand vouchers changes
// more than the default cache holds, which would write them to the log
// twice), and the log is copied into the file once at the end of the pass
// instead of at each set's commit (the engine's own checkpoint after every
// thousand pages of log). Each set is still its own commit to the disk.
class SqlitePassSettings {
public:
    explicit SqlitePassSettings(Database& db) : db_(db)
    {
        if (db.engine() != Engine::Sqlite || db.transactionDepth() > 0) return;
        cachePages_ = db.scalar(QStringLiteral("PRAGMA cache_size")).toInt();
        logPages_ = db.scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt();
        active_ = true;
        db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(kCacheKibibytes));
        db.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    }
    ~SqlitePassSettings()
    {
        if (!active_) return;
        try {
            db_.exec(QStringLiteral("PRAGMA cache_size = %1").arg(cachePages_));
            db_.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(logPages_));
            // Readers of the log keep what they read; the copy waits for none.
            db_.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        } catch (const DbError&) {
            // The connection keeps the pass's settings; the next commits copy the log.
        }
    }
    SqlitePassSettings(const SqlitePassSettings&) = delete;
    SqlitePassSettings& operator=(const SqlitePassSettings&) = delete;

private:
    static constexpr int kCacheKibibytes = -65536;  // negative: KiB, 64 MiB

    Database& db_;
    bool active_ = false;
    int cachePages_ = 0;
    int logPages_ = 0;
};

// One pass over the vouchers of a kind, in sets: each set copied into the
// archive (when asked) and deleted from where it was by a few statements per
// table, in a transaction of its own, so that every voucher is moved whole
// or stays whole where it was.
class VoucherPass {
public:
    VoucherPass(Database& db, const UserContext& context, VoucherFamily group, VoucherPlace from, bool copyToArchive)
        : db_(db), context_(context), tables_(voucherFamily(group)), from_(from), copy_(copyToArchive)
    {
        if (copy_) {
            headerColumns_ = db_.columns(tables_.header).join(QStringLiteral(", "));
            lineColumns_ = db_.columns(tables_.lines).join(QStringLiteral(", "));
        }
    }

    VoucherMoveOutcome run(const QString& kind, const VoucherDates& dates, const PassProgress& progress)
    {
        const HeaderCondition c = headerCondition(context_, kind, dates);
        VoucherMoveOutcome outcome;
        QString taken = c.sql;
        if (keepsOwing()) {
            outcome.keptOwing =
                db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND %3").arg(header(), c.sql, stillOwed()),
                           c.binds)
                    .toInt();
            taken += QStringLiteral(" AND NOT ") + stillOwed();
        }
        // By number: a set is then one stretch of every index on the number
        // (the headers' and lines' here and in the archive), so that each
        // set's commit writes those index pages once, not every set again.
        const auto headers = db_.rows(
            QStringLiteral("SELECT id, ywdh FROM %1 WHERE %2 ORDER BY ywdh").arg(header(), taken), c.binds);
        const SqlitePassSettings settings(db_);
        const qsizetype total = qsizetype(headers.size());
        for (qsizetype first = 0; first < total; first += kVouchersPerSet) {
            if (progress && !progress(first, total)) {
                outcome.cancelled = true;
                return outcome;
            }
            moveSet(std::span(headers).subspan(size_t(first), size_t(std::min<qsizetype>(kVouchersPerSet, total - first))),
                    outcome);
        }
        if (progress) progress(total, total);
        return outcome;
    }

private:
    // One commit per set: fewer, larger sets come nearer to one statement per
    // table (a set's locks on PostgreSQL stay well inside its lock table).
    static constexpr qsizetype kVouchersPerSet = 1000;

    bool current() const { return from_ == VoucherPlace::Current; }
    // A transfer or delete leaves in the current tables what a settlement
    // still lists (the chase list shows some of them), until it is settled:
    // neither changes what customers owe or what is owed to suppliers.
    bool keepsOwing() const { return current(); }
    // The header is among the family's vouchers still owed.
    QString stillOwed() const
    {
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 owed WHERE owed.id = %2.id)")
            .arg(tables_.owingView, tables_.header);
    }
    QString header() const { return current() ? tables_.header : tables_.archiveHeader; }
    QString lines() const { return current() ? tables_.lines : tables_.archiveLines; }

    // Moves the set but the vouchers another workstation has open.
    void moveSet(std::span<const Row> set, VoucherMoveOutcome& outcome)
    {
        Transaction tx(db_);
        QStringList numbers;
        for (const Row& row : set) numbers << row.value(QStringLiteral("ywdh")).toString();
        const std::set<QString> open =
            current() ? schema::numbersHeldOpenByOthers(db_, numbers, context_.TenantCode,
                                                        schema::thisProgram(context_.WorkstationIP))
                      : std::set<QString>{};
        // The set's vouchers as one bound value each way: the statements'
        // texts are the same for every set, and stay prepared.
        JsonRows ids, moved;
        int count = 0;
        for (const Row& row : set) {
            const QString number = row.value(QStringLiteral("ywdh")).toString();
            if (open.contains(number)) {
                outcome.leftOpen << number;
                continue;
            }
            ids.row().integer(row.value(QStringLiteral("id")).toLongLong());
            moved.row().text(number);
            ++count;
        }
        if (count == 0) return;
        const QString byId = QStringLiteral("id IN (SELECT voucher_id FROM (%1) AS v)")
                                 .arg(jsonRowsSelect(db_.engine(), QStringLiteral("ids"),
                                                     {{QStringLiteral("voucher_id"), JsonType::Integer}}));
        const QString byNumber = QStringLiteral("SOFT_ZFDMC = :tenant AND ywdh IN (SELECT number FROM (%1) AS v)")
                                     .arg(jsonRowsSelect(db_.engine(), QStringLiteral("numbers"),
                                                         {{QStringLiteral("number"), JsonType::Text}}));
        const Binds idBinds{{QStringLiteral("ids"), ids.value()}};
        const Binds numberBinds{{QStringLiteral("tenant"), context_.TenantCode}, {QStringLiteral("numbers"), moved.value()}};
        if (copy_) {
            db_.exec(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE %4 ORDER BY id")
                         .arg(tables_.archiveHeader, tables_.header, headerColumns_, byId),
                     idBinds);
            db_.exec(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE %4 ORDER BY id")
                         .arg(tables_.archiveLines, tables_.lines, lineColumns_, byNumber),
                     numberBinds);
        }
        db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(lines(), byNumber), numberBinds);
        db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(header(), byId), idBinds);
        if (current()) db_.exec(QStringLiteral("DELETE FROM TempTable WHERE %1").arg(byNumber), numberBinds);
        tx.commit();
        outcome.done += count;
    }

    Database& db_;
    const UserContext& context_;
    const FamilyDescription& tables_;
    VoucherPlace from_;
    bool copy_;
    QString headerColumns_, lineColumns_;
};

}  // namespace

const QList<VoucherKindBox>& voucherKindBoxes(VoucherFamily group)
{
    const auto box = [](VoucherFamily family, KindRole role, const QString& caption, const QString& transferLog,
                        const QString& deleteLog) {
        return VoucherKindBox{familyKind(family, role).prefix, caption, transferLog, deleteLog};
    };
    static const QList<VoucherKindBox> sales{
        box(VoucherFamily::Sales, KindRole::Trade, QStringLiteral("销售记录"), QStringLiteral("转移销售历史记录"), QStringLiteral("删除销售历史记录")),
        box(VoucherFamily::Sales, KindRole::Transfer, QStringLiteral("调拨记录"), QStringLiteral("转移销售调拨历史记录"), QStringLiteral("删除销售调拨历史记录")),
        box(VoucherFamily::Sales, KindRole::Offer, QStringLiteral("报价记录"), QStringLiteral("转移报价历史记录"), QStringLiteral("删除报价历史记录")),
        box(VoucherFamily::Sales, KindRole::Return, QStringLiteral("销售退货"), QStringLiteral("转移销售退货历史记录"), QStringLiteral("删除销售退货历史记录")),
    };
    static const QList<VoucherKindBox> purchase{
        box(VoucherFamily::Purchase, KindRole::Trade, QStringLiteral("入库记录"), QStringLiteral("转移入库历史记录"), QStringLiteral("删除入库历史记录")),
        box(VoucherFamily::Purchase, KindRole::Transfer, QStringLiteral("调拨记录"), QStringLiteral("转移入库调拨历史记录"), QStringLiteral("删除入库调拨历史记录")),
        box(VoucherFamily::Purchase, KindRole::Offer, QStringLiteral("订货记录"), QStringLiteral("转移订货历史记录"), QStringLiteral("删除订货历史记录")),
        box(VoucherFamily::Purchase, KindRole::Return, QStringLiteral("入库退货"), QStringLiteral("转移入库退货历史记录"), QStringLiteral("删除入库退货历史记录")),
    };
    return group == VoucherFamily::Sales ? sales : purchase;
}

VoucherMoveOutcome transferVouchers(Database& db, const UserContext& context, VoucherFamily group, const VoucherKindBox& box,
                                    const VoucherDates& dates, const PassProgress& progress)
{
    const VoucherMoveOutcome outcome =
        VoucherPass(db, context, group, VoucherPlace::Current, true).run(box.kind, dates, progress);
    WriteSystemLog(db, context, box.transferLog, QStringLiteral("转移记录"));
    return outcome;
}

VoucherMoveOutcome deleteVouchers(Database& db, const UserContext& context, VoucherFamily group, const VoucherKindBox& box,
                                  const VoucherDates& dates, VoucherPlace place, const PassProgress& progress)
{
    const VoucherMoveOutcome outcome = VoucherPass(db, context, group, place, false).run(box.kind, dates, progress);
    WriteSystemLog(db, context, box.deleteLog, QStringLiteral("删除记录"));
    return outcome;
}

QString transferQuestion(VoucherFamily group)
{
    return group == VoucherFamily::Sales ? QStringLiteral("您确定要转移销售管理记录吗？") : QStringLiteral("您确定要转移进货管理记录吗？");
}

QString transferDoneText(VoucherFamily group)
{
    return group == VoucherFamily::Sales ? QStringLiteral("销售管理数据转移成功!") : QStringLiteral("进货管理数据转移成功!");
}

QString deleteQuestion(VoucherFamily group)
{
    return group == VoucherFamily::Sales ? QStringLiteral("您确定要删除销售历史记录吗？") : QStringLiteral("您确定要删除进货管理记录吗？");
}

QString deleteDoneText(VoucherFamily group)
{
    return group == VoucherFamily::Sales ? QStringLiteral("销售历史数据删除成功!") : QStringLiteral("进货历史数据删除成功!");
}

QString withKeptOwing(const QString& doneText, int keptOwing)
{
    if (keptOwing == 0) return doneText;
    return doneText + QLatin1Char('\n') + QStringLiteral("另有%1张未结清的单据保留在当前记录中。").arg(keptOwing);
}

QString cancelledText(int done)
{
    return QStringLiteral("已停止：%1 张单据已处理，其余单据未作改动。").arg(done);
}

QString leftOpenText(const QStringList& numbers)
{
    return QStringLiteral("下列单据正在其它工作站打开,未被处理:\n\n") + numbers.join(QLatin1Char('\n'));
}

}  // namespace axle::admin
