#pragma once

// A signed-in session with stock rows: a row of the tenant made from a few
// columns, a move of it, and its stored quantity.

#include "catalogue/PartsPartnersFixture.h"

#include "stock/StockCorrections.h"

namespace axle::test {

class StockTest : public PartsPartnersTest {
protected:
    // A stock row of the tenant: part code and name, store, quantity and cost
    // price, more columns as given. Returns its id.
    qint64 stock(const QString& code, const QString& name, const QString& store, double quantity, double cost = 5,
                 Binds more = {})
    {
        more.insert(QStringLiteral("pjbm"), code);
        more.insert(QStringLiteral("pjmc"), name);
        more.insert(QStringLiteral("ck"), store);
        more.insert(QStringLiteral("sl"), quantity);
        more.insert(QStringLiteral("jhdj"), cost);
        if (!more.contains(QStringLiteral("sys_Name"))) more.insert(QStringLiteral("sys_Name"), QStringLiteral("建档员"));
        return insert(QStringLiteral("KCGL001"), more);
    }

    // A transfer or loss of the row by the signed-in user on 2024-03-15.
    stock::StockMove move(qint64 stockId, double moved, const QString& targetStore = {})
    {
        stock::StockMove m;
        m.stockId = stockId;
        m.quantity = Money::fromDouble(moved);
        m.targetStore = targetStore;
        m.approver = QStringLiteral("王经理");
        m.operatorName = context().CurrentUserName;
        m.remark = QStringLiteral("备注");
        m.date = QDate(2024, 3, 15);
        return m;
    }

    double quantity(qint64 stockId)
    {
        return db().scalar(QStringLiteral("SELECT sl FROM KCGL001 WHERE id = :id"), {{QStringLiteral("id"), stockId}})
            .toDouble();
    }
};

}  // namespace axle::test
