#pragma once

// The chase list of unpaid sales: the signed-in tenant's booked sales-family
// vouchers other than quotations that are chased (hkbs "1") and still owe
// money, narrowed by the opener's condition, a customer and ticked dates; and
// the two changes made from it, a new promised date and the end of chasing,
// each written in one transaction with its system log line. Every typed or
// row value is bound; the opener's condition is a fragment of the program's
// own.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDate>

#include <optional>

namespace axle::sales {

struct ChaseSearch {
    QString condition;  // the opener's ChaseCondition; empty stands for "1=1"
    QString khmc;       // contained in the name or its initials
    std::optional<QDate> from, to;
};

// id, ywrq, ywdh, khmc, ysje, yisje, sqje, hkrq, newest first.
BoundCondition chaseListQuery(const UserContext& context, const ChaseSearch& search);

// The date dialog's two modes: "XSJK" (the receivables settlement) starts
// chasing with the date, any other value ("XSZK", the chase list) only sets
// the date.
inline constexpr const char* kSettlementDateMode = "XSJK";
inline constexpr const char* kChaseListDateMode = "XSZK";

// Sets the promised date of the tenant's voucher (and in mode "XSJK" marks it
// chased) and logs "设置客户名称为[khmc]的追款记录" / "追款日期". False when
// the tenant has no such voucher. Throws DbError.
bool setChaseDate(Database& db, const UserContext& context, const QString& mode, const QString& voucherNo,
                  const QDate& date);

// Ends chasing the tenant's voucher and logs "停止客户名称为[khmc]的追款记录" /
// "停止追款". False when the tenant has no such voucher. Throws DbError.
bool stopChase(Database& db, const UserContext& context, const QString& voucherNo);

}  // namespace axle::sales
