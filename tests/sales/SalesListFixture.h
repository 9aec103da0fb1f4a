#pragma once

// A signed-in session for the sales list tests (system log on) with
// sales-family headers and lines, current or archived, written directly.

#include "catalogue/PartsPartnersFixture.h"

#include "platform/DataGrid.h"

namespace axle::test {

class SalesListFixture : public PartsPartnersTest {
protected:
    // A header of the tenant unless SOFT_ZFDMC is given; archived into XSGL006 when asked.
    qint64 salesHeader(const QString& ywdh, const QString& state, Binds more = {}, bool archived = false)
    {
        more.insert(QStringLiteral("ywdh"), ywdh);
        more.insert(QStringLiteral("rk_bs"), state);
        return insert(archived ? QStringLiteral("XSGL006") : QStringLiteral("XSGL001"), more);
    }

    qint64 salesLine(const QString& ywdh, const QString& pjbm, Binds more = {}, bool archived = false)
    {
        more.insert(QStringLiteral("ywdh"), ywdh);
        more.insert(QStringLiteral("pjbm"), pjbm);
        if (!more.contains(QStringLiteral("sl"))) more.insert(QStringLiteral("sl"), 2);
        if (!more.contains(QStringLiteral("xsdj"))) more.insert(QStringLiteral("xsdj"), 10);
        return insert(archived ? QStringLiteral("XSGL007") : QStringLiteral("XSGL002"), more);
    }

    QStringList values(const BoundCondition& query, const QString& field)
    {
        QStringList texts;
        for (const Row& r : db().rows(query.text, query.binds)) texts << r.value(field).toString();
        return texts;
    }

    static QStringList values(const DataGrid& grid, const QString& field)
    {
        QStringList texts;
        for (int row = 0; row < grid.recordCount(); ++row) texts << grid.value(row, field).toString();
        return texts;
    }
};

}  // namespace axle::test
