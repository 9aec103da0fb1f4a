// Round trips to the server and time per action on PostgreSQL through a
// proxy on loopback that holds every burst of bytes 20 ms each way (a
// branch's workstation at the head shop's server), beside the same proxy
// without delay: the sign-in (the data module's two connections, the user
// and password found, the parameters read), three windows opened and shown
// (sales voucher, receipt, stock query), and a 20-line sale issued the way
// the issue dialog does it. The round trips are the proxy's count: a burst
// to the server answered by a burst from it.

#include "common/Passwords.h"
#include "common/Settings.h"
#include "common/ParameterLoad.h"
#include "common/SignIn.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/UserContext.h"
#include "platform/Platform.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "sales/SalesIssue.h"
#include "sales/SalesVoucherKind.h"
#include "sales/TForm_xsgl_xsd.h"
#include "schema/TemplateMaker.h"
#include "stock/TForm_kcgl_kccx.h"
#include "support/BenchDatabases.h"
#include "support/BenchFamilies.h"
#include "support/DelayProxy.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace axle::bench {
namespace {

using namespace Qt::StringLiterals;

constexpr int kDelayMs = 20;
constexpr int kSaleLines = 20;
const QString kUserName = u"操作员"_s;  // the seeded clerk, with every right
const QString kPassword = u"bench-pw"_s;
const QString kSale = u"XS-TRIP-001"_s;
const QString kCustomer = u"华通汽修"_s;

// Answers every box and modal window at once; anything asked is a failure.
class AnsweringPlatform final : public Platform {
public:
    QStringList unexpected;
    MessageAnswer message(const Message& message) override
    {
        unexpected << message.text;
        return escapeAnswer(message.buttons);
    }
    int execModal(QDialog* dialog) override
    {
        unexpected << dialog->windowTitle();
        return QDialog::Rejected;
    }
    std::optional<FileChoice> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<FileChoice> saveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> choosePrinter(const QString&) override { return std::nullopt; }
    std::optional<QString> passwordInput(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QDateTime now() override { return QDateTime(QDate(2026, 12, 16), QTime(12, 0)); }
    QString workstationName() override { return u"BENCH"_s; }
    QString workstationIp() override { return u"10.0.0.1"_s; }
    bool writePort(const QString&, const QByteArray&) override { return false; }
    bool outputReport(const ReportJob&) override { return false; }
};

AnsweringPlatform* answering = nullptr;

// A shop on PostgreSQL (a small stock: the round trips do not depend on its
// size), reached directly for the setup and through the proxy for the actions.
struct Shop {
    BenchDatabase database{Engine::Postgres};
    std::unique_ptr<DelayProxy> proxy;
    ServerConfig viaProxy;
};

std::unique_ptr<Shop> theShop;

Shop& shop()
{
    if (theShop) return *theShop;
    theShop = std::make_unique<Shop>();
    Shop& s = *theShop;
    Database& db = s.database.db();
    schema::seedFreshShop(db);
    schema::seedStarterItems(db);
    s.database.fillStock(1000, 100);
    db.exec(u"UPDATE SJWH004 SET yhmm = :hash WHERE yhmc = :name"_s,
            {{u"hash"_s, hashPassword(kPassword)}, {u"name"_s, kUserName}});
    const ServerConfig& server = s.database.server();
    s.proxy = std::make_unique<DelayProxy>(server.host, server.port, 0);
    s.viaProxy = server;
    s.viaProxy.host = u"127.0.0.1"_s;
    s.viaProxy.port = s.proxy->port();
    return s;
}

// The sign-in's work on the data module through the proxy; the context it leaves.
UserContext signIn(Shop& s)
{
    installData(std::make_unique<TData>(s.viaProxy, s.database.name()));
    UserContext context;
    const auto user = findSignInUser(Data().Conn(), kUserName, kPassword);
    if (!user) throw DbError(u"the clerk was not found"_s);
    applySignIn(context, *user, u"BENCH"_s, u"10.0.0.1"_s);
    loadParametersAndCompany(Data().Conn(), context);
    userContext() = context;
    return context;
}

// Runs the action once per iteration with the proxy's delay; reports its
// round trips and milliseconds per run. prepare runs before each, untimed.
template <typename Prepare, typename Action>
void measure(benchmark::State& state, Prepare prepare, Action action)
{
    Shop& s = shop();
    s.proxy->setDelay(static_cast<int>(state.range(0)));
    long trips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(s);
        answering->unexpected.clear();
        const long before = s.proxy->roundTrips();
        state.ResumeTiming();
        action(s);
        state.PauseTiming();
        trips += s.proxy->roundTrips() - before;
        if (!answering->unexpected.isEmpty()) {
            state.SkipWithError(answering->unexpected.join(u"; "_s).toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["round_trips"] = static_cast<double>(trips) / static_cast<double>(state.iterations());
    s.proxy->setDelay(0);
}

void signInAction(benchmark::State& state)
{
    measure(state, [](Shop&) { installData(nullptr); }, [](Shop& s) { signIn(s); });
}

template <typename Window>
void openWindow(benchmark::State& state)
{
    measure(
        state, [](Shop& s) { signIn(s); },
        [](Shop&) {
            Window window;
            window.show();
            QApplication::processEvents();
        });
}

// Puts the sale's stock rows back and writes a fresh parked sale of two
// pieces from each of the first stock rows, directly on the server.
void prepareSale(Shop& s)
{
    signIn(s);
    Database& db = s.database.db();
    const QString saleRows = u"id IN (SELECT id FROM KCGL001 ORDER BY id LIMIT :lines)"_s;
    Transaction tx(db);
    db.exec(u"UPDATE KCGL001 SET sl = 10 WHERE "_s + saleRows, {{u"lines"_s, kSaleLines}});
    db.exec(u"DELETE FROM KHGL001 WHERE SOFT_ZFDMC = :t AND mc = :mc"_s, {{u"t"_s, kTenantCode}, {u"mc"_s, kCustomer}});
    for (const char* table : {"XSGL001", "XSGL002"})
        db.exec(u"DELETE FROM %1 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s.arg(QLatin1String(table)),
                {{u"n"_s, kSale}, {u"t"_s, kTenantCode}});
    db.exec(u"INSERT INTO XSGL001 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) "
            "VALUES (:n, '1', 0, :t, '0001', :clerk)"_s,
            {{u"n"_s, kSale}, {u"t"_s, kTenantCode}, {u"clerk"_s, kUserName}});
    db.exec(u"INSERT INTO XSGL002 (glkc_id, ywdh, ck_dd, pjbm, pjmc, ck, sl, sl_yk, sl_kt, jhdj, xsdj, rk_bs, "
            "SOFT_ZFDMC, sys_Code, sys_Name) SELECT id, :n, '0', pjbm, pjmc, ck, 2, 2, 2, jhdj, xsdj, '0', "
            "SOFT_ZFDMC, '0001', :clerk FROM KCGL001 WHERE "_s
                + saleRows,
            {{u"n"_s, kSale}, {u"clerk"_s, kUserName}, {u"lines"_s, kSaleLines}});
    tx.commit();
}

void issueSale(benchmark::State& state)
{
    const double total = 2.0 * 8 * kSaleLines;
    measure(state, prepareSale, [&](Shop& s) {
        vouchers::VoucherHeader header;
        header.ywdh = kSale;
        header.ywrq = QDate(2026, 12, 16);
        header.partner = kCustomer;
        header.partnerPinyin = PinyinInitials(kCustomer);
        header.paymentKind = u"现金"_s;
        header.paymentFlag = u"1"_s;
        header.invoiceKind = u"普通发票"_s;
        header.clerk = kUserName;
        header.salesman = u"业务员"_s;
        header.repayment = sales::Repayment{false, QDate()};
        sales::issueSalesVoucher(Data().Conn(), userContext(), sales::salesKind(), header,
                                 {Money::fromDouble(total), {}, {}, Money::fromDouble(total), {}},
                                 vouchers::IssueMode::Direct, QTime(12, 0));
    });
    state.counters["lines_posted"] =
        shop().database.db().scalar(u"SELECT count(*) FROM XSGL002 WHERE ywdh = :n AND rk_bs = '1'"_s, {{u"n"_s, kSale}})
            .toDouble();
}

void registerAll()
{
    const auto both = [](benchmark::internal::Benchmark* b) {
        b->ArgName("delay_ms")->Arg(0)->Arg(kDelayMs)->Iterations(5)->Unit(benchmark::kMillisecond);
    };
    both(benchmark::RegisterBenchmark("SignIn", signInAction));
    both(benchmark::RegisterBenchmark("OpenSalesVoucher", openWindow<sales::TForm_xsgl_xsd>));
    both(benchmark::RegisterBenchmark("OpenReceipt", openWindow<purchasing::TForm_jhgl_rkd>));
    both(benchmark::RegisterBenchmark("OpenStockQuery", openWindow<stock::TForm_kcgl_kccx>));
    both(benchmark::RegisterBenchmark("IssueSale20Lines", issueSale));
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!axle::bench::engineAvailable(axle::Engine::Postgres)) {
        qInfo("roundtrip_bench runs on PostgreSQL only (AXLE_PG_HOST is not set)");
        return 0;
    }
    QTemporaryDir programFolder;
    axle::setProgramFolder(programFolder.path());
    auto platform = std::make_unique<axle::bench::AnsweringPlatform>();
    axle::bench::answering = platform.get();
    std::unique_ptr<axle::Platform> previous = axle::Platform::install(std::move(platform));
    axle::bench::registerVoucherFamilies();
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    axle::installData(nullptr);
    axle::bench::theShop.reset();
    axle::Platform::install(std::move(previous));
    return 0;
}
