// Eight workstations at once on one database: eight processes of this test
// program post receipts, reserve numbers and open vouchers through the
// window-free functions, on PostgreSQL and on one SQLite file.

#include "WorkstationProcesses.h"

#include "accounts/Wages.h"
#include "common/BusinessNumber.h"
#include "common/StockMatch.h"
#include "purchasing/PurchaseIssue.h"
#include "schema/OpenRegistrations.h"
#include "sales/SalesIssue.h"
#include "sales/SalesStockDeduction.h"
#include "schema/Procedures.h"
#include "support/TestDatabases.h"

#include <QProcess>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kWorkers = 8;
constexpr int kRounds = 5;
constexpr int kParts = 4;
// Deliberately scarce for the sales test: its 40 vouchers together ask for about 80 pieces of each
// part, against 10 in stock.
constexpr double kOpeningQuantity = 10;
constexpr double kOpeningCost = 5;
const QDate kDay(2007, 11, 22);
const QString kHeldVoucher = u"RK-000777"_s;

QString partName(int part) { return u"配件%1"_s.arg(part); }
// Differs from the names partName gives, so addOpeningStock never makes a row for these parts.
QString newPartName(int round) { return u"新配件%1"_s.arg(round); }

// What worker index receives of a part in a round.
struct Received {
    double quantity;
    double price;
};

// Depends on its arguments alone, so a worker can work out again what it brought instead of
// carrying it along.
Received received(const QString& rule, int index, int round, int part)
{
    const double quantity = 1 + (index + round + part) % 3;
    // Under the per-cost rule two costs, one of them new to stock.
    if (rule == u"FJJRK"_s) return {quantity, (index + round) % 2 ? 6.0 : 5.0};
    // Index 3, round 2, part 1 gives 1 + 6 % 3 = 1 piece at 5 + 3 + 0.5 + 1 = 9.5. Under the
    // per-cost rule the same worker and round would give 6.0, as 3 + 2 is odd.
    return {quantity, 5 + index + 0.25 * round + part};
}

UserContext workerContext(const QString& rule)
{
    UserContext context;
    context.TenantCode = kTenantCode;
    context.CurrentUserCode = u"0001"_s;
    context.CurrentUserName = u"操作员"_s;
    // Jobs started without a rule get JJRK.
    context.Parameters.rkjgbz = rule.isEmpty() ? u"JJRK"_s : rule;
    // These tests give a part the same pjmc and the same ck 'A' everywhere, so workers receiving
    // it compete for the same stock row.
    context.Parameters.rkppbz = stockMatchText({MatchField::pjmc, MatchField::ck});
    context.Parameters.djbhsz = u"0"_s;
    return context;
}

// A parked receipt with one line per part, in the order given; its number.
QString parkReceipt(Database& db, const UserContext& context, const std::vector<std::pair<QString, Received>>& lines)
{
    // No header is inserted in this function: the reservation itself leaves the row in JHGL001
    // that the update at the end changes.
    const auto number = reserveBusinessNumber(db, context, u"JHGL001"_s, u"RK"_s, kDay);
    if (!number) throw DbError(kNumberTakenText);
    for (const auto& [part, line] : lines) {
        // The three quantity columns start out equal. Lines begin with rk_bs '0' and the header is
        // then set to '1'; after a successful issue the tests expect '1' on the lines and '2' on
        // the header.
        db.exec(u"INSERT INTO JHGL002 (ywdh, pjbm, pjmc, ck, sl, sl_yk, sl_kt, jhdj, rk_bs, SOFT_ZFDMC, sys_Code, sys_Name) "
                "VALUES (:ywdh, 'P', :pjmc, 'A', :sl, :sl, :sl, :jhdj, '0', :tenant, '0001', '操作员')"_s,
                {{u"ywdh"_s, *number}, {u"pjmc"_s, part}, {u"sl"_s, line.quantity}, {u"jhdj"_s, line.price},
                 {u"tenant"_s, context.TenantCode}});
    }
    db.exec(u"UPDATE JHGL001 SET rk_bs = '1' WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
            {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, *number}});
    return *number;
}

