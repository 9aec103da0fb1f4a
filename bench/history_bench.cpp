// Histories and statistics over a year: the tenant's 1,000,000 stock rows
// (AXLE_BENCH_ROWS) and a year of 20,000 booked sales of five lines each
// (AXLE_BENCH_VOUCHERS), with 2,000 booked receipts. The first sales
// (AXLE_BENCH_MADE, 1,000 by default) are made through the product's own
// line entry and issue (addSalesLine, issueSalesVoucher); the rest are
// copies of them made by statement, each with a number of its own, its own
// date of the year and other stock rows' parts, so that filling both engines
// takes minutes, not hours. Each benchmark presses a window's query button
// over the whole year, as the user does, and times it to the first screen
// painted and to the footer known, beside its floor: the shortest
// hand-written statement of the same rows over the base tables (the
// screen's rows, and the footer's count and sums), timed in the same run.
//
//   SalesHistoryLines  销售历史查询, page "业务明细" (every sales line of the year)
//   SalesStatistics    销售统计报表, page "业务单号" (every booked sale of the year)
//   PartnerStatement   出入库对帐单 (both lists, and the difference of what is owed)
//   PartRanking        销售配件排行榜 (the year's lines grouped by part)
//   GridExport         the export of "业务明细" to .xls and .csv beside the engine's own dump

#include "accounts/StatisticsReportWindows.h"
#include "admin/HistoryTransfer.h"
#include "accounts/TForm_tjbb_xstjbb.h"
#include "common/BusinessNumber.h"
#include "common/GridExport.h"
#include "common/GridRows.h"
#include "common/TData.h"
#include "platform/ButtonKeys.h"
#include "platform/HeapTuning.h"
#include "platform/PgTools.h"
#include "platform/ProgressWindow.h"
#include "sales/SalesIssue.h"
#include "sales/SalesLines.h"
#include "sales/SalesVoucherKind.h"
#include "sales/TForm_xsgl_xslscx.h"
#include "support/BenchDatabases.h"
#include "support/BenchFamilies.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <functional>

