/*
 * Runs the schema procedures against a test database and checks the rows and return codes they
 * leave behind: open-lock registrations, partner and part saving, amount parsing, and picture
 * styles. Tests call a procedure through the fixture's connection and then read the table back
 * with plain SQL through value(), count() or rows(). Where two workstations have to collide,
 * raceTwoWorkstations() runs the call on two further connections at once. Small builders such as
 * part() and customer() fill parameter structs with defaults, so that a test states only the
 * fields it is about. Many checks build on rows inserted earlier in the same test, so the order of
 * statements matters.
 */
#include "schema/OpenRegistrations.h"
#include "schema/Procedures.h"
#include "schema/TemplateMaker.h"
#include "support/TestDatabases.h"

#include <QCoreApplication>
#include <QProcess>

#include <array>
#include <barrier>
#include <functional>
#include <thread>

namespace axle::test {
namespace {

using schema::kTenantCode;
// A second tenant, used to show that the same number or partner name under another tenant is a
// separate record.
const QString kOtherTenant = QStringLiteral("QTDM");

// Shared helpers for the tests below. The query helpers use the fixture's own connection, while
// raceTwoWorkstations() opens one connection per thread.
class ProceduresTest : public DbTest {
protected:
    QVariant value(const QString& sql, const Binds& binds = {}) { return db().scalar(sql, binds); }
    // A NULL or missing value converts to 0, so a query that finds nothing also reads as 0.
    int count(const QString& sql, const Binds& binds = {}) { return value(sql, binds).toInt(); }
    // Gives the id of the row just inserted, provided ids grow and nothing else inserts into the
    // table in between. On an empty table max(id) is NULL and the result is 0. The table name is
    // spliced into the SQL, so pass only fixed names.
    qint64 lastId(const QString& table) { return value(QStringLiteral("SELECT max(id) FROM ") + table).toLongLong(); }

