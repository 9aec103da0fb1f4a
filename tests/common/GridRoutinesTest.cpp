// Grid routines over a signed-in session on both engines: the export dialog
// and its outcomes, refresh and its fall-back statement, the title sort.

#include "common/GridExport.h"
#include "common/GridPrint.h"
#include "common/GridRoutines.h"
#include "common/GridRows.h"
#include "common/XlsReader.h"
#include "platform/DataGrid.h"
#include "support/Session.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

class GridRoutinesTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        db().exec(u"DELETE FROM JCDA001"_s);
        grid_ = std::make_unique<DataGrid>();
        grid_->setColumns({{u"pjbm"_s, u"配件编码"_s}, {u"pjmc"_s, u"配件名称"_s}, {u"pjfl"_s, u"分类"_s, false}});
    }

    void TearDown() override
    {
        grid_.reset();
        SessionTest::TearDown();
    }

    void addParts(int count, const QString& kind = u"刹车"_s, const QString& tenant = kTenantCode)
    {
        Transaction transaction(db());
        for (int i = 1; i <= count; ++i) {
            db().exec(u"INSERT INTO JCDA001 (pjbm, pjmc, pjfl, SOFT_ZFDMC) VALUES (:bm, :mc, :fl, :t)"_s,
                      {{u"bm"_s, u"P%1"_s.arg(i, 4, 10, QLatin1Char('0'))},
                       {u"mc"_s, QString(u"配件"_s + QString::number(i))},
                       {u"fl"_s, kind},
                       {u"t"_s, tenant}});
        }
        transaction.commit();
    }

    void openParts() { grid().setQuery(db(), u"SELECT * FROM JCDA001 ORDER BY pjbm"_s); }

    QStringList codes()
    {
        QStringList result;
        for (int row = 0; row < grid().fetchedRowCount(); ++row) result.append(grid().value(row, u"pjbm"_s).toString());
        return result;
    }

    // The grid exported as the export button does, to the kind of the
    // dialog's filter (from 0), holds the bytes the grid's own rows give.
    void expectExportAsItsRowsShow(const std::string& caseName, int filter)
    {
        const ExportKind kind = exportKindForFilter(filter + 1);
        const std::string name = caseName + "." + exportExtension(kind).toStdString();
        const QString exported = folder_.filePath(QString::fromStdString(name));
        platform().answerFile(exported, filter);
        ExportGridToFile(grid());
        ASSERT_EQ(platform().messages().back().text, kExportSucceededText) << name;
        const QString shown = folder_.filePath(u"shown"_s);
        ASSERT_TRUE(writeGridFile(kind, grid().model(), grid().visibleColumns(), shown)) << name;
        QFile a(exported), b(shown);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(a.readAll(), b.readAll()) << name;
    }

    DataGrid& grid() { return *grid_; }
    QTemporaryDir folder_;

private:
    std::unique_ptr<DataGrid> grid_;
};

TEST_P(GridRoutinesTest, APrintOfTheGridGoesPageByPageWithItsCaptionsOnEachAndItsFooterLast)
{
    addParts(300);  // more than one fetch, more than one page
    openParts();
    printGridAsShown(grid(), u"配件清单"_s);
    ASSERT_EQ(platform().reports().size(), 1u);
    const ReportRecord& report = platform().reports().front();
    EXPECT_EQ(report.title, u"配件清单"_s);
    ASSERT_GT(report.pageCount, 1);
    EXPECT_EQ(report.plainText.count(u"配件编码\t配件名称"_s), report.pageCount);
    const QStringList lines = report.plainText.split(u'\n');
    EXPECT_TRUE(lines.contains(u"P0001\t配件1"_s));
    EXPECT_TRUE(lines.contains(u"P0300\t配件300"_s));
    EXPECT_FALSE(report.plainText.contains(u"刹车"_s));  // the hidden column
    EXPECT_EQ(lines.back(), grid().footerText(0) + u'\t' + grid().footerText(1));
}

TEST_P(GridRoutinesTest, ExportOfAGridWithoutRowsAsksNothing)
{
    ExportGridToFile(grid());  // closed
    openParts();               // open, no rows
    ExportGridToFile(grid());
    EXPECT_TRUE(platform().fileDialogs().empty());
    EXPECT_TRUE(platform().messages().empty());
}

