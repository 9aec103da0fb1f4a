#pragma once

// A signed-in session with helpers for the part and partner tests: rows of
// the signed-in tenant or of another one, the system log switched on, and
// the program folder at the source tree, whose Report/ holds the templates.

#include "support/Session.h"
#include "support/SourceTree.h"

#include "common/Settings.h"
#include "catalogue/Partners.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>

namespace axle::test {

inline const QString kOtherTenant = QStringLiteral("OTHER");

class PartsPartnersTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        db().exec(QStringLiteral("UPDATE SJWH003 SET rzsz_kg = '1'"));
        reloadParameters();
        programFolder_ = programFolder();
        setProgramFolder(axle::test::sourceTree());
        platform().keepReportsAsPdf(pdfs_.path());
    }

    // The list print was written as a real PDF file with pages.
    static void expectPdf(const ReportRecord& report)
    {
        QFile pdf(report.pdfFile);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << report.pdfFile.toStdString();
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_GT(bytes.size(), 1000);
    }

    void TearDown() override
    {
        platform().keepReportsAsPdf({});
        setProgramFolder(programFolder_);
        SessionTest::TearDown();
    }

    // Inserts a row with the given columns (and the tenant unless given) and returns its id.
    qint64 insert(const QString& table, Binds values)
    {
        if (!values.contains(QStringLiteral("SOFT_ZFDMC"))) values.insert(QStringLiteral("SOFT_ZFDMC"), context().TenantCode);
        QStringList columns, marks;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            marks << QLatin1Char(':') + it.key();
        }
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(','), marks.join(',')), values);
        return db().scalar(QStringLiteral("SELECT max(id) FROM %1").arg(table)).toLongLong();
    }

    Row row(const QString& table, qint64 id)
    {
        const auto rows = db().rows(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table), {{QStringLiteral("id"), id}});
        return rows.empty() ? Row{} : rows.front();
    }

    int count(const QString& table, const QString& condition = QStringLiteral("1=1"), const Binds& binds = {})
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, condition), binds).toInt();
    }

    // The descriptions of the system log, oldest first.
    QStringList logDescriptions()
    {
        QStringList texts;
        for (const Row& r : db().rows(QStringLiteral("SELECT ms, cz FROM SJWH005 ORDER BY id")))
            texts << r.value("cz").toString() + QLatin1Char(':') + r.value("ms").toString();
        return texts;
    }

    // The values of one column of a select, in its order.
    QStringList column(const QString& sql, const QString& name, const Binds& binds = {})
    {
        QStringList values;
        for (const Row& r : db().rows(sql, binds)) values << r.value(name).toString();
        return values;
    }

private:
    QString programFolder_;
    QTemporaryDir pdfs_;
};

}  // namespace axle::test