void issue(Database& db, const UserContext& context, const QString& ywdh)
{
    vouchers::VoucherHeader header;
    header.ywdh = ywdh;
    header.ywrq = kDay;
    // The same partner for every receipt, so the workers also compete to create its one KHGL002
    // row, which the receipts test counts.
    header.partner = u"配件公司"_s;
    header.taxRate = 17_money;
    purchasing::issuePurchaseVoucher(db, context, header, {}, purchasing::IssueMode::Direct, clockTime());
}

// ---- the workers' jobs

// Receipts of every part with the lines in an order of the worker's own; each
// reports, per part, what it brought and the row as its issue left it
// (read in the same transaction, so before any later posting).
void postReceipts(const WorkerJob& job)
{
    auto db = workerConnection();
    const UserContext context = workerContext(job.value);
    const bool perCost = job.value == u"FJJRK"_s;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<int> order(kParts);
        std::iota(order.begin(), order.end(), 0);
        // 97 is larger than kRounds, so no two pairs of worker and round share a seed, and a run
        // can be repeated with the same orders. Differing orders matter because transactions that
        // lock the same rows in opposite order can deadlock.
        std::mt19937 random(static_cast<unsigned>(job.index * 97 + round));
        std::shuffle(order.begin(), order.end(), random);
        std::vector<std::pair<QString, Received>> lines;
        for (int part : order) lines.emplace_back(partName(part), received(job.value, job.index, round, part));
        // Parked before the transaction begins, so the number and the lines exist already when the
        // issue starts.
        const QString ywdh = parkReceipt(*db, context, lines);
        QStringList after;
        runInTransaction(*db, [&] {
            issue(*db, context, ywdh);
            // Should the body run more than once, only the lines of the last run are kept.
            after.clear();
            for (int part = 0; part < kParts; ++part) {
                const Received r = received(job.value, job.index, round, part);
                // Under the per-cost rule a part can have several rows, and the price picks the
                // one this receipt went to. Otherwise the part has a single row.
                const auto rows = db->rows(u"SELECT sl, jhdj FROM KCGL001 WHERE SOFT_ZFDMC = :tenant AND pjmc = :pjmc "_s
                                               + (perCost ? u"AND jhdj = :price "_s : u""_s) + u"ORDER BY id"_s,
                                           {{u"tenant"_s, context.TenantCode}, {u"pjmc"_s, partName(part)}, {u"price"_s, r.price}});
                if (rows.empty()) throw DbError(u"no stock row of "_s + partName(part));
                // Quantities are whole and prices go in quarters, so the default six digits carry
                // them exactly. The stock values get 17 significant digits, enough for a double to
                // survive the way through text unchanged.
                after << u"post|%1|%2|%3|%4|%5"_s.arg(part)
                             .arg(r.quantity)
                             .arg(r.price)
                             .arg(rows.front().value(u"sl"_s).toDouble(), 0, 'g', 17)
                             .arg(rows.front().value(u"jhdj"_s).toDouble(), 0, 'g', 17);
            }
        });
        // Reported only after the transaction has returned, so a posting that failed with an
        // exception leaves no line for the test to count.
        for (const QString& line : after) report(line);
    }
}

// Each round a part that no stock row holds yet, 2 pieces from every worker.
void postNewParts(const WorkerJob&)
{
    auto db = workerConnection();
    const UserContext context = workerContext(u"JJRK"_s);
    // Only the gate lines the workers up; there is no barrier between rounds. The eight receipts
    // of a round bring 8 * 2 = 16 pieces of its part in all.
    for (int round = 0; round < kRounds; ++round)
        issue(*db, context, parkReceipt(*db, context, {{newPartName(round), {2, 7}}}));
}

void reserveNumbers(const WorkerJob&)
{
    auto db = workerConnection();
    const UserContext context = workerContext(QString());
    for (int i = 0; i < 20; ++i) {
        const auto number = reserveBusinessNumber(*db, context, u"XSGL001"_s, u"XS"_s, kDay);
        // A refusal is reported and not thrown, so the worker goes on to its remaining attempts
        // and the test sees the refusal itself.
        report(number ? u"number|"_s + *number : u"refused"_s);
    }
}