struct ExportCase {
    const char* name;
    std::optional<QString> chosen;  // relative to the folder; nothing: cancelled
    int filterIndex;
    QString written;                // the file that must exist; empty: none
    QStringList messages;
};

TEST_P(GridRoutinesTest, ExportWritesEveryRowToTheChosenKindOfFile)
{
    addParts(300);  // more than one fetch
    openParts();
    const QString ok = kExportSucceededText, failed = kExportFailedText;
    QFile notAFolder(folder_.filePath(u"plain"_s));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QList<ExportCase> cases = {
        {"cancelled", std::nullopt, 0, {}, {}},
        {"xlsGetsItsExtension", u"out"_s, 0, u"out.xls"_s, {ok}},
        {"upperCaseExtensionKept", u"out.XLS"_s, 0, u"out.XLS"_s, {ok}},
        {"txtByTheSecondFilter", u"list"_s, 1, u"list.txt"_s, {ok}},
        {"csvByTheFifthFilter", u"list.csv"_s, 4, u"list.csv"_s, {ok}},
        {"noFilterChosen", u"none"_s, -1, {}, {}},
        {"unwritableFolder", u"plain/out"_s, 0, {}, {failed}},
    };
    for (const ExportCase& c : cases) {
        const size_t dialogsBefore = platform().fileDialogs().size();
        const size_t messagesBefore = platform().messages().size();
        if (c.chosen) platform().answerFile(folder_.filePath(*c.chosen), c.filterIndex);
        else platform().cancelFile();
        ExportGridToFile(grid());

        ASSERT_EQ(platform().fileDialogs().size(), dialogsBefore + 1) << c.name;
        const FileRequest& request = platform().fileDialogs().back().request;
        EXPECT_EQ(request.fileName, kExportDefaultFileName) << c.name;
        EXPECT_EQ(request.filters, exportDialogFilters()) << c.name;
        QStringList shown;
        for (size_t i = messagesBefore; i < platform().messages().size(); ++i) {
            const Message& message = platform().messages().at(i);
            shown.append(message.text);
            EXPECT_EQ(message.icon, MessageIcon::Information) << c.name;
            EXPECT_EQ(message.caption, kMessageCaption) << c.name;
        }
        EXPECT_EQ(shown, c.messages) << c.name;
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(QFile::exists(folder_.filePath(c.written))) << c.name;
            EXPECT_FALSE(QFile::exists(folder_.filePath(c.written + u".xls"_s))) << c.name;
        }
    }
    EXPECT_FALSE(QFile::exists(folder_.filePath(u"none"_s)));

    // The dialog starts in the folder of the last export.
    QDir(folder_.path()).mkdir(u"later"_s);
    platform().answerFile(folder_.filePath(u"later/next.txt"_s), 1);
    ExportGridToFile(grid());
    platform().cancelFile();
    ExportGridToFile(grid());
    EXPECT_EQ(platform().fileDialogs().back().request.directory, QDir(folder_.filePath(u"later"_s)).absolutePath());

    // Every row and the visible columns only.
    QFile txt(folder_.filePath(u"list.txt"_s));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(txt.readAll().mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 301);
    EXPECT_EQ(lines.first(), u"配件编码\t配件名称"_s);
    EXPECT_EQ(lines.last(), u"P0300\t配件300"_s);
}

