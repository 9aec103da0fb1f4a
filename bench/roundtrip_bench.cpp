// Round trips to the server and time per user action on PostgreSQL through a
// proxy on loopback that holds every burst of bytes 20 ms each way (a
// branch's workstation at the head shop's server), beside the same proxy
// without delay: the sign-in (the data module's two connections, the user
// and password found, the parameters read); the ten most used windows (sale,
// receipt, both returns, stock query, stocktake, both settlements, both
// statistics) opened and shown, for the first time after the sign-in and
// again; a keystroke in the stock query's part name (its lookup list) and its
// query (F1, the page and the footer); a line added to a sale and one edited;
// a 20-line sale and a 20-line receipt issued; a receivable of one sale
// settled in full; a parked sale taken over from an open placeholder. The
// round trips are the proxy's count: a burst to the server
// answered by a burst from it, on any of the program's connections.

#include "common/Passwords.h"
#include "common/Settings.h"
#include "common/ParameterLoad.h"
#include "common/SignIn.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/UserContext.h"
#include "platform/Platform.h"
#include "accounts/Settlement.h"
#include "accounts/TForm_tjbb_rktjbb.h"
#include "accounts/TForm_tjbb_xstjbb.h"
#include "accounts/TForm_zwgl_yfkjs.h"
#include "accounts/TForm_zwgl_yskjs.h"
#include "common/VoucherStates.h"
#include "purchasing/PurchaseDocument.h"
#include "purchasing/PurchaseVoucherKind.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_thd.h"
#include "sales/SalesDocument.h"
#include "sales/SalesVoucherKind.h"
#include "sales/TForm_xsgl_thd.h"
#include "sales/TForm_xsgl_xsd.h"
#include "schema/TemplateMaker.h"
#include "schema/VoucherOpenLock.h"
#include "stock/TForm_kcgl_kccx.h"
#include "stock/TForm_kcgl_pdd.h"
#include "vouchers/VoucherDocument.h"
#include "support/BenchDatabases.h"
#include "support/BenchFamilies.h"
#include "support/DelayProxy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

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
const QString kReceipt = u"RK-TRIP-001"_s;
const QString kLineSale = u"XS-TRIP-002"_s;
const QString kSettledSale = u"XS-TRIP-003"_s;
const QString kTakenSale = u"XS-TRIP-004"_s;
const QString kPlaceholderSale = u"XS-TRIP-005"_s;
const QString kCustomer = u"华通汽修"_s;
const QString kSupplier = u"华通配件"_s;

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

// What the last action left open (a window, a voucher): closed before the
// next one, untimed.
std::unique_ptr<QWidget> openWindow;
std::unique_ptr<vouchers::VoucherDocument> openDocument;
// Whether the benchmark running now has signed in.
bool signedIn = false;

void closeWhatIsOpen()
{
    openWindow.reset();
    openDocument.reset();
    QApplication::processEvents();
}

void signInOnce(Shop& s)
{
    if (signedIn) return;
    closeWhatIsOpen();
    signIn(s);
    signedIn = true;
}

// Runs the action once per iteration with the proxy's delay; reports its
// round trips and milliseconds per run. prepare runs before each, untimed.
template <typename Prepare, typename Action>
void measure(benchmark::State& state, Prepare prepare, Action action)
{
    Shop& s = shop();
    closeWhatIsOpen();
    signedIn = false;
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
    closeWhatIsOpen();
    s.proxy->setDelay(0);
}

void signInAction(benchmark::State& state)
{
    measure(state, [](Shop&) { closeWhatIsOpen(); installData(nullptr); }, [](Shop& s) { signIn(s); });
}

template <typename Window>
void showWindow()
{
    openWindow = std::make_unique<Window>();
    openWindow->show();
    QApplication::processEvents();
}

// The window opened for the first time after a sign-in.
template <typename Window>
void openWindowFirst(benchmark::State& state)
{
    measure(
        state, [](Shop& s) { closeWhatIsOpen(); signIn(s); }, [](Shop&) { showWindow<Window>(); });
}

// The window opened again in the same sign-in (its lists kept).
template <typename Window>
void openWindowAgain(benchmark::State& state)
{
    measure(
        state,
        [](Shop& s) {
            if (!signedIn) {
                signInOnce(s);
                showWindow<Window>();
            }
            closeWhatIsOpen();
        },
        [](Shop&) { showWindow<Window>(); });
}

stock::TForm_kcgl_kccx& stockQuery(Shop& s)
{
    signInOnce(s);
    if (!openWindow) showWindow<stock::TForm_kcgl_kccx>();
    return static_cast<stock::TForm_kcgl_kccx&>(*openWindow);
}

