/*
 * Finds and books the vouchers of one family that await finance audit, without any window.
 * auditSide turns the family's kind table into an ordered list of prefixes, and both the SQL kind
 * text and auditKindOf follow that order, so the kind shown is the kind booked. The query builders
 * only return SQL with its binds, which the caller runs. auditVoucher does the writing in one
 * transaction: it claims the header, checks the open lock, then posts.
 */
#include "accounts/VoucherAudit.h"
#include "vouchers/VoucherHeaderColumns.h"

#include "common/LikePattern.h"
#include "common/PartSearch.h"
#include "common/SearchCondition.h"
#include "purchasing/PurchaseFamily.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "sales/SalesFamily.h"
#include "sales/SalesVoucherKind.h"
#include "schema/OpenRegistrations.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

// The djlx expression of the list: the kinds' prefixes tried in order.
QString kindExpression(const AuditSide& side)
{
    // For a prefix P with text T and a fallback text F this gives CASE WHEN charindex('P', ywdh) >
    // 0 THEN 'T' ELSE 'F' END AS djlx. At least one kind needs a prefix, since CASE without WHEN
    // is not valid SQL.
    QString sql = u"CASE"_s;
    QString otherwise;
    for (const AuditKind& kind : side.kinds) {
        if (kind.prefix.isEmpty()) otherwise = kind.djlx;
        else sql += u" WHEN charindex('"_s + kind.prefix + u"', ywdh) > 0 THEN '"_s + kind.djlx + u"'"_s;
    }
    return sql + u" ELSE '"_s + otherwise + u"' END AS djlx"_s;
}

using vouchers::voucherKey;

}  // namespace

namespace {

// Every kind after the first by its prefix, then the first taking every number the others leave.
template <typename Kinds>
AuditSide sideOf(const FamilyDescription& family, const Kinds& kinds)
{
    // Kinds A, B, C become B, C, A, with A's prefix left empty. The table must hold at least one
    // kind. The side keeps a reference to the family, which therefore has to outlive it, and
    // listed stays at its default, true.
    AuditSide side{family, {}};
    for (const auto& kind : kinds.subspan(1)) side.kinds.append(AuditKind{kind.audit, kind.prefix});
    side.kinds.append(AuditKind{kinds.front().audit, QString()});
    return side;
}

}  // namespace

const AuditSide& auditSide(VoucherFamily family)
{
    // Both sides are built on the first call, whichever family is asked for, and the references
    // handed out stay valid until the program ends.
    static const AuditSide purchase = sideOf(purchasing::purchaseFamily(), purchasing::purchaseKinds());
    static const AuditSide sales = sideOf(sales::salesFamily(), sales::salesKinds());
    if (family == VoucherFamily::Purchase) return purchase;
    if (family == VoucherFamily::Sales) return sales;
    throw UnregisteredFamily("the audit knows the purchase and the sales family only");
}

const AuditKind& auditKindOf(const AuditSide& side, const QString& ywdh)
{
    // The prefix counts anywhere in the number, not only at its start, so the order of the kinds
    // decides when a number holds two of them.
    const AuditKind* otherwise = nullptr;
    for (const AuditKind& kind : side.kinds) {
        if (kind.prefix.isEmpty()) otherwise = &kind;
        else if (ywdh.contains(kind.prefix)) return kind;
    }
    // Needs a kind without prefix in the side; sideOf always appends one.
    return *otherwise;
}

