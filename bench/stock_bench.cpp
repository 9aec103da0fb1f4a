// The stock list of the correction and stock query windows over a tenant with
// 1,000,000 stock rows: the first screen of the list grid with its footer
// (row count and sums) for the whole list and for the searches by code, name
// and initials (contains-match, the parameters' default). Each iteration opens
// the grid on the statement of the stock list filter, as the query button does.

#include "stock/StockQueries.h"
#include "stock/StockWindowKit.h"
#include "platform/DataGrid.h"
#include "support/BenchDatabases.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace axle::bench {
namespace {

constexpr int kStockRows = 1'000'000;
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
    const BoundCondition query = stock::stockListQuery(filter);
    DataGrid grid;
    grid.setColumns(stock::stockGridColumns(stock::StockGridKind::Correction));
    grid.resize(1000, 600);
    for (auto _ : state) {
        grid.setQuery(db, query.text, query.binds);
        benchmark::DoNotOptimize(grid.footerText(grid.columnOf(QStringLiteral("sl"))));
        benchmark::DoNotOptimize(grid.value(0, QStringLiteral("pjmc")));
    }
    state.counters["rows"] = grid.recordCount();
    state.counters["fetched"] = grid.fetchedRowCount();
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
                ->Iterations(5);
        }
    }
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
