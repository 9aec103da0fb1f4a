// The stock list of the correction and stock query windows over a tenant with
// 1,000,000 stock rows: the first screen of the list grid (the time) and its
// footer (row count and sums, footer_ms: until it is shown) for the whole list
// and for the searches by code, name and initials (contains-match, the
// parameters' default); a page deep in the whole list and in the search of
// many pages; the sales window's type-ahead on a name. Each iteration opens
// the grid on the statement of the stock list filter, as the query button does.

#include "common/LookupList.h"
#include "common/StockTextIndex.h"
#include "common/TData.h"
#include "stock/TForm_kcgl_kccx.h"
#include "stock/TForm_kcgl_kcjccx.h"
#include "sales/SalesLines.h"
#include "sales/TForm_xsgl_xsd.h"
#include "schema/StockTotals.h"
#include "shell/PendingWork.h"
#include "stock/StockQueries.h"
#include "stock/StockWindowKit.h"
#include "platform/ButtonKeys.h"
#include "platform/DataGrid.h"
#include "platform/HeapTuning.h"
#include "support/BenchDatabases.h"
#include "support/BenchFamilies.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <functional>
#include <string_view>

namespace axle::bench {
namespace {

using namespace Qt::StringLiterals;

const int kStockRows = benchStockRows();
constexpr int kNames = 100'000;

BenchDatabase& database(Engine engine) { return stockDatabase(engine, kStockRows, kNames); }

using stock::StockListFilter;

struct Search {
    const char* name;
    std::function<void(StockListFilter&)> fill;
};

// Part i has code "B<i>", name "配件<i % 100000>" and initials "PJ<i % 100000>".
const Search kSearches[] = {
    {"WholeList", [](StockListFilter&) {}},
    {"Code", [](StockListFilter& f) { f.pjbm = QStringLiteral("B12345"); }},
    {"Name", [](StockListFilter& f) { f.pjmc = QStringLiteral("配件1234"); }},
    {"Initials", [](StockListFilter& f) { f.pjmc = QStringLiteral("pj4321"); }},
    {"NameMany", [](StockListFilter& f) { f.pjmc = QStringLiteral("配件9"); }},
};

void firstScreen(benchmark::State& state, Engine engine, const Search& search)
{
    Database& db = database(engine).db();
    StockListFilter filter;
    search.fill(filter);
    const BoundCondition query = stock::stockListQuery(filter, engine);
    DataGrid grid;
    grid.setColumns(stock::stockGridColumns(stock::StockGridKind::Correction));
    grid.resize(1000, 600);
    const bool whole = stock::wholeStockList(filter);
    const GridOrderWalk walk = stockOrderWalk(query);
    double footerSeconds = 0;
    // As the window opens it: the whole list with the footer its rows keep.
    const auto open = [&] {
        if (whole) {
            schema::foldStockTotals(db);
            grid.setQuery(db, query.text, query.binds, GridFooterQuery{schema::stockTotalsQuery(), {}});
        } else {
            grid.setQuery(db, query.text, query.binds, walk);
        }
        benchmark::DoNotOptimize(grid.value(0, QStringLiteral("pjmc")));
    };
    open();  // untimed: the first run pays for the grid's layout and the statements' first plans
    benchmark::DoNotOptimize(grid.footerText(grid.columnOf(QStringLiteral("sl"))));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        open();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // The footer, shown when its statement has run (at once, or later on a connection of its own).
        benchmark::DoNotOptimize(grid.footerText(grid.columnOf(QStringLiteral("sl"))));
        footerSeconds += timer.nsecsElapsed() / 1e9;
    }
    state.counters["rows"] = grid.recordCount();
    state.counters["fetched"] = grid.fetchedRowCount();
    state.counters["footer_ms"] = footerSeconds * 1000 / static_cast<double>(state.iterations());
}

// A page deep in the whole list (after row rows / 2): the OFFSET statement
// the grid ran before, and the statements of its keyset paging now (rows of
// the last key's name after its id, then the names after it).
void deepPage(benchmark::State& state, Engine engine, bool keyset)
{
    Database& db = database(engine).db();
    const QString list = stock::stockListQuery({}, engine).text;
    const int depth = kStockRows / 2;
    const Row last = db.rows(list + QStringLiteral(" LIMIT 1 OFFSET :d"), {{QStringLiteral("d"), depth - 1}}).at(0);
    const QString wrapped = QStringLiteral("SELECT * FROM (\n") + list.left(list.indexOf(QStringLiteral(" ORDER BY")))
        + QStringLiteral("\n) grid_rows\nWHERE ");
    const Binds key{{QStringLiteral("grid_key_0"), last.value(QStringLiteral("pjmc"))},
                    {QStringLiteral("grid_key_1"), last.value(QStringLiteral("id"))}};
    int fetched = 0;
    for (auto _ : state) {
        fetched = 0;
        if (!keyset) {
            QSqlQuery q = db.exec(list + QStringLiteral(" LIMIT 256 OFFSET :d"), {{QStringLiteral("d"), depth}});
            while (q.next()) ++fetched;
            continue;
        }
        for (const QString& condition : {QStringLiteral("pjmc = :grid_key_0 AND id > :grid_key_1"),
                                         QStringLiteral("pjmc > :grid_key_0")}) {
            Binds binds = condition.contains(QStringLiteral("grid_key_1")) ? key : Binds{{QStringLiteral("grid_key_0"), key.first()}};
            binds.insert(QStringLiteral("grid_page_limit"), 256 - fetched);
            QSqlQuery q = db.exec(wrapped + condition + QStringLiteral(" ORDER BY pjmc, id\nLIMIT :grid_page_limit"), binds);
            while (q.next()) ++fetched;
            if (fetched >= 256) break;
        }
    }
    state.counters["fetched"] = fetched;
}

// A page deep in a search (the one after half its rows), read by the grid as
// the user scrolls down to it: its count known (the footer), the page before
// it read untimed (by OFFSET, as a jump there reads it), then the page itself,
// read after the page before it by key.
void deepSearchPage(benchmark::State& state, Engine engine, const Search& search)
{
    Database& db = database(engine).db();
    StockListFilter filter;
    search.fill(filter);
    const BoundCondition query = stock::stockListQuery(filter, engine);
    const GridOrderWalk walk = stockOrderWalk(query);
    DataGrid grid;
    grid.setColumns(stock::stockGridColumns(stock::StockGridKind::Correction));
    grid.resize(1000, 600);
    grid.setQuery(db, query.text, query.binds, walk);
    const int page = std::max(1, grid.fetchedRowCount());
    const int depth = grid.recordCount() / 2 / page * page;
    int fetched = 0;
    for (auto _ : state) {
        grid.setQuery(db, query.text, query.binds, walk);
        benchmark::DoNotOptimize(grid.recordCount());
        benchmark::DoNotOptimize(grid.value(depth - 1, u"id"_s));
        const int before = grid.fetchedRowCount();
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(grid.value(depth, u"id"_s));
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        fetched = grid.fetchedRowCount() - before;
    }
    state.counters["depth"] = depth;
    state.counters["fetched"] = fetched;
}

// The sales window's type-ahead on a part name: the stock grid's first
// screen for each keystroke's statement, as the window opens it.
void salesTypeAhead(benchmark::State& state, Engine engine, const QString& text)
{
    Database& db = database(engine).db();
    UserContext context;
    context.TenantCode = kTenantCode;
    const BoundCondition query = *sales::partNameSearch(context, engine, text);
    const GridOrderWalk walk = stockOrderWalk(query);
    DataGrid grid;
    grid.resize(1000, 600);
    for (auto _ : state) {
        grid.setQuery(db, query.text, query.binds, walk);
        benchmark::DoNotOptimize(grid.value(0, QStringLiteral("pjmc")));
    }
    state.counters["rows"] = grid.recordCount();
}

// The navigation panel's shortage and overstock counts.
void limitCounts(benchmark::State& state, Engine engine)
{
    Database& db = database(engine).db();
    UserContext context;
    context.TenantCode = kTenantCode;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countPendingWork(db, context, PendingWork::Shortage, QDate(2026, 12, 15)));
        benchmark::DoNotOptimize(countPendingWork(db, context, PendingWork::Overstock, QDate(2026, 12, 15)));
    }
}