namespace axle::bench {
namespace {

using namespace Qt::StringLiterals;

const int kStockRows = benchStockRows();
constexpr int kNames = 100'000;
constexpr int kLinesPerSale = 5;
constexpr int kCustomers = 200;

int envOr(const char* name, int fallback)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

const int kSales = envOr("AXLE_BENCH_VOUCHERS", 20'000);
const int kMade = std::min(kSales, envOr("AXLE_BENCH_MADE", 1'000));
const int kReceipts = kSales / 10;
const QDate kYearStart(2026, 1, 1);

double millisecondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

QString customer(int i) { return u"客户%1"_s.arg(i % kCustomers, 3, 10, QChar(u'0')); }

// The stock row of a sale's line: spread over the table.
qint64 stockRowOf(int sale, int line) { return 1 + (qint64(sale) * kLinesPerSale + line) * 7919 % kStockRows; }

// The sales made through the product: a number reserved for the sale's day,
// five lines entered from stock rows, the issue (one sale in three on
// credit, the others paid at once).
void makeSales(Database& db, const UserContext& context)
{
    for (int i = 0; i < kMade; ++i) {
        const QDate day = kYearStart.addDays(i * 365 / kMade);
        vouchers::VoucherHeader header;
        header.ywdh = *reserveBusinessNumber(db, context, u"XSGL001"_s, sales::salesKind().prefix, day);
        header.ywrq = day;
        header.partner = customer(i);
        const bool credit = i % 3 == 0;
        header.paymentKind = credit ? u"欠款"_s : u"现金"_s;
        header.paymentFlag = credit ? u"0"_s : u"1"_s;
        header.invoiceKind = u"普通发票"_s;
        header.clerk = header.salesman = context.CurrentUserName;
        header.repayment = sales::Repayment{false, QDate()};
        for (int line = 0; line < kLinesPerSale; ++line) {
            const qint64 stockId = stockRowOf(i, line);
            const Row stock = db.rows(u"SELECT pjbm, pjmc, cx, cd FROM KCGL001 WHERE id = :id"_s, {{u"id"_s, stockId}}).at(0);
            vouchers::LineValues fields;
            fields.source = stockId;
            fields.pjbm = stock.value(u"pjbm"_s).toString();
            fields.pjmc = stock.value(u"pjmc"_s).toString();
            fields.cx = stock.value(u"cx"_s).toString();
            fields.cd = stock.value(u"cd"_s).toString();
            fields.sl = Money::fromDouble(1 + (i + line) % 3);
            fields.price = Money::fromDouble(8 + line);
            sales::addSalesLine(db, context, sales::salesKind(), header, stockId, fields);
        }
        sales::SalesIssueAmounts amounts;
        amounts.total = sales::salesLinesTotal(db, context, header.ywdh);
        amounts.received = credit ? Money() : amounts.total;
        sales::issueSalesVoucher(db, context, sales::salesKind(), header, amounts, vouchers::IssueMode::Direct,
                                 QTime(12, 0));
    }
}

// The column list of a table, with some columns given other values.
QString columnsOf(Database& db, const QString& table, const QMap<QString, QString>& values, bool withValues)
{
    QStringList out;
    for (const QString& column : db.columns(table)) {
        if (column.compare(u"id"_s, Qt::CaseInsensitive) == 0) continue;
        out << (withValues ? values.value(column.toLower(), column) : column);
    }
    return out.join(u", "_s);
}

// The other sales: copies of the made ones, copy k of sale i numbered
// "<number>-<k>", dated (i * 365 / made + k) days into the year, its lines
// on other stock rows of the same layout (code B<n>, name 配件<n % names>).
void copySales(Database& db)
{
    const int copies = (kSales + kMade - 1) / kMade;
    for (int k = 1; k < copies; ++k) {
        const int last = std::min(kSales - k * kMade, kMade);
        if (last <= 0) break;
        const Binds binds{{u"k"_s, k}, {u"last"_s, last}, {u"rows"_s, kStockRows}, {u"names"_s, kNames}};
        const QString newNumber = u"ywdh || '-' || CAST(:k AS TEXT)"_s;
        // The day k days on, within the year.
        const QString yearDay = db.engine() == Engine::Sqlite
            ? u"CASE WHEN date(ywrq, '+' || (:k % 365) || ' days') > '2026-12-31' "
              "THEN date(ywrq, (:k % 365 - 365) || ' days') ELSE date(ywrq, '+' || (:k % 365) || ' days') END"_s
            : u"CASE WHEN ywrq + CAST(:k AS INTEGER) % 365 > DATE '2026-12-31' THEN ywrq + CAST(:k AS INTEGER) % 365 - 365 "
              "ELSE ywrq + CAST(:k AS INTEGER) % 365 END"_s;
        Transaction tx(db);
        db.exec(u"INSERT INTO XSGL001 ("_s + columnsOf(db, u"XSGL001"_s, {}, false) + u") SELECT "_s
                    + columnsOf(db, u"XSGL001"_s, {{u"ywdh"_s, newNumber}, {u"ywrq"_s, yearDay}}, true)
                    + u" FROM XSGL001 WHERE id <= :last ORDER BY id"_s,
                binds);
        const QString part = u"(CAST(substr(pjbm, 2) AS INTEGER) + CAST(:k AS INTEGER) * 104729) % :rows + 1"_s;
        db.exec(u"INSERT INTO XSGL002 ("_s + columnsOf(db, u"XSGL002"_s, {}, false) + u") SELECT "_s
                    + columnsOf(db, u"XSGL002"_s,
                                {{u"ywdh"_s, newNumber},
                                 {u"pjbm"_s, u"'B' || CAST("_s + part + u" AS TEXT)"_s},
                                 {u"pjmc"_s, u"'配件' || CAST(("_s + part + u") % :names AS TEXT)"_s},
                                 {u"glkc_id"_s, part}},
                                true)
                    + u" FROM XSGL002 WHERE ywdh IN (SELECT ywdh FROM XSGL001 WHERE id <= :last) ORDER BY id"_s,
                binds);
        tx.commit();
    }
}

// Booked receipts of suppliers, one in three not paid in full.
void fillReceipts(Database& db)
{
    Transaction tx(db);
    for (int i = 0; i < kReceipts; ++i) {
        const double total = 100 + i % 50;
        db.exec(u"INSERT INTO JHGL001 (ywdh, ywrq, gysmc, fkfs, fplx, zjje, sfje, dsfke, rk_bs, SOFT_ZFDMC, "
                "sys_Code, sys_Name) VALUES (:n, :d, :g, '现金', '普通发票', :t, :paid, :paid, '2', :tenant, "
                "'0001', '操作员')"_s,
                {{u"n"_s, u"RK-%1"_s.arg(i, 6, 10, QChar(u'0'))},
                 {u"d"_s, kYearStart.addDays(i * 365 / kReceipts).toString(u"yyyy-MM-dd"_s)},
                 {u"g"_s, u"供应商%1"_s.arg(i % 50)},
                 {u"t"_s, total},
                 {u"paid"_s, i % 3 == 0 ? total / 2 : total},
                 {u"tenant"_s, kTenantCode}});
    }
    tx.commit();
}

struct Year {
    BenchDatabase* database = nullptr;
    double fillSeconds = 0;
};

// The tenant's year, made once per engine.
Year& year(Engine engine)
{
    static std::map<Engine, Year> years;
    Year& y = years[engine];
    if (y.database) return y;
    y.database = &stockDatabase(engine, kStockRows, kNames);
    Database& db = y.database->db();
    UserContext context;
    context.TenantCode = kTenantCode;
    context.CurrentUserCode = u"0001"_s;
    context.CurrentUserName = u"操作员"_s;
    QElapsedTimer timer;
    timer.start();
    // The fill's own commits need not reach the disk (the product's
    // statements are the same); the benchmarks run as the program does.
    if (db.engine() == Engine::Sqlite) db.exec(u"PRAGMA synchronous = OFF"_s);
    makeSales(db, context);
    copySales(db);
    fillReceipts(db);
    if (db.engine() == Engine::Sqlite) db.exec(u"PRAGMA synchronous = FULL"_s);
    db.exec(db.engine() == Engine::Sqlite ? u"ANALYZE"_s : u"VACUUM ANALYZE"_s);
    y.fillSeconds = timer.nsecsElapsed() / 1e9;
    return y;
}

void useData(Engine engine)
{
    static std::optional<Engine> installed;
    if (installed == engine) return;
    BenchDatabase& bench = *year(engine).database;
    installData(std::make_unique<TData>(bench.server(), bench.name()));
    userContext().TenantCode = kTenantCode;
    installed = engine;
}

int rowsOnScreen(const DataGrid& grid)
{
    const auto* view = grid.findChild<QTableView*>();
    return std::max(1, view->viewport()->height() / std::max(1, view->verticalHeader()->defaultSectionSize()));
}

void tickYear(QCheckBox* fromTick, QDateEdit* from, QCheckBox* toTick, QDateEdit* to)
{
    from->setDate(kYearStart);
    to->setDate(QDate(2026, 12, 31));
    fromTick->setChecked(true);
    toTick->setChecked(true);
}

// The best of a few runs of a statement, read to its end.
double floorOf(Database& db, const QString& sql, const Binds& binds, int runs = 5)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, millisecondsOf([&] {
            QSqlQuery q = db.exec(sql, binds);
            while (q.next()) benchmark::DoNotOptimize(q.value(0));
        }));
    return best;
}

// The window painted again as it stands, its screens shown: the paint's own
// share of a first screen (the best of a few).
double paintMs(QWidget* window)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, millisecondsOf([&] { window->repaint(); }));
    return best;
}

// A button's click to its grids' first screens painted, then to their
// footers known (and whatever else waits, e.g. the statement's difference).
void timeClicks(benchmark::State& state, QPushButton* button, const QList<DataGrid*>& grids,
                const std::function<void()>& waitMore = {})
{
    // Untimed: the first run pays for the layout, the first plans and the footers' connections.
    button->click();
    QApplication::processEvents();
    for (DataGrid* grid : grids) benchmark::DoNotOptimize(grid->recordCount());
    if (waitMore) waitMore();
    double screenMs = 0, footerMs = 0, clickMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        button->click();
        clickMs += timer.nsecsElapsed() / 1e6;
        QApplication::processEvents();  // painted
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        screenMs += timer.nsecsElapsed() / 1e6;
        for (DataGrid* grid : grids) benchmark::DoNotOptimize(grid->recordCount());
        if (waitMore) waitMore();
        footerMs += timer.nsecsElapsed() / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["screen_ms"] = screenMs / n;
    state.counters["click_ms"] = clickMs / n;  // the statements, before the paint
    state.counters["footer_ms"] = footerMs / n;
    state.counters["rows"] = grids.front()->recordCount();
    state.counters["fetched"] = grids.front()->fetchedRowCount();
    state.counters["screen_rows"] = rowsOnScreen(*grids.front());
    state.counters["paint_ms"] = paintMs(button->window());
}

void ratios(benchmark::State& state, double screenFloor, double footerFloor)
{
    state.counters["floor_ms"] = screenFloor;
    state.counters["ratio"] = state.counters["screen_ms"] / screenFloor;
    // Against the statement's floor and the window's own paint together.
    state.counters["painted_ratio"] = state.counters["screen_ms"] / (screenFloor + state.counters["paint_ms"]);
    state.counters["footer_floor_ms"] = footerFloor;
    state.counters["footer_ratio"] = state.counters["footer_ms"] / footerFloor;
}

// The year's condition on the base tables: tenant, booked sales, the dates.
const QString kSalesYear =
    u" l.SOFT_ZFDMC = :t AND h.ywrq >= '2026-01-01' AND h.ywrq <= '2026-12-31' AND l.ywdh LIKE '%XS%'"_s;
const QString kLineJoin = u" FROM XSGL002 l JOIN XSGL001 h ON h.ywdh = l.ywdh AND h.SOFT_ZFDMC = l.SOFT_ZFDMC WHERE"_s;

QString sumsOf(const DataGrid& grid, const QString& prefix)
{
    QString sums = u"SELECT count(*)"_s;
    for (const GridColumn& column : grid.columns())
        if (column.sumInFooter) sums += u", sum("_s + prefix + column.field + u")"_s;
    return sums;
}

// 销售历史查询 shown on its page "业务明细" with the year's dates ticked.
void showYearsLines(sales::TForm_xsgl_xslscx& window)
{
    window.VoucherKind = sales::salesKind().prefix;
    window.resize(1000, 700);
    window.show();
    window.PageControl->setCurrentWidget(window.TabSheet2);
    QApplication::processEvents();
    tickYear(window.rqmx_1_bs, window.rqmx_1, window.rqmx_2_bs, window.rqmx_2);
}

// 销售历史查询, "业务明细": every sales line of the year, by number, the
// newest line of a voucher first; the floor joins the two base tables.
void salesHistoryLines(benchmark::State& state, Engine engine)
{
    useData(engine);
    Database& db = Data().Conn();
    sales::TForm_xsgl_xslscx window;
    showYearsLines(window);
    timeClicks(state, window.lineQuery, {window.lineGrid});
    const Binds t{{u"t"_s, kTenantCode}};
    const QString rows = QString::number(rowsOnScreen(*window.lineGrid));
    ratios(state,
           floorOf(db, u"SELECT l.*, h.ywrq, h.khmc"_s + kLineJoin + kSalesYear + u" ORDER BY l.ywdh, l.id DESC LIMIT "_s + rows, t),
           floorOf(db, sumsOf(*window.lineGrid, u"l."_s) + kLineJoin + kSalesYear, t, 2));
    // The same rows with each line's header looked up as the walk reaches it
    // (SQLite's join first builds a Bloom filter over the year's headers).
    const QString header = u"FROM XSGL001 h WHERE h.SOFT_ZFDMC = l.SOFT_ZFDMC AND h.ywdh = l.ywdh"_s;
    state.counters["lookup_floor_ms"] =
        floorOf(db, u"SELECT l.*, (SELECT h.ywrq "_s + header + u") AS ywrq, (SELECT h.khmc "_s + header
                        + u") AS khmc FROM XSGL002 l WHERE l.SOFT_ZFDMC = :t AND l.ywdh LIKE '%XS%' AND EXISTS (SELECT 1 "_s
                        + header + u" AND h.ywrq >= '2026-01-01' AND h.ywrq <= '2026-12-31') ORDER BY l.ywdh, l.id DESC LIMIT "_s
                        + rows,
                t);
    window.hide();
}

// 销售统计报表, "业务单号": every booked sale of the year, newest first, with
// the statistics' signed amounts; the floor reads the header table.
void salesStatistics(benchmark::State& state, Engine engine)
{
    useData(engine);
    Database& db = Data().Conn();
    accounts::TForm_tjbb_xstjbb window;
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    tickYear(window.rq1_bs, window.rq1, window.rq2_bs, window.rq2);
    timeClicks(state, window.Btn_search, {window.headerGrid});
    const Binds t{{u"t"_s, kTenantCode}};
    const QString year = u" FROM XSGL001 h WHERE h.SOFT_ZFDMC = :t AND h.ywrq >= '2026-01-01' AND h.ywrq <= '2026-12-31' "
                         "AND h.ywdh NOT LIKE '%BJ%' AND h.rk_bs IN ('2', '4')"_s;
    const QString rows = QString::number(rowsOnScreen(*window.headerGrid));
    // The statistics' signed amounts: returns negative; the parts profit.
    QString sums = u"SELECT count(*)"_s;
    for (const GridColumn& column : window.headerGrid->columns()) {
        if (!column.sumInFooter) continue;
        const QString value = column.field == u"pjlr"_s ? u"(COALESCE(h.zjje, 0) - COALESCE(h.jhje, 0))"_s : u"h."_s + column.field;
        sums += u", sum(CASE WHEN h.ywdh LIKE '%TH%' THEN -1 ELSE 1 END * "_s + value + u")"_s;
    }
    ratios(state, floorOf(db, u"SELECT h.*"_s + year + u" ORDER BY h.id DESC LIMIT "_s + rows, t),
           floorOf(db, sums + year, t, 2));
    window.hide();
}

// 出入库对帐单 over the year: both lists' first screens, then their footers
// and the difference of what is owed; the floors read both header tables.
void partnerStatement(benchmark::State& state, Engine engine)
{
    useData(engine);
    Database& db = Data().Conn();
    accounts::TForm_tjbb_crkdzd window;
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    tickYear(window.rq1_bs, window.rq1, window.rq2_bs, window.rq2);
    timeClicks(state, window.Btn_cx, {window.GridEh_xs, window.GridEh_rk}, [&] { window.waitForDifference(); });
    const Binds t{{u"t"_s, kTenantCode}};
    const QString rows = QString::number(rowsOnScreen(*window.GridEh_xs));
    const auto year = [](const QString& table, const QString& offer) -> QString {
        return u" FROM "_s + table + u" WHERE SOFT_ZFDMC = :t AND ywrq >= '2026-01-01' AND ywrq <= '2026-12-31' AND ywdh NOT LIKE '%"_s
            + offer + u"%' AND rk_bs IN ('2', '4')"_s;
    };
    const double screen = floorOf(db, u"SELECT *"_s + year(u"XSGL001"_s, u"BJ"_s) + u" ORDER BY id DESC LIMIT "_s + rows, t)
        + floorOf(db, u"SELECT *"_s + year(u"JHGL001"_s, u"DH"_s) + u" ORDER BY id DESC LIMIT "_s + rows, t);
    const double sums = floorOf(db, u"SELECT count(*), sum(ysje), sum(yisje), sum(sqje)"_s + year(u"XSGL001"_s, u"BJ"_s), t, 2)
        + floorOf(db, u"SELECT count(*), sum(yfje), sum(sfje), sum(sqje)"_s + year(u"JHGL001"_s, u"DH"_s), t, 2);
    ratios(state, screen, sums);
    state.counters["difference"] = window.L_ce->text().contains(u"统计中"_s) ? 0 : 1;
    window.hide();
}

// 销售配件排行榜 over the year: the lines grouped by part, store, model and
// origin, by quantity; the floor groups the joined base tables.
void partRanking(benchmark::State& state, Engine engine)
{
    useData(engine);
    Database& db = Data().Conn();
    accounts::TForm_tjbb_pjphb window;
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    tickYear(window.rq1_bs, window.rq1, window.rq2_bs, window.rq2);
    timeClicks(state, window.Btn_cx, {window.GridEh_pjph});
    const Binds t{{u"t"_s, kTenantCode}};
    const QString rows = QString::number(rowsOnScreen(*window.GridEh_pjph));
    const QString grouped = u"SELECT l.pjbm, l.pjmc, l.cx, l.cd, l.ck, SUM(l.sl) AS sl, SUM(l.xsje) AS xsje, SUM(l.jhje) AS jhje"_s
        + kLineJoin + kSalesYear + u" AND h.rk_bs IN ('2', '4') GROUP BY l.pjbm, l.pjmc, l.cx, l.cd, l.ck HAVING SUM(l.sl) <> 0"_s;
    ratios(state, floorOf(db, grouped + u" ORDER BY sl DESC LIMIT "_s + rows, t, 3),
           floorOf(db, u"SELECT count(*) FROM ("_s + grouped + u") g"_s, t, 2));
    // The rows the list shows: its averages and profit too, ties in the order of the grouped columns.
    const QString shown =
        u"SELECT l.pjbm, l.pjmc, l.cx, l.cd, l.ck, SUM(l.sl) AS sl, ROUND(SUM(l.xsje) * 1.0 / "
        "NULLIF(SUM(l.sl), 0), 2) AS xsdj, SUM(l.xsje) AS xsje, ROUND(SUM(l.jhje) * 1.0 / NULLIF(SUM(l.sl), "
        "0), 2) AS jhdj, SUM(l.jhje) AS jhje, SUM(l.xsje) - SUM(l.jhje) AS lr"_s
        + grouped.mid(grouped.indexOf(u" FROM "_s));
    state.counters["same_rows_floor_ms"] = floorOf(db, shown + u" ORDER BY sl DESC, 1, 2, 3, 4, 5 LIMIT "_s + rows, t,
                                                   3);
    window.hide();
}

// A bench's statement with its bound values written in as literals, for
// the engines' own command-line programs (the values are the bench's own).
QString withLiterals(QString sql, const Binds& binds)
{
    QStringList names = binds.keys();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names) {
        const QVariant value = binds.value(name);
        const QString literal = isNumberType(value) ? value.toString()
                                                    : u"'"_s + value.toString().replace(u"'"_s, u"''"_s) + u"'"_s;
        sql.replace(u":"_s + name, literal);
    }
    return sql;
}

