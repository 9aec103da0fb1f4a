#pragma once

// A signed-in session for the wage and fixed-asset ledgers: employees of the
// signed-in tenant or of another, payments, assets and disposal records made
// directly.

#include "catalogue/PartsPartnersFixture.h"

#include <algorithm>

namespace axle::test {

class WageAssetTest : public PartsPartnersTest {
protected:
    // An employee whose amount due is basic wage + bonus - deductions.
    qint64 employee(const QString& name, double basic, double bonus = 0, double deductions = 0, Binds more = {})
    {
        more.insert(QStringLiteral("ygxm"), name);
        more.insert(QStringLiteral("jbgz"), basic);
        more.insert(QStringLiteral("jj"), bonus);
        more.insert(QStringLiteral("kcfy"), deductions);
        return insert(QStringLiteral("JCDA004"), more);
    }

    qint64 payment(const QString& name, int year, int month, double due, double paid, Binds more = {})
    {
        more.insert(QStringLiteral("ygxm"), name);
        more.insert(QStringLiteral("nf"), year);
        more.insert(QStringLiteral("yf"), month);
        more.insert(QStringLiteral("yfje"), due);
        more.insert(QStringLiteral("sfje"), paid);
        return insert(QStringLiteral("ZYGL002"), more);
    }

    qint64 asset(const QString& name, Binds more = {})
    {
        more.insert(QStringLiteral("zcmc"), name);
        return insert(QStringLiteral("ZYGL003"), more);
    }

    // The values of a column of a select, sorted (the engines order names
    // by different collations).
    QStringList sortedColumn(const QString& sql, const QString& field, const Binds& binds = {})
    {
        QStringList values = column(sql, field, binds);
        std::sort(values.begin(), values.end());
        return values;
    }

    static QStringList sorted(QStringList values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }
};

}  // namespace axle::test