// The data module on the engine's bench database, with the bench's tenant.
void useData(Engine engine)
{
    static std::optional<Engine> installed;
    if (installed == engine) return;
    BenchDatabase& bench = database(engine);
    installData(std::make_unique<TData>(bench.server(), bench.name()));
    userContext().TenantCode = kTenantCode;
    installed = engine;
}

// Milliseconds of a function.
double millisecondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// Typing a part name key by key into 配件名称 of the stock query window:
// each key from its event to the lookup list filled, shown and painted
// (the lookup runs from the event loop), beside its floor: the cheaper of
// the two bare statements that list the same values (the tenant's first
// rows, the text index), timed in the same run. Time: the whole name.
void typeName(benchmark::State& state, Engine engine, const QString& name)
{
    useData(engine);
    Database& db = Data().Conn();
    stock::TForm_kcgl_kccx window;
    window.show();
    QApplication::processEvents();
    const int keys = int(name.size());
    std::vector<double> keyMs(keys), floorMs(keys);
    int listed = 0;
    for (auto _ : state) {
        window.pjmc->clear();
        closeLookupList();
        QApplication::processEvents();
        double total = 0;
        for (int k = 0; k < keys; ++k) {
            const double ms = millisecondsOf([&] {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, name.mid(k, 1));
                QApplication::sendEvent(window.pjmc, &key);
                QApplication::processEvents();  // the lookup, then the paint
            });
            keyMs[k] += ms;
            total += ms;
        }
        listed = lookupListVisible() ? int(currentLookupList()->values().size()) : 0;
        state.SetIterationTime(total / 1000);
    }
    // The floors, after the path (the same cache for both).
    const int limit = currentLookupList() ? currentLookupList()->rowsOnScreen() : 8;
    const Binds tenant{{u"t"_s, kTenantCode}, {u"n"_s, limit}};
    const QString match = u"(lower(pjmc) LIKE :p OR lower(pjmc_jm) LIKE :p OR lower(pjmc_wbjm) LIKE :p)"_s;
    for (int k = 0; k < keys; ++k) {
        Binds binds = tenant;
        binds.insert(u"p"_s, QString(u'%' + name.left(k + 1).toLower() + u'%'));
        Binds indexed = binds;
        const QString fts = textPrefilter(engine, u"KCGL001"_s, {u"pjmc"_s, u"pjmc_jm"_s, u"pjmc_wbjm"_s},
                                          name.left(k + 1), u"f"_s, indexed);
        double best = 1e9;
        for (int i = 0; i < int(state.iterations()); ++i) {
            int walked = 0;
            const double walk = millisecondsOf([&] {
                walked = int(db.rows(u"SELECT DISTINCT pjmc FROM (SELECT pjmc, pjmc_jm, pjmc_wbjm FROM KCGL001 "
                                     "WHERE SOFT_ZFDMC = :t LIMIT 2048) w WHERE "_s + match + u" LIMIT :n"_s,
                                     binds).size());
            });
            const double index = millisecondsOf([&] {
                benchmark::DoNotOptimize(db.rows(
                    u"SELECT DISTINCT pjmc FROM KCGL001 WHERE SOFT_ZFDMC = :t AND "_s + match + fts + u" LIMIT :n"_s,
                    indexed));
            });
            best = std::min(best, walked >= limit ? std::min(walk, index) : index);
        }
        floorMs[k] = best;
    }
    double floorSum = 0, pathSum = 0, worst = 0, worstRatio = 0;
    for (int k = 0; k < keys; ++k) {
        const double path = keyMs[k] / double(state.iterations());
        pathSum += path;
        floorSum += floorMs[k];
        worst = std::max(worst, path);
        worstRatio = std::max(worstRatio, path / floorMs[k]);
        state.counters["key" + std::to_string(k + 1) + "_ms"] = path;
        state.counters["key" + std::to_string(k + 1) + "_floor"] = floorMs[k];
    }
    state.counters["worst_key_ms"] = worst;
    state.counters["floor_ms"] = floorSum;
    state.counters["ratio"] = pathSum / floorSum;
    state.counters["worst_ratio"] = worstRatio;
    state.counters["listed"] = listed;
    window.close();
}