    // Runs rounds of two workstations acting at the same moment, each on its
    // own connection opened inside its own thread; returns each round's two
    // results.
    std::vector<std::array<int, 2>> raceTwoWorkstations(int rounds,
                                                         const std::function<int(Database&, int, int)>& act)
    {
        // Sized before the threads start, so that neither thread makes the vector reallocate. Each
        // thread writes only its own column ws, so no lock is needed. A round that a failed thread
        // never finished keeps its initial 0.
        std::vector<std::array<int, 2>> results(rounds);
        std::array<QString, 2> failures;
        // Holds both threads at the start of every round until the other has arrived, so the two
        // calls overlap as closely as possible instead of one thread running ahead.
        std::barrier startTogether(2);
        auto workstation = [&](int ws) {
            try {
                // Connecting inside the try block matters: a failed connection then also reaches
                // the handler that leaves the barrier, and the other thread is not left waiting in
                // round 0.
                auto conn = scratch().connect();
                for (int round = 0; round < rounds; ++round) {
                    startTogether.arrive_and_wait();
                    results[round][ws] = act(*conn, round, ws);
                }
            } catch (const DbError& e) {
                // Only DbError is caught. Any other exception leaving a std::thread function ends
                // the whole test program, so act should throw nothing else.
                failures[ws] = e.text();
                // Leaves the barrier for good, or the other thread would wait forever. If
                // workstation 0 throws in round 3, this counts as its arrival for round 4, and
                // from round 5 on the barrier expects one thread, so workstation 1 finishes its
                // rounds alone.
                startTogether.arrive_and_drop();
            }
        };
        std::thread first(workstation, 0);
        std::thread second(workstation, 1);
        // Both joins come before failures and results are read, which makes the threads' writes
        // visible here and keeps the captured locals alive while the threads use them.
        first.join();
        second.join();
        // Failures are reported here and not inside the threads. This check is needed besides the
        // callers' own: a failed thread leaves 0 in results, which looks like a granted lock.
        EXPECT_TRUE(failures[0].isEmpty()) << failures[0].toStdString();
        EXPECT_TRUE(failures[1].isEmpty()) << failures[1].toStdString();
        return results;
    }
};

// ------------------------------------------------------------ open-lock

TEST_P(ProceduresTest, OpenLockGrantsEachNumberToOneWorkstationPerTenant)
{
    enum Action { Take, Release };
    struct Step {
        const char* what;
        Action action;
        const char* ywdh;
        const QString& tenant;
        const char* ip;
        // A release is checked only for not throwing, so its steps carry a 0 here that is never
        // compared.
        int expected;  // @i_out of a take
    };
    // The steps form one story and share the table, so they can't be reordered. A's first take
    // makes B's take return 1, and the release of the unregistered 999 must not disturb that. A's
    // second take returns 0 because it already holds the number. Only after A's release does B get
    // 0, and from then on A is the one refused.
    const Step steps[] = {
        {"A takes the number", Take, "XS-20071122-001", kTenantCode, "10.0.0.1", 0},
        {"B is refused", Take, "XS-20071122-001", kTenantCode, "10.0.0.2", 1},
        {"another tenant's number of that text is free", Take, "XS-20071122-001", kOtherTenant, "10.0.0.2", 0},
        {"releasing an unregistered number is harmless", Release, "XS-20071122-999", kTenantCode, "", 0},
        {"B is still refused", Take, "XS-20071122-001", kTenantCode, "10.0.0.2", 1},
        {"A again is granted", Take, "XS-20071122-001", kTenantCode, "10.0.0.1", 0},
        {"A releases", Release, "XS-20071122-001", kTenantCode, "", 0},
        {"now B is granted", Take, "XS-20071122-001", kTenantCode, "10.0.0.2", 0},
        {"and A is refused", Take, "XS-20071122-001", kTenantCode, "10.0.0.1", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QString ywdh = QString::fromLatin1(step.ywdh);
        if (step.action == Take) {
            EXPECT_EQ(schema::PR_TempTable_Out(db(), ywdh, step.tenant, QString::fromLatin1(step.ip)), step.expected);
        } else {
            EXPECT_NO_THROW(schema::PR_TempTable_Del(db(), ywdh, step.tenant));
        }
    }
}

TEST_P(ProceduresTest, OpenLockRaceHasExactlyOneWinner)
{
    const int rounds = 40;
    const auto results = raceTwoWorkstations(rounds, [](Database& conn, int round, int ws) {
        return schema::PR_TempTable_Out(conn, QStringLiteral("RK-RACE-%1").arg(round), kTenantCode,
                                        QStringLiteral("10.0.1.%1").arg(ws));
    });
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Granted is 0 and refused is 1, so one winner and one loser add up to 1. Two winners
        // would give 0, two refusals 2.
        EXPECT_EQ(results[round][0] + results[round][1], 1);
    }
    // One row per round: the winner's registration is stored and the loser leaves none.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TempTable")), rounds);
}

// A registration counts while its program runs: one of a program that is
// gone is taken over, by this workstation or another; one of a running
// program (another one of this workstation included) or one that names no
// program is refused.
TEST_P(ProceduresTest, OpenLockRegistrationsOfProgramsThatAreGoneStopCounting)
{
    // A process that has ended: its id runs no more on this computer.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    // Has to be read between the two waits, because QProcess reports 0 as the id once the process
    // has finished.
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // The host comes from the schema's own helper, so that the rows written by hand below name
    // this computer the way the schema does. A process id says something only together with the
    // computer it belongs to.
    const QString host = schema::thisProgram(QString()).host;
    const qint64 ownPid = QCoreApplication::applicationPid();

    // Who holds the number when it is asked for: a program that has ended, one still running, or a
    // registration whose program columns are NULL.
    enum Holder { Gone, Running, Unnamed };
    const struct {
        const char* what;
        Holder holder;
        const char* askingIp;
        int expected;
    } cases[] = {
        {"gone, asked by another workstation", Gone, "10.0.0.2", 0},
        {"gone, asked by its own workstation", Gone, "10.0.0.1", 0},
        {"running, asked by another workstation", Running, "10.0.0.2", 1},
        {"running, asked by another program of its workstation", Running, "10.0.0.1", 1},
        {"naming no program, asked by another workstation", Unnamed, "10.0.0.2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("DELETE FROM TempTable"));
        const QString ywdh = QStringLiteral("RK-OPEN-1");
        // The running program holds its registration on a connection of its own.
        auto running = scratch().connect();
        switch (c.holder) {
        case Gone:
            // Written by hand, because a call to the procedure would register this test program,
            // which is still running. The ended process's id stands in the row instead.
            db().exec(QStringLiteral("INSERT INTO TempTable (ywdh, SOFT_ZFDMC, myip, myhost, mypid, mysession) "
                                     "VALUES (:ywdh, :tenant, '10.0.0.1', :host, :pid, 'a program that is gone')"),
                      {{QStringLiteral("ywdh"), ywdh}, {QStringLiteral("tenant"), kTenantCode},
                       {QStringLiteral("host"), host}, {QStringLiteral("pid"), endedPid}});
            break;
        case Running:
            // Registered through the connection declared outside the switch, which stays open
            // until the end of this pass. Declared inside the case, it would close before the
            // number is asked for. The process id is this test's own, so it does belong to a
            // running process.
            ASSERT_EQ(schema::registerOpenVoucher(*running, ywdh, kTenantCode,
                                                  {QStringLiteral("10.0.0.1"), host, ownPid, QStringLiteral("a running program")}),
                      0);
            break;
        case Unnamed:
            schema::PR_TempTable_Out(db(), ywdh, kTenantCode, QStringLiteral("10.0.0.1"));
            // The row is first made by the procedure and then stripped of the three columns that
            // name its program. No WHERE is needed, as it is the only row.
            db().exec(QStringLiteral("UPDATE TempTable SET myhost = NULL, mypid = NULL, mysession = NULL"));
            break;
        }
        const auto listed = schema::openRegistrations(db(), kTenantCode);
        ASSERT_EQ(listed.size(), 1u);
        // A registration that names no program is listed as live too: only the Gone case expects
        // false.
        EXPECT_EQ(listed[0].live, c.holder != Gone);
        EXPECT_EQ(schema::PR_TempTable_Out(db(), ywdh, kTenantCode, QString::fromLatin1(c.askingIp)), c.expected);
        const QString holderIp = value(QStringLiteral("SELECT myip FROM TempTable")).toString();
        // A granted request must have moved the row to the asking address, while a refused one
        // must leave it with 10.0.0.1. The count after it shows that a takeover replaces the old
        // registration and adds no second row.
        EXPECT_EQ(holderIp, c.expected == 0 ? QString::fromLatin1(c.askingIp) : QStringLiteral("10.0.0.1"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TempTable")), 1);
        // Released by the administrator, it is free for anyone.
        schema::PR_TempTable_Del(db(), ywdh, kTenantCode);
        // The release is given the number and tenant but no holder, so it ends even a registration
        // that a running program made on another connection.
        EXPECT_EQ(schema::PR_TempTable_Out(db(), ywdh, kTenantCode, QStringLiteral("10.0.0.3")), 0);
    }
}

// ------------------------------------------------- partner registration

struct PartnerTable {
    const char* table;
    // After the connection the arguments are name, the text stored in mc_jm, the text stored in
    // mc_wbjm, tenant, operator code and operator name. All six are QString, so a swapped pair
    // still compiles.
    void (*registerPartner)(Database&, const QString&, const QString&, const QString&, const QString&, const QString&,
                            const QString&);
};
// Both procedures share one signature, which lets the same test body run once per table.
const PartnerTable kPartnerTables[] = {
    {"KHGL001", &schema::PR_KHGL001_XS},
    {"KHGL002", &schema::PR_KHGL002_RK},
};

TEST_P(ProceduresTest, VoucherPartnerIsAddedOnceAndNeverChanged)
{
    for (const PartnerTable& partner : kPartnerTables) {
        SCOPED_TRACE(partner.table);
        const QString table = QString::fromLatin1(partner.table);
        // The table name is put in with arg() because SQL can't bind identifiers; the name and
        // tenant are bound as values.
        const QString rowsNamed =
            QStringLiteral("SELECT count(*) FROM %1 WHERE mc = :mc AND SOFT_ZFDMC = :tenant").arg(table);
        const auto rows = [&](const QString& name, const QString& tenant) {
            return count(rowsNamed, {{QStringLiteral("mc"), name}, {QStringLiteral("tenant"), tenant}});
        };

        partner.registerPartner(db(), QStringLiteral("汽配城"), QStringLiteral("qpc"), QStringLiteral("iwf"), kTenantCode,
                                QStringLiteral("0001"), QStringLiteral("操作员"));
        EXPECT_EQ(rows(QStringLiteral("汽配城"), kTenantCode), 1);
        // This query and the mc_jm one below filter by name alone. They are unambiguous only while
        // the other tenant's row has not been added, so they must stay ahead of that call.
        EXPECT_EQ(value(QStringLiteral("SELECT mc_wbjm FROM %1 WHERE mc = '汽配城'").arg(table)).toString(),
                  QStringLiteral("iwf"));

        // Registered again with other initials: neither a second row nor a change.
        partner.registerPartner(db(), QStringLiteral("汽配城"), QStringLiteral("X"), QStringLiteral("Y"), kTenantCode,
                                QStringLiteral("0002"), QStringLiteral("别人"));
        EXPECT_EQ(rows(QStringLiteral("汽配城"), kTenantCode), 1);
        EXPECT_EQ(value(QStringLiteral("SELECT mc_jm FROM %1 WHERE mc = '汽配城'").arg(table)).toString(),
                  QStringLiteral("qpc"));

        partner.registerPartner(db(), QStringLiteral("汽配城"), QStringLiteral("qpc"), QString(), kOtherTenant,
                                QStringLiteral("0001"), QStringLiteral("操作员"));
        EXPECT_EQ(rows(QStringLiteral("汽配城"), kOtherTenant), 1);

        const int before = count(QStringLiteral("SELECT count(*) FROM ") + table);
        // A name of blanks only must add nothing, and must do so without an exception. The whole
        // table is counted, so a row stored under a trimmed or empty name would show up as well.
        partner.registerPartner(db(), QStringLiteral("  "), QString(), QString(), kTenantCode, QString(), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table), before);
    }
}

TEST_P(ProceduresTest, ConcurrentRegistrationOfANewCustomerAddsOneRow)
{
    const int rounds = 20;
    raceTwoWorkstations(rounds, [](Database& conn, int round, int ws) {
        schema::PR_KHGL001_XS(conn, QStringLiteral("新客户%1").arg(round), QString(), QString(), kTenantCode,
                              QStringLiteral("000%1").arg(ws), QString());
        // The procedure has no result to compare, so a fixed value satisfies the helper's
        // signature and the table is checked afterwards.
        return 0;
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM KHGL001 WHERE mc LIKE '新客户%'")), rounds);
    // The total alone could hide an error: 20 rows with one customer doubled and another missing
    // would pass. With 20 distinct names among 20 rows, each name has exactly one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT mc) FROM KHGL001 WHERE mc LIKE '新客户%'")), rounds);
}

// ------------------------------------------------------- part catalogue

schema::JCDA001Params part(const QString& id, const QString& pjbm, const QString& pjmc, const QString& ckjj = {})
{
    // Builds a part with a fixed tenant and operator. An id of "0" asks for a new row, any other
    // id for an update of that row. Fields not set here keep the struct's own defaults.
    schema::JCDA001Params p;
    p.id = id;
    p.pjbm = pjbm;
    p.pjmc = pjmc;
    p.ckjj = ckjj;
    p.SOFT_ZFDMC = kTenantCode;
    p.sys_Code = QStringLiteral("0001");
    p.sys_Name = QStringLiteral("操作员");
    return p;
}

TEST_P(ProceduresTest, PartIsInsertedForIdZeroAndOtherwiseThatRowIsUpdated)
{
    schema::PR_JCDA001(db(), part(QStringLiteral("0"), QStringLiteral("A-1"), QStringLiteral("刹车片")));
    const qint64 first = lastId(QStringLiteral("JCDA001"));
    schema::PR_JCDA001(db(), part(QStringLiteral("0"), QStringLiteral("A-2"), QStringLiteral("机油滤清器")));

    // The edit carries another price and another operator name. The checks below expect the price
    // to be stored and the operator name to be ignored.
    schema::JCDA001Params edit = part(QString::number(first), QStringLiteral("A-1"), QStringLiteral("前刹车片"));
    edit.cksj = QStringLiteral("88");
    edit.sys_Name = QStringLiteral("别人");
    schema::PR_JCDA001(db(), edit);

    const auto rows = db().rows(QStringLiteral("SELECT pjbm, pjmc, cksj, SOFT_ZFDMC, sys_Name FROM JCDA001 ORDER BY id"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("pjmc")).toString(), QStringLiteral("前刹车片"));
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("cksj")).toDouble(), 88.0);
    EXPECT_EQ(rows[0].value(QStringLiteral("soft_zfdmc")).toString(), kTenantCode);
    EXPECT_EQ(rows[0].value(QStringLiteral("sys_name")).toString(), QStringLiteral("操作员"));  // creator kept
    EXPECT_EQ(rows[1].value(QStringLiteral("pjmc")).toString(), QStringLiteral("机油滤清器"));

    // Only two parts exist and this id belongs to neither. An update that finds no row must throw,
    // not insert a part or pass unnoticed.
    EXPECT_THROW(schema::PR_JCDA001(db(), part(QString::number(first + 100), QStringLiteral("X"), QStringLiteral("X"))),
                 DbError);
}

TEST_P(ProceduresTest, AmountTextsAreConvertedAndNonNumbersRefused)
{
    // Accepted spellings: thousands commas, surrounding blanks and a leading currency sign are
    // dropped, and empty text counts as 0. Values are rounded to four decimals, so 1.23456 becomes
    // 1.2346 and the tiny fraction becomes 0. Fourteen nines is the largest amount tried here; the
    // next whole number is among the refused texts below.
    const struct {
        const char* text;
        double amount;
    } amounts[] = {{"12.50", 12.5},         {"1,234.5", 1234.5}, {"", 0},      {"  7 ", 7},
                   {"-3", -3},              {"1.23456", 1.2346}, {"￥5", 5},    {"0.00000000000000000001", 0},
                   {"99999999999999", 99999999999999.0}};
    for (const auto& c : amounts) {
        SCOPED_TRACE(c.text);
        // The text also serves as the part's pjbm, so a stored row shows which input it came from.
        // fromUtf8 is needed because one text has a non-ASCII sign.
        schema::PR_JCDA001(db(), part(QStringLiteral("0"), QString::fromUtf8(c.text), QString(), QString::fromUtf8(c.text)));
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ckjj FROM JCDA001 WHERE id = :id"),
                               {{QStringLiteral("id"), lastId(QStringLiteral("JCDA001"))}})
                             .toDouble(),
                         c.amount);
    }
    const int before = count(QStringLiteral("SELECT count(*) FROM JCDA001"));
    // Exponent notation is refused whatever its size: 1e-20 throws, although a tiny fraction
    // written out in digits is accepted above. Trailing units, a second decimal point, inf and nan
    // throw as well.
    for (const char* text : {"abc", "1.2.3", "12元", "inf", "nan", "1e20", "1e-20", "100000000000000"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(schema::PR_JCDA001(db(), part(QStringLiteral("0"), QString(), QString(), QString::fromUtf8(text))),
                     DbError);
    }
    // Every refused text was sent with id "0", so an unchanged count shows that no row was
    // inserted before the exception.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM JCDA001")), before);
}

// ----------------------------------------------- customers and suppliers

template <class Params>
Params partner(const QString& id, const QString& mc)
{
    // A template because customers and suppliers have separate parameter types that share these
    // field names. The "0" in khgys_bs means the partner is kept in one table only;
    // saveMarkedAsBoth() turns it into "1".
    Params p;
    p.id = id;
    p.mc = mc;
    p.dh = QStringLiteral("0571-1234");
    p.xm = QStringLiteral("张三");
    p.SOFT_ZFDMC = kTenantCode;
    p.sys_Code = QStringLiteral("0001");
    p.sys_Name = QStringLiteral("操作员");
    p.khgys_bs = QStringLiteral("0");
    return p;
}

schema::KHGL001Params customer(const QString& id, const QString& mc)
{
    auto p = partner<schema::KHGL001Params>(id, mc);
    // Fields set for customers only. Amounts are passed as text and converted by the procedure.
    p.xyed = QStringLiteral("1000");
    p.yck = QStringLiteral("50");
    return p;
}

schema::KHGL002Params supplier(const QString& id, const QString& mc) { return partner<schema::KHGL002Params>(id, mc); }

TEST_P(ProceduresTest, EditedCustomerKeepsPrepaidBalanceChangedMeanwhile)
{
    schema::PR_KHGL001(db(), customer(QStringLiteral("0"), QStringLiteral("东风修理厂")));
    const qint64 id = lastId(QStringLiteral("KHGL001"));
    // A second customer, there to show at the end that the edit touched only the row with the
    // given id.
    schema::PR_KHGL001(db(), customer(QStringLiteral("0"), QStringLiteral("西站车行")));
    const Binds byId{{QStringLiteral("id"), id}};
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT yck FROM KHGL001 WHERE id = :id"), byId).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT xyed FROM KHGL001 WHERE id = :id"), byId).toDouble(), 1000.0);

