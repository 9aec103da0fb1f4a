#pragma once

// A signed-in session for the expense and income ledgers (the system log
// switched on, the program folder at the source tree, whose Report/ holds
// fyzk.grf), with entries of ZYGL005 made directly.

#include "catalogue/PartsPartnersFixture.h"

#include "accounts/Ledger.h"
#include "support/MoneyPrinter.h"

namespace axle::test {

class LedgerTest : public PartsPartnersTest {
protected:
    // An entry of the kind ("ZC", "SR") with its name, date and the other
    // columns given; the signed-in tenant unless SOFT_ZFDMC is given.
    qint64 entry(const QString& kind, const QString& name, const QString& date, Binds more = {})
    {
        more.insert(QStringLiteral("bs"), kind);
        more.insert(QStringLiteral("fymc"), name);
        more.insert(QStringLiteral("rq"), date);
        return insert(QStringLiteral("ZYGL005"), more);
    }

    Row entryRow(qint64 id) { return row(QStringLiteral("ZYGL005"), id); }

    // The names of the entries a select lists, in its order.
    QStringList names(const QString& sql, const Binds& binds = {}) { return column(sql, QStringLiteral("fymc"), binds); }

    // rq of a row as "yyyy-MM-dd" (PostgreSQL hands a date).
    static QString dateOf(const Row& row)
    {
        const QVariant value = row.value(QStringLiteral("rq"));
        return value.typeId() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("yyyy-MM-dd")) : value.toString();
    }

    // The row holds the entry, written by the signed-in user for the tenant.
    void expectEntry(const Row& r, const accounts::LedgerEntry& e)
    {
        EXPECT_EQ(r.value(QStringLiteral("fymc")).toString(), e.fymc);
        EXPECT_EQ(Money::fromVariant(r.value(QStringLiteral("je"))), e.je);
        EXPECT_EQ(r.value(QStringLiteral("zffs")).toString(), e.zffs);
        EXPECT_EQ(r.value(QStringLiteral("jbr")).toString(), e.jbr);
        EXPECT_EQ(dateOf(r), e.rq.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(r.value(QStringLiteral("bz")).toString(), e.bz);
        EXPECT_EQ(r.value(QStringLiteral("soft_zfdmc")).toString(), context().TenantCode);
        EXPECT_EQ(r.value(QStringLiteral("sys_code")).toString(), context().CurrentUserCode);
        EXPECT_EQ(r.value(QStringLiteral("sys_name")).toString(), context().CurrentUserName);
    }
};

}  // namespace axle::test
