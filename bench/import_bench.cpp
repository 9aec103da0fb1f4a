// The Excel import of a 5,000-line sheet into a receipt beside its floor, on
// each engine, with a catalogue of 50,000 parts that knows every other line's
// part. The sheet is in memory as the upload leaves it (the reading of the
// file is not in the time). Each iteration first empties the voucher and
// takes the parts it registered out of the catalogue, then runs, one after
// the other on the same database:
// - the floor: the same 5,000 lines written by one hand-written statement
//   over the rows as one bound value, and the unknown parts registered by one
//   plain INSERT ... SELECT ... WHERE NOT EXISTS;
// - the path: importSheetLines (its checks of every row, the lines, the
//   registration of unknown parts and the header's move).
// Reports the path's time with floor_ms and ratio.

#include "common/StockMatch.h"
#include "common/TextRoutines.h"
#include "platform/HeapTuning.h"
#include "platform/JsonRows.h"
#include "purchasing/ExcelImport.h"
#include "support/BenchDatabases.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>

namespace axle::bench {
namespace {

using namespace Qt::StringLiterals;
using purchasing::ImportMapping;
using purchasing::SheetRow;
using purchasing::SheetTable;

constexpr int kLines = 5000;
constexpr int kCatalogue = 50000;
const QString kTenant = u"TARNIK"_s;
const QString kVoucher = u"RK-BENCH-0001"_s;

UserContext benchContext()
{
    UserContext context;
    context.TenantCode = kTenant;
    context.CurrentUserCode = u"0001"_s;
    context.CurrentUserName = u"操作员"_s;
    context.Parameters.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc});
    return context;
}

// Line i: part "B<2i>" (in the catalogue when i is even) or "N<i>" (new).
QString partCode(int i) { return i % 2 == 0 ? u"B%1"_s.arg(2 * i) : u"N%1"_s.arg(i); }
QString partName(int i) { return u"配件%1"_s.arg(i % 100); }

SheetTable priceList()
{
    SheetTable sheet;
    sheet.columns = {u"编码"_s, u"名称"_s, u"车型"_s, u"仓库"_s, u"数量"_s, u"进价"_s, u"售价"_s};
    for (int i = 0; i < kLines; ++i)
        sheet.rows.push_back({i + 2,
                              {partCode(i), partName(i), u"捷达"_s, u"一号库"_s, QString::number(1 + i % 7),
                               QString::number(5 + (i % 40) * 0.25), QString::number(8 + (i % 40) * 0.5)}});
    return sheet;
}

const ImportMapping kMapping{{u"pjbm"_s, u"编码"_s}, {u"pjmc"_s, u"名称"_s}, {u"cx"_s, u"车型"_s}, {u"ck"_s, u"仓库"_s},
                             {u"sl"_s, u"数量"_s},   {u"jhdj"_s, u"进价"_s}, {u"xsdj"_s, u"售价"_s}};

class ImportDatabase {
public:
    explicit ImportDatabase(Engine engine) : base_(engine)
    {
        Database& db = base_.db();
        const Binds binds{{u"rows"_s, kCatalogue}, {u"t"_s, kTenant}};
        const QString insert = u"INSERT INTO JCDA001 (pjbm, pjmc, pjmc_jm, SOFT_ZFDMC) SELECT 'B' || i, '配件' || (i % 100), "
                               "'PJ', :t "_s;
        Transaction tx(db);
        if (engine == Engine::Sqlite)
            db.exec(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :rows - 1) "_s + insert
                        + u"FROM n"_s,
                    binds);
        else
            db.exec(insert + u"FROM generate_series(0, CAST(:rows AS INTEGER) - 1) AS n(i)"_s, binds);
        db.exec(u"INSERT INTO JHGL001 (ywdh, rk_bs, SOFT_ZFDMC) VALUES (:n, '0', :t)"_s, {{u"n"_s, kVoucher}, {u"t"_s, kTenant}});
        tx.commit();
        db.exec(engine == Engine::Sqlite ? u"ANALYZE"_s : u"ANALYZE JCDA001"_s);
    }
    Database& db() { return base_.db(); }

    void emptyVoucher()
    {
        Transaction tx(db());
        const Binds key{{u"n"_s, kVoucher}, {u"t"_s, kTenant}};
        db().exec(u"DELETE FROM JHGL002 WHERE ywdh = :n AND SOFT_ZFDMC = :t"_s, key);
        db().exec(u"DELETE FROM JCDA001 WHERE pjbm LIKE 'N%' AND SOFT_ZFDMC = :t"_s, {{u"t"_s, kTenant}});
        db().exec(u"UPDATE JHGL001 SET rk_bs = '0' WHERE ywdh = :n AND SOFT_ZFDMC = :t"_s, key);
        tx.commit();
    }