// Pays all for the same months as every other worker.
void payAllMonths(const WorkerJob&)
{
    auto db = workerConnection();
    const UserContext context = workerContext(QString());
    // All workers take the months in the same order, which keeps them competing for the same
    // month.
    for (int month = 1; month <= 12; ++month) {
        const accounts::PayAllOutcome outcome =
            accounts::payAllWages(*db, context, {kDay, QTime(9, 0), 2024, month, u"现金"_s, u"操作员"_s});
        // The count is what this call paid, so a worker that comes too late for a month adds 0 to
        // the test's sum.
        report(u"paid|%1|%2"_s.arg(month).arg(outcome.paid));
    }
}

// What worker index sells of a part in a round.
double sold(int index, int round, int part) { return 1 + (index + round + part) % 3; }

// Sales of every part, the lines in an order of the worker's own, under
// "禁止零库存出库"; each reports the voucher sold or the refusal.
void sellParts(const WorkerJob& job)
{
    auto db = workerConnection();
    UserContext context = workerContext(QString());
    context.Parameters.ckslsz = u"N"_s;
    for (int round = 0; round < kRounds; ++round) {
        const auto number = reserveBusinessNumber(*db, context, u"XSGL001"_s, u"XS"_s, kDay);
        if (!number) throw DbError(kNumberTakenText);
        std::vector<int> order(kParts);
        std::iota(order.begin(), order.end(), 0);
        // As with the receipts, 31 exceeds kRounds, so each pair of worker and round has its own
        // seed.
        std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(job.index * 31 + round)));
        for (int part : order) {
            // Copies the line from the stock row, so glkc_id points at the very row to be taken
            // from. One line results per matching stock row; addOpeningStock provides exactly one
            // for each part.
            db->exec(u"INSERT INTO XSGL002 (glkc_id, ywdh, ck_dd, pjmc, ck, sl, sl_yk, sl_kt, xsdj, rk_bs, SOFT_ZFDMC) "
                     "SELECT id, :ywdh, '0', pjmc, ck, :sl, :sl, :sl, 9, '0', SOFT_ZFDMC FROM KCGL001 "
                     "WHERE SOFT_ZFDMC = :tenant AND pjmc = :pjmc"_s,
                     {{u"ywdh"_s, *number}, {u"sl"_s, sold(job.index, round, part)}, {u"pjmc"_s, partName(part)},
                      {u"tenant"_s, context.TenantCode}});
        }
        db->exec(u"UPDATE XSGL001 SET rk_bs = '1' WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh"_s,
                 {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, *number}});
        vouchers::VoucherHeader header;
        header.ywdh = *number;
        header.ywrq = kDay;
        header.taxRate = 17_money;
        // A refusal is an expected outcome here: it is reported and the next round goes on. A
        // DbError is not caught and ends the worker as a failure in WorkstationWorker.Run.
        try {
            sales::issueSalesVoucher(*db, context, sales::salesKind(), header, {}, vouchers::IssueMode::Direct, clockTime());
            report(u"sold|"_s + *number);
        } catch (const vouchers::IssueRefused& refused) {
            // The test splits this line at '|' and insists on three fields, so the refusal text
            // must not contain that character.
            report(u"refused|"_s + *number + u"|"_s + refused.text());
        }
    }
}

// Holds the voucher open until the test kills it.
void holdVoucher(const WorkerJob& job)
{
    auto db = workerConnection();
    // The test expects 0 when the voucher was free and 1 when another program has it open.
    const int answer = schema::PR_TempTable_Out(*db, kHeldVoucher, kTenantCode, job.value);
    // The session goes along because the test derives from it the key of the PostgreSQL lock whose
    // release it waits for.
    report(u"held|%1|%2"_s.arg(answer).arg(schema::thisProgram(job.value).session));
    std::getchar();  // the test never writes: this waits for the kill
}

void takeVoucher(const WorkerJob& job)
{
    auto db = workerConnection();
    // Reports the answer and ends, whether or not the voucher was free.
    report(u"take|%1"_s.arg(schema::PR_TempTable_Out(*db, kHeldVoucher, kTenantCode, job.value)));
}

