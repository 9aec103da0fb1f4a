#pragma once

// Helpers of the schema tests: insert a row from a column map and compare
// values the way the program reads them (numbers as floating point, texts and
// dates as text).

#include "platform/Database.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace axle::test {

// Inserts one row (at least one column) and returns its id.
inline qint64 insertRow(Database& db, const QString& table, const Row& values)
{
    QStringList names;
    QStringList marks;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << QString(QLatin1Char(':') + it.key());
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return db.scalar(sql, values).toLongLong();
}

inline Row rowById(Database& db, const QString& table, qint64 id)
{
    const auto rows = db.rows(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table), {{QStringLiteral("id"), id}});
    return rows.empty() ? Row() : rows.front();
}

// Expected texts are compared as text, everything else as a number that must
// not be NULL.
inline void expectValues(const Row& actual, const Row& expected)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(actual.contains(it.key())) << "no column " << it.key().toStdString();
        const QVariant& value = actual.value(it.key());
        if (it.value().typeId() == QMetaType::QString) {
            EXPECT_EQ(value.toString(), it.value().toString());
        } else {
            EXPECT_FALSE(value.isNull());
            EXPECT_NEAR(value.toDouble(), it.value().toDouble(), 1e-6);
        }
    }
}

}  // namespace axle::test