// A letter typed into the empty part name: its lookup list is filled.
void lookupKeystroke(benchmark::State& state)
{
    measure(
        state,
        [](Shop& s) {
            stock::TForm_kcgl_kccx& window = stockQuery(s);
            window.pjmc->clear();
            QApplication::processEvents();
        },
        [](Shop& s) {
            QTest::keyClicks(stockQuery(s).pjmc, u"s"_s);
            QApplication::processEvents();
        });
}

// F1 in the stock query: the first page and its footer shown.
void stockQueryF1(benchmark::State& state)
{
    measure(
        state, [](Shop& s) { stockQuery(s); },
        [](Shop& s) {
            stock::TForm_kcgl_kccx& window = stockQuery(s);
            bool footer = false;
            const QMetaObject::Connection seen =
                QObject::connect(window.DBGrid, &DataGrid::footerShown, [&] { footer = true; });
            window.Btn_cxClick();
            QElapsedTimer waited;
            waited.start();
            while (!footer && waited.elapsed() < 30000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            QObject::disconnect(seen);
        });
}

// A parked voucher of the family under the number, its old rows gone, held
// open on the workstation's connection; lines lines taken from the first
// stock rows (a sale) or typed (a receipt), two pieces each, written
// directly on the server. The document on the workstation's connection.
void openVoucher(Shop& s, const vouchers::VoucherKindRules& rules, const QString& number, int lines)
{
    signInOnce(s);
    closeWhatIsOpen();
    Database& db = s.database.db();
    const FamilyDescription& family = rules.family();
    const bool sale = rules.prefix() == u"XS"_s;
    db.exec(u"UPDATE KCGL001 SET sl = 10 WHERE id IN (SELECT id FROM KCGL001 ORDER BY id LIMIT :lines)"_s,
            {{u"lines"_s, kSaleLines}});
    db.exec(u"DELETE FROM KHGL001 WHERE SOFT_ZFDMC = :t AND mc = :mc"_s, {{u"t"_s, kTenantCode}, {u"mc"_s, kCustomer}});
    for (const QString& table : {family.header, family.lines})
        db.exec(u"DELETE FROM %1 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s.arg(table), {{u"n"_s, number}, {u"t"_s, kTenantCode}});
    db.exec(u"DELETE FROM TempTable WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s, {{u"n"_s, number}, {u"t"_s, kTenantCode}});
    db.exec(u"INSERT INTO %1 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:n, '0', 0, :t, '0001', :clerk)"_s
                .arg(family.header),
            {{u"n"_s, number}, {u"t"_s, kTenantCode}, {u"clerk"_s, kUserName}});
    vouchers::VoucherHeader header{.ywdh = number, .ywrq = QDate(2026, 12, 16), .partner = sale ? kCustomer : kSupplier,
                                   .paymentKind = u"现金"_s, .paymentFlag = u"1"_s, .invoiceKind = u"普通发票"_s,
                                   .clerk = kUserName};
    header.partnerPinyin = PinyinInitials(header.partner);
    if (sale) header.repayment = vouchers::Repayment{false, QDate()};
    if (!VoucherOpenLock(Data().Conn(), userContext(), family.id).take(number, QString()))
        throw DbError(u"the voucher is held elsewhere"_s);
    {
        vouchers::VoucherDocument direct(db, userContext(), rules, header);
        const std::vector<Row> stock =
            db.rows(u"SELECT id FROM KCGL001 ORDER BY id LIMIT :lines"_s, {{u"lines"_s, lines}});
        for (int line = 0; line < lines; ++line) {
            vouchers::LineValues values{{.pjbm = u"TRIP%1"_s.arg(line),
                                         .pjmc = u"刹车片"_s,
                                         .ck = u"总库"_s,
                                         .sl = Money::fromDouble(2),
                                         .price = Money::fromDouble(8)}};
            if (sale) values.source = stock.at(static_cast<std::size_t>(line)).value(u"id"_s).toLongLong();
            values.storeKind = u"0"_s;
            direct.addLine(values, QTime(12, 0));
        }
    }
    openDocument = std::make_unique<vouchers::VoucherDocument>(Data().Conn(), userContext(), rules, header);
}

const vouchers::VoucherKindRules& saleRules() { return sales::documentRules(sales::salesKind()); }
const vouchers::VoucherKindRules& receiptRules() { return purchasing::documentRules(purchasing::receiptKind()); }

// One line taken from a stock row, added to an open sale.
void addSaleLine(benchmark::State& state)
{
    measure(
        state, [](Shop& s) { openVoucher(s, saleRules(), kLineSale, 0); },
        [](Shop& s) {
            const qint64 stockRow = s.database.db().scalar(u"SELECT min(id) FROM KCGL001"_s).toLongLong();
            openDocument->addLine({{.pjbm = u"TRIP"_s,
                                    .pjmc = u"刹车片"_s,
                                    .ck = u"总库"_s,
                                    .sl = Money::fromDouble(1),
                                    .price = Money::fromDouble(8)},
                                   stockRow,
                                   u"0"_s},
                                  QTime(12, 0));
        });
}

// The quantity of an open sale's only line changed.
void editSaleLine(benchmark::State& state)
{
    measure(
        state, [](Shop& s) { openVoucher(s, saleRules(), kLineSale, 1); },
        [](Shop&) {
            openDocument->editLine(openDocument->lines().front().id,
                                   {{.pjbm = u"TRIP0"_s,
                                     .pjmc = u"刹车片"_s,
                                     .ck = u"总库"_s,
                                     .sl = Money::fromDouble(3),
                                     .price = Money::fromDouble(8)},
                                    0,
                                    u"0"_s},
                                   QTime(12, 0));
        });
}

// The issue the dialog's direct button makes, paid in full.
template <const vouchers::VoucherKindRules& (*Rules)()>
void issueVoucher(benchmark::State& state)
{
    const bool sale = Rules().prefix() == u"XS"_s;
    const QString number = sale ? kSale : kReceipt;
    measure(
        state, [&](Shop& s) { openVoucher(s, Rules(), number, kSaleLines); },
        [](Shop&) {
            openDocument->issue({.mode = vouchers::IssueMode::Direct, .paid = openDocument->total()}, QTime(12, 0));
        });
    state.counters["lines_posted"] =
        shop().database.db()
            .scalar(u"SELECT count(*) FROM %1 WHERE ywdh = :n AND rk_bs = '1'"_s.arg(Rules().family().lines),
                    {{u"n"_s, number}})
            .toDouble();
}

// A 3-line sale issued unpaid (untimed), then its receivable settled in full.
void settleReceivable(benchmark::State& state)
{
    measure(
        state,
        [](Shop& s) {
            openVoucher(s, saleRules(), kSettledSale, 3);
            openDocument->issue({.mode = vouchers::IssueMode::Direct, .paid = Money()}, QTime(12, 0));
        },
        [](Shop& s) {
            const accounts::SettlementSide& side = accounts::receivableSide();
            const Money owed = Money::fromVariant(s.database.db().scalar(
                u"SELECT sqje FROM %1 WHERE ywdh = :n"_s.arg(side.family.owingView), {{u"n"_s, kSettledSale}}));
            accounts::SettlementEntry entry{.vouchers = {{kSettledSale, owed}},
                                            .partner = kCustomer,
                                            .total = owed,
                                            .net = owed,
                                            .amount = owed,
                                            .jsfs = u"现金"_s,
                                            .person = kUserName,
                                            .date = QDate(2026, 12, 16)};
            accounts::settle(Data().Conn(), userContext(), side, entry);
        });
}

// A parked 3-line sale taken over into the window's placeholder number.
void takeOverSale(benchmark::State& state)
{
    measure(
        state,
        [](Shop& s) {
            openVoucher(s, saleRules(), kTakenSale, 3);
            const QString header = saleRules().family().header;
            VoucherOpenLock(Data().Conn(), userContext(), saleRules().family().id).release(kTakenSale);
            Database& db = s.database.db();
            db.exec(u"DELETE FROM %1 WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s.arg(header),
                    {{u"n"_s, kPlaceholderSale}, {u"t"_s, kTenantCode}});
            db.exec(u"DELETE FROM TempTable WHERE SOFT_ZFDMC = :t AND ywdh = :n"_s,
                    {{u"n"_s, kPlaceholderSale}, {u"t"_s, kTenantCode}});
            db.exec(
                u"INSERT INTO %1 (ywdh, rk_bs, zjje, SOFT_ZFDMC, sys_Code, sys_Name) VALUES (:n, '0', 0, :t, '0001', "
                ":clerk)"_s.arg(header),
                {{u"n"_s, kPlaceholderSale}, {u"t"_s, kTenantCode}, {u"clerk"_s, kUserName}});
            if (!VoucherOpenLock(Data().Conn(), userContext(), saleRules().family().id)
                     .take(kPlaceholderSale, QString()))
                throw DbError(u"the placeholder is held elsewhere"_s);
            vouchers::VoucherHeader placeholder{
                .ywdh = kPlaceholderSale, .ywrq = QDate(2026, 12, 16), .clerk = kUserName};
            openDocument = std::make_unique<vouchers::VoucherDocument>(Data().Conn(), userContext(), saleRules(),
                                                                       placeholder);
        },
        [](Shop&) {
            if (!openDocument->takeOver(kTakenSale, {VoucherState::Parked})) throw DbError(u"not taken over"_s);
        });
}

void registerAll()
{
    const auto both = [](benchmark::internal::Benchmark* b) {
        b->ArgName("delay_ms")->Arg(0)->Arg(kDelayMs)->Iterations(5)->Unit(benchmark::kMillisecond);
    };
    both(benchmark::RegisterBenchmark("SignIn", signInAction));
    both(benchmark::RegisterBenchmark("OpenSalesVoucherFirst", openWindowFirst<sales::TForm_xsgl_xsd>));
    both(benchmark::RegisterBenchmark("OpenSalesVoucher", openWindowAgain<sales::TForm_xsgl_xsd>));
    both(benchmark::RegisterBenchmark("OpenReceiptFirst", openWindowFirst<purchasing::TForm_jhgl_rkd>));
    both(benchmark::RegisterBenchmark("OpenReceipt", openWindowAgain<purchasing::TForm_jhgl_rkd>));
    both(benchmark::RegisterBenchmark("OpenStockQueryFirst", openWindowFirst<stock::TForm_kcgl_kccx>));
    both(benchmark::RegisterBenchmark("OpenStockQuery", openWindowAgain<stock::TForm_kcgl_kccx>));
    both(benchmark::RegisterBenchmark("OpenSettlementFirst", openWindowFirst<accounts::TForm_zwgl_yskjs>));
    both(benchmark::RegisterBenchmark("OpenSettlement", openWindowAgain<accounts::TForm_zwgl_yskjs>));
    both(benchmark::RegisterBenchmark("OpenStocktakeFirst", openWindowFirst<stock::TForm_kcgl_pdd>));
    both(benchmark::RegisterBenchmark("OpenStocktake", openWindowAgain<stock::TForm_kcgl_pdd>));
    both(benchmark::RegisterBenchmark("OpenSalesReturnFirst", openWindowFirst<sales::TForm_xsgl_thd>));
    both(benchmark::RegisterBenchmark("OpenSalesReturn", openWindowAgain<sales::TForm_xsgl_thd>));
    both(benchmark::RegisterBenchmark("OpenPurchaseReturnFirst", openWindowFirst<purchasing::TForm_jhgl_thd>));
    both(benchmark::RegisterBenchmark("OpenPurchaseReturn", openWindowAgain<purchasing::TForm_jhgl_thd>));
    both(benchmark::RegisterBenchmark("OpenPayableSettlementFirst", openWindowFirst<accounts::TForm_zwgl_yfkjs>));
    both(benchmark::RegisterBenchmark("OpenPayableSettlement", openWindowAgain<accounts::TForm_zwgl_yfkjs>));
    both(benchmark::RegisterBenchmark("OpenSalesStatisticsFirst", openWindowFirst<accounts::TForm_tjbb_xstjbb>));
    both(benchmark::RegisterBenchmark("OpenSalesStatistics", openWindowAgain<accounts::TForm_tjbb_xstjbb>));
    both(benchmark::RegisterBenchmark("OpenReceiptStatisticsFirst", openWindowFirst<accounts::TForm_tjbb_rktjbb>));
    both(benchmark::RegisterBenchmark("OpenReceiptStatistics", openWindowAgain<accounts::TForm_tjbb_rktjbb>));
    both(benchmark::RegisterBenchmark("LookupKeystroke", lookupKeystroke));
    both(benchmark::RegisterBenchmark("StockQueryF1", stockQueryF1));
    both(benchmark::RegisterBenchmark("AddSaleLine", addSaleLine));
    both(benchmark::RegisterBenchmark("EditSaleLine", editSaleLine));
    both(benchmark::RegisterBenchmark("IssueSale20Lines", issueVoucher<saleRules>));
    both(benchmark::RegisterBenchmark("IssueReceipt20Lines", issueVoucher<receiptRules>));
    both(benchmark::RegisterBenchmark("SettleReceivable", settleReceivable));
    both(benchmark::RegisterBenchmark("TakeOverSale", takeOverSale));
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
    axle::bench::closeWhatIsOpen();
    axle::installData(nullptr);
    axle::bench::theShop.reset();
    axle::Platform::install(std::move(previous));
    return 0;
}
