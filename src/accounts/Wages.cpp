#include "accounts/Wages.h"

#include "common/LikePattern.h"
#include "common/Money.h"
#include "common/SearchCondition.h"
#include "common/TenantRows.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

// The columns every new payment row takes from the pay window.
Binds paymentBinds(const UserContext& context, const WagePayment& payment)
{
    return {{u"zfrq"_s, payment.zfrq.toString(u"yyyy-MM-dd"_s)},
            {u"zfsj"_s, payment.zfsj.toString(u"hh:mm:ss"_s)},
            {u"nf"_s, payment.nf},
            {u"yf"_s, payment.yf},
            {u"zffs"_s, payment.zffs},
            {u"jbr"_s, payment.jbr},
            {u"tenant"_s, context.TenantCode},
            {u"code"_s, context.CurrentUserCode},
            {u"name"_s, context.CurrentUserName}};
}

const QString kPaymentColumns = u"zfrq, zfsj, nf, yf, zffs, jbr, ygxm, yfje"_s;
const QString kPaymentValues = u":zfrq, :zfsj, :nf, :yf, :zffs, :jbr, e.ygxm, e.yfje"_s;
const QString kCreatorColumns = u"SOFT_ZFDMC, sys_Code, sys_Name"_s;
const QString kCreatorValues = u":tenant, :code, :name"_s;

// A payment of the employee row e in the month of :nf and :yf.
const QString kPaidThisMonth = u"EXISTS (SELECT 1 FROM ZYGL002 p WHERE p.SOFT_ZFDMC = :tenant AND p.nf = :nf "
                               u"AND p.yf = :yf AND p.ygxm = e.ygxm)"_s;

// The rows of the branches named (separated by ","), told by their tag
// "@" + branch + "@": equal to the one name when matching exactly, else
// among the names listed.
void addBranchTerm(BoundCondition& where, const QString& branches, bool exact)
{
    QStringList tags;
    for (const QString& name : branches.split(u',', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty()) tags << u"@"_s + name.trimmed() + u"@"_s;
    if (!tags.isEmpty()) {
        if (exact && tags.size() == 1) {
            where.text += u" AND SOFT_ZFDMC_BS = :branch0"_s;
        } else {
            QStringList marks;
            for (int i = 0; i < tags.size(); ++i) marks << u":branch%1"_s.arg(i);
            where.text += u" AND SOFT_ZFDMC_BS IN ("_s + marks.join(u", "_s) + u")"_s;
        }
        for (int i = 0; i < tags.size(); ++i) where.binds.insert(u"branch%1"_s.arg(i), tags[i]);
    }
}

}  // namespace

const QString kZeroPaymentText = u"[支付金额]不能为零!"_s;

QString payAllQuestion(int year, int month)
{
    return u"年份:"_s + QString::number(year) + u"   月份:"_s + QString::number(month)
        + u"\n\n点击[全部支付]按钮后发放年月等信息将不能再修改\n\n您确定要全部支付员工工资吗?"_s;
}

BoundCondition wageEmployeesQuery(const UserContext& context)
{
    return {u"SELECT ROW_NUMBER() OVER (ORDER BY ygxm, id) AS xh, id, ygxm, jbgz, jj, jbf, qtfy, kcfy, yfje "
            u"FROM JCDA004 WHERE SOFT_ZFDMC = :tenant ORDER BY ygxm, id"_s,
            {{u"tenant"_s, context.TenantCode}}};
}

BoundCondition monthPaymentsQuery(const UserContext& context, int year, int month)
{
    return {u"SELECT ROW_NUMBER() OVER (ORDER BY id) AS xh, ZYGL002.* FROM ZYGL002 "
            u"WHERE SOFT_ZFDMC = :tenant AND nf = :nf AND yf = :yf ORDER BY id"_s,
            {{u"tenant"_s, context.TenantCode}, {u"nf"_s, year}, {u"yf"_s, month}}};
}

PayAllOutcome payAllWages(Database& db, const UserContext& context, const WagePayment& payment)
{
    PayAllOutcome outcome;
    const Binds binds = paymentBinds(context, payment);
    const Binds ofMonth{{u"tenant"_s, context.TenantCode}, {u"nf"_s, payment.nf}, {u"yf"_s, payment.yf}};
    runInTransaction(db, [&] {
        serialiseOnKeys(db, {u"ZYGL002:%1:%2-%3"_s.arg(context.TenantCode).arg(payment.nf).arg(payment.yf)});
        outcome.skipped.clear();
        for (const Row& row : db.rows(u"SELECT e.ygxm FROM JCDA004 e WHERE e.SOFT_ZFDMC = :tenant AND "_s
                                          + kPaidThisMonth + u" ORDER BY e.ygxm, e.id"_s,
                                      ofMonth))
            outcome.skipped << row.value(u"ygxm"_s).toString();
        outcome.paid = db.execAffected(u"INSERT INTO ZYGL002 ("_s + kPaymentColumns + u", "_s + kCreatorColumns
                                           + u") SELECT "_s + kPaymentValues + u", "_s + kCreatorValues
                                           + u" FROM JCDA004 e WHERE e.SOFT_ZFDMC = :tenant AND NOT "_s
                                           + kPaidThisMonth + u" ORDER BY e.ygxm, e.id"_s,
                                       binds);
    });
    return outcome;
}