// The rows the window's grid shows without scrolling.
int rowsOnScreen(const DataGrid& grid)
{
    const auto* view = grid.findChild<QTableView*>();
    return std::max(1, view->viewport()->height() / std::max(1, view->verticalHeader()->defaultSectionSize()));
}

// The ids of a statement's first rows.
QList<qint64> firstIds(Database& db, const BoundCondition& statement, int rows)
{
    QList<qint64> ids;
    for (const Row& row : db.rows(statement.text + u" LIMIT "_s + QString::number(rows), statement.binds))
        ids.append(row.value(u"id"_s).toLongLong());
    return ids;
}

// The floor of a first screen: the cheapest of the search's statement for
// the rows on screen with the text index, without it (the engine walking the
// order index), with its condition fenced off from the order, and, where
// they are the same rows, only the names beginning with the searched text,
// read whole, timed in the same run.
double firstScreenFloorMs(Database& db, const BoundCondition& query, int rows, int runs)
{
    const GridOrderWalk orderWalk = stockOrderWalk(query);
    const BoundCondition walk{orderWalk.sql, orderWalk.binds};
    // On PostgreSQL the condition first, behind a fence the planner does not
    // look through (SQLite's text index term does that there).
    const qsizetype order = query.text.lastIndexOf(u" ORDER BY"_s);
    const BoundCondition fenced = db.engine() != Engine::Postgres
        ? BoundCondition{}
        : BoundCondition{u"SELECT * FROM ("_s + query.text.left(order) + u" OFFSET 0) fenced"_s + query.text.mid(order),
                         query.binds};
    BoundCondition run;
    if (const QString prefix = orderWalk.run.prefix; !prefix.isEmpty()) {
        const qsizetype walkOrder = walk.text.lastIndexOf(u" ORDER BY"_s);
        run = {u"SELECT * FROM ("_s + walk.text.left(walkOrder) + u") run WHERE pjmc >= :run_from AND pjmc < :run_to"_s
                   + walk.text.mid(walkOrder),
               walk.binds};
        run.binds.insert(u"run_from"_s, prefix);
        run.binds.insert(u"run_to"_s, QString(prefix.chopped(1) + QChar(prefix.back().unicode() + 1)));
        if (firstIds(db, run, rows) != firstIds(db, query, rows)) run = {};
    }
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        for (const BoundCondition* statement : std::initializer_list<const BoundCondition*>{&query, &walk, &fenced, &run}) {
            if (statement->text.isEmpty()) continue;
            best = std::min(best, millisecondsOf([&] {
                QSqlQuery q = db.exec(statement->text + u" LIMIT "_s + QString::number(rows), statement->binds);
                while (q.next()) benchmark::DoNotOptimize(q.value(0));
            }));
        }
    }
    return best;
}