// A spreadsheet's SUM over an exported amount column adds the amounts: each
// cell the grid shows as a number is a number cell holding the row's value,
// which the column's format shows as the grid does; codes stay texts.
TEST_P(GridRoutinesTest, ExportedXlsHoldsNumbersWhereTheGridShowsNumbers)
{
    const QVariantList parts[] = {
        {u"00123"_s, u"=刹车片"_s, 1234.5, 12.3456, -0.5},
        {u"P-2"_s, u"-机油"_s, 0, 99999.99, 3},
    };
    for (const QVariantList& part : parts) {
        db().exec(u"INSERT INTO JCDA001 (pjbm, pjmc, ckjj, cksj, zdsj, SOFT_ZFDMC) VALUES (:bm, :mc, :jj, :sj, :zd, :t)"_s,
                  {{u"bm"_s, part[0]}, {u"mc"_s, part[1]}, {u"jj"_s, part[2]}, {u"sj"_s, part[3]}, {u"zd"_s, part[4]},
                   {u"t"_s, kTenantCode}});
    }
    const QList<GridColumn> columns = {{u"pjbm"_s, u"配件编码"_s},
                                       {u"pjmc"_s, u"配件名称"_s},
                                       {u"ckjj"_s, u"参考进价"_s, true, 80, u"#,##0.00"_s, true},
                                       {u"cksj"_s, u"参考售价"_s, true, 80, u"0.00"_s},
                                       {u"zdsj"_s, u"最低售价"_s, true, 80, u"0.0000"_s}};
    grid().setColumns(columns);
    openParts();
    const QString file = folder_.filePath(u"parts.xls"_s);
    platform().answerFile(file, 0);
    ExportGridToFile(grid());
    ASSERT_EQ(platform().messages().size(), 1u);
    EXPECT_EQ(platform().messages()[0].text, kExportSucceededText);

    const XlsContent content = readXls(file);
    ASSERT_TRUE(content.opened);
    ASSERT_EQ(content.sheets.size(), 1);
    const QList<QVariantList>& rows = content.sheets[0].rows;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QVariantList({u"配件编码"_s, u"配件名称"_s, u"参考进价"_s, u"参考售价"_s, u"最低售价"_s}));
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant cell = rows[r + 1][c];
            const QString shown = grid().model().index(r, c).data().toString();
            if (c < 2) {
                EXPECT_EQ(cell, QVariant(shown));
                continue;
            }
            ASSERT_EQ(cell.typeId(), QMetaType::Double) << c;
            EXPECT_EQ(cell.toDouble(), parts[r][c].toDouble()) << c;
            EXPECT_EQ(gridDisplayValue(cell, columns[c].format).toString(), shown) << c;
        }
    }
    EXPECT_EQ(rows[1][0], QVariant(u"00123"_s));
    EXPECT_EQ(rows[2][1], QVariant(u"-机油"_s));
}

// The export reads the grid's statement once, in the order the grid shows,
// and writes the bytes the grid's own rows would give: a keyed statement,
// the same under a title sort with ties, a grouping paged by OFFSET.
TEST_P(GridRoutinesTest, ExportOfAGridWritesWhatItsRowsShowInItsOrder)
{
    Transaction transaction(db());
    for (int i = 1; i <= 300; ++i) {
        db().exec(u"INSERT INTO JCDA001 (pjbm, pjmc, ckjj, cksj, bz, SOFT_ZFDMC) VALUES (:bm, :mc, :jj, :sj, :bz, :t)"_s,
                  {{u"bm"_s, u"P%1"_s.arg(i, 4, 10, QLatin1Char('0'))},
                   {u"mc"_s, i % 3 == 0 ? u"=配件%1"_s.arg(i % 7) : u"配件%1"_s.arg(i % 7)},
                   {u"jj"_s, 1000.5 * i},
                   {u"sj"_s, i % 5 == 0 ? QVariant() : QVariant(-0.25 * i)},
                   {u"bz"_s, i % 4 == 0 ? QVariant(u"备注,\"%1\"\r\n"_s.arg(i)) : QVariant()},
                   {u"t"_s, kTenantCode}});
    }
    transaction.commit();
    const QList<GridColumn> parts = {{u"pjbm"_s, u"配件编码"_s}, {u"pjmc"_s, u"配件名称"_s},
                                     {u"ckjj"_s, u"参考进价"_s, true, 80, u"#,##0.00"_s, true},
                                     {u"pjfl"_s, u"分类"_s, false}, {u"cksj"_s, u"参考售价"_s, true, 80, u"0.00"_s},
                                     {u"bz"_s, u"备注"_s}};
    const QList<GridColumn> grouped = {{u"pjmc"_s, u"配件名称"_s}, {u"ckjj"_s, u"进价合计"_s, true, 80, u"0.00"_s}, {u"n"_s, u"数目"_s}};
    const struct {
        const char* name;
        QList<GridColumn> columns;
        QString sql;
        int sortColumn;  // clicked twice: going down
    } cases[] = {
        {"keyed", parts, u"SELECT * FROM JCDA001 ORDER BY pjbm"_s, -1},
        {"titleSortWithTies", parts, u"SELECT * FROM JCDA001 ORDER BY pjbm"_s, 1},
        {"grouped", grouped, u"SELECT pjmc, sum(ckjj) AS ckjj, count(*) AS n FROM JCDA001 GROUP BY pjmc"_s, -1},
    };
    for (const auto& c : cases) {
        grid().closeQuery();
        grid().setColumns(c.columns);
        grid().setQuery(db(), c.sql);
        if (c.sortColumn >= 0) {
            grid().sortByColumn(c.sortColumn);
            grid().sortByColumn(c.sortColumn);
        }
        for (int filter = 0; filter < 5; ++filter) expectExportAsItsRowsShow(c.name, filter);
    }
}