    // A settlement elsewhere raises the balance while the dialog still shows 50.
    db().exec(QStringLiteral("UPDATE KHGL001 SET yck = yck + 30 WHERE id = :id"), byId);
    // customer() fills yck with "50" again, just what a dialog opened before the settlement would
    // send back.
    schema::KHGL001Params edit = customer(QString::number(id), QStringLiteral("东风汽修厂"));
    edit.xyed = QStringLiteral("2,000");
    edit.xyed_bs = QStringLiteral("己启用");
    schema::PR_KHGL001(db(), edit);

    const Row row = db().rows(QStringLiteral("SELECT mc, yck, xyed, xyed_bs FROM KHGL001 WHERE id = :id"), byId).at(0);
    EXPECT_EQ(row.value(QStringLiteral("mc")).toString(), QStringLiteral("东风汽修厂"));
    // 50 from the insert plus 30 from the settlement. A result of 50 would mean that the edit had
    // written its outdated balance over the newer one.
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("yck")).toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("xyed")).toDouble(), 2000.0);
    EXPECT_EQ(row.value(QStringLiteral("xyed_bs")).toString(), QStringLiteral("己启用"));
    EXPECT_EQ(value(QStringLiteral("SELECT mc FROM KHGL001 WHERE id <> :id"), byId).toString(), QStringLiteral("西站车行"));
    // The customers were saved with khgys_bs "0", so nothing may appear in the supplier table.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM KHGL002")), 0);
}