// The window painted again as it stands, its screen shown: the paint's own
// share of a first screen (the best of a few).
double paintMs(QWidget& window)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, millisecondsOf([&] { window.repaint(); }));
    return best;
}

// Ctrl+End in the stock query window's list just shown by its query button,
// until the last screen is painted: the whole list (its count kept by the
// stock rows) and a search of every row ("配件", its count read after the
// first screen, still being read as the key comes). counted_ms: until the
// count is in.
void ctrlEnd(benchmark::State& state, Engine engine, const QString& name)
{
    useData(engine);
    stock::TForm_kcgl_kccx window;
    window.resize(1000, 700);
    window.show();
    window.pjmc->setText(name);
    window.RadioFuzzy->setChecked(true);
    QApplication::processEvents();
    closeLookupList();
    DataGrid& grid = *window.DBGrid;
    const auto open = [&] {
        window.Btn_cx->click();
        QApplication::processEvents();  // the first screen painted
        grid.view()->setFocus();
    };
    open();  // untimed: the first plans and the footer's connection
    benchmark::DoNotOptimize(grid.recordCount());
    double countedMs = 0;
    for (auto _ : state) {
        open();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(grid.view(), Qt::Key_End, Qt::ControlModifier);
        grid.view()->viewport()->repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        benchmark::DoNotOptimize(grid.recordCount());
        countedMs += timer.nsecsElapsed() / 1e6;
        if (grid.currentRow() != grid.recordCount() - 1) {
            state.SkipWithError("Ctrl+End did not reach the last row");
            break;
        }
    }
    state.counters["rows"] = grid.recordCount();
    state.counters["fetched"] = grid.fetchedRowCount();
    state.counters["counted_ms"] = countedMs / static_cast<double>(state.iterations());
    window.close();
}

