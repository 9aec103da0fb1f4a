/*
 * Carries partner records between database rows, the dialog's texts and the stored procedures, and
 * builds the queries that find them. PartnerKind decides the table, the procedure and the wording,
 * so customers and suppliers share one path wherever their columns agree. A stored row comes in
 * through partnerFromRow and goes back through savePartner, whose fillShared sets the common
 * parameters before the customer ones are added. Prepaid money has its own route, topUpPrepaid,
 * which changes the stored sum by an amount instead of overwriting it.
 */
#include "catalogue/Partners.h"

#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/PartSearch.h"
#include "common/TextRoutines.h"
#include "common/SearchCondition.h"
#include "common/StoredRange.h"
#include "common/TenantRows.h"
#include "platform/NumberFormat.h"
#include "schema/Procedures.h"

namespace axle::catalogue {

QString partnerTable(PartnerKind kind)
{
    return kind == PartnerKind::Customer ? QStringLiteral("KHGL001") : QStringLiteral("KHGL002");
}

// A value that decimalText cannot turn into a decimal counts as 0, so the amount field shows
// "0.00" and not a blank.
QString amountText(const QVariant& value)
{
    return formatDecimal(decimalText(value).value_or(QStringLiteral("0")), QStringLiteral("0.00"));
}

PartnerRecord partnerFromRow(const Row& row)
{
    auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    PartnerRecord r;
    r.bm = text("bm");
    r.mc = text("mc");
    r.mc_jm = text("mc_jm");
    r.lb = text("lb");
    r.qy = text("qy");
    r.xm = text("xm");
    r.yb = text("yb");
    r.dz = text("dz");
    r.dh = text("dh");
    r.cz = text("cz");
    r.yx = text("yx");
    r.wz = text("wz");
    r.yh = text("yh");
    r.zh = text("zh");
    r.sh = text("sh");
    r.bz = text("bz");
    // Supplier rows need not carry these two columns. The check leaves the texts empty for them,
    // where amountText alone would make "0.00" out of a missing column.
    if (row.contains(QStringLiteral("xyed"))) r.xyed = amountText(row.value(QStringLiteral("xyed")));
    if (row.contains(QStringLiteral("yck"))) r.yck = amountText(row.value(QStringLiteral("yck")));
    // A tick is set only on an exact match with the mark that fillShared and savePartner write;
    // any other text reads as unticked. Changing a mark constant would therefore untick the rows
    // already stored.
    r.creditLimitOn = text("xyed_bs") == kCreditLimitOnMark;
    r.dealingsStopped = text("tzwl_bs") == kDealingsStoppedMark;
    r.alsoOtherSide = text("khgys_bs") == QLatin1String("1");
    return r;
}

namespace {

// Fills the columns both procedures share.
template <class Params>
void fillShared(Params& p, Database& db, const UserContext& context, const QString& editRecordId,
                const PartnerRecord& r)
{
    p.id = editRecordId;
    p.bm = r.bm;
    p.mc = r.mc;
    p.mc_jm = r.mc_jm;
    // The wubi initials are worked out again from the name on every save, so they follow a rename.
    // The pinyin initials above are taken as the record gives them.
    p.mc_wbjm = WubiInitials(db, r.mc);
    p.lb = r.lb;
    p.qy = r.qy;
    p.xm = r.xm;
    p.yb = r.yb;
    p.dz = r.dz;
    p.dh = r.dh;
    p.cz = r.cz;
    p.yx = r.yx;
    p.wz = r.wz;
    p.yh = r.yh;
    p.zh = r.zh;
    p.sh = r.sh;
    p.bz = r.bz;
    p.tzwl_bs = r.dealingsStopped ? kDealingsStoppedMark : QString();
    p.SOFT_ZFDMC = context.TenantCode;
    p.sys_Code = context.CurrentUserCode;
    p.sys_Name = context.CurrentUserName;
    p.khgys_bs = r.alsoOtherSide ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QStringList partnerColumnsNotCompared(PartnerKind kind)
{
    return kind == PartnerKind::Customer ? QStringList{QStringLiteral("yck")} : QStringList{};
}

void savePartner(Database& db, const UserContext& context, PartnerKind kind, const QString& editRecordId,
                 const PartnerRecord& partner, const RecordVersion& opened)
{
    Transaction tx(db);
    // The claim and the procedure share one transaction, and commit comes last, so an exception
    // from either leaves before anything is committed. The claim has to come first: after the
    // procedure it would be checking the row this save had just written.
    claimTenantRecord(db, context, opened);
    if (kind == PartnerKind::Customer) {
        schema::KHGL001Params p;
        fillShared(p, db, context, editRecordId, partner);
        p.xyed = partner.xyed;
        // The record's prepaid text is passed for edits as well as for new customers, so leaving
        // the stored sum alone on an update is up to PR_KHGL001.
        p.yck = partner.yck;
        p.xyed_bs = partner.creditLimitOn ? kCreditLimitOnMark : QString();
        schema::PR_KHGL001(db, p);
    } else {
        schema::KHGL002Params p;
        fillShared(p, db, context, editRecordId, partner);
        schema::PR_KHGL002(db, p);
    }
    tx.commit();
}

BoundCondition partnerSearchCondition(const UserContext& context, const PartnerSearchFields& fields, bool exact)
{
    SearchCondition condition(context.TenantCode, exact);
    // One typed name is tried on three columns, while each other field has a single column. The
    // exact flag is given once, to the condition as a whole, and not per field.
    condition.field({QStringLiteral("mc"), QStringLiteral("mc_jm"), QStringLiteral("mc_wbjm")}, fields.mc)
        .field({QStringLiteral("bm")}, fields.bm)
        .field({QStringLiteral("dh")}, fields.dh)
        .field({QStringLiteral("xm")}, fields.xm)
        .field({QStringLiteral("lb")}, fields.lb)
        .field({QStringLiteral("qy")}, fields.qy);
    return condition.condition();
}

BoundCondition partnerDropDownQuery(const UserContext& context, PartnerKind kind, const QString& columns,
                                    const QString& text)
{
    const auto contains = [](const QString& column) -> QString {
        // Both sides are lowered so that letter case does not matter. likeEscape() has to follow
        // each LIKE, because the bound pattern comes from containsLikePattern; together they make
        // a typed "%" match a percent sign.
        return QStringLiteral("lower(") + column + QStringLiteral(") LIKE lower(:text)") + likeEscape();
    };
    // The columns argument goes into the SQL text as it is, so it must be a column list from the
    // code, never typed input; only the tenant and the search text are bound. The brackets around
    // the three OR tests matter: AND binds tighter than OR, so without them a pinyin or code match
    // would return other tenants' partners.
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + partnerTable(kind)
                + QStringLiteral(" WHERE SOFT_ZFDMC = :tenant AND (") + contains(QStringLiteral("mc"))
                + QStringLiteral(" OR ") + contains(QStringLiteral("mc_jm")) + QStringLiteral(" OR ")
                + contains(QStringLiteral("bm")) + QStringLiteral(") ORDER BY mc ASC"),
            {{QStringLiteral("tenant"), context.TenantCode}, {QStringLiteral("text"), containsLikePattern(text)}}};
}

bool deletePartner(Database& db, const UserContext& context, PartnerKind kind, qint64 id)
{
    const bool customer = kind == PartnerKind::Customer;
    // The mc column is named here so that its value can be handed to the lambda as the name in the
    // log text.
    return deleteTenantRowLogged(db, context, partnerTable(kind), id, QStringLiteral("mc"), [customer](const QString& name) {
        return customer ? QString(QStringLiteral("删除客户档案中客户名称为[") + name + QStringLiteral("]的记录"))
                        : QString(QStringLiteral("删除供应商档案中供应商名称为[") + name + QStringLiteral("]的记录"));
    });
}

std::optional<Money> topUpAmount(const QString& text) { return Money::parseShown(text); }

Money topUpPrepaid(Database& db, const UserContext& context, qint64 customerId, Money amount)
{
    requireInStoredRange(amount, QStringLiteral("预存款"));
    const Binds key{{QStringLiteral("id"), customerId}, {QStringLiteral("tenant"), context.TenantCode}};
    // The two SELECTs below bind key alone, since they have no :amount placeholder; only the
    // UPDATE gets the extra value.
    Binds raise = key;
    raise.insert(QStringLiteral("amount"), amount.bound());
    // COALESCE makes an unset sum count as 0: NULL plus 50 would stay NULL, but this gives 50. The
    // same expression is stored and range-checked, so the value tested is the value written.
    const QString raised = QStringLiteral("COALESCE(yck, 0) + :amount");
    Transaction tx(db);
    if (db.execAffected(QStringLiteral("UPDATE KHGL001 SET yck = ") + raised
                            + QStringLiteral(" WHERE id = :id AND SOFT_ZFDMC = :tenant AND ") + inStoredRangeSql(raised),
                        raise)
        == 0) {
        // No updated row has two possible causes. The count without the range test tells them
        // apart: 0 means the customer is gone, otherwise the new sum fell outside the range.
        if (db.scalar(QStringLiteral("SELECT count(*) FROM KHGL001 WHERE id = :id AND SOFT_ZFDMC = :tenant"), key).toInt() == 0)
            throw DbError(kEditedRecordGoneText);
        throw DbError(outOfStoredRangeText(QStringLiteral("预存款")));
    }
    // Read back before the commit because the sum may have moved since the caller last saw it: if
    // the screen shows 100 but another workstation has made it 120, a top-up of 50 returns 170.
    const Money stored =
        Money::fromVariant(db.scalar(QStringLiteral("SELECT yck FROM KHGL001 WHERE id = :id AND SOFT_ZFDMC = :tenant"), key));
    tx.commit();
    return stored;
}

}  // namespace axle::catalogue