// The export reads only the columns the grid shows, by the names the engine
// gives them: also from a join that brings two columns of one name, and
// from a column named in quotes, of mixed case, as the engine keeps it.
TEST_P(GridRoutinesTest, ExportOfAJoinOrOfQuotedNamesWritesWhatTheGridShows)
{
    addParts(40);
    db().exec(u"UPDATE JCDA001 SET ckjj = id * 1.5"_s);
    const struct {
        const char* name;
        QList<GridColumn> columns;
        QString sql;
    } cases[] = {
        {"twoOfOneName",
         {{u"pjbm"_s, u"配件编码"_s}, {u"id"_s, u"序号"_s}, {u"ckjj"_s, u"参考进价"_s, true, 80, u"0.00"_s}},
         u"SELECT a.id, a.pjbm, a.ckjj, b.id FROM JCDA001 a JOIN JCDA001 b ON b.id = a.id ORDER BY a.pjbm DESC"_s},
        {"quoted",
         {{u"Code"_s, u"配件编码"_s}, {u"ywrq"_s, u"日期"_s}, {u"mc"_s, u"配件名称"_s}},
         u"SELECT pjbm AS \"Code\", '2026-03-0' || CAST(id % 9 + 1 AS TEXT) AS ywrq, pjmc AS mc, id FROM JCDA001 "
         "ORDER BY id"_s},
    };
    for (const auto& c : cases) {
        grid().closeQuery();
        grid().setColumns(c.columns);
        grid().setQuery(db(), c.sql);
        for (int filter : {0, 4}) expectExportAsItsRowsShow(c.name, filter);
    }
}

// Each kind of value the engine holds, in columns with a number format
// (its negative section too) and without, exported as the grid shows it:
// nulls, integers, reals on and beside the halves of the places, texts that
// read as numbers and texts that do not.
TEST_P(GridRoutinesTest, ExportShowsEachKindOfValueAsTheGridShowsIt)
{
    addParts(60);
    const QString value = engine() == Engine::Sqlite
        ? u"CASE id % 6 WHEN 0 THEN NULL WHEN 1 THEN id * 1000 WHEN 2 THEN id * 1.005 WHEN 3 THEN -id * 2.675 "
          "WHEN 4 THEN '12.345' ELSE '配件' END"_s
        : u"CASE id % 6 WHEN 0 THEN NULL WHEN 1 THEN id * 1000.0 WHEN 2 THEN id * 1.005 ELSE -id * 2.675 END"_s;
    grid().setColumns({{u"pjbm"_s, u"配件编码"_s},
                       {u"plain"_s, u"原样"_s},
                       {u"cents"_s, u"金额"_s, true, 80, u"0.00"_s},
                       {u"money"_s, u"货款"_s, true, 80, u"￥#,##0.00;-￥#,##0.00"_s},
                       {u"whole"_s, u"数量"_s, true, 80, u"#,##0"_s}});
    grid().setQuery(
        db(), u"SELECT pjbm, %1 AS plain, %1 AS cents, %1 AS money, %1 AS whole FROM JCDA001 ORDER BY id"_s.arg(value));
    for (int filter : {0, 4}) expectExportAsItsRowsShow("eachKind", filter);
}

// A stopped export writes nothing: no file under the name, a file already
// there as it was, no temporary file beside it.
TEST_P(GridRoutinesTest, AStoppedExportLeavesNoFileAndAnEarlierOneAsItWas)
{
    addParts(600);
    openParts();
    for (int filter = 1; filter <= 5; ++filter) {
        const ExportKind kind = exportKindForFilter(filter);
        SCOPED_TRACE(exportExtension(kind).toStdString());
        QTemporaryDir folder;
        const QString earlier = folder.filePath(u"earlier."_s + exportExtension(kind));
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        for (const QString& name : {u"new"_s, u"earlier"_s}) {
            GridRows rows(grid());
            qint64 told = -1;
            const ExportOutcome outcome = exportGrid(rows, folder.filePath(name), filter, [&](qint64 done, qint64 total) {
                told = done;
                EXPECT_EQ(total, 600);
                return done < 300;
            });
            EXPECT_EQ(outcome, ExportOutcome::Cancelled);
            EXPECT_GE(told, 300);
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(earlier).fileName()});
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "kept");
    }
}