std::optional<QString> payAllSkippedMessage(const WagePayment& payment, const PayAllOutcome& outcome)
{
    if (outcome.skipped.isEmpty()) return std::nullopt;
    const QString month = u"年份:"_s + QString::number(payment.nf) + u"   月份:"_s + QString::number(payment.yf);
    if (outcome.paid == 0) return month + u"\n\n所有员工本月已有支付记录,没有再支付!"_s;
    return month + u"\n\n已支付"_s + QString::number(outcome.paid) + u"名员工;以下员工本月已有支付记录,没有再支付:\n"_s
        + outcome.skipped.join(u"、"_s);
}

void payOneWage(Database& db, const UserContext& context, const WagePayment& payment, qint64 employeeId,
                Money paid, const QString& memo)
{
    Binds binds = paymentBinds(context, payment);
    binds.insert(u"sfje"_s, paid.bound(Money::kCents));
    binds.insert(u"bz"_s, memo);
    binds.insert(u"employee"_s, employeeId);
    if (db.execAffected(u"INSERT INTO ZYGL002 ("_s + kPaymentColumns + u", sfje, bz, "_s + kCreatorColumns
                            + u") SELECT "_s + kPaymentValues + u", :sfje, :bz, "_s + kCreatorValues
                            + u" FROM JCDA004 e WHERE e.id = :employee AND e.SOFT_ZFDMC = :tenant"_s,
                        binds)
        == 0)
        throw DbError(u"要支付的员工已不存在,可能已被删除!"_s);
}

void editWagePayment(Database& db, const UserContext& context, qint64 id, Money paid, const QString& memo)
{
    if (db.execAffected(u"UPDATE ZYGL002 SET sfje = :sfje, bz = :bz WHERE id = :id AND SOFT_ZFDMC = :tenant"_s,
                        {{u"sfje"_s, paid.bound(Money::kCents)},
                         {u"bz"_s, memo},
                         {u"id"_s, id},
                         {u"tenant"_s, context.TenantCode}})
        == 0)
        throw DbError(u"要修改的记录已不存在,可能已被删除!"_s);
}

QString wageDeleteLogText(const QString& employee) { return u"删除工资支付中员工姓名为["_s + employee + u"]记录"_s; }

bool deleteWagePayment(Database& db, const UserContext& context, qint64 id)
{
    return deleteTenantRowLogged(db, context, kWageTable, id, u"ygxm"_s, wageDeleteLogText);
}

BoundCondition wagePaymentQuery(const WageSearch& search, const UserContext& context)
{
    SearchCondition condition(context.TenantCode, search.exact);
    condition.field({u"ygxm"_s}, search.ygxm).field({u"jbr"_s}, search.jbr).field({u"zffs"_s}, search.zffs)
        .dates(u"zfrq"_s, search.from, search.to);
    BoundCondition where = condition.condition();
    // Amounts compared to the cent: the engines may keep them as binary fractions.
    if (search.gzzt == kWagePaidInFull) where.text += u" AND ROUND(sqje, 2) = 0"_s;
    else if (search.gzzt == kWagePaidInPart)
        where.text += u" AND ROUND(sqje, 2) > 0 AND ROUND(sqje, 2) < ROUND(yfje, 2)"_s;
    else if (search.gzzt == kWageUnpaid) where.text += u" AND ROUND(sqje, 2) = ROUND(yfje, 2)"_s;
    if (search.nf) {
        if (search.exact) where.text += u" AND nf = :nf"_s;
        else where.text += u" AND CAST(nf AS VARCHAR(10)) LIKE :nf"_s + likeEscape();
        where.binds.insert(u"nf"_s, search.exact ? QVariant(*search.nf)
                                                 : QVariant(u"%"_s + QString::number(*search.nf) + u"%"_s));
    }
    if (search.yf1 && search.yf2) where.text += u" AND yf >= :yf1 AND yf <= :yf2"_s;
    else if (search.yf1) where.text += u" AND yf = :yf1"_s;
    else if (search.yf2) where.text += u" AND yf <= :yf2"_s;
    if (search.yf1) where.binds.insert(u"yf1"_s, *search.yf1);
    if (search.yf2) where.binds.insert(u"yf2"_s, *search.yf2);
    addBranchTerm(where, search.branches, search.exact);
    return {u"SELECT * FROM ZYGL002 WHERE "_s + where.text + u" ORDER BY ygxm, id"_s, where.binds};
}

}  // namespace axle::accounts
