// A list print of 5,000 rows over a tenant with 1,000,000 stock rows, the way
// the stock list's print button runs it with print preview on (printpreview
// "Y"): the rows read, the stock template laid out, the real preview window
// shown with its pages painted (it closes itself once shown). Beside it the
// layout alone (render_ms) and the rows read alone (rows_ms). Time: from
// the click until the preview is up. The same for the print of a grid as it
// stands, and, for the record, the one text document that print used to be.

#include "common/GridPrint.h"
#include "common/ListWindowKit.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "platform/DataGrid.h"
#include "platform/HeapTuning.h"
#include "platform/ReportRenderer.h"
#include "support/BenchDatabases.h"
#include "support/BenchFamilies.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace axle::bench {
namespace {

using namespace Qt::StringLiterals;

constexpr int kNames = 100'000;

double millisecondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Closes the print preview as soon as its event loop runs: it is shown, its
// pages painted. The progress window a long print shows before it (its
// events handled as it moves) is left alone.
void closePreviewOnceShown(const std::shared_ptr<bool>& printing)
{
    QTimer::singleShot(0, [printing] {
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<QPrintPreviewDialog*>(modal)) modal->close();
        else if (*printing) closePreviewOnceShown(printing);
    });
}

void whilePreviewClosed(const std::function<void()>& print)
{
    const auto printing = std::make_shared<bool>(true);
    closePreviewOnceShown(printing);
    print();
    *printing = false;
}

void useData(Engine engine)
{
    static std::optional<Engine> installed;
    if (installed == engine) return;
    BenchDatabase& bench = stockDatabase(engine, benchStockRows(), kNames);
    installData(std::make_unique<TData>(bench.server(), bench.name()));
    userContext().TenantCode = kTenantCode;
    userContext().Parameters.printpreview = u"Y"_s;
    installed = engine;
}

void listPrint(benchmark::State& state, Engine engine, int rows)
{
    useData(engine);
    const BoundCondition query{u"SELECT * FROM KCGL001 WHERE SOFT_ZFDMC = :t AND id <= :n ORDER BY id"_s,
                               {{u"t"_s, kTenantCode}, {u"n"_s, rows}}};
    const QVariantMap extra{{u"kc_title"_s, u"库存查询"_s}};
    double renderMs = 0, rowsMs = 0;
    for (auto _ : state) {
        const double ms = millisecondsOf(
            [&] { whilePreviewClosed([&] { printQueryList(u"kc.grf"_s, query, extra); }); });
        state.SetIterationTime(ms / 1000);
        ReportData data;
        rowsMs += millisecondsOf([&] {
            for (Row& row : Data().Conn().rows(query.text, query.binds)) data.rows.push_back(std::move(row));
        });
        const ReportTemplate report = ReportTemplate::load(QDir(programFolder()).filePath(u"Report/kc.grf"_s));
        renderMs += millisecondsOf([&] { benchmark::DoNotOptimize(renderReport(report, data).pageCount()); });
    }
    state.counters["render_ms"] = renderMs / double(state.iterations());
    state.counters["rows_ms"] = rowsMs / double(state.iterations());
}

// The print of a list grid as it stands (printGridAsShown: the stock
// records' and the lending, wage and asset lists' print), over the same rows
// in a grid of eight columns.
void gridPrint(benchmark::State& state, Engine engine, int rows)
{
    useData(engine);
    DataGrid grid;
    grid.setColumns({{u"pjbm"_s, u"配件编码"_s}, {u"pjmc"_s, u"配件名称"_s}, {u"cx"_s, u"车型"_s}, {u"cd"_s, u"产地"_s},
                     {u"ck"_s, u"仓库"_s}, {u"sl"_s, u"数量"_s}, {u"jhdj"_s, u"进货单价"_s}, {u"xsdj"_s, u"销售单价"_s}});
    grid.setQuery(Data().Conn(), u"SELECT * FROM KCGL001 WHERE SOFT_ZFDMC = :t AND id <= :n ORDER BY id"_s,
                  {{u"t"_s, kTenantCode}, {u"n"_s, rows}});
    grid.show();
    for (auto _ : state) {
        state.SetIterationTime(
            millisecondsOf([&] { whilePreviewClosed([&] { printGridAsShown(grid, u"库存记录"_s); }); }) / 1000);
    }
}

// What that print did before it went page by page: one text document of
// the whole table, laid out (its page count) — for the record, at fewer rows.
void oneDocument(benchmark::State& state, int rows)
{
    QString html = u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>"_s;
    for (int c = 0; c < 8; ++c) html += u"<th>列%1</th>"_s.arg(c);
    html += u"</tr>"_s;
    for (int r = 0; r < rows; ++r) {
        html += u"<tr>"_s;
        for (int c = 0; c < 8; ++c) html += u"<td>配件%1</td>"_s.arg(r * 8 + c);
        html += u"</tr>"_s;
    }
    html += u"</table>"_s;
    for (auto _ : state) {
        state.SetIterationTime(millisecondsOf([&] {
                                   QTextDocument document;
                                   document.setDefaultFont(QFont(u"宋体"_s, 9));
                                   document.setHtml(html);
                                   benchmark::DoNotOptimize(document.pageCount());
                               })
                               / 1000);
    }
}

void registerAll()
{
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        const std::string e = engineName(engine).toStdString();
        benchmark::RegisterBenchmark(("ListPrintPreview/" + e + "/5000").c_str(),
                                     [engine](benchmark::State& s) { listPrint(s, engine, 5000); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("GridPrintPreview/" + e + "/5000").c_str(),
                                     [engine](benchmark::State& s) { gridPrint(s, engine, 5000); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
    for (const int rows : {500, 1000, 2000}) {
        benchmark::RegisterBenchmark(("OneTextDocument/" + std::to_string(rows)).c_str(),
                                     [rows](benchmark::State& s) { oneDocument(s, rows); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // scripts/bench runs every bench from the source tree, whose Report/ holds the templates.
    axle::setProgramFolder(QDir::currentPath());
    axle::bench::registerVoucherFamilies();
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    axle::installData(nullptr);
    axle::bench::closeBenchDatabases();
    return 0;
}
