#pragma once

// Wage payments (ZYGL002): one row per payment of an employee for a wage
// year and month. Pay-all makes a row for every employee of the tenant not
// yet paid that month; a single payment records the amount paid at once; an
// edit changes only the paid amount and the memo. The outstanding amount
// sqje is computed by the database. Only the signed-in tenant's rows are
// read or changed.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>

namespace axle::accounts {

inline const QString kWageTable = QStringLiteral("ZYGL002");

// What the pay window holds for every payment it makes.
struct WagePayment {
    QDate zfrq;      // payment date
    QTime zfsj;      // time of day the row is made
    int nf = 0;      // wage year
    int yf = 0;      // wage month
    QString zffs;    // payment way
    QString jbr;     // who paid
};

// The question before pay-all.
QString payAllQuestion(int year, int month);

// The tenant's employees as the pay window lists them (numbered by "xh"),
// by name and id.
BoundCondition wageEmployeesQuery(const UserContext& context);
// The tenant's payments of a wage year and month (numbered by "xh"), in id order.
BoundCondition monthPaymentsQuery(const UserContext& context, int year, int month);

struct PayAllOutcome {
    int paid = 0;
    QStringList skipped;  // employees that already had a payment of the month
};

// One transaction: a row (amount due copied, nothing paid yet) for every
// employee of the tenant, by name and id, except those that already have a
// payment of the year and month. Pay-alls of the same tenant and month on
// several workstations run one after the other.
PayAllOutcome payAllWages(Database& db, const UserContext& context, const WagePayment& payment);
// The message after a pay-all that skipped employees, or nothing.
std::optional<QString> payAllSkippedMessage(const WagePayment& payment, const PayAllOutcome& outcome);

// "[支付金额]不能为零!"
extern const QString kZeroPaymentText;

// A single payment of the tenant's employee (its name and amount due read
// from the employee row) with the paid amount and memo. Throws DbError when
// the employee is gone.
void payOneWage(Database& db, const UserContext& context, const WagePayment& payment, qint64 employeeId,
                Money paid, const QString& memo);
// Changes the paid amount and memo of the tenant's payment. Throws DbError
// when it is gone.
void editWagePayment(Database& db, const UserContext& context, qint64 id, Money paid, const QString& memo);
// Deletes the tenant's payment and logs "删除工资支付中员工姓名为[name]记录"
// with the action "删除"; false, logging nothing, when it is gone.
bool deleteWagePayment(Database& db, const UserContext& context, qint64 id);
QString wageDeleteLogText(const QString& employee);

// The payment state filter of the query.
inline const QString kWagePaidInFull = QStringLiteral("付清");
inline const QString kWagePaidInPart = QStringLiteral("部分付清");
inline const QString kWageUnpaid = QStringLiteral("未付");

// The filter of the payment query; empty texts and unset numbers and dates
// add nothing.
struct WageSearch {
    QString ygxm;
    QString jbr;
    QString zffs;
    QString gzzt;  // payment state: one of the three above, else nothing
    std::optional<int> nf;
    std::optional<int> yf1;
    std::optional<int> yf2;
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString branches;  // branch names separated by ","
    bool exact = false;
};

// Every column of the tenant's payments that pass the filter, by name and id.
BoundCondition wagePaymentQuery(const WageSearch& search, const UserContext& context);

}  // namespace axle::accounts