template <class Params>
void saveMarkedAsBoth(Database& d, Params p, const QString& dh, void (*save)(Database&, const Params&))
{
    // p is a copy, so the caller's struct stays as it was. Params is deduced from both the struct
    // and the procedure pointer, so a mismatched pair doesn't compile.
    p.dh = dh;
    p.khgys_bs = QStringLiteral("1");
    save(d, p);
}

TEST_P(ProceduresTest, PartnerMarkedAsBothIsKeptInTheOtherTable)
{
    const struct {
        const char* what;
        // Hides the two different parameter types behind one signature, so that the loop below can
        // treat both directions alike.
        std::function<void(Database&, const QString& id, const QString& mc, const QString& dh)> save;
        const char* table;
        const char* other;
    } sides[] = {
        {"customer also supplier",
         [](Database& d, const QString& id, const QString& mc, const QString& dh) {
             saveMarkedAsBoth(d, customer(id, mc), dh, &schema::PR_KHGL001);
         },
         "KHGL001", "KHGL002"},
        {"supplier also customer",
         [](Database& d, const QString& id, const QString& mc, const QString& dh) {
             saveMarkedAsBoth(d, supplier(id, mc), dh, &schema::PR_KHGL002);
         },
         "KHGL002", "KHGL001"},
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.what);
        const QString table = QString::fromLatin1(side.table);
        const QString other = QString::fromLatin1(side.other);
        const auto mirror = [&](const QString& mc) {
            return db().rows(QStringLiteral("SELECT dh, khgys_bs, SOFT_ZFDMC FROM %1 WHERE mc = :mc").arg(other),
                             {{QStringLiteral("mc"), mc}});
        };

        // The table name makes the partner names differ between the two passes. Both passes use
        // the same two tables, so with equal names the second would find rows left by the first
        // and no longer test a new partner.
        const QString both = QStringLiteral("两用商行") + table;
        const QString old = QStringLiteral("老伙伴") + table;

        // New partner: the mirror is added with the shared columns.
        side.save(db(), QStringLiteral("0"), both, QStringLiteral("111"));
        auto rows = mirror(both);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value(QStringLiteral("dh")).toString(), QStringLiteral("111"));
        EXPECT_EQ(rows[0].value(QStringLiteral("khgys_bs")).toString(), QStringLiteral("1"));
        EXPECT_EQ(rows[0].value(QStringLiteral("soft_zfdmc")).toString(), kTenantCode);

        // Edited again: still one mirror, not overwritten.
        side.save(db(), QString::number(lastId(table)), both, QStringLiteral("222"));
        rows = mirror(both);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value(QStringLiteral("dh")).toString(), QStringLiteral("111"));

        // An existing partner of that name in the other table is only marked.
        db().exec(QStringLiteral("INSERT INTO %1 (mc, dh, SOFT_ZFDMC) VALUES (:mc, '333', :t)").arg(other),
                  {{QStringLiteral("mc"), old}, {QStringLiteral("t"), kTenantCode}});
        // The row inserted above sets no khgys_bs, so the "1" expected below has to come from this
        // save. The phone number staying at 333 and not becoming 444 shows that nothing else was
        // copied over.
        side.save(db(), QStringLiteral("0"), old, QStringLiteral("444"));
        rows = mirror(old);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value(QStringLiteral("dh")).toString(), QStringLiteral("333"));
        EXPECT_EQ(rows[0].value(QStringLiteral("khgys_bs")).toString(), QStringLiteral("1"));
    }
}