// Workers::start filters for exactly this suite and test name; renaming one without the other
// leaves the workers with nothing to run.
TEST(WorkstationWorker, Run)
{
    const auto job = workerJob();
    if (!job) GTEST_SKIP() << "runs only as a worker of the workstation tests";
    // The keys are the job names that the tests pass to start and runTogether. An unknown name
    // makes at() throw std::out_of_range, which the DbError handler below does not catch.
    const std::map<QString, void (*)(const WorkerJob&)> jobs{{u"receipts"_s, &postReceipts},
                                                             {u"newparts"_s, &postNewParts},
                                                             {u"numbers"_s, &reserveNumbers},
                                                             {u"sales"_s, &sellParts},
                                                             {u"hold"_s, &holdVoucher},
                                                             {u"take"_s, &takeVoucher},
                                                             {u"payall"_s, &payAllMonths}};
    // Passed before the job opens its connection, so connecting is part of what the workers do at
    // the same time.
    passGate();
    try {
        jobs.at(job->job)(*job);
    } catch (const DbError& error) {
        // Whatever reaches the caller: a deadlock would end here.
        ADD_FAILURE() << job->job.toStdString() << " of worker " << job->index << ": " << error.text().toStdString();
    }
}

// ---- the tests

class WorkstationsTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the deletes below already use the database. Emptying the
        // tables lets the tests count rows without filtering out others.
        DbTest::SetUp();
        for (const char* table : {"KCGL001", "JHGL001", "JHGL002", "XSGL001", "XSGL002", "KHGL002", "TempTable"})
            db().exec(u"DELETE FROM "_s + QLatin1String(table));
    }

    // Each call makes a new gate, shut again, so one test can run several groups of workers one
    // after the other.
    std::unique_ptr<Workers> workers() { return std::make_unique<Workers>(scratch().server(), scratch().name()); }

    void addOpeningStock()
    {
        for (int part = 0; part < kParts; ++part) {
            // One row per part, under the name and ck that the receipts use, so those receipts
            // find existing stock.
            db().exec(u"INSERT INTO KCGL001 (pjbm, pjmc, ck, sl, jhdj, SOFT_ZFDMC) VALUES ('P', :pjmc, 'A', :sl, :jhdj, :tenant)"_s,
                      {{u"pjmc"_s, partName(part)}, {u"sl"_s, kOpeningQuantity}, {u"jhdj"_s, kOpeningCost},
                       {u"tenant"_s, kTenantCode}});
        }
    }

    int count(const QString& sql, const Binds& binds = {}) { return db().scalar(sql, binds).toInt(); }
};

// One "post" report: the quantity and price brought, then sl and jhdj of the stock row right after
// that issue.
struct Posting {
    double quantity, price, sl, jhdj;
};

// The cost a row takes from a posting under the rule, from the row before it.
double costAfter(const QString& rule, double sl, double cost, const Received& in)
{
    // The average weighted by quantity, rounded to cents: 10 pieces at 5 and 2 at 7 give 64 / 12 =
    // 5.333, so 5.33.
    if (rule == u"JJRK"_s) return std::round((sl * cost + in.quantity * in.price) / (sl + in.quantity) * 100) / 100;
    if (rule == u"HRWZ"_s) return in.price;
    // XRWZ leaves the row's cost as it was. FJJRK does not come here, as its rows are checked
    // separately.
    return cost;
}

