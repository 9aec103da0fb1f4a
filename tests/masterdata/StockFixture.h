#pragma once

// A signed-in session with stock rows: a row of the tenant made from a few
// columns, its stored quantity, and the counts of the stock tables.

#include "PartsPartnersFixture.h"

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

    double quantity(qint64 stockId)
    {
        return db().scalar(QStringLiteral("SELECT sl FROM KCGL001 WHERE id = :id"), {{QStringLiteral("id"), stockId}})
            .toDouble();
    }
};

}  // namespace axle::test
