// Posting a 200-line receipt into a tenant with 1,000,000 stock rows, under
// each price rule, beside the floor: the same stock changes made by a minimal
// hand-written set of statements (stock rows known by id) in one transaction.

#include "common/StockMatch.h"
#include "purchasing/ReceiptPosting.h"
#include "platform/HeapTuning.h"
#include "support/BenchDatabases.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>


namespace axle::bench {
namespace {

const int kStockRows = benchStockRows();
constexpr int kNames = 100'000;
constexpr int kLines = 200;
constexpr int kNewLines = 50;  // parts not in stock yet
const QString kVoucher = QStringLiteral("RK-BENCH-001");

BenchDatabase& database(Engine engine) { return stockDatabase(engine, kStockRows, kNames); }

// A fresh unposted voucher: lines of parts spread over the stock, and some new ones.
void writeVoucher(Database& db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM JHGL002 WHERE ywdh = :n"), {{QStringLiteral("n"), kVoucher}});
    db.exec(QStringLiteral("DELETE FROM KCGL001 WHERE pjbm LIKE 'NEW%'"));
    for (int i = 0; i < kLines; ++i) {
        const bool isNew = i >= kLines - kNewLines;
        const int part = 1 + i * (kStockRows / kLines);
        db.exec(QStringLiteral("INSERT INTO JHGL002 (ywdh, pjbm, pjmc, cx, cd, ck, sl, jhdj, rk_bs, SOFT_ZFDMC, "
                               "sys_Code, sys_Name) VALUES (:n, :code, :name, '车型', '产地', '一号库', 3, :price, '0', "
                               "'TARNIK', '0001', '操作员')"),
                {{QStringLiteral("n"), kVoucher},
                 {QStringLiteral("code"), isNew ? QStringLiteral("NEW%1").arg(i) : QStringLiteral("B%1").arg(part)},
                 {QStringLiteral("name"), QStringLiteral("配件%1").arg(part % kNames)},
                 {QStringLiteral("price"), 5.0 + (i % 3)}});
    }
    tx.commit();
}

UserContext contextFor(const char* rule)
{
    UserContext context;
    context.TenantCode = kTenantCode;
    context.CurrentUserCode = QStringLiteral("0001");
    context.CurrentUserName = QStringLiteral("操作员");
    context.Parameters.rkjgbz = QString::fromLatin1(rule);
    context.Parameters.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc});
    return context;
}

void postReceipt(benchmark::State& state, Engine engine, const char* rule)
{
    Database& db = database(engine).db();
    const UserContext context = contextFor(rule);
    for (auto _ : state) {
        state.PauseTiming();
        writeVoucher(db);
        state.ResumeTiming();
        rk_stock_js(db, context, kVoucher, 17);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The floor: stock rows already known, one update each, one insert of the
// new parts, one update of the lines.
void floorStatements(benchmark::State& state, Engine engine)
{
    Database& db = database(engine).db();
    for (auto _ : state) {
        state.PauseTiming();
        writeVoucher(db);
        const auto targets = db.rows(QStringLiteral("SELECT l.sl, l.jhdj, (SELECT min(k.id) FROM KCGL001 k WHERE "
                                                     "k.SOFT_ZFDMC = l.SOFT_ZFDMC AND k.pjbm = l.pjbm AND k.pjmc = l.pjmc) "
                                                     "AS stock_id FROM JHGL002 l WHERE l.ywdh = :n"),
                                     {{QStringLiteral("n"), kVoucher}});
        state.ResumeTiming();
        Transaction tx(db);
        for (const Row& t : targets) {
            if (t.value(QStringLiteral("stock_id")).isNull()) continue;
            db.exec(QStringLiteral("UPDATE KCGL001 SET sl = sl + :q, jhdj = ROUND((sl * jhdj + :v) / (sl + :q), 2) "
                                   "WHERE id = :id"),
                    {{QStringLiteral("q"), t.value(QStringLiteral("sl")).toDouble()},
                     {QStringLiteral("v"), t.value(QStringLiteral("sl")).toDouble() * t.value(QStringLiteral("jhdj")).toDouble()},
                     {QStringLiteral("id"), t.value(QStringLiteral("stock_id"))}});
        }
        db.exec(QStringLiteral("INSERT INTO KCGL001 (pjbm, pjmc, cx, cd, ck, sl, jhdj, SOFT_ZFDMC) SELECT pjbm, pjmc, cx, "
                               "cd, ck, sl, jhdj, SOFT_ZFDMC FROM JHGL002 WHERE ywdh = :n AND pjbm LIKE 'NEW%'"),
                {{QStringLiteral("n"), kVoucher}});
        db.exec(QStringLiteral("UPDATE JHGL002 SET rk_bs = '1', zzsl = 17 WHERE ywdh = :n"), {{QStringLiteral("n"), kVoucher}});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void registerAll()
{
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        const std::string e = engineName(engine).toStdString();
        for (const char* rule : {"JJRK", "XRWZ", "HRWZ", "FJJRK"}) {
            benchmark::RegisterBenchmark(("ReceiptPosting/" + e + "/" + rule).c_str(),
                                         [engine, rule](benchmark::State& s) { postReceipt(s, engine, rule); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
        }
        benchmark::RegisterBenchmark(("HandWrittenFloor/" + e).c_str(),
                                     [engine](benchmark::State& s) { floorStatements(s, engine); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    QCoreApplication app(argc, argv);
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    axle::bench::closeBenchDatabases();
    return 0;
}