TEST_P(WorkstationsTest, ReceiptsOfTheSamePartsInAnyLineOrderAllPostUnderEachPriceRule)
{
    // SetUp runs once for the whole test, so the tables are emptied again for each rule. Clearing
    // KHGL002 too makes the partner new each time.
    for (const QString& rule : {u"JJRK"_s, u"XRWZ"_s, u"HRWZ"_s, u"FJJRK"_s}) {
        SCOPED_TRACE(rule.toStdString());
        for (const char* table : {"KCGL001", "JHGL001", "JHGL002", "KHGL002"})
            db().exec(u"DELETE FROM "_s + QLatin1String(table));
        addOpeningStock();
        std::map<int, std::vector<Posting>> byPart;
        for (const Reports& reports : workers()->runTogether(u"receipts"_s, kWorkers, rule)) {
            EXPECT_EQ(reports.size(), static_cast<qsizetype>(kRounds * kParts));
            for (const QString& line : reports) {
                const QStringList f = line.split(u'|');
                // The word "post", the part, quantity, price, sl and jhdj.
                ASSERT_EQ(f.size(), 6) << line.toStdString();
                byPart[f[1].toInt()].push_back({f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble()});
            }
        }
        EXPECT_EQ(count(u"SELECT count(*) FROM JHGL001 WHERE rk_bs = '2'"_s), kWorkers * kRounds);
        // 8 * 5 * 4 = 160 lines. Together with the unfiltered count below, this shows that no line
        // is left unposted and none was added.
        EXPECT_EQ(count(u"SELECT count(*) FROM JHGL002 WHERE rk_bs = '1'"_s), kWorkers * kRounds * kParts);
        EXPECT_EQ(count(u"SELECT count(*) FROM JHGL002"_s), kWorkers * kRounds * kParts);
        EXPECT_EQ(count(u"SELECT count(*) FROM KHGL002 WHERE mc = :mc"_s, {{u"mc"_s, u"配件公司"_s}}), 1);
        for (int part = 0; part < kParts; ++part) {
            SCOPED_TRACE(part);
            std::vector<Posting>& postings = byPart[part];
            ASSERT_EQ(postings.size(), static_cast<size_t>(kWorkers * kRounds));
            const auto rows = db().rows(u"SELECT sl, jhdj FROM KCGL001 WHERE pjmc = :pjmc ORDER BY jhdj"_s,
                                        {{u"pjmc"_s, partName(part)}});
            if (rule == u"FJJRK"_s) {
                // One row per cost, each holding what came at its cost.
                std::map<double, double> byCost{{kOpeningCost, kOpeningQuantity}};
                // For part 0 the receipts bring 41 pieces at 5 and 39 at 6, so the rows must hold
                // 51, opening stock included, and 39.
                for (const Posting& p : postings) byCost[p.price] += p.quantity;
                ASSERT_EQ(rows.size(), byCost.size());
                size_t i = 0;
                // The map runs in ascending cost, the same order as the query's ORDER BY jhdj, so
                // rows and entries pair up by position.
                for (const auto& [cost, quantity] : byCost) {
                    EXPECT_DOUBLE_EQ(rows[i].value(u"jhdj"_s).toDouble(), cost);
                    EXPECT_DOUBLE_EQ(rows[i].value(u"sl"_s).toDouble(), quantity);
                    ++i;
                }
                continue;
            }
            // The postings one after the other, in the order the quantity grew:
            // each saw exactly what the one before left.
            std::sort(postings.begin(), postings.end(), [](const Posting& a, const Posting& b) { return a.sl < b.sl; });
            double sl = kOpeningQuantity, cost = kOpeningCost;
            // A lost update breaks the chain: if two receipts of 2 and 3 pieces both started from
            // 10, they would report 12 and 13, but after 12 the second has to report 15.
            for (const Posting& p : postings) {
                EXPECT_DOUBLE_EQ(p.sl, sl + p.quantity);
                // Within a cent: the engine rounds the exact decimal.
                EXPECT_NEAR(p.jhdj, costAfter(rule, sl, cost, {p.quantity, p.price}), 0.01 + 1e-9);
                sl = p.sl;
                // Continues from the reported cost and not the computed one, so rounding
                // differences of up to a cent do not add up over 40 postings.
                cost = p.jhdj;
            }
            // The stored row must equal the last link of the chain, so nothing changed it outside
            // the reported postings.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_DOUBLE_EQ(rows[0].value(u"sl"_s).toDouble(), sl);
            EXPECT_DOUBLE_EQ(rows[0].value(u"jhdj"_s).toDouble(), cost);
        }
    }
}