// The connection the rows come on cut half-way: the export fails as it
// does on a lost connection, writes nothing, and the grid's connection
// goes on.
TEST_P(GridRoutinesTest, AnExportWhoseRowsStopComingHalfWayFailsAndLeavesNoFile)
{
    if (engine() == Engine::Sqlite) GTEST_SKIP() << "a connection of its own on PostgreSQL only";
    db().exec(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
        u"INSERT INTO JCDA001 (pjbm, pjmc, pjfl, SOFT_ZFDMC) SELECT 'P' || (100000 + i), '配件', '刹车', :t FROM n"_s,
        {{u"t"_s, kTenantCode}});
    openParts();
    for (int filter : {1, 5}) {
        SCOPED_TRACE(filter);
        QTemporaryDir folder;
        GridRows rows(grid());
        const ExportOutcome outcome = exportGrid(rows, folder.filePath(u"cut"_s), filter, [&](qint64 done, qint64) {
            if (done == 512) {
                const QVariant reader = db().scalar(
                    u"SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                    u"AND pid <> pg_backend_pid() AND query LIKE 'FETCH %axle_every_row'"_s);
                EXPECT_TRUE(
                    db().scalar(u"SELECT pg_terminate_backend(CAST(:pid AS INTEGER), 60000)"_s, {{u"pid"_s, reader}})
                        .toBool());
            }
            return true;
        });
        EXPECT_EQ(outcome, ExportOutcome::Failed);
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM JCDA001"_s).toInt(), 30000);
    }
}

TEST_P(GridRoutinesTest, RefreshRerunsAnOpenGridAndRebuildsAnEmptyOne)
{
    addParts(3, u"刹车"_s);
    addParts(2, u"滤芯"_s);
    addParts(2, u"刹车"_s, u"OTHER"_s);
    const BoundCondition brakes{u"pjfl = :kind"_s, {{u"kind"_s, u"刹车"_s}}};

    // Closed, then open without rows: the tenant's rows of the condition, ordered.
    RefreshQuery(grid(), db(), u"JCDA001"_s, brakes, u"ORDER BY pjbm DESC"_s);
    EXPECT_EQ(codes(), (QStringList{u"P0003"_s, u"P0002"_s, u"P0001"_s}));
    grid().setQuery(db(), u"SELECT * FROM JCDA001 WHERE 1 = 2"_s);
    RefreshQuery(grid(), db(), u"JCDA001"_s, {}, u"ORDER BY id"_s);
    EXPECT_EQ(grid().recordCount(), 5);

    // Open with rows: the same statement again, the row number kept.
    grid().setQuery(db(), u"SELECT * FROM JCDA001 WHERE SOFT_ZFDMC = :t AND pjfl = :kind ORDER BY id"_s,
                    {{u"t"_s, kTenantCode}, {u"kind"_s, u"滤芯"_s}});
    grid().setCurrentRow(1);
    addParts(1, u"滤芯"_s);
    RefreshQuery(grid(), db(), u"JCDA001"_s, brakes);
    EXPECT_EQ(grid().recordCount(), 3);
    EXPECT_EQ(grid().currentRow(), 1);

    EXPECT_THROW(RefreshQuery(*std::make_unique<DataGrid>(), db(), u"JCDA001; DELETE FROM SJWH004"_s, {}),
                 std::invalid_argument);
}

TEST_P(GridRoutinesTest, SortQueryByColumnTogglesLikeATitleClick)
{
    addParts(3);
    openParts();
    SortQueryByColumn(grid(), 0);
    EXPECT_EQ(codes(), (QStringList{u"P0001"_s, u"P0002"_s, u"P0003"_s}));
    SortQueryByColumn(grid(), 0);
    EXPECT_EQ(codes(), (QStringList{u"P0003"_s, u"P0002"_s, u"P0001"_s}));
    EXPECT_EQ(grid().sortOrder(), Qt::DescendingOrder);
}

AXLE_ON_BOTH_ENGINES(GridRoutinesTest);

}  // namespace
}  // namespace axle::test