// "查询[F1]" in the stock query window, from the key to the first screen
// painted, then to the footer known; beside the floor of the first screen.
void windowSearch(benchmark::State& state, Engine engine, const Search& search)
{
    useData(engine);
    Database& db = Data().Conn();
    StockListFilter filter;
    search.fill(filter);
    stock::TForm_kcgl_kccx window;
    window.resize(1000, 700);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) state.SkipWithError("the window is not active: F1 reaches no button");
    window.pjbm->setText(filter.pjbm);
    window.pjmc->setText(filter.pjmc);
    QApplication::processEvents();
    closeLookupList();
    // Untimed: the first run pays for the layout, the first plans and the footer's connection.
    QTest::keyClick(&window, Qt::Key_F1);
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.DBGrid->recordCount());
    double footerMs = 0, screenMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&window, Qt::Key_F1);
        QApplication::processEvents();  // painted
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!window.DBGrid->isOpen()) {
            state.SkipWithError("F1 did not run the search");
            break;
        }
        screenMs += timer.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(window.DBGrid->recordCount());  // waits for the footer
        footerMs += timer.nsecsElapsed() / 1e6;
    }
    const int rows = rowsOnScreen(*window.DBGrid);
    const BoundCondition query = stock::stockListQuery(filter, engine);
    const double floor = firstScreenFloorMs(db, query, rows, 5);
    const double iterations = double(state.iterations());
    state.counters["rows"] = window.DBGrid->recordCount();
    state.counters["fetched"] = window.DBGrid->fetchedRowCount();
    state.counters["screen_rows"] = rows;
    state.counters["footer_ms"] = footerMs / iterations;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = screenMs / iterations / floor;
    const double paint = paintMs(window);
    state.counters["paint_ms"] = paint;
    state.counters["painted_ratio"] = screenMs / iterations / (floor + paint);
    // The footer's floor: its count and sums alone, the cheaper of the
    // statement with its text index and of the bare condition (the whole
    // list's footer is kept: its floor is reading the kept row).
    if (!stock::wholeStockList(filter)) {
        QString sums = u"SELECT count(*)"_s;
        for (const GridColumn& column : window.DBGrid->columns())
            if (column.sumInFooter) sums += u", sum("_s + column.field + u")"_s;
        const GridOrderWalk walk = stockOrderWalk(query);
        double footerFloor = 1e9;
        for (int i = 0; i < 2; ++i) {
            for (const BoundCondition& statement : {query, BoundCondition{walk.sql, walk.binds}}) {
                if (statement.text.isEmpty()) continue;
                const QString body = statement.text.left(statement.text.lastIndexOf(u" ORDER BY"_s));
                footerFloor = std::min(footerFloor, millisecondsOf([&] {
                    benchmark::DoNotOptimize(db.rows(sums + u" FROM ("_s + body + u") f"_s, statement.binds));
                }));
            }
        }
        state.counters["footer_floor_ms"] = footerFloor;
        state.counters["footer_ratio"] = footerMs / iterations / footerFloor;
    }
    window.close();
}