// The engine's own dump of a statement's rows as CSV into a file: sqlite3's
// -csv, psql's COPY ... TO STDOUT; its wall time.
double engineDumpMs(const BenchDatabase& bench, const QString& sql, const QString& file)
{
    QProcess dump;
    dump.setStandardOutputFile(file);
    QString program;
    QStringList arguments;
    if (bench.server().engine == Engine::Sqlite) {
        program = u"sqlite3"_s;
        arguments << u"-readonly"_s << u"-csv"_s << bench.server().sqliteFile(bench.name()) << sql;
    } else {
        program = u"psql"_s;
        arguments = pgConnectionArguments(bench.server());
        arguments << u"-X"_s << u"-q"_s << u"-d"_s << bench.name() << u"-c"_s
                  << u"COPY ("_s + sql + u") TO STDOUT WITH (FORMAT csv)"_s;
    }
    return millisecondsOf([&] {
        dump.start(program, arguments);
        dump.waitForFinished(-1);
    });
}

// 销售历史查询's export of "业务明细" (every sales line of the year) to a
// file as the export button writes it (the file dialog aside): the grid's
// statement read once, each row written as it is read, the progress window
// up. Beside its floor: the engine's own dump of the same rows and columns
// in the same order, as CSV, timed in the same run.
void gridExport(benchmark::State& state, Engine engine, ExportKind kind)
{
    useData(engine);
    BenchDatabase& bench = *year(engine).database;
    sales::TForm_xsgl_xslscx window;
    showYearsLines(window);
    window.lineQuery->click();
    QApplication::processEvents();
    DataGrid& grid = *window.lineGrid;
    benchmark::DoNotOptimize(grid.recordCount());
    QTemporaryDir folder;
    const QString file = folder.filePath(u"导出"_s);
    const int filter = kind == ExportKind::Xls ? 1 : 5;
    double floor = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        ExportOutcome outcome = ExportOutcome::Failed;
        const double ms = millisecondsOf([&] {
            GridRows rows(grid);
            ProgressWindow progress(window.windowTitle(), kExportProgressText, ProgressWindow::Cancel::Offered);
            outcome = exportGrid(rows, file, filter,
                                 [&](qint64 done, qint64 total) { return progress.goOn(done, total); });
        });
        if (outcome != ExportOutcome::Exported) state.SkipWithError("not exported");
        state.SetIterationTime(ms / 1000);
        const QString written = withExportExtension(file, kind);
        bytes = QFileInfo(written).size();
        // AXLE_BENCH_EXPORT_COPY: a folder the written file is kept in, to
        // compare the bytes of two builds.
        if (const QString keep = qEnvironmentVariable("AXLE_BENCH_EXPORT_COPY"); !keep.isEmpty()) {
            const QString kept = QDir(keep).filePath(QFileInfo(written).fileName() + u"."_s + engineName(engine));
            QFile::remove(kept);
            QFile::copy(written, kept);
        }
        QFile::remove(written);
        QStringList fields;
        for (int c : grid.visibleColumns()) fields << grid.columns().at(c).field;
        const QString dumped = folder.filePath(u"dump.csv"_s);
        floor += engineDumpMs(bench, withLiterals(u"SELECT "_s + fields.join(u", "_s) + u" FROM ("_s
                                                      + grid.everyRowStatement() + u") grid_rows"_s,
                                                  grid.binds()),
                              dumped);
        state.counters["floor_bytes"] = double(QFileInfo(dumped).size());
        QFile::remove(dumped);
    }
    const double n = double(state.iterations());
    state.counters["rows"] = grid.recordCount();
    state.counters["columns"] = double(grid.visibleColumns().size());
    state.counters["bytes"] = double(bytes);
    state.counters["floor_ms"] = floor / n;
    window.hide();
}