// ---------------------------------------------------- main-window picture

TEST_P(ProceduresTest, PictureStyleGoesToTheWorkstationsNewestPicture)
{
    // Inserts one picture row and returns its id. Rows with bs "1" start with style "1" and others
    // with an empty one, so a change to either kind can be seen.
    const auto picture = [&](const char* bs, const char* name, const char* ip, const QString& tenant) {
        db().exec(QStringLiteral("INSERT INTO FZ002 (name, bs, zt, c_name, c_ip, SOFT_ZFDMC) "
                                 "VALUES ('p.jpg', :bs, :zt, :n, :ip, :t)"),
                  {{QStringLiteral("bs"), QString::fromLatin1(bs)},
                   {QStringLiteral("zt"), QString::fromLatin1(*bs == '1' ? "1" : "")},
                   {QStringLiteral("n"), QString::fromLatin1(name)},
                   {QStringLiteral("ip"), QString::fromLatin1(ip)},
                   {QStringLiteral("t"), tenant}});
        return lastId(QStringLiteral("FZ002"));
    };
    // Insertion order is part of the test. The wanted row is neither the first nor the last: three
    // rows that must not match follow it, each differing in one respect, namely kind, workstation
    // or tenant. Picking simply the highest id would therefore hit the other tenant's row.
    const qint64 olderOwn = picture("1", "PC-A", "10.0.0.1", kTenantCode);
    const qint64 newestOwn = picture("1", "renamed", "10.0.0.1", kTenantCode);  // matched by address
    const qint64 texture = picture("2", "PC-A", "10.0.0.1", kTenantCode);
    const qint64 otherStation = picture("1", "PC-B", "10.0.0.2", kTenantCode);
    const qint64 otherTenant = picture("1", "PC-A", "10.0.0.1", kOtherTenant);

    // Asks with the name PC-A, which the wanted row doesn't carry. Matching by name alone would
    // change the older picture instead.
    schema::P_FZ002_update(db(), QStringLiteral("4"), QStringLiteral("PC-A"), QStringLiteral("10.0.0.1"), kTenantCode);

    // Only newestOwn moves to "4"; every other row must keep the style it was inserted with.
    const struct {
        qint64 id;
        const char* zt;
    } expected[] = {{olderOwn, "1"}, {newestOwn, "4"}, {texture, ""}, {otherStation, "1"}, {otherTenant, "1"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(value(QStringLiteral("SELECT zt FROM FZ002 WHERE id = :id"), {{QStringLiteral("id"), e.id}}).toString(),
                  QString::fromLatin1(e.zt));
    }
}

// TEST_P only defines the tests; they run for the parameters the suite is instantiated with, so
// the fixture has to be named here.
AXLE_ON_BOTH_ENGINES(ProceduresTest);

}  // namespace
}  // namespace axle::test
