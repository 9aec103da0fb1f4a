// The list grid over a real statement on both engines: footer count and sums,
// dates and formats, stripes, title-click sorting, refresh, incremental fetch,
// and the keys it keeps to itself.

#include "platform/BackgroundRow.h"
#include "platform/DataGrid.h"
#include "platform/GridFooter.h"
#include "platform/GridPageAhead.h"
#include "platform/OrderWalk.h"
#include "support/RoundTripCounter.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// ---- values as the grid shows them (no database) ----------------------------

struct DisplayCase {
    const char* name;
    QVariant value;
    QString format;
    QVariant shown;
};

class GridDisplayValue : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(GridDisplayValue, FormatsDatesNumbersAndNulls)
{
    EXPECT_EQ(gridDisplayValue(GetParam().value, GetParam().format), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    , GridDisplayValue,
    ::testing::Values(DisplayCase{"date", QDate(2024, 3, 5), {}, u"2024-03-05"_s},
                      DisplayCase{"dateTime", QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)), {}, u"2024-03-05 08:09:10"_s},
                      DisplayCase{"null", QVariant(QMetaType(QMetaType::Double)), u"0.00"_s, QString()},
                      DisplayCase{"twoDecimals", 1234.5, u"0.00"_s, u"1234.50"_s},
                      DisplayCase{"grouped", 1234567.891, u"#,##0.00"_s, u"1,234,567.89"_s},
                      DisplayCase{"wholeNumber", 2.6, u"0"_s, u"3"_s},
                      DisplayCase{"noNegativeZero", -0.001, u"0.00"_s, u"0.00"_s},
                      DisplayCase{"numericText", u"12.5"_s, u"0.00"_s, u"12.50"_s},
                      DisplayCase{"textKept", u"abc"_s, u"0.00"_s, u"abc"_s},
                      DisplayCase{"unformattedKept", 7, {}, 7},
                      DisplayCase{"currencySign", 1234.5, u"￥,0.00;-￥,0.00"_s, u"￥1,234.50"_s},
                      DisplayCase{"negativeSection", -1234.5, u"￥,0.00;-￥,0.00"_s, u"-￥1,234.50"_s},
                      DisplayCase{"zeroInThePositiveSection", -0.001, u"￥,0.00;-￥,0.00"_s, u"￥0.00"_s},
                      DisplayCase{"fourDecimalsWithSign", 5.81234, u"￥,0.0000;-￥,0.0000"_s, u"￥5.8123"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- columns without a statement --------------------------------------------

TEST(DataGridColumns, VisibleColumnsFollowDisplayOrderAndRefuseOddFields)
{
    DataGrid grid;
    grid.setColumns({{u"mc"_s, u"名称"_s}, {u"rq"_s, u"日期"_s}, {u"je"_s, u"金额"_s}, {u"id"_s, u"编号"_s, false}});
    EXPECT_EQ(grid.visibleColumns(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(grid.model().headerData(2, Qt::Horizontal).toString(), u"金额"_s);

    grid.view()->horizontalHeader()->moveSection(2, 0);  // je first
    grid.setColumnVisible(1, false);
    grid.setColumnVisible(3, true);
    EXPECT_EQ(grid.visibleColumns(), (QList<int>{2, 0, 3}));
    EXPECT_FALSE(grid.columns().at(1).visible);
    EXPECT_EQ(grid.columnOf(u"JE"_s), 2);

    EXPECT_THROW(grid.setColumns({{u"je; DROP TABLE x"_s, u"金额"_s}}), std::invalid_argument);
}

// ---- over a statement ---------------------------------------------------------

struct Line {
    QString mc;
    QVariant rq;  // "yyyy-MM-dd" or null
    QVariant je;
    QVariant sl;
};

const QList<Line> kLines = {
    {u"刹车片"_s, u"2024-03-05"_s, 12.5, 2},
    {u"机油滤芯"_s, u"2024-01-20"_s, 100.25, 1},
    {u"火花塞"_s, QVariant(), QVariant(), 4},
    {u"雨刮"_s, u"2023-12-31"_s, 7.0, 3},
    {u"轮胎"_s, u"2024-02-29"_s, 880.0, 1},
};

class DataGridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const QString date = engine() == Engine::Postgres ? u"DATE"_s : u"TEXT"_s;
        db().exec(u"CREATE TABLE grid_lines (id INTEGER PRIMARY KEY, mc TEXT, rq "_s + date
                  + u", je NUMERIC(18,4), sl NUMERIC(18,4))"_s);
        for (int i = 0; i < kLines.size(); ++i) insert(i + 1, kLines.at(i));
        grid_ = std::make_unique<DataGrid>();
        grid_->resize(520, 320);
        grid_->setColumns({{u"mc"_s, u"名称"_s},
                           {u"rq"_s, u"日期"_s},
                           {u"je"_s, u"金额"_s, true, 90, u"0.00"_s, true},
                           {u"sl"_s, u"数量"_s, true, 60, {}, true}});
    }

    void TearDown() override
    {
        grid_.reset();
        DbTest::TearDown();
    }

    void insert(int id, const Line& line)
    {
        const QString date = engine() == Engine::Postgres ? u"CAST(:rq AS DATE)"_s : u":rq"_s;
        db().exec(u"INSERT INTO grid_lines (id, mc, rq, je, sl) VALUES (:id, :mc, "_s + date + u", :je, :sl)"_s,
                  {{u"id"_s, id}, {u"mc"_s, line.mc}, {u"rq"_s, line.rq}, {u"je"_s, line.je}, {u"sl"_s, line.sl}});
    }

    void openAll() { grid().setQuery(db(), u"SELECT * FROM grid_lines ORDER BY id"_s); }

    QStringList shown(int column)
    {
        QStringList texts;
        for (int row = 0; row < grid().fetchedRowCount(); ++row) {
            texts.append(grid().model().index(row, column).data().toString());
        }
        return texts;
    }

    void clickTitle(int column)
    {
        QHeaderView* header = grid().view()->horizontalHeader();
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    DataGrid& grid() { return *grid_; }

private:
    std::unique_ptr<DataGrid> grid_;
};

TEST_P(DataGridTest, FooterCountsEveryRowAndSumsTheSummedColumns)
{
    openAll();
    EXPECT_EQ(grid().footerText(0), u"记录数(5)"_s);
    EXPECT_EQ(grid().footerText(1), QString());
    EXPECT_EQ(grid().footerText(2), u"999.75"_s);
    EXPECT_EQ(grid().footerText(3), u"11"_s);

    // The count moves to the first visible column; bound values narrow the rows.
    grid().setColumnVisible(0, false);
    grid().setQuery(db(), u"SELECT * FROM grid_lines WHERE je > :least"_s, {{u"least"_s, 10}});
    EXPECT_EQ(grid().footerText(0), QString());
    EXPECT_EQ(grid().footerText(1), u"记录数(3)"_s);
    EXPECT_EQ(grid().footerText(2), u"992.75"_s);

    // A sum's own format: the currency sign, and its negative section.
    QList<GridColumn> columns = grid().columns();
    columns[2] = summedAs(columns.at(2), u"￥,0.00;-￥,0.00"_s);
    grid().setColumns(columns);
    grid().setQuery(db(), u"SELECT * FROM grid_lines WHERE je > :least"_s, {{u"least"_s, 10}});
    EXPECT_EQ(grid().footerText(2), u"￥992.75"_s);
    EXPECT_EQ(grid().model().index(0, 2).data().toString().startsWith(u'￥'), false);  // the cells keep theirs
    grid().setQuery(db(), u"SELECT id, mc, rq, -je AS je, sl FROM grid_lines WHERE je > :least"_s, {{u"least"_s, 10}});
    EXPECT_EQ(grid().footerText(2), u"-￥992.75"_s);

    // No rows: the count is 0 and the sums read 0.
    grid().setQuery(db(), u"SELECT * FROM grid_lines WHERE 1 = 2"_s);
    EXPECT_EQ(grid().footerText(1), u"记录数(0)"_s);
    EXPECT_EQ(grid().footerText(2), u"￥0.00"_s);
    EXPECT_EQ(grid().currentRow(), -1);
}

TEST_P(DataGridTest, ShowsDatesAndAmountsAlikeOnBothEnginesInStripes)
{
    openAll();
    EXPECT_EQ(shown(0), (QStringList{u"刹车片"_s, u"机油滤芯"_s, u"火花塞"_s, u"雨刮"_s, u"轮胎"_s}));
    EXPECT_EQ(shown(1), (QStringList{u"2024-03-05"_s, u"2024-01-20"_s, QString(), u"2023-12-31"_s, u"2024-02-29"_s}));
    EXPECT_EQ(shown(2), (QStringList{u"12.50"_s, u"100.25"_s, QString(), u"7.00"_s, u"880.00"_s}));
    EXPECT_EQ(grid().value(u"rq"_s), QVariant(u"2024-03-05"_s));
    EXPECT_EQ(grid().value(1, u"id"_s).toInt(), 2);  // a field the grid does not show

    const QColor white(0xFF, 0xFF, 0xFF), yellow(0xFF, 0xFF, 0xE1);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(grid().model().index(row, 0).data(Qt::BackgroundRole).value<QColor>(), row % 2 == 0 ? white : yellow)
            << "row " << row;
    }
    grid().setStripeColors(Qt::green, Qt::blue);
    EXPECT_EQ(grid().model().index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(grid().model().flags(grid().model().index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

// A column's own text colour and weight; a row's colour over it where the
// window gives one, and the grid's own text elsewhere.
TEST_P(DataGridTest, ColumnAndRowTextColours)
{
    grid().setColumns({{u"mc"_s, u"名称"_s}, coloured({u"je"_s, u"金额"_s, true, 90, u"0.00"_s}, Qt::blue, true)});
    openAll();
    const auto colour = [&](int row, int column) {
        return grid().model().index(row, column).data(Qt::ForegroundRole).value<QColor>();
    };
    const auto bold = [&](int row, int column) {
        return grid().model().index(row, column).data(Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_FALSE(colour(0, 0).isValid());
    EXPECT_FALSE(bold(0, 0));
    EXPECT_EQ(colour(0, 1), QColor(Qt::blue));
    EXPECT_TRUE(bold(0, 1));

    grid().setRowTextColour([&](int row, const QString& field) {
        return grid().value(row, u"id"_s).toInt() == 2 && field == u"mc"_s ? QColor(Qt::red) : QColor();
    });
    EXPECT_EQ(colour(1, 0), QColor(Qt::red));
    EXPECT_EQ(colour(1, 1), QColor(Qt::blue));
    EXPECT_FALSE(colour(0, 0).isValid());
}

TEST_P(DataGridTest, TitleClickSortsAscendingThenTogglesWithItsMarker)
{
    openAll();
    grid().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid()));

    struct Step {
        int column;
        Qt::SortOrder order;
        QStringList names;
    };
    const QList<Step> steps = {
        {2, Qt::AscendingOrder, {u"火花塞"_s, u"雨刮"_s, u"刹车片"_s, u"机油滤芯"_s, u"轮胎"_s}},  // null first
        {2, Qt::DescendingOrder, {u"轮胎"_s, u"机油滤芯"_s, u"刹车片"_s, u"雨刮"_s, u"火花塞"_s}},
        {1, Qt::AscendingOrder, {u"火花塞"_s, u"雨刮"_s, u"机油滤芯"_s, u"轮胎"_s, u"刹车片"_s}},
        {1, Qt::DescendingOrder, {u"刹车片"_s, u"轮胎"_s, u"机油滤芯"_s, u"雨刮"_s, u"火花塞"_s}},
    };
    for (const Step& step : steps) {
        clickTitle(step.column);
        EXPECT_EQ(grid().sortColumn(), step.column);
        EXPECT_EQ(grid().view()->horizontalHeader()->sortIndicatorOrder(), step.order);
        EXPECT_EQ(shown(0), step.names) << "column " << step.column;
        EXPECT_EQ(grid().footerText(0), u"记录数(5)"_s);
    }

    // The sort survives a refresh; a new statement starts unsorted.
    grid().refresh();
    EXPECT_EQ(shown(0), steps.last().names);
    openAll();
    EXPECT_EQ(grid().sortColumn(), -1);
    EXPECT_EQ(shown(0).first(), u"刹车片"_s);
}

TEST_P(DataGridTest, CtrlDeleteDoesNothingAndEnterAndDoubleClickReachTheWindow)
{
    // A window-wide Ctrl+Delete shortcut must not fire from the grid.
    int deletes = 0;
    auto* remove = new QAction(&grid());
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    remove->setShortcutContext(Qt::WindowShortcut);
    grid().addAction(remove);
    QObject::connect(remove, &QAction::triggered, [&deletes] { ++deletes; });
    grid().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid()));
    openAll();
    grid().setCurrentRow(2);
    grid().view()->setFocus();

    QTest::keyClick(grid().view(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(grid().recordCount(), 5);
    EXPECT_EQ(grid().currentRow(), 2);

    QSignalSpy entered(&grid(), &DataGrid::enterPressed);
    QSignalSpy doubleClicked(&grid(), &DataGrid::rowDoubleClicked);
    QTest::keyClick(grid().view(), Qt::Key_Return);
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.first().first().toInt(), 2);
    const QRect cell = grid().view()->visualRect(grid().model().index(3, 1));
    QTest::mouseClick(grid().view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid().view()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.first().first().toInt(), 3);
}

struct RefreshCase {
    const char* name;
    int currentRow;
    int deletedId;
    int expectedRow;
};

// The row number stays when it is below the new count, else the last row.
TEST_P(DataGridTest, RefreshKeepsTheRowNumberOrLandsOnTheLastRow)
{
    const QList<RefreshCase> cases = {
        {"earlierRowGone", 2, 1, 2},
        {"currentRowGone", 2, 3, 2},
        {"lastRowGone", 4, 5, 3},
        {"nothingGone", 4, 0, 4},
    };
    for (const RefreshCase& c : cases) {
        db().exec(u"DELETE FROM grid_lines"_s);
        for (int i = 0; i < kLines.size(); ++i) insert(i + 1, kLines.at(i));
        openAll();
        grid().setCurrentRow(c.currentRow);
        db().exec(u"DELETE FROM grid_lines WHERE id = :id"_s, {{u"id"_s, c.deletedId}});
        grid().refresh();
        EXPECT_EQ(grid().currentRow(), c.expectedRow) << c.name;
        EXPECT_EQ(grid().footerText(0), c.deletedId ? u"记录数(4)"_s : u"记录数(5)"_s) << c.name;
    }
}

TEST_P(DataGridTest, FetchesTheFirstScreenOnlyYetCountsAndSumsEveryRow)
{
    db().exec(u"DELETE FROM grid_lines"_s);
    {
        Transaction transaction(db());
        for (int id = 1; id <= 2000; ++id) insert(id, {u"件"_s + QString::number(id), u"2024-03-01"_s, 1.5, 1});
        transaction.commit();
    }
    grid().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid()));
    openAll();
    // Until the count has come in, the footer says that it is counting.
    EXPECT_EQ(grid().shownFooterText(0), u"记录数(统计中…)"_s);
    EXPECT_EQ(grid().shownFooterText(2), QString());
    QCoreApplication::processEvents();

    EXPECT_GT(grid().fetchedRowCount(), 0);
    EXPECT_LT(grid().fetchedRowCount(), 2000);
    EXPECT_EQ(grid().recordCount(), 2000);
    EXPECT_EQ(grid().footerText(0), u"记录数(2000)"_s);
    EXPECT_EQ(grid().shownFooterText(0), u"记录数(2000)"_s);
    EXPECT_EQ(grid().footerText(2), u"3000.00"_s);

    grid().setCurrentRow(1999);
    EXPECT_EQ(grid().fetchedRowCount(), 2000);
    EXPECT_EQ(grid().currentRow(), 1999);
    EXPECT_EQ(grid().value(u"mc"_s).toString(), u"件2000"_s);
    EXPECT_FALSE(grid().model().canFetchMore(QModelIndex()));
}

// A whole first page of a statement of few rows comes with their count and
// sums: one round trip on PostgreSQL, and no connection of the footer's own.
// A count the server refuses leaves the page shown and says so in the
// footer; a statement of more rows than are counted with the page is
// counted as ever.
TEST_P(DataGridTest, AWholeFirstPageOfFewRowsComesWithItsFooter)
{
    db().exec(u"DELETE FROM grid_lines"_s);
    const int few = GridFooter::kCountedWithPage;
    {
        Transaction transaction(db());
        for (int id = 1; id <= few + 1; ++id) insert(id, {u"件"_s + QString::number(id), u"2024-03-01"_s, 1.5, 1});
        transaction.commit();
    }
    const QString upTo = u"SELECT * FROM grid_lines WHERE id <= :last ORDER BY id"_s;
    const QString counting = u"记录数(统计中…)"_s;
    grid().setQuery(db(), upTo, {{u"last"_s, few + 1}});
    EXPECT_EQ(grid().shownFooterText(0), counting);
    EXPECT_EQ(grid().footerText(0), u"记录数(%1)"_s.arg(few + 1));

    RoundTripCounter trips;
    grid().setQuery(db(), upTo, {{u"last"_s, few}});
    EXPECT_EQ(grid().shownFooterText(0), engine() == Engine::Postgres ? u"记录数(%1)"_s.arg(few) : counting);
    EXPECT_EQ(trips.roundTrips(), engine() == Engine::Postgres ? 1u : 0u);
    EXPECT_EQ(trips.connects(), 0u);
    EXPECT_LT(grid().fetchedRowCount(), few);
    EXPECT_EQ(grid().footerText(0), u"记录数(%1)"_s.arg(few));
    EXPECT_EQ(grid().footerText(2), u"%1.00"_s.arg(few * 1.5));

    // A text is no sum on PostgreSQL.
    QList<GridColumn> columns = grid().columns();
    columns[0].sumInFooter = true;
    grid().setColumns(columns);
    grid().setQuery(db(), upTo, {{u"last"_s, few}});
    EXPECT_EQ(grid().value(0, u"mc"_s).toString(), u"件1"_s);
    grid().footerText(0);  // waits for the footer
    EXPECT_EQ(grid().footerError().isEmpty(), engine() != Engine::Postgres);
}

// A first page asked for with a transaction's last statement (PostgreSQL)
// is shown as the grid's own statement would show it after the transaction,
// at no round trip of its own; one of more rows than the probe reads, and
// one whose transaction failed, are not shown: the grid stays as it was.
// SQLite would read it at once, before the transaction stands: nothing is
// asked for there.
TEST_P(DataGridTest, APageAheadShowsWhatTheStatementWouldAfterTheTransaction)
{
    const bool server = engine() == Engine::Postgres;
    const QString upTo = u"SELECT * FROM grid_lines WHERE id <= :to ORDER BY id"_s;
    const Binds all{{u"to"_s, 1000}}, few{{u"to"_s, 6}};
    std::optional<GridPageAhead> ahead;
    runInTransaction(db(), [&] {
        insert(6, {u"刹车盘"_s, u"2024-03-06"_s, 20.0, 2});
        ahead = GridPageAhead::query(grid(), db(), upTo, all);
    });
    RoundTripCounter trips;
    ASSERT_EQ(ahead->showIn(grid()), server);
    EXPECT_EQ(trips.roundTrips(), 0u);
    if (!server) grid().setQuery(db(), upTo, all);
    const QStringList names = shown(0);
    const QString count = grid().footerText(0), sum = grid().footerText(2);
    EXPECT_EQ(count, u"记录数(6)"_s);
    grid().setQuery(db(), upTo, all);
    EXPECT_EQ(shown(0), names);
    EXPECT_EQ(grid().footerText(0), count);
    EXPECT_EQ(grid().footerText(2), sum);
    EXPECT_EQ(grid().value(5, u"mc"_s).toString(), u"刹车盘"_s);

    // A refresh of the statement the grid shows.
    runInTransaction(db(), [&] {
        db().exec(u"DELETE FROM grid_lines WHERE id = 6"_s);
        ahead = GridPageAhead::refresh(grid());
    });
    EXPECT_EQ(ahead->showIn(grid()), server);
    if (!server) grid().refresh();
    EXPECT_EQ(grid().footerText(0), u"记录数(5)"_s);

    {
        Transaction transaction(db());
        for (int id = 7; id < 7 + OrderWalk::kProbeRows; ++id) insert(id, {u"件"_s, u"2024-03-01"_s, 1.0, 1});
        transaction.commit();
    }
    grid().setQuery(db(), upTo, few);
    runInTransaction(db(), [&] { ahead = GridPageAhead::query(grid(), db(), upTo, all); });
    EXPECT_FALSE(ahead->showIn(grid()));
    EXPECT_EQ(grid().footerText(0), u"记录数(5)"_s);

    EXPECT_THROW(runInTransaction(db(),
                                  [&] {
                                      insert(6, {u"刹车盘"_s, u"2024-03-06"_s, 20.0, 2});
                                      ahead = GridPageAhead::query(grid(), db(), upTo, few);
                                      db().exec(u"SELECT * FROM no_such_table"_s);
                                  }),
                 DbError);
    EXPECT_FALSE(ahead->showIn(grid()));
    EXPECT_EQ(grid().footerText(0), u"记录数(5)"_s);
}

// A statement run while the footer of the one before is still being read
// (a keystroke of a type-ahead) shows its own footer, never the earlier one.
TEST_P(DataGridTest, NextStatementShowsItsOwnFooterWhileTheEarlierOneIsRead)
{
    db().exec(u"DELETE FROM grid_lines"_s);
    {
        Transaction transaction(db());
        for (int id = 1; id <= 2000; ++id) insert(id, {u"件"_s + QString::number(id), u"2024-03-01"_s, 1.5, 1});
        transaction.commit();
    }
    const QString fewer = u"SELECT * FROM grid_lines WHERE id > :from ORDER BY id"_s;
    for (const int from : {0, 300, 600, 900}) grid().setQuery(db(), fewer, {{u"from"_s, from}});
    grid().closeQuery();
    openAll();
    grid().setQuery(db(), fewer, {{u"from"_s, 1000}});
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(grid().recordCount(), 1000);
    EXPECT_EQ(grid().footerText(0), u"记录数(1000)"_s);
    EXPECT_EQ(grid().footerText(2), u"1500.00"_s);
}

// A row nobody wants any more is stopped on its connection (a statement
// that would run for minutes), and the rows after it are read as before.
TEST_P(DataGridTest, CancelledBackgroundRowStopsAndTheNextOneIsRead)
{
    const QString endless = engine() == Engine::Sqlite
        ? u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000000) SELECT count(*) FROM n"_s
        : u"SELECT count(*) FROM (SELECT pg_sleep(600)) s"_s;
    for (int round = 0; round < 3; ++round) {
        BackgroundRow stopped(db(), endless, {});
        stopped.cancel();
        EXPECT_TRUE(stopped.row().isEmpty());
        BackgroundRow next(db(), u"SELECT count(*) FROM grid_lines"_s, {});
        ASSERT_EQ(next.row().size(), 1) << next.error().toStdString();
        EXPECT_EQ(next.row().at(0).toInt(), 5);
    }
}

TEST_P(DataGridTest, ColumnMissingFromTheStatementIsRefused)
{
    openAll();
    EXPECT_THROW(grid().setQuery(db(), u"SELECT id, mc FROM grid_lines"_s), DbError);
    // The grid keeps the statement it had.
    EXPECT_EQ(grid().recordCount(), 5);
    EXPECT_EQ(grid().sql(), u"SELECT * FROM grid_lines ORDER BY id"_s);
}

// The tick column keeps what the user ticks until the statement runs again;
// the count moves to the first column that is not the tick column.
TEST_P(DataGridTest, TickColumnKeepsTheUsersTicksUntilTheStatementRunsAgain)
{
    grid().setColumns({{u"bs"_s, u"选择"_s, true, 40}, {u"mc"_s, u"名称"_s}, {u"je"_s, u"金额"_s, true, 90, u"0.00"_s, true}});
    grid().setCheckColumn(u"bs"_s);
    grid().setQuery(db(), u"SELECT grid_lines.*, CASE WHEN id = 2 THEN '1' ELSE '0' END AS bs FROM grid_lines ORDER BY id"_s);
    const auto ticks = [&] {
        QString t;
        for (int row = 0; row < grid().fetchedRowCount(); ++row) t += grid().value(row, u"bs"_s).toString();
        return t;
    };
    EXPECT_EQ(ticks(), u"01000"_s);
    EXPECT_EQ(grid().model().index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(grid().model().flags(grid().model().index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(grid().model().flags(grid().model().index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(grid().footerText(0), QString());
    EXPECT_EQ(grid().footerText(1), u"记录数(5)"_s);

    // Space ticks the current row, a click on the box (through the model) another, Space again unticks.
    grid().setCurrentRow(3);
    QTest::keyClick(grid().view(), Qt::Key_Space);
    EXPECT_TRUE(grid().model().setData(grid().model().index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(grid().model().setData(grid().model().index(0, 1), Qt::Checked, Qt::CheckStateRole));
    grid().setChecked(1, false);
    EXPECT_EQ(ticks(), u"10010"_s);
    EXPECT_TRUE(grid().isChecked(3));
    EXPECT_EQ(grid().editedRows(), (QList<int>{0, 1, 3}));
    QTest::keyClick(grid().view(), Qt::Key_Space);
    EXPECT_EQ(ticks(), u"10000"_s);

    grid().refresh();
    EXPECT_EQ(ticks(), u"01000"_s);
    EXPECT_TRUE(grid().editedRows().isEmpty());
}

AXLE_ON_BOTH_ENGINES(DataGridTest);

}  // namespace
}  // namespace axle::test