// 转移/删除 历史记录's transfer of the year's sales (every voucher of the
// sales kind into the archive but the sales on credit still owed, which
// stay) through the product's function, beside its floor: the same vouchers
// moved back by four hand-written statements in one transaction (which
// leaves the year as it was). Runs last: the vouchers are away while it runs.
void historyTransfer(benchmark::State& state, Engine engine)
{
    useData(engine);
    Database& db = Data().Conn();
    UserContext& context = userContext();
    const admin::VoucherKindBox& sales = admin::voucherKindBoxes(VoucherFamily::Sales).front();
    const FamilyDescription& family = voucherFamily(VoucherFamily::Sales);
    const QString headers = db.columns(family.header).join(u", "_s);
    const QString lines = db.columns(family.lines).join(u", "_s);
    double floor = 0;
    admin::VoucherMoveOutcome moved;
    for (auto _ : state) {
        const double ms = millisecondsOf(
            [&] { moved = admin::transferVouchers(db, context, VoucherFamily::Sales, sales, {}); });
        state.SetIterationTime(ms / 1000);
        floor += millisecondsOf([&] {
            Transaction tx(db);
            db.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY id"_s.arg(family.header, headers, family.archiveHeader));
            db.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY id"_s.arg(family.lines, lines, family.archiveLines));
            db.exec(u"DELETE FROM %1"_s.arg(family.archiveLines));
            db.exec(u"DELETE FROM %1"_s.arg(family.archiveHeader));
            tx.commit();
        });
    }
    state.counters["vouchers"] = moved.done;
    state.counters["kept"] = moved.keptOwing;
    state.counters["floor_ms"] = floor / double(state.iterations());
}

