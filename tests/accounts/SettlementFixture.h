#pragma once

// A signed-in session with vouchers still owing written directly: sales
// (XSGL001) and purchase (JHGL001) headers, customers with a prepaid balance.

#include "catalogue/PartsPartnersFixture.h"

#include "accounts/Settlement.h"
#include "common/TextRoutines.h"

namespace axle::test {

class SettlementTest : public PartsPartnersTest {
protected:
    // A booked voucher of the side owing zjje less what was paid.
    qint64 voucher(const accounts::SettlementSide& side, const QString& ywdh, const QString& partner, double zjje,
                   Binds more = {})
    {
        more.insert(QStringLiteral("ywdh"), ywdh);
        more.insert(side.family.partner, partner);
        more.insert(side.family.partner + QStringLiteral("_jm"), PinyinInitials(partner));
        more.insert(QStringLiteral("zjje"), zjje);
        if (!more.contains(QStringLiteral("rk_bs"))) more.insert(QStringLiteral("rk_bs"), QStringLiteral("2"));
        if (!more.contains(QStringLiteral("ywrq"))) more.insert(QStringLiteral("ywrq"), QStringLiteral("2024-03-10"));
        return insert(side.family.header, more);
    }

    qint64 customer(const QString& mc, double yck, const QString& tenant = {})
    {
        Binds row{{QStringLiteral("mc"), mc}, {QStringLiteral("yck"), yck}};
        if (!tenant.isEmpty()) row.insert(QStringLiteral("SOFT_ZFDMC"), tenant);
        return insert(QStringLiteral("KHGL001"), row);
    }

    double prepaid(const QString& mc, const QString& tenant = kTenantCode)
    {
        return db().scalar(QStringLiteral("SELECT yck FROM KHGL001 WHERE mc = :mc AND SOFT_ZFDMC = :t"),
                           {{QStringLiteral("mc"), mc}, {QStringLiteral("t"), tenant}})
            .toDouble();
    }

    // paid/tick of a header by id, as "100/0".
    QString paidAndTick(const accounts::SettlementSide& side, qint64 id)
    {
        const auto rows = db().rows(QStringLiteral("SELECT %1 AS paid, js_bs FROM %2 WHERE id = :id")
                                        .arg(side.family.settledColumn, side.family.header),
                                    {{QStringLiteral("id"), id}});
        return rows.empty() ? QString()
                            : QString::number(rows.front().value(QStringLiteral("paid")).toDouble()) + u'/'
                                  + rows.front().value(QStringLiteral("js_bs")).toString();
    }

    // The side's one history row as "ywdh|due|discount|booked|jsfs" (empty unless there is exactly one).
    QString onlyHistoryRow(const accounts::SettlementSide& side)
    {
        const auto rows = history(side);
        if (rows.size() != 1) return {};
        const Row& h = rows.front();
        const auto amount = [&](const QString& column) { return QString::number(h.value(column).toDouble()); };
        return QStringList{h.value(QStringLiteral("ywdh")).toString(), amount(side.family.dueColumn),
                           amount(QStringLiteral("yhje")), amount(QStringLiteral("bcjk")),
                           h.value(QStringLiteral("jsfs")).toString()}
            .join(u'|');
    }

    static Money money(double value) { return Money::fromDouble(value); }

    // A settlement of the customer's vouchers (numbers and what they owe), the change kept as deposit.
    accounts::SettlementEntry depositEntry(const QList<accounts::SettledVoucher>& vouchers, double total, double amount)
    {
        accounts::SettlementEntry entry;
        entry.vouchers = vouchers;
        entry.partner = QStringLiteral("东风汽修");
        entry.customer = accounts::settlementCustomer(db(), context(), entry.partner, {});
        entry.total = entry.net = money(total);
        entry.amount = money(amount);
        entry.keepChangeAsDeposit = true;
        entry.date = QDate(2024, 3, 20);
        return entry;
    }

    // The side's open vouchers of the tenant that are ticked, as a window lists them.
    std::vector<Row> tickedListRows(const accounts::SettlementSide& side)
    {
        return db().rows(QStringLiteral("SELECT * FROM %1 WHERE SOFT_ZFDMC = :t AND js_bs = '1' ORDER BY id").arg(side.family.owingView),
                         {{QStringLiteral("t"), context().TenantCode}});
    }

    // The history rows of the side, oldest first.
    std::vector<Row> history(const accounts::SettlementSide& side)
    {
        return db().rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(side.family.settlementTable));
    }
};

}  // namespace axle::test
