/*
 * Builds and runs the SQL for JCDA004 from two column lists, so adding a column to a list brings
 * it into both INSERT and UPDATE. saveEmployee walks the lists once, collecting column names and
 * bound values side by side, and then branches on the id. The names spliced into its SQL are
 * constants from this code, while the typed values travel as binds. The tenant code is taken from
 * the user context and not from the caller's values.
 */
#include "catalogue/Employees.h"

#include "common/SearchCondition.h"
#include "common/StoredRange.h"
#include "common/TenantRows.h"

#include <QHash>

namespace axle::catalogue {

using namespace Qt::StringLiterals;

const QStringList& employeeTextColumns()
{
    static const QStringList columns{u"ygxm"_s, u"ygxm_jm"_s, u"ygbh"_s, u"bm"_s,   u"yglb"_s, u"csrq"_s,
                                     u"xb"_s,   u"xl"_s,      u"sfzh"_s, u"sjhm"_s, u"rzsj"_s, u"lzsj"_s,
                                     u"zw"_s,   u"ygxz"_s,    u"gwzt"_s, u"gzdh"_s, u"jtdh"_s, u"gzzh"_s,
                                     u"dzyx"_s, u"yb"_s,      u"jg"_s,   u"zz"_s,   u"bz"_s};
    return columns;
}

const QStringList& employeeAmountColumns()
{
    static const QStringList columns{u"jbgz"_s, u"jj"_s, u"jbf"_s, u"qtfy"_s, u"kcfy"_s};
    return columns;
}

QString salesmanFlag(bool ticked) { return ticked ? u"1"_s : u"0"_s; }

bool employeeNameTaken(Database& db, const UserContext& context, const QString& name, qint64 exceptId)
{
    // Leaving out the edited row's own id lets an employee be saved again under an unchanged name.
    return db.scalar(u"SELECT COUNT(*) FROM JCDA004 WHERE SOFT_ZFDMC = :tenant AND ygxm = :name AND id <> :id"_s,
                     {{u"tenant"_s, context.TenantCode}, {u"name"_s, name}, {u"id"_s, exceptId}})
               .toLongLong() > 0;
}

void saveEmployee(Database& db, const UserContext& context, qint64 id, const Binds& values, const RecordVersion& opened)
{
    Binds binds;
    QStringList columns;
    for (const QString& column : employeeTextColumns()) {
        // Each bind is keyed by its column name, because the placeholders of both statements are
        // generated as a colon plus that name.
        binds.insert(column, values.value(column).toString());
        columns << column;
    }
    // Each amount and the wage due the database computes from them (yfje).
    static const QHash<QString, QString> captions{{u"jbgz"_s, u"基本工资"_s}, {u"jj"_s, u"奖金"_s}, {u"jbf"_s, u"加班费"_s},
                                                  {u"qtfy"_s, u"其它费用"_s}, {u"kcfy"_s, u"扣除费用"_s}};
    Money due;
    for (const QString& column : employeeAmountColumns()) {
        const Money amount = Money::fromVariant(values.value(column));
        requireInStoredRange(amount, captions.value(column));
        // The deduction kcfy is the one amount subtracted: 3000 + 500 + 200 + 100 - 50 gives a due
        // of 3750.
        due += column == u"kcfy"_s ? -amount : amount;
        binds.insert(column, amount.bound());
        columns << column;
    }
    // Amounts that each fit can still add up past the range, so the total is tested too. The total
    // is not bound, since the database computes that column itself. Both range checks run before
    // the first statement, so a refusal leaves the table untouched.
    requireInStoredRange(due, u"应付金额"_s);
    // Without a value the mark becomes "0", which keeps the employee out of salesmanNames().
    binds.insert(kSalesmanColumn, values.value(kSalesmanColumn, salesmanFlag(false)).toString());
    columns << kSalesmanColumn;
    binds.insert(u"tenant"_s, context.TenantCode);

    if (id == 0) {
        // The creator is bound for a new row only; the UPDATE below leaves sys_Code and sys_Name
        // as they were.
        binds.insert(u"code"_s, context.CurrentUserCode);
        binds.insert(u"name"_s, context.CurrentUserName);
        QStringList holders;
        for (const QString& column : columns) holders << u":"_s + column;
        db.exec(u"INSERT INTO JCDA004 (%1, SOFT_ZFDMC, sys_Code, sys_Name) VALUES (%2, :tenant, :code, :name)"_s.arg(
                    columns.join(u", "_s), holders.join(u", "_s)),
                binds);
        return;
    }
    QStringList assignments;
    // Yields "ygxm = :ygxm", "ygxm_jm = :ygxm_jm" and so on.
    for (const QString& column : columns) assignments << column + u" = :"_s + column;
    binds.insert(u"id"_s, id);
    // The claim and the update share one transaction, and a claim that throws skips both the
    // update and the commit.
    Transaction tx(db);
    claimTenantRecord(db, context, opened);
    db.exec(u"UPDATE JCDA004 SET %1 WHERE id = :id AND SOFT_ZFDMC = :tenant"_s.arg(assignments.join(u", "_s)), binds);
    tx.commit();
}

void deleteEmployee(Database& db, const UserContext& context, qint64 id)
{
    deleteTenantRowLogged(db, context, u"JCDA004"_s, id, u"ygxm"_s,
                          [](const QString& name) -> QString { return u"删除员工资料,员工姓名为["_s + name + u"]"_s; });
}

// The row number and the list are both sorted by id after the filter, so matches with ids 4, 9 and
// 12 are numbered 1, 2 and 3.
BoundCondition employeeSearchQuery(const EmployeeSearch& search, const UserContext& context)
{
    SearchCondition condition(context.TenantCode, search.exact);
    condition.field({u"ygbh"_s}, search.ygbh).field({u"ygxm"_s, u"ygxm_jm"_s}, search.ygxm).field({u"yglb"_s}, search.yglb);
    // xh: the row's number in the list, for the grid's first column.
    return {u"SELECT ROW_NUMBER() OVER (ORDER BY id) AS xh, JCDA004.* FROM JCDA004 WHERE "_s + condition.condition().text + u" ORDER BY id"_s,
            condition.condition().binds};
}

BoundCondition allEmployeesQuery(const UserContext& context)
{
    // A default search has three empty fields, which leaves the tenant as the only condition.
    return employeeSearchQuery(EmployeeSearch{}, context);
}

QStringList salesmanNames(Database& db, const UserContext& context)
{
    QStringList names;
    for (const Row& row : db.rows(u"SELECT ygxm FROM JCDA004 WHERE SOFT_ZFDMC = :tenant AND ywy_bs = '1' ORDER BY id"_s,
                                  {{u"tenant"_s, context.TenantCode}}))
        names << row.value(u"ygxm"_s).toString();
    return names;
}

}  // namespace axle::catalogue
