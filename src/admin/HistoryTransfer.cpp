#include "admin/HistoryTransfer.h"

#include "common/LikePattern.h"
#include "common/PartSearch.h"
#include "common/SystemLog.h"
#include "schema/Procedures.h"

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

// One pass over the vouchers of a kind: each copied into the archive (when
// asked) and then deleted from where it was, in a transaction of its own.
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

    VoucherMoveOutcome run(const QString& kind, const VoucherDates& dates)
    {
        const HeaderCondition c = headerCondition(context_, kind, dates);
        const auto headers = db_.rows(QStringLiteral("SELECT id, ywdh FROM %1 WHERE %2 ORDER BY id").arg(header(), c.sql), c.binds);
        VoucherMoveOutcome outcome;
        for (const Row& row : headers) {
            const QString number = row.value(QStringLiteral("ywdh")).toString();
            if (one(row.value(QStringLiteral("id")), number)) ++outcome.done;
            else outcome.leftOpen << number;
        }
        return outcome;
    }

private:
    bool current() const { return from_ == VoucherPlace::Current; }
    QString header() const { return current() ? tables_.header : tables_.archiveHeader; }
    QString lines() const { return current() ? tables_.lines : tables_.archiveLines; }

    // False when another workstation has the voucher open.
    bool one(const QVariant& id, const QString& number)
    {
        const Binds voucher{{QStringLiteral("tenant"), context_.TenantCode}, {QStringLiteral("ywdh"), number}};
        const Binds byId{{QStringLiteral("id"), id}};
        Transaction tx(db_);
        if (current() && schema::PR_TempTable_Out(db_, number, context_.TenantCode, context_.WorkstationIP) == 1) return false;
        if (copy_) {
            db_.exec(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE id = :id")
                         .arg(tables_.archiveHeader, tables_.header, headerColumns_),
                     byId);
            db_.exec(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id")
                         .arg(tables_.archiveLines, tables_.lines, lineColumns_),
                     voucher);
        }
        db_.exec(QStringLiteral("DELETE FROM %1 WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh").arg(lines()), voucher);
        db_.exec(QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(header()), byId);
        if (current()) schema::PR_TempTable_Del(db_, number, context_.TenantCode);
        tx.commit();
        return true;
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
                                    const VoucherDates& dates)
{
    const VoucherMoveOutcome outcome = VoucherPass(db, context, group, VoucherPlace::Current, true).run(box.kind, dates);
    WriteSystemLog(db, context, box.transferLog, QStringLiteral("转移记录"));
    return outcome;
}

VoucherMoveOutcome deleteVouchers(Database& db, const UserContext& context, VoucherFamily group, const VoucherKindBox& box,
                                  const VoucherDates& dates, VoucherPlace place)
{
    const VoucherMoveOutcome outcome = VoucherPass(db, context, group, place, false).run(box.kind, dates);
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

QString leftOpenText(const QStringList& numbers)
{
    return QStringLiteral("下列单据正在其它工作站打开,未被处理:\n\n") + numbers.join(QLatin1Char('\n'));
}

}  // namespace axle::admin