void registerAll()
{
    using Run = void (*)(benchmark::State&, Engine);
    const std::pair<const char*, Run> paths[] = {{"SalesHistoryLines", salesHistoryLines},
                                                 {"SalesStatistics", salesStatistics},
                                                 {"PartnerStatement", partnerStatement},
                                                 {"PartRanking", partRanking}};
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        const std::string e = engineName(engine).toStdString();
        benchmark::RegisterBenchmark(("FillYear/" + e).c_str(),
                                     [engine](benchmark::State& s) {
                                         for (auto _ : s) benchmark::DoNotOptimize(year(engine).database);
                                         s.counters["fill_s"] = year(engine).fillSeconds;
                                         s.counters["sales"] = kSales;
                                         s.counters["made"] = kMade;
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        for (const auto& [name, run] : paths) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + e).c_str(),
                                         [engine, run](benchmark::State& s) { run(s, engine); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
        }
    }
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        for (ExportKind kind : {ExportKind::Xls, ExportKind::Csv}) {
            benchmark::RegisterBenchmark(
                ("GridExport/" + engineName(engine).toStdString() + "/" + exportExtension(kind).toStdString()).c_str(),
                [engine, kind](benchmark::State& s) { gridExport(s, engine, kind); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(2);
        }
    }
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        benchmark::RegisterBenchmark(("HistoryTransfer/" + engineName(engine).toStdString()).c_str(),
                                     [engine](benchmark::State& s) { historyTransfer(s, engine); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(2);
    }
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    axle::pressButtonsAtOnce(app);
    axle::bench::registerVoucherFamilies();
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    axle::installData(nullptr);
    axle::bench::closeBenchDatabases();
    return 0;
}
