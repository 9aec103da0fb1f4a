// Issuing a 200-line receipt into a tenant with 1,000,000 stock rows, under
// each price rule, the way the issue dialog does it (issuePurchaseVoucher:
// the header claimed, the lines posted, the supplier registered, the lines'
// tax rate), beside the floor of that rule: the same rows and columns written
// by the fewest hand-written statements that make the rule's change for this
// voucher, in one transaction. The same for a 200-line sale (issueSalesVoucher:
// the header claimed, the stock deducted, the customer registered), with
// zero-stock issue forbidden and allowed. Every iteration of every benchmark
// starts from the same stock: what the previous one changed is put back
// before the timer starts.

#include "common/StockMatch.h"
#include "common/TextRoutines.h"
#include "platform/HeapTuning.h"
#include "purchasing/PurchaseIssue.h"
#include "sales/SalesIssue.h"
#include "support/BenchDatabases.h"
#include "support/BenchFamilies.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <optional>

#include <unistd.h>

namespace axle::bench {
namespace {

using namespace Qt::StringLiterals;

const int kStockRows = benchStockRows();
constexpr int kNames = 100'000;
constexpr int kLines = 200;
constexpr int kNewLines = 50;  // parts not in stock yet
constexpr double kTaxRate = 17;
const QString kVoucher = u"RK-BENCH-001"_s;
const QString kSupplier = u"配件公司"_s;
const QString kSale = u"XS-BENCH-001"_s;
const QString kCustomer = u"华通汽修"_s;

// The stock as the benchmarks found it: the highest id and the rows the
// voucher's lines join, with their quantity and cost.
struct StockBefore {
    qint64 lastId = 0;
    std::vector<Row> joined;
};

struct Setup {
    BenchDatabase* database = nullptr;
    StockBefore before;
    QString supplierInitials, supplierWubi;
};

QString partCode(int line) { return u"B%1"_s.arg(1 + line * (kStockRows / kLines)); }

Setup& setup(Engine engine)
{
    static std::map<Engine, Setup> setups;
    Setup& s = setups[engine];
    if (s.database) return s;
    s.database = &stockDatabase(engine, kStockRows, kNames);
    Database& db = s.database->db();
    s.before.lastId = db.scalar(u"SELECT max(id) FROM KCGL001"_s).toLongLong();
    for (int i = 0; i < kLines - kNewLines; ++i) {
        const auto rows = db.rows(u"SELECT id, sl, jhdj FROM KCGL001 WHERE SOFT_ZFDMC = :t AND pjbm = :code"_s,
                                  {{u"t"_s, kTenantCode}, {u"code"_s, partCode(i)}});
        s.before.joined.insert(s.before.joined.end(), rows.begin(), rows.end());
    }
    s.supplierInitials = PinyinInitials(kSupplier);
    s.supplierWubi = WubiInitials(db, kSupplier);
    return s;
}

// Puts the stock back as it was and writes a fresh parked receipt: lines of
// parts spread over the stock at three prices, and some new parts.
void prepare(Database& db, const StockBefore& before)
{
    Transaction tx(db);
    db.exec(u"DELETE FROM KCGL001 WHERE id > :last"_s, {{u"last"_s, before.lastId}});
    for (const Row& row : before.joined) {
        db.exec(u"UPDATE KCGL001 SET sl = :sl, jhdj = :jhdj WHERE id = :id"_s,
                {{u"sl"_s, row.value(u"sl"_s)}, {u"jhdj"_s, row.value(u"jhdj"_s)}, {u"id"_s, row.value(u"id"_s)}});
    }
    db.exec(u"DELETE FROM KHGL002 WHERE SOFT_ZFDMC = :t AND mc = :mc"_s, {{u"t"_s, kTenantCode}, {u"mc"_s, kSupplier}});
    const Binds voucher{{u"n"_s, kVoucher}, {u"t"_s, kTenantCode}};
    db.exec(u"DELETE FROM JHGL001 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s, voucher);
    db.exec(u"DELETE FROM JHGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s, voucher);
    db.exec(u"INSERT INTO JHGL001 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) "
            "VALUES (:n, '1', 0, :t, '0001', '操作员')"_s,
            voucher);
    for (int i = 0; i < kLines; ++i) {
        const bool isNew = i >= kLines - kNewLines;
        const int part = 1 + i * (kStockRows / kLines);
        db.exec(u"INSERT INTO JHGL002 (ywdh, pjbm, pjmc, cx, cd, ck, sl, jhdj, rk_bs, SOFT_ZFDMC, sys_Code, sys_Name) "
                "VALUES (:n, :code, :name, '车型', '产地', '一号库', 3, :price, '0', :t, '0001', '操作员')"_s,
                {{u"n"_s, kVoucher},
                 {u"t"_s, kTenantCode},
                 {u"code"_s, isNew ? u"NEW%1"_s.arg(i) : partCode(i)},
                 {u"name"_s, u"配件%1"_s.arg(part % kNames)},
                 {u"price"_s, 5.0 + (i % 3)}});
    }
    tx.commit();
}

// A receipt of many lines, written set-based: line i of n takes part
// 1 + i * (rows / n) (codes unique, names repeating every 100,000 parts),
// every fourth line a part not in stock yet, at three prices. The rows the
// previous such receipt joined get back the stock's first quantity and cost.
void prepareBig(Database& db, const StockBefore& before, int lines)
{
    Transaction tx(db);
    const Binds voucher{{u"n"_s, kVoucher}, {u"t"_s, kTenantCode}};
    db.exec(u"DELETE FROM KCGL001 WHERE id > :last"_s, {{u"last"_s, before.lastId}});
    db.exec(u"UPDATE KCGL001 SET sl = 10, jhdj = 5 WHERE SOFT_ZFDMC = :t AND pjbm IN (SELECT pjbm FROM JHGL002 WHERE "
            "SOFT_ZFDMC = :t AND ywdh = :n)"_s,
            voucher);
    for (const Row& row : before.joined) {
        db.exec(u"UPDATE KCGL001 SET sl = :sl, jhdj = :jhdj WHERE id = :id"_s,
                {{u"sl"_s, row.value(u"sl"_s)}, {u"jhdj"_s, row.value(u"jhdj"_s)}, {u"id"_s, row.value(u"id"_s)}});
    }
    db.exec(u"DELETE FROM KHGL002 WHERE SOFT_ZFDMC = :t AND mc = :mc"_s, {{u"t"_s, kTenantCode}, {u"mc"_s, kSupplier}});
    db.exec(u"DELETE FROM JHGL001 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s, voucher);
    db.exec(u"DELETE FROM JHGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s, voucher);
    db.exec(u"INSERT INTO JHGL001 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) "
            "VALUES (:n, '1', 0, :t, '0001', '操作员')"_s,
            voucher);
    const QString part = u"(1 + s.i * %1)"_s.arg(kStockRows / lines);
    db.exec(u"WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
            "INSERT INTO JHGL002 (ywdh, pjbm, pjmc, cx, cd, ck, sl, jhdj, rk_bs, SOFT_ZFDMC, sys_Code, sys_Name) "
            "SELECT :n, CASE WHEN s.i % 4 = 3 THEN 'NEW' || s.i ELSE 'B' || %2 END, '配件' || (%2 % %3), '车型', "
            "'产地', '一号库', 3, 5 + s.i % 3, '0', :t, '0001', '操作员' FROM s ORDER BY s.i"_s
                .arg(lines - 1)
                .arg(part)
                .arg(kNames),
            voucher);
    tx.commit();
}

UserContext contextFor(const char* rule)
{
    UserContext context;
    context.TenantCode = kTenantCode;
    context.CurrentUserCode = u"0001"_s;
    context.CurrentUserName = u"操作员"_s;
    context.Parameters.rkjgbz = QString::fromLatin1(rule);
    context.Parameters.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc});
    return context;
}

vouchers::VoucherHeader headerOf(const Setup& s)
{
    vouchers::VoucherHeader header;
    header.ywdh = kVoucher;
    header.ywrq = QDate(2026, 12, 16);
    header.partner = kSupplier;
    header.partnerPinyin = s.supplierInitials;
    header.partnerWubi = s.supplierWubi;
    header.paymentKind = u"现金"_s;
    header.paymentFlag = u"1"_s;
    header.invoiceKind = u"普通发票"_s;
    header.taxRate = Money::fromDouble(kTaxRate);
    header.clerk = u"操作员"_s;
    header.salesman = u"业务员"_s;
    header.total = Money::fromDouble(3.0 * (5 + 6 + 7) * kLines / 3);
    return header;
}

// The CPU time the PostgreSQL server process of the connection has used, in
// milliseconds (user and system, from /proc); nothing on SQLite.
class ServerCpu {
public:
    explicit ServerCpu(Database& db)
    {
        if (db.engine() == Engine::Postgres) pid_ = db.scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
    }
    std::optional<double> milliseconds() const
    {
        if (!pid_) return std::nullopt;
        QFile file(u"/proc/%1/stat"_s.arg(*pid_));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray text = file.readAll();
        // The fields after the command's closing bracket; utime and stime are the 14th and 15th.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13) return std::nullopt;
        return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    std::optional<qint64> pid_;
};

// What the server would otherwise do in the middle of a timed step, done
// before it: on PostgreSQL the search indexes' pending entries merged and the
// changed pages written out, so that no step pays for what an earlier one left.
void settle(Database& db)
{
    if (db.engine() != Engine::Postgres) return;
    db.exec(u"SELECT gin_clean_pending_list(i.indexrelid) FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
            "JOIN pg_am a ON a.oid = c.relam WHERE a.amname = 'gin'"_s);
    db.exec(u"CHECKPOINT"_s);
}

// Runs the timed step once per iteration after prepare (not timed) and
// reports the server's CPU time per iteration beside Google Benchmark's own
// columns.
template <class Prepare, class Step>
void timeSteps(benchmark::State& state, Database& db, Prepare prepare, Step step, int lines = kLines)
{
    const ServerCpu server(db);
    double serverMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        settle(db);
        const std::optional<double> start = server.milliseconds();
        state.ResumeTiming();
        step();
        state.PauseTiming();
        if (start) serverMs += *server.milliseconds() - *start;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
    if (server.milliseconds()) state.counters["server_cpu_ms"] = serverMs / static_cast<double>(state.iterations());
}

// A receipt's step from the same stock each time: the 200-line receipt, or
// one of `lines` lines (bigReceipt) when given.
template <class Step>
void measure(benchmark::State& state, Engine engine, Step step, int lines = kLines)
{
    Setup& s = setup(engine);
    Database& db = s.database->db();
    timeSteps(
        state, db, [&] { lines == kLines ? prepare(db, s.before) : prepareBig(db, s.before, lines); },
        [&] { step(db, s); }, lines);
    // What the last iteration left, the same for a rule's path and its floor:
    // the rows added and the value of the rows touched.
    Binds last{{u"last"_s, s.before.lastId}};
    QStringList ids;
    for (const Row& row : s.before.joined) ids << row.value(u"id"_s).toString();
    state.counters["rows_added"] = db.scalar(u"SELECT count(*) FROM KCGL001 WHERE id > :last"_s, last).toDouble();
    state.counters["stock_value"] =
        db.scalar(u"SELECT sum(jhje) FROM KCGL001 WHERE id > :last OR id IN ("_s + ids.join(u", "_s) + u")"_s, last)
            .toDouble();
}

// The window's path: what the issue dialog's "开单" runs for a direct issue.
void issueReceipt(benchmark::State& state, Engine engine, const char* rule, int lines = kLines)
{
    const UserContext context = contextFor(rule);
    measure(
        state, engine,
        [&](Database& db, const Setup& s) {
            purchasing::issuePurchaseVoucher(db, context, headerOf(s), {}, vouchers::IssueMode::Direct, QTime(12, 0));
        },
        lines);
}

// The floor of a rule. Every part of the voucher appears on one line and
// joins at most one row (codes are unique), so the lines join the rows
// directly: the header claimed with the issue's columns, the joined rows
// changed by the rule, the lines that joined none made rows with the columns
// the posting writes, the lines marked posted, the supplier added.
void floorStatements(benchmark::State& state, Engine engine, const char* rule, int lines = kLines)
{
    const QString code = QString::fromLatin1(rule);
    const bool perCost = code == u"FJJRK"_s;
    QString set = u"sl = KCGL001.sl + l.sl"_s;
    if (code == u"JJRK"_s) {
        // SQLite keeps whole numbers of these columns as integers: 1.0 makes the division exact.
        set += u", jhdj = CASE WHEN KCGL001.sl + l.sl = 0 THEN l.jhdj ELSE ROUND((KCGL001.sl * KCGL001.jhdj + "
               "l.sl * l.jhdj) * 1.0 / (KCGL001.sl + l.sl), 2) END"_s;
    } else if (code == u"HRWZ"_s) {
        set += u", jhdj = l.jhdj"_s;
    }
    const QString joins = u"k.SOFT_ZFDMC = l.SOFT_ZFDMC AND k.pjbm = l.pjbm AND k.pjmc = l.pjmc AND k.ck_bs = '0'"_s
                          + (perCost ? u" AND k.jhdj = l.jhdj"_s : QString());
    QString joined = joins;
    joined.replace(u"k."_s, u"KCGL001."_s);
    measure(state, engine, [&](Database& db, const Setup& s) {
        const vouchers::VoucherHeader h = headerOf(s);
        const Binds voucher{{u"n"_s, kVoucher}, {u"t"_s, kTenantCode}};
        Transaction tx(db);
        db.exec(u"UPDATE JHGL001 SET rk_bs = '2', ywrq = :ywrq, ywsj = '12:00:00', gysmc = :gysmc, gysmc_jm = :jm, "
                "gysmc_wbjm = :wbjm, gysdm = '', lxr = '', lxdh = '', fkfs = :fkfs, fplx = :fplx, sl = :sl, "
                "fkfs_bs = :fkfs_bs, zdy = :zdy, ywy = :ywy, bz = '', yfyf = 0, sfje = 0, dsfke = 0, hxje = 0, "
                "zjje = :zjje, sys_Code = '0001', sys_Name = '操作员' "
                "WHERE SOFT_ZFDMC = :t AND ywdh = :n AND rk_bs IN ('1', '3')"_s,
                {{u"n"_s, kVoucher},
                 {u"t"_s, kTenantCode},
                 {u"ywrq"_s, h.ywrq.toString(u"yyyy-MM-dd"_s)},
                 {u"gysmc"_s, h.partner},
                 {u"jm"_s, h.partnerPinyin},
                 {u"wbjm"_s, h.partnerWubi},
                 {u"fkfs"_s, h.paymentKind},
                 {u"fplx"_s, h.invoiceKind},
                 {u"sl"_s, h.taxRate.bound()},
                 {u"fkfs_bs"_s, h.paymentFlag},
                 {u"zdy"_s, h.clerk},
                 {u"ywy"_s, h.salesman},
                 {u"zjje"_s, h.total.bound()}});
        db.exec(u"UPDATE KCGL001 SET "_s + set
                    + u" FROM JHGL002 l WHERE l.SOFT_ZFDMC = :t AND l.ywdh = :n AND "_s + joined,
                voucher);
        db.exec(u"INSERT INTO KCGL001 (pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, "
                "hw, kcsx, kcxx, sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, bz, SOFT_ZFDMC, sys_Code, sys_Name) "
                "SELECT pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm, ck, hw, kcsx, "
                "kcxx, sl, jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, pjbz, SOFT_ZFDMC, sys_Code, sys_Name FROM JHGL002 l "
                "WHERE l.SOFT_ZFDMC = :t AND l.ywdh = :n AND NOT EXISTS (SELECT 1 FROM KCGL001 k WHERE "_s
                    + joins + u") ORDER BY l.id"_s,
                voucher);
        db.exec(u"UPDATE JHGL002 SET rk_bs = '1', zzsl = :tax WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s,
                {{u"n"_s, kVoucher}, {u"t"_s, kTenantCode}, {u"tax"_s, kTaxRate}});
        db.exec(u"INSERT INTO KHGL002 (mc, mc_jm, mc_wbjm, SOFT_ZFDMC, sys_Code, sys_Name) SELECT :mc, :jm, :wbjm, :t, "
                "'0001', '操作员' WHERE NOT EXISTS (SELECT 1 FROM KHGL002 WHERE SOFT_ZFDMC = :t AND mc = :mc)"_s,
                {{u"mc"_s, kSupplier}, {u"jm"_s, s.supplierInitials}, {u"wbjm"_s, s.supplierWubi}, {u"t"_s, kTenantCode}});
        tx.commit();
    }, lines);
}

// The line counts of the big receipts: AXLE_BENCH_LINES ("2000 20000 100000" by default).
std::vector<int> bigReceiptLines()
{
    std::vector<int> counts;
    for (const QString& word : qEnvironmentVariable("AXLE_BENCH_LINES", u"2000 20000 100000"_s).split(u' ', Qt::SkipEmptyParts))
        if (const int n = word.toInt(); n > 0) counts.push_back(n);
    return counts;
}

// ---- the sale

// The stock rows the sale's lines take from, one each, spread over the
// stock (beside the receipt's rows), as they were.
struct SaleSetup {
    BenchDatabase* database = nullptr;
    std::vector<Row> rows;  // id, sl
    QString customerInitials, customerWubi;
};

SaleSetup& saleSetup(Engine engine)
{
    static std::map<Engine, SaleSetup> setups;
    SaleSetup& s = setups[engine];
    if (s.database) return s;
    s.database = &stockDatabase(engine, kStockRows, kNames);
    Database& db = s.database->db();
    for (int i = 0; i < kLines; ++i) {
        const auto rows = db.rows(u"SELECT id, sl FROM KCGL001 WHERE SOFT_ZFDMC = :t AND pjbm = :code"_s,
                                  {{u"t"_s, kTenantCode}, {u"code"_s, u"B%1"_s.arg(2 + i * (kStockRows / kLines))}});
        s.rows.push_back(rows.front());
    }
    s.customerInitials = PinyinInitials(kCustomer);
    s.customerWubi = WubiInitials(db, kCustomer);
    return s;
}

// Puts the rows back as they were and writes a fresh parked sale of one to
// three pieces of each.
void prepareSale(Database& db, const SaleSetup& s)
{
    Transaction tx(db);
    for (const Row& row : s.rows)
        db.exec(u"UPDATE KCGL001 SET sl = :sl WHERE id = :id"_s, {{u"sl"_s, row.value(u"sl"_s)}, {u"id"_s, row.value(u"id"_s)}});
    db.exec(u"DELETE FROM KHGL001 WHERE SOFT_ZFDMC = :t AND mc = :mc"_s, {{u"t"_s, kTenantCode}, {u"mc"_s, kCustomer}});
    const Binds voucher{{u"n"_s, kSale}, {u"t"_s, kTenantCode}};
    db.exec(u"DELETE FROM XSGL001 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s, voucher);
    db.exec(u"DELETE FROM XSGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s, voucher);
    db.exec(u"INSERT INTO XSGL001 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) "
            "VALUES (:n, '1', 0, :t, '0001', '操作员')"_s,
            voucher);
    for (size_t i = 0; i < s.rows.size(); ++i) {
        db.exec(u"INSERT INTO XSGL002 (glkc_id, ywdh, ck_dd, pjbm, pjmc, ck, sl, sl_yk, sl_kt, jhdj, xsdj, rk_bs, "
                "SOFT_ZFDMC, sys_Code, sys_Name) SELECT id, :n, '0', pjbm, pjmc, ck, :sl, :sl, :sl, jhdj, xsdj, '0', "
                "SOFT_ZFDMC, '0001', '操作员' FROM KCGL001 WHERE id = :id"_s,
                {{u"n"_s, kSale}, {u"sl"_s, 1 + static_cast<int>(i % 3)}, {u"id"_s, s.rows[i].value(u"id"_s)}});
    }
    tx.commit();
}

vouchers::VoucherHeader saleHeaderOf(const SaleSetup& s)
{
    vouchers::VoucherHeader header;
    header.ywdh = kSale;
    header.ywrq = QDate(2026, 12, 16);
    header.partner = kCustomer;
    header.partnerPinyin = s.customerInitials;
    header.partnerWubi = s.customerWubi;
    header.paymentKind = u"现金"_s;
    header.paymentFlag = u"1"_s;
    header.invoiceKind = u"普通发票"_s;
    header.taxRate = Money::fromDouble(kTaxRate);
    header.clerk = u"操作员"_s;
    header.salesman = u"业务员"_s;
    header.repayment = sales::Repayment{false, QDate()};
    return header;
}

// What the customer pays at the issue: about what the lines come to.
constexpr double kSaleTotal = 2.0 * 8 * kLines;

template <class Step>
void measureSale(benchmark::State& state, Engine engine, Step step)
{
    SaleSetup& s = saleSetup(engine);
    Database& db = s.database->db();
    timeSteps(state, db, [&] { prepareSale(db, s); }, [&] { step(db, s); });
    // What the last iteration left, the same for the path and its floor.
    QStringList ids;
    for (const Row& row : s.rows) ids << row.value(u"id"_s).toString();
    state.counters["stock_left"] =
        db.scalar(u"SELECT sum(sl) FROM KCGL001 WHERE id IN ("_s + ids.join(u", "_s) + u")"_s).toDouble();
    state.counters["lines_posted"] =
        db.scalar(u"SELECT count(*) FROM XSGL002 WHERE ywdh = :n AND rk_bs = '1' AND sl_1 = sl"_s, {{u"n"_s, kSale}})
            .toDouble();
}

// The window's path: what the issue dialog's "销售出库" runs, under ckslsz.
void issueSale(benchmark::State& state, Engine engine, const char* ckslsz)
{
    UserContext context = contextFor("JJRK");
    context.Parameters.ckslsz = QString::fromLatin1(ckslsz);
    measureSale(state, engine, [&](Database& db, const SaleSetup& s) {
        sales::issueSalesVoucher(db, context, sales::salesKind(), saleHeaderOf(s), {Money::fromDouble(kSaleTotal), {}, {}, Money::fromDouble(kSaleTotal), {}},
                                 vouchers::IssueMode::Direct, QTime(12, 0));
    });
}

// The floor of the sale: the header claimed with the issue's columns, the
// stock rows the lines point at lowered by what the lines take (every row on
// one line here; with zero-stock issue forbidden only while the row holds
// it, and the issue stands only when every line's row did), the lines
// marked, the customer added.
void saleFloorStatements(benchmark::State& state, Engine engine, const char* ckslsz)
{
    const bool whileHeld = QString::fromLatin1(ckslsz) == u"N"_s;
    measureSale(state, engine, [&](Database& db, const SaleSetup& s) {
        const vouchers::VoucherHeader h = saleHeaderOf(s);
        const Binds voucher{{u"n"_s, kSale}, {u"t"_s, kTenantCode}};
        Transaction tx(db);
        db.exec(u"UPDATE XSGL001 SET rk_bs = '2', ywrq = :ywrq, ywsj = '12:00:00', khmc = :khmc, khmc_jm = :jm, "
                "khmc_wbjm = :wbjm, khdm = '', lxr = '', lxdh = '', fkfs = :fkfs, fplx = :fplx, sl = :sl, "
                "fkfs_bs = :fkfs_bs, zdy = :zdy, ywy = :ywy, bz = '', ysfs = '', bzfs = '', yfyf = 0, yhje = 0, "
                "yisje = :received, dsjke = :received, hxje = 0, hkrq = NULL, hkbs = '0', "
                "zjje = (SELECT SUM(xsje) FROM XSGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n), "
                "zjje_dd = (SELECT SUM(xsje) FROM XSGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n), "
                "jhje = (SELECT SUM(jhje) FROM XSGL002 WHERE SOFT_ZFDMC = :t AND ywdh = :n), "
                "sys_Code = '0001', sys_Name = '操作员' "
                "WHERE SOFT_ZFDMC = :t AND ywdh = :n AND rk_bs IN ('0', '1', '2', '3', '4')"_s,
                {{u"n"_s, kSale},
                 {u"t"_s, kTenantCode},
                 {u"ywrq"_s, h.ywrq.toString(u"yyyy-MM-dd"_s)},
                 {u"khmc"_s, h.partner},
                 {u"jm"_s, h.partnerPinyin},
                 {u"wbjm"_s, h.partnerWubi},
                 {u"fkfs"_s, h.paymentKind},
                 {u"fplx"_s, h.invoiceKind},
                 {u"sl"_s, h.taxRate.bound()},
                 {u"fkfs_bs"_s, h.paymentFlag},
                 {u"zdy"_s, h.clerk},
                 {u"ywy"_s, h.salesman},
                 {u"received"_s, kSaleTotal}});
        const int taken = db.execAffected(
            u"UPDATE KCGL001 SET sl = KCGL001.sl - l.sl_x FROM XSGL002 l WHERE l.SOFT_ZFDMC = :t AND l.ywdh = :n "
            "AND KCGL001.id = l.glkc_id AND KCGL001.SOFT_ZFDMC = :t"_s
                + (whileHeld ? u" AND KCGL001.sl >= l.sl_x"_s : QString()),
            voucher);
        if (taken != kLines) throw DbError(u"short stock"_s);
        db.exec(u"UPDATE XSGL002 SET rk_bs = '1', sl_1 = sl, zzsl = :tax WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s,
                {{u"n"_s, kSale}, {u"t"_s, kTenantCode}, {u"tax"_s, kTaxRate}});
        db.exec(u"INSERT INTO KHGL001 (mc, mc_jm, mc_wbjm, SOFT_ZFDMC, sys_Code, sys_Name) SELECT :mc, :jm, :wbjm, :t, "
                "'0001', '操作员' WHERE NOT EXISTS (SELECT 1 FROM KHGL001 WHERE SOFT_ZFDMC = :t AND mc = :mc)"_s,
                {{u"mc"_s, kCustomer}, {u"jm"_s, s.customerInitials}, {u"wbjm"_s, s.customerWubi}, {u"t"_s, kTenantCode}});
        tx.commit();
    });
}

void registerAll()
{
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        const std::string e = engineName(engine).toStdString();
        for (const char* rule : {"JJRK", "XRWZ", "HRWZ", "FJJRK"}) {
            benchmark::RegisterBenchmark(("ReceiptIssue/" + e + "/" + rule).c_str(),
                                         [engine, rule](benchmark::State& s) { issueReceipt(s, engine, rule); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20);
            benchmark::RegisterBenchmark(("HandWrittenFloor/" + e + "/" + rule).c_str(),
                                         [engine, rule](benchmark::State& s) { floorStatements(s, engine, rule); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20);
        }
        // Receipts of many lines under the moving average: the posting's
        // time per line should not grow with the lines.
        for (const int lines : bigReceiptLines()) {
            const std::string n = std::to_string(lines);
            benchmark::RegisterBenchmark(("BigReceipt/" + e + "/" + n).c_str(),
                                         [engine, lines](benchmark::State& s) { issueReceipt(s, engine, "JJRK", lines); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(("BigReceiptFloor/" + e + "/" + n).c_str(),
                                         [engine, lines](benchmark::State& s) { floorStatements(s, engine, "JJRK", lines); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        for (const char* ckslsz : {"N", "Y"}) {
            benchmark::RegisterBenchmark(("SalesIssue/" + e + "/" + ckslsz).c_str(),
                                         [engine, ckslsz](benchmark::State& s) { issueSale(s, engine, ckslsz); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20);
            benchmark::RegisterBenchmark(("SalesFloor/" + e + "/" + ckslsz).c_str(),
                                         [engine, ckslsz](benchmark::State& s) { saleFloorStatements(s, engine, ckslsz); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20);
        }
    }
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    QCoreApplication app(argc, argv);
    axle::bench::registerVoucherFamilies();  // the issues read their family's tables
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    axle::bench::closeBenchDatabases();
    return 0;
}
