#pragma once

// The employee file JCDA004: names unique per tenant, the salesman mark read
// by every voucher's salesman drop-down, the list search, save and delete.
// Only the tenant's rows are read or changed.

#include "common/TenantRows.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <QStringList>

#include <optional>

namespace axle::catalogue {

// The columns an employee record writes, text columns first, then the five
// amounts, then the salesman mark ywy_bs.
const QStringList& employeeTextColumns();
const QStringList& employeeAmountColumns();
inline const QString kSalesmanColumn = QStringLiteral("ywy_bs");

// ywy_bs of a salesman tick.
QString salesmanFlag(bool ticked);

inline const QString kEmployeeNameEmpty = QStringLiteral("[员工姓名]不能为空!");
inline const QString kEmployeeNameTaken = QStringLiteral("[员工姓名]己存在,请重新输入!");

// Does another employee of the tenant (not the row exceptId; 0 for a new
// employee) carry this name?
bool employeeNameTaken(Database& db, const UserContext& context, const QString& name, qint64 exceptId);

// Inserts a new employee (id 0) with the tenant and creator, or changes the
// record columns of the tenant's row with that id, first claiming the version
// it was opened with (RecordChanged when another workstation changed it
// since). values: column -> value for the columns above; missing texts are
// written empty, missing amounts 0. An amount, or the wage due they add up
// to, beyond the stored range throws DbError with nothing written.
void saveEmployee(Database& db, const UserContext& context, qint64 id, const Binds& values,
                  const RecordVersion& opened = {});

// Deletes the tenant's employee and logs "删除员工资料,员工姓名为[name]".
void deleteEmployee(Database& db, const UserContext& context, qint64 id);

// The list's search: empty fields add no condition.
struct EmployeeSearch {
    QString ygxm;
    QString ygbh;
    QString yglb;
    bool exact = false;
};

// The list's statement and its values: every column of the tenant's matching
// rows in id order. Texts match without regard to letter case; the name also
// matches the pinyin initials.
BoundCondition employeeSearchQuery(const EmployeeSearch& search, const UserContext& context);
// Every employee of the tenant in id order.
BoundCondition allEmployeesQuery(const UserContext& context);

// The names offered by the vouchers' salesman drop-downs, in id order.
QStringList salesmanNames(Database& db, const UserContext& context);

}  // namespace axle::catalogue