private:
    BenchDatabase base_;
};

// Closed before the application object goes (closeImportDatabases).
std::map<Engine, std::unique_ptr<ImportDatabase>> databases;

ImportDatabase& importDatabase(Engine engine)
{
    auto& database = databases[engine];
    if (!database) database = std::make_unique<ImportDatabase>(engine);
    return *database;
}

// The floor: the lines in one statement, the new parts in another.
void floorImport(Database& db, const SheetTable& sheet)
{
    const QList<JsonColumn> columns{{u"pjbm"_s}, {u"pjmc"_s}, {u"pjmc_jm"_s}, {u"cx"_s}, {u"ck"_s},
                                    {u"sl"_s, JsonType::Decimal}, {u"jhdj"_s, JsonType::Decimal},
                                    {u"xsdj"_s, JsonType::Decimal}};
    JsonRows rows;
    for (const SheetRow& row : sheet.rows) {
        rows.row().text(row.cells[0]).text(row.cells[1]).text(PinyinInitials(row.cells[1])).text(row.cells[2]).text(row.cells[3]);
        for (int c = 4; c < 7; ++c) rows.decimal(row.cells[c]);
    }
    Transaction tx(db);
    db.exec(u"INSERT INTO JHGL002 (ywdh, rk_bs, SOFT_ZFDMC, pjbm, pjmc, pjmc_jm, cx, ck, sl, sl_yk, sl_kt, jhdj, xsdj) "
            "SELECT :n, '0', :t, r.pjbm, r.pjmc, r.pjmc_jm, r.cx, r.ck, r.sl, r.sl, r.sl, r.jhdj, r.xsdj FROM ("_s
                + jsonRowsSelect(db.engine(), u"rows"_s, columns) + u") r"_s,
            {{u"n"_s, kVoucher}, {u"t"_s, kTenant}, {u"rows"_s, rows.value()}});
    db.exec(u"INSERT INTO JCDA001 (pjbm, pjmc, pjmc_jm, SOFT_ZFDMC) SELECT a.pjbm, a.pjmc, a.pjmc_jm, a.SOFT_ZFDMC "
            "FROM JHGL002 a WHERE a.ywdh = :n AND a.SOFT_ZFDMC = :t AND NOT EXISTS (SELECT 1 FROM JCDA001 b WHERE "
            "b.pjbm = a.pjbm AND b.pjmc = a.pjmc AND b.SOFT_ZFDMC = a.SOFT_ZFDMC)"_s,
            {{u"n"_s, kVoucher}, {u"t"_s, kTenant}});
    tx.commit();
}

double millisecondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

void ExcelImport(benchmark::State& state, Engine engine)
{
    ImportDatabase& database = importDatabase(engine);
    const SheetTable sheet = priceList();
    const UserContext context = benchContext();
    double floor = 0;
    double path = 0;
    for (auto _ : state) {
        database.emptyVoucher();
        const double floorMs = millisecondsOf([&] { floorImport(database.db(), sheet); });
        database.emptyVoucher();
        int written = 0;
        const double ms = millisecondsOf(
            [&] { written = purchasing::importSheetLines(database.db(), context, kVoucher, sheet, kMapping); });
        if (written != kLines) state.SkipWithError("not every line was imported");
        floor += floorMs;
        path += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["floor_ms"] = floor / double(state.iterations());
    state.counters["ratio"] = floor > 0 ? path / floor : 0;
}

void closeImportDatabases() { databases.clear(); }

void registerAll()
{
    for (const auto& [engine, name] : {std::pair{Engine::Sqlite, "ExcelImport5000/sqlite"}, std::pair{Engine::Postgres, "ExcelImport5000/postgres"}}) {
        if (!engineAvailable(engine)) continue;
        benchmark::RegisterBenchmark(name, ExcelImport, engine)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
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
    axle::bench::closeImportDatabases();
    axle::bench::closeBenchDatabases();
    return 0;
}