// Typing a part name key by key into 配件名称 of the sales window: each key
// from its event to the stock grid's first screen painted (the window runs
// the type-ahead search on every change), the footers of earlier keys left
// to run beside it as they are in the program; beside each key's floor: the
// cheapest statement that returns the rows on screen (firstScreenFloorMs).
// Time: the whole name; worst_key_ms the slowest key.
void typeInSalesWindow(benchmark::State& state, Engine engine, const QString& name)
{
    useData(engine);
    Database& db = Data().Conn();
    // The window takes a voucher number under an open-lock of this workstation, as after sign-in.
    userContext().WorkstationName = u"bench"_s;
    userContext().WorkstationIP = u"127.0.0.1"_s;
    sales::TForm_xsgl_xsd window;
    window.resize(1000, 700);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) state.SkipWithError("the window is not active");
    const int keys = int(name.size());
    std::vector<double> keyMs(keys);
    for (auto _ : state) {
        window.pjmc->setFocus();
        window.pjmc->clear();
        QApplication::processEvents();
        double total = 0;
        for (int k = 0; k < keys; ++k) {
            const double ms = millisecondsOf([&] {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, name.mid(k, 1));
                QApplication::sendEvent(window.pjmc, &key);
                QApplication::processEvents();  // the search, then the paint
            });
            keyMs[k] += ms;
            total += ms;
        }
        state.SetIterationTime(total / 1000);
        benchmark::DoNotOptimize(window.GridEh_kc->recordCount());  // the last key's footer, untimed
    }
    const int rows = rowsOnScreen(*window.GridEh_kc);
    double worst = 0, worstRatio = 0, floorSum = 0;
    for (int k = 0; k < keys; ++k) {
        const BoundCondition query = *sales::partNameSearch(userContext(), engine, name.left(k + 1));
        const double floor = firstScreenFloorMs(db, query, rows, 3);
        const double path = keyMs[k] / double(state.iterations());
        floorSum += floor;
        worst = std::max(worst, path);
        worstRatio = std::max(worstRatio, path / floor);
        state.counters["key" + std::to_string(k + 1) + "_ms"] = path;
        state.counters["key" + std::to_string(k + 1) + "_floor"] = floor;
    }
    state.counters["worst_key_ms"] = worst;
    state.counters["last_key_ms"] = keyMs[keys - 1] / double(state.iterations());
    state.counters["floor_ms"] = floorSum;
    state.counters["worst_ratio"] = worstRatio;
    state.counters["rows"] = window.GridEh_kc->recordCount();
    window.hide();
}

// The month-end balance of one month holding a copy of every stock row, as
// the month-end close writes it; made once per database.
void fillMonthEnd(Database& db)
{
    if (db.scalar(u"SELECT count(*) FROM KCJC001"_s).toLongLong() > 0) return;
    db.exec(u"INSERT INTO KCJC001 (glkc_id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cd, dw, ck, hw, kcsx, kcxx, sl, jhdj, xsdj, "
            "SOFT_ZFDMC, sys_Code, sys_Name, nf, yf, jcrq) "
            "SELECT id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cd, dw, ck, hw, kcsx, kcxx, sl, jhdj, xsdj, SOFT_ZFDMC, sys_Code, "
            "sys_Name, '2026', '11', '2026-11-30' FROM KCGL001"_s);
    db.exec(db.engine() == Engine::Sqlite ? u"ANALYZE"_s : u"VACUUM ANALYZE KCJC001"_s);
}

// "查询" of the month-end balance list (库存结存查询) for that month, from the
// click to the first screen painted, then to the footer known; beside the
// floors: the screen's rows read by hand through the list's order index, and
// the footer's aggregate alone.
void monthEndList(benchmark::State& state, Engine engine)
{
    useData(engine);
    Database& db = Data().Conn();
    fillMonthEnd(db);
    stock::TForm_kcgl_kcjccx window;
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    window.nf->setText(u"2026"_s);
    window.yf->setValue(11);
    // Untimed: the first run pays for the layout, the first plans and the footer's connection.
    QTest::mouseClick(window.Btn_cx, Qt::LeftButton);
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.DBGrid->recordCount());
    double footerMs = 0, screenMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(window.Btn_cx, Qt::LeftButton);
        QApplication::processEvents();  // painted
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        screenMs += timer.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(window.DBGrid->recordCount());  // waits for the footer
        footerMs += timer.nsecsElapsed() / 1e6;
    }
    const int rows = rowsOnScreen(*window.DBGrid);
    const Binds month{{u"t"_s, kTenantCode}, {u"nf"_s, u"2026"_s}, {u"yf"_s, u"11"_s}};
    const QString where = u" FROM KCJC001 WHERE SOFT_ZFDMC = :t AND nf = :nf AND yf = :yf"_s;
    QString sums = u"SELECT count(*)"_s;
    for (const GridColumn& column : window.DBGrid->columns())
        if (column.sumInFooter) sums += u", sum("_s + column.field + u")"_s;
    double screenFloor = 1e9, footerFloor = 1e9;
    for (int i = 0; i < 5; ++i) {
        screenFloor = std::min(screenFloor, millisecondsOf([&] {
            QSqlQuery q = db.exec(u"SELECT *"_s + where + u" ORDER BY pjmc, id LIMIT "_s + QString::number(rows), month);
            while (q.next()) benchmark::DoNotOptimize(q.value(0));
        }));
    }
    for (int i = 0; i < 2; ++i)
        footerFloor = std::min(footerFloor, millisecondsOf([&] { benchmark::DoNotOptimize(db.rows(sums + where, month)); }));
    const double iterations = double(state.iterations());
    state.counters["rows"] = window.DBGrid->recordCount();
    state.counters["screen_rows"] = rows;
    state.counters["floor_ms"] = screenFloor;
    state.counters["ratio"] = screenMs / iterations / screenFloor;
    const double paint = paintMs(window);
    state.counters["paint_ms"] = paint;
    state.counters["painted_ratio"] = screenMs / iterations / (screenFloor + paint);
    state.counters["footer_ms"] = footerMs / iterations;
    state.counters["footer_floor_ms"] = footerFloor;
    state.counters["footer_ratio"] = footerMs / iterations / footerFloor;
    window.close();
}