TEST_P(WorkstationsTest, APartNewToStockPostedByAllAtOnceMakesOneRow)
{
    // No opening stock is added: each part starts without a row, so several workers can find none
    // at the same moment and all want to insert it.
    workers()->runTogether(u"newparts"_s, kWorkers);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const auto rows = db().rows(u"SELECT sl FROM KCGL001 WHERE pjmc = :pjmc"_s, {{u"pjmc"_s, newPartName(round)}});
        // A second row would mean that two workers both inserted the part; a sum below 16 in the
        // single row would mean that a receipt was lost.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].value(u"sl"_s).toDouble(), 2.0 * kWorkers);
    }
}

TEST_P(WorkstationsTest, NumbersReservedByAllAtOnceAreAllDistinctAndNoneRefused)
{
    QStringList numbers;
    for (const Reports& reports : workers()->runTogether(u"numbers"_s, kWorkers)) {
        EXPECT_FALSE(reports.contains(u"refused"_s));
        // Takes everything after the first '|', which is the number alone.
        for (const QString& line : reports) numbers << line.section(u'|', 1);
    }
    EXPECT_EQ(numbers.size(), kWorkers * 20);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
    // Checks the database as well as the reports: the 160 numbers must also stand in XSGL001,
    // which SetUp emptied.
    EXPECT_EQ(count(u"SELECT count(DISTINCT ywdh) FROM XSGL001"_s), kWorkers * 20);
}

// Every sale wants more of the parts than is left when many are issued at
// once: under "禁止零库存出库" each is sold whole or refused whole, and no
// stock row goes below zero.
TEST_P(WorkstationsTest, SalesOfTheLastUnitsByAllAtOnceNeverTakeStockBelowZero)
{
    addOpeningStock();
    QStringList refusalTexts;
    // A voucher carries all four parts and any of them may be the one that runs short, so the text
    // for each is accepted.
    for (int part = 0; part < kParts; ++part) refusalTexts << sales::overStockText(partName(part));
    int soldCount = 0, refusedCount = 0;
    for (const Reports& reports : workers()->runTogether(u"sales"_s, kWorkers)) {
        EXPECT_EQ(reports.size(), kRounds);
        for (const QString& line : reports) {
            const QStringList f = line.split(u'|');
            const Binds voucher{{u"n"_s, f.value(1)}};
            // Counts the lines posted in full: marked '1' and with sl_1 equal to the quantity
            // asked for.
            const int posted = count(u"SELECT count(*) FROM XSGL002 WHERE ywdh = :n AND rk_bs = '1' AND sl_1 = sl"_s, voucher);
            const QString state = db().scalar(u"SELECT rk_bs FROM XSGL001 WHERE ywdh = :n"_s, voucher).toString();
            if (f[0] == u"sold"_s) {
                ++soldCount;
                EXPECT_EQ(state, u"2"_s);
                EXPECT_EQ(posted, kParts);
            } else {
                ++refusedCount;
                ASSERT_EQ(f.size(), 3) << line.toStdString();
                EXPECT_TRUE(refusalTexts.contains(f[2])) << line.toStdString();
                // A refused voucher must still be parked as it was before the issue, with none of
                // its lines posted.
                EXPECT_EQ(state, u"1"_s);
                EXPECT_EQ(posted, 0);
            }
        }
    }
    // The first voucher to be issued finds 10 pieces of each part and wants at most 3, so at least
    // one sale must succeed.
    EXPECT_GT(soldCount, 0);
    // Each voucher takes at least one piece of every part, so at most 10 of the 40 can be sold and
    // the others have to be refused.
    EXPECT_GT(refusedCount, 0);
    for (int part = 0; part < kParts; ++part) {
        SCOPED_TRACE(part);
        const Binds binds{{u"pjmc"_s, partName(part)}};
        const double left = db().scalar(u"SELECT sl FROM KCGL001 WHERE pjmc = :pjmc"_s, binds).toDouble();
        // COALESCE turns the NULL that SUM gives over no rows into 0.
        const double taken = db().scalar(u"SELECT COALESCE(SUM(sl), 0) FROM XSGL002 WHERE pjmc = :pjmc AND rk_bs = '1'"_s,
                                         binds).toDouble();
        EXPECT_GE(left, 0);
        // Stock and posted lines must agree exactly: pieces taken by a voucher that was then
        // refused would show up here.
        EXPECT_DOUBLE_EQ(left, kOpeningQuantity - taken);
    }
}

