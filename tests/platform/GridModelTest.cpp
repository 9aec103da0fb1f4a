// The grid's model keeps the rules of Qt's item models while its rows come
// page by page: read on as the view asks, every row added once the count is
// known, a page far away read where it lies, ticks set, closed and opened again.

#include "platform/GridModel.h"
#include "support/TestDatabases.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kRows = 100;
constexpr int kPage = 16;

QStringList& modelFaults()
{
    static QStringList faults;
    return faults;
}

void keepModelFaults(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.modeltest"))
        modelFaults().append(message);
}

class GridModelTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(u"CREATE TABLE model_rows (id INTEGER PRIMARY KEY, name VARCHAR(20), tick INTEGER)"_s);
        Transaction tx(db());
        for (int id = 1; id <= kRows; ++id)
            db().exec(u"INSERT INTO model_rows (id, name, tick) VALUES (:id, :name, 0)"_s,
                      {{u"id"_s, id}, {u"name"_s, u"行%1"_s.arg(id, 3, 10, QChar(u'0'))}});
        tx.commit();
        modelFaults().clear();
        previous_ = qInstallMessageHandler(keepModelFaults);
    }

    void TearDown() override
    {
        qInstallMessageHandler(previous_);
        DbTest::TearDown();
    }

    void openOn(GridModel& model, const QString& sql, int total)
    {
        KeysetPaging pages(db(), sql, {});
        GridPage first = pages.read(0, kPage, nullptr, {});
        model.open(std::move(first), std::move(pages), total, kPage);
    }

    // Qt's tester over the model, made once the first page is in: checking
    // a reset, the tester asks for more rows and counts their coming against
    // the reset it is checking.
    static std::unique_ptr<QAbstractItemModelTester> watched(GridModel& model)
    {
        return std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    QtMessageHandler previous_ = nullptr;
};

TEST_P(GridModelTest, PagesComeAndGoWithinTheRulesOfItemModels)
{
    GridModel model;
    model.setSpecs({{u"name"_s, u"名称"_s}, {u"tick"_s, u"选"_s}});
    model.setCheckField(u"tick"_s);
    openOn(model, u"SELECT * FROM model_rows ORDER BY name, id"_s, -1);
    const auto tester = watched(model);
    const int opened = model.rowCount();  // the tester asks for more rows itself
    ASSERT_EQ(opened % kPage, 0);
    ASSERT_LT(opened, kRows - kPage);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), opened + kPage);
    EXPECT_EQ(model.data(model.index(opened + kPage - 1, 0), Qt::DisplayRole).toString(),
              u"行%1"_s.arg(opened + kPage, 3, 10, QChar(u'0')));

    model.setTotal(kRows);
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.raw(kRows - 1, u"id"_s).toInt(), kRows);  // the last page, read from the end
    EXPECT_EQ(model.raw(60, u"id"_s).toInt(), 61);            // a page between, by itself

    model.setChecked(60, true);
    EXPECT_EQ(model.data(model.index(60, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.editedRows(), QList<int>{60});

    model.close();
    EXPECT_EQ(model.rowCount(), 0);
    openOn(model, u"SELECT * FROM model_rows WHERE id > 90 ORDER BY id"_s, -1);
    EXPECT_EQ(model.rowCount(), kRows - 90);  // a short first page holds every row
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_TRUE(model.editedRows().isEmpty());

    EXPECT_TRUE(modelFaults().isEmpty()) << modelFaults().join(u'\n').toStdString();
}

// The last screen spans the last page and the one before it: a row of the
// one before, wanted first, brings both from the end in their places, by key
// and by OFFSET alike.
TEST_P(GridModelTest, TheLastTwoPagesComeFromTheEndTogether)
{
    for (const QString& sql : {u"SELECT * FROM model_rows ORDER BY name, id"_s,
                               u"SELECT name, min(id) AS id FROM model_rows GROUP BY name ORDER BY name"_s}) {
        SCOPED_TRACE(sql.toStdString());
        GridModel model;
        openOn(model, sql, kRows);
        const int fetched = model.fetched();
        const int beforeLast = (kRows - 1) / kPage * kPage - kPage;
        EXPECT_EQ(model.raw(beforeLast, u"id"_s).toInt(), beforeLast + 1);
        EXPECT_EQ(model.fetched(), fetched + kRows - beforeLast);
        for (int row = beforeLast; row < kRows; ++row) EXPECT_EQ(model.raw(row, u"id"_s).toInt(), row + 1) << row;
        EXPECT_EQ(model.fetched(), fetched + kRows - beforeLast);  // nothing read twice
    }
}

// The last rows read from the end before the count leave the model when
// the count fails: every row is then the row of its place, and the rows
// read on from the start.
TEST_P(GridModelTest, LastRowsReadBeforeAFailedCountLeave)
{
    GridModel model;
    model.setSpecs({{u"name"_s, u"名称"_s}});
    openOn(model, u"SELECT * FROM model_rows ORDER BY id"_s, -1);
    const auto tester = watched(model);
    const int head = model.rowCount();
    ASSERT_LT(head, kRows - 2 * kPage);
    ASSERT_TRUE(model.readLast());
    ASSERT_EQ(model.lastRowsStart(), head);
    EXPECT_EQ(model.raw(model.rowCount() - 1, u"id"_s).toInt(), kRows);

    model.dropLast();
    EXPECT_EQ(model.lastRowsStart(), -1);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    for (int row = 0; row < model.rowCount(); ++row) EXPECT_EQ(model.raw(row, u"id"_s).toInt(), row + 1) << row;
    model.setTotal(kRows);
    ASSERT_EQ(model.rowCount(), kRows);
    for (int row = 0; row < kRows; ++row) EXPECT_EQ(model.raw(row, u"id"_s).toInt(), row + 1) << row;
    EXPECT_TRUE(modelFaults().isEmpty()) << modelFaults().join(u'\n').toStdString();
}

AXLE_ON_BOTH_ENGINES(GridModelTest);

}  // namespace
}  // namespace axle::test