void registerAll()
{
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        const std::string e = engineName(engine).toStdString();
        for (const Search& search : kSearches) {
            benchmark::RegisterBenchmark(("StockListFirstScreen/" + e + "/" + search.name).c_str(),
                                         [engine, &search](benchmark::State& s) { firstScreen(s, engine, search); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
        for (const bool keyset : {false, true}) {
            benchmark::RegisterBenchmark(("StockListDeepPage/" + e + (keyset ? "/Keyset" : "/Offset")).c_str(),
                                         [engine, keyset](benchmark::State& s) { deepPage(s, engine, keyset); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
        for (const char* name : {"", "配件"}) {
            benchmark::RegisterBenchmark(("StockListCtrlEnd/" + e + (*name ? "/SearchOfEveryRow" : "/WholeList")).c_str(),
                                         [engine, name](benchmark::State& s) { ctrlEnd(s, engine, QString::fromUtf8(name)); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
        // The one search of more than one page (the others find at most 110 rows).
        for (const Search& search : kSearches) {
            if (std::string_view(search.name) != "NameMany") continue;
            benchmark::RegisterBenchmark(("StockListDeepPage/" + e + "/" + search.name).c_str(),
                                         [engine, &search](benchmark::State& s) { deepSearchPage(s, engine, search); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
        for (const char* text : {"配件1234", "配件9"}) {
            benchmark::RegisterBenchmark(("SalesTypeAhead/" + e + "/" + text).c_str(),
                                         [engine, text](benchmark::State& s) {
                                             salesTypeAhead(s, engine, QString::fromUtf8(text));
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
        for (const Search& search : kSearches) {
            benchmark::RegisterBenchmark(("WindowF1/" + e + "/" + search.name).c_str(),
                                         [engine, &search](benchmark::State& s) { windowSearch(s, engine, search); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
        // A name, initials found in ten rows, a text found in a tenth of the rows.
        for (const char* name : {"配件1234", "pj4321", "配件9"}) {
            benchmark::RegisterBenchmark(("TypeNameInStockQuery/" + e + "/" + name).c_str(),
                                         [engine, name](benchmark::State& s) { typeName(s, engine, QString::fromUtf8(name)); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
        for (const char* name : {"配件1234", "配件9"}) {
            benchmark::RegisterBenchmark(("TypeNameInSalesWindow/" + e + "/" + name).c_str(),
                                         [engine, name](benchmark::State& s) {
                                             typeInSalesWindow(s, engine, QString::fromUtf8(name));
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
        benchmark::RegisterBenchmark(("MonthEndList/" + e).c_str(),
                                     [engine](benchmark::State& s) { monthEndList(s, engine); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
        benchmark::RegisterBenchmark(("NavigationLimitCounts/" + e).c_str(),
                                     [engine](benchmark::State& s) { limitCounts(s, engine); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    axle::pressButtonsAtOnce(app);  // as the program has its buttons' keys
    axle::bench::registerVoucherFamilies();  // the sales window's type-ahead reads its family
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    axle::installData(nullptr);
    axle::bench::closeBenchDatabases();
    return 0;
}