TEST_P(WorkstationsTest, WagesPaidAllByAllAtOnceArePaidOncePerMonth)
{
    // SetUp does not empty these two tables, and the counts below rely on exactly three employees
    // and no earlier payments.
    db().exec(u"DELETE FROM ZYGL002"_s);
    db().exec(u"DELETE FROM JCDA004"_s);
    for (const QString& name : {u"张三"_s, u"李四"_s, u"王五"_s})
        db().exec(u"INSERT INTO JCDA004 (ygxm, jbgz, SOFT_ZFDMC) VALUES (:n, 1000, :t)"_s,
                  {{u"n"_s, name}, {u"t"_s, kTenantCode}});
    std::map<int, int> paidByMonth;
    // "paid|3|2" adds 2 to month 3. Which worker pays whom is left open; only the sum over the
    // eight must come to 3.
    for (const Reports& reports : workers()->runTogether(u"payall"_s, kWorkers))
        for (const QString& line : reports) paidByMonth[line.section(u'|', 1, 1).toInt()] += line.section(u'|', 2).toInt();
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(paidByMonth[month], 3);
        // Three distinct names and, below, three rows in all: together they rule out both a
        // missing employee and one paid twice.
        EXPECT_EQ(count(u"SELECT count(DISTINCT ygxm) FROM ZYGL002 WHERE nf = 2024 AND yf = :m"_s, {{u"m"_s, month}}), 3);
        EXPECT_EQ(count(u"SELECT count(*) FROM ZYGL002 WHERE nf = 2024 AND yf = :m"_s, {{u"m"_s, month}}), 3);
    }
}

TEST_P(WorkstationsTest, AVoucherOpenInOneProgramIsRefusedToAnotherAndFreedWhenItsHolderDies)
{
    const QString ip = u"10.20.30.40"_s;
    // Kept in a variable for the whole test, since the destructor would kill the holder.
    auto run = workers();
    QProcess& holder = run->start(u"hold"_s, 0, ip);
    // Stays open from here on, so the workers started later do not wait at it.
    run->openGate();
    // Waits until the holder really has the voucher; otherwise the next worker could get there
    // first.
    const QStringList held = run->waitForReport(holder, u"held|"_s).split(u'|');
    ASSERT_EQ(held.size(), 3);
    EXPECT_EQ(held[1], u"0"_s);

    // Another program on the same computer, behind the same address.
    EXPECT_EQ(run->finish(run->start(u"take"_s, 1, ip)), Reports{u"take|1"_s});
    // The refusal must not depend on the address: a program on another computer gets the same
    // answer.
    EXPECT_EQ(run->finish(run->start(u"take"_s, 2, u"10.20.30.41"_s)), Reports{u"take|1"_s});

    // Killed, so the holder has no chance to give the voucher back itself.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    if (engine() == Engine::Postgres) {
        // The server lets the dead program's session lock go when it notices
        // the connection is gone: wait for that.
        db().exec(u"SET lock_timeout = '60s'"_s);
        const Binds key{{u"k"_s, schema::openLockSessionKey(held[2])}};
        // Getting the lock proves that the dead session has let it go. It is released again at
        // once, because a session lock would stay with the test's own connection and block the
        // next worker.
        db().exec(u"SELECT pg_advisory_lock(CAST(:k AS BIGINT))"_s, key);
        db().exec(u"SELECT pg_advisory_unlock(CAST(:k AS BIGINT))"_s, key);
    }
    EXPECT_EQ(run->finish(run->start(u"take"_s, 3, ip)), Reports{u"take|0"_s});
    // The new holder must not add a second row beside the one the dead program left.
    EXPECT_EQ(count(u"SELECT count(*) FROM TempTable WHERE ywdh = :n"_s, {{u"n"_s, kHeldVoucher}}), 1);
}

AXLE_ON_BOTH_ENGINES(WorkstationsTest);

}  // namespace
}  // namespace axle::test