AuditListQuery auditListQuery(const UserContext& context, const AuditSide& side, const QString& auditFilter,
                              const std::optional<AuditSearch>& search)
{
    // A blank filter becomes 1=1 because the parentheses below must hold a condition. Those
    // parentheses keep an OR inside the filter from bypassing the tenant and state conditions.
    const QString filter = auditFilter.trimmed().isEmpty() ? u"1=1"_s : auditFilter;
    AuditListQuery q{u"SELECT ROW_NUMBER() OVER (ORDER BY id) AS xh, id, rk_bs, ywdh, "_s + kindExpression(side) + u", ywrq, "_s + side.family.partner
                         + u", fkfs, "_s + side.family.dueColumn + u", "_s + side.family.issuePaidColumn + u", fplx, ywy, sl FROM "_s
                         + side.family.header + u" WHERE SOFT_ZFDMC = :tenant AND ("_s + filter + u") AND rk_bs = "_s
                         + sqlLiteral(VoucherState::AwaitingAudit),
                     {{u"tenant"_s, context.TenantCode}}};
    // Only a prefixed kind can be left out this way; the fallback kind has no text to test for.
    for (const AuditKind& kind : side.kinds)
        if (!kind.listed && !kind.prefix.isEmpty()) q.sql += u" AND charindex('"_s + kind.prefix + u"', ywdh) = 0"_s;
    if (!search) return q;
    if (!search->ywdh.trimmed().isEmpty()) {
        q.sql += u" AND ywdh LIKE :ywdh"_s + likeEscape();
        q.binds.insert(u"ywdh"_s, containsLikePattern(search->ywdh.trimmed()));
    }
    if (!search->partner.trimmed().isEmpty()) {
        // The whole name or the whole initials; what the user types is the pattern.
        const QString like = u" LIKE lower(:partner)"_s + likeEscape();
        q.sql += u" AND (lower("_s + side.family.partner + u")"_s + like + u" OR lower("_s + side.family.partner + u"_jm)"_s
                 + like + u")"_s;
        q.binds.insert(u"partner"_s, likeWithWildcards(search->partner.trimmed()));
    }
    // The AND below is added even when both dates are unset, so condition() has to yield a valid
    // text in that case too.
    const BoundCondition dates = SearchCondition(false).dates(u"ywrq"_s, search->from, search->to).condition();
    q.sql += u" AND "_s + dates.text;
    q.binds.insert(dates.binds);
    q.sql += u" ORDER BY id ASC"_s;
    return q;
}

AuditListQuery auditLinesQuery(const UserContext& context, const AuditSide& side, const QString& ywdh)
{
    return {u"SELECT ROW_NUMBER() OVER (ORDER BY id) AS xh, "_s + side.family.lines + u".* FROM "_s + side.family.lines
                + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id ASC"_s,
            voucherKey(context, ywdh)};
}

std::optional<VoucherState> storedVoucherState(Database& db, const UserContext& context, const AuditSide& side,
                                               const QString& ywdh)
{
    // A reading for the moment only: the state can change right after it, so the claim in
    // auditVoucher is what decides.
    return voucherStateOf(db.scalar(u"SELECT rk_bs FROM "_s + side.family.header + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                                    voucherKey(context, ywdh))
                              .toString());
}

QString heldOpenText(const QString& ywdh)
{
    return u"业务单号为["_s + ywdh + u"]的单据正被其它用户打开,您不能审核!"_s;
}

bool auditVoucher(Database& db, const UserContext& context, const AuditSide& side, const QString& ywdh,
                  const AuditStamp& stamp)
{
    const AuditKind& kind = auditKindOf(side, ywdh);
    if (!kind.listed) return false;
    // Set inside the lambda and read after the transaction, as the lambda itself returns nothing.
    bool booked = false;
    runInTransaction(db, [&] {
        Binds header = voucherKey(context, ywdh);
        header.insert(u"shy"_s, stamp.auditor);
        header.insert(u"shrq"_s, stamp.date.toString(u"yyyy-MM-dd"_s));
        header.insert(u"shbz"_s, stamp.memo);
        // The claim comes first: a second audit of the voucher finds it booked.
        // The rate is the header's as claimed.
        const auto claimed = db.rows(u"UPDATE "_s + side.family.header + u" SET "_s + targetAssignment(kAudit)
                                         + u", shy = :shy, shrq = :shrq, shbz = :shbz "
                                           "WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND "_s
                                         + claimCondition(kAudit) + u" RETURNING sl"_s,
                                     header);
        // No returned row means the header is gone or has left the awaiting state. The return
        // below leaves only the lambda, so the transaction ends without a change.
        booked = !claimed.empty();
        if (!booked) return;
        // A voucher another program has open in its window may still change:
        // the claim is given up.
        if (schema::heldOpenByAnotherProgram(db, ywdh, context.TenantCode, schema::thisProgram(context.WorkstationIP)))
            throw AuditRefused(heldOpenText(ywdh));
        // In the header sl is the tax rate; in the lines the same name is the quantity, and the
        // rate goes to zzsl.
        const Money taxRate = Money::fromVariant(claimed.front().value(u"sl"_s));
        // A kind's own posting runs inside this transaction, so if it throws, the claim is undone
        // with it. It also replaces the line update of the other branch.
        if (kind.posting) {
            kind.posting(db, context, ywdh, taxRate);
        } else {
            Binds lines = voucherKey(context, ywdh);
            lines.insert(u"rate"_s, taxRate.bound());
            // Lines already in another state keep their state and their rate.
            db.exec(u"UPDATE "_s + side.family.lines + u" SET rk_bs = "_s + sqlLiteral(LineState::Posted)
                        + u", zzsl = :rate WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND rk_bs = "_s
                        + sqlLiteral(LineState::Unposted),
                    lines);
        }
    });
    return booked;
}

}  // namespace axle::accounts
