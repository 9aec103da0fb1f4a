#include "vouchers/VoucherIssue.h"
#include "vouchers/VoucherHeaderColumns.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

std::optional<QString> paidNowRefusal(Money paid, Money due, const PaidNowTexts& texts)
{
    const Money shown = paid.cents();
    if (shown < Money()) return texts.negative;
    if (shown > due.cents()) return texts.aboveDue;
    return std::nullopt;
}

QString issueRefusedText(const QString& ywdh)
{
    return u"业务单号为【"_s + ywdh + u"】的单据己开单或己不存在,您不能再开单!"_s;
}

namespace {

// The header moves into its new state only from an expected one; false
// when it is in none (or gone).
bool claimHeader(Database& db, const UserContext& context, const QString& ywdh, const VoucherIssueStep& step)
{
    Binds binds = step.binds;
    binds.insert(voucherKey(context, ywdh));
    const QString assignments = step.assignments.isEmpty() ? QString() : u", "_s + step.assignments;
    return db.execAffected(u"UPDATE "_s + voucherFamily(step.family).header + u" SET "_s + targetAssignment(step.move) + assignments
                               + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND "_s + claimCondition(step.move),
                           binds)
           > 0;
}

}  // namespace

void issueVoucher(Database& db, const UserContext& context, const QString& ywdh, const VoucherIssueStep& step)
{
    // A refusal ends the caller's operation: the step needs no savepoint of its own.
    runInOpenTransaction(db, [&] {
        const bool claimed = claimHeader(db, context, ywdh, step);
        if (step.check) step.check();
        if (!claimed) throw IssueRefused(issueRefusedText(ywdh));
        if (step.post) step.post();
        if (step.registerPartner) step.registerPartner();
        Binds lineBinds = voucherKey(context, ywdh);
        lineBinds.insert(u"tax"_s, step.taxRate.bound());
        // Lines the posting marked already have the rate: they are not written twice.
        db.execWithNext(u"UPDATE "_s + voucherFamily(step.family).lines
                            + u" SET zzsl = :tax WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh AND (zzsl <> :tax OR zzsl IS NULL)"_s,
                        lineBinds);
    });
}

}  // namespace axle::vouchers
