// Sign-in over a tenant with 1,000,000 stock rows and a shop's vouchers:
// from "登录[D]" pressed in the login window to the main window shown with
// the navigation panel's counts (SignIn), through the real windows: the
// account-set chooser's "确定[D]" opens the login window, the benchmark's
// platform types the name and password into it and presses the button
// (login_ms: until the login window closes, the password checked). The
// steps of the path are timed one by one as well (SignInStep), so the
// output shows where the time goes.
//
// Nothing waits for input: the platform below answers every modal window and
// message box at once (a box during sign-in is a failure, reported as the
// benchmark's error), so no dialog's event loop ever runs.

#include "common/Passwords.h"
#include "common/ParameterLoad.h"
#include "common/Settings.h"
#include "common/SignIn.h"
#include "common/SystemLog.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/HeapTuning.h"
#include "platform/Platform.h"
#include "schema/TemplateMaker.h"
#include "shell/DatabaseUpgrade.h"
#include "shell/FirstStart.h"
#include "shell/MainPicture.h"
#include "shell/PendingWork.h"
#include "shell/ProgramExit.h"
#include "shell/StockBalance.h"
#include "shell/TForm_help_ywdh.h"
#include "shell/TForm_main.h"
#include "shell/TForm_user.h"
#include "shell/TForm_xtzt.h"
#include "app/ModuleWindows.h"
#include "support/BenchDatabases.h"
#include "support/BenchLogin.h"
#include "support/BenchFamilies.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <set>

namespace axle::bench {
namespace {

const int kStockRows = benchStockRows();
constexpr int kNames = 100'000;
// A shop of that size: a sales header for every tenth stock row, a purchase
// header for every twentieth (at least a thousand of each).
const int kSalesVouchers = std::max(kStockRows / 10, 1000);
const int kPurchaseVouchers = std::max(kStockRows / 20, 1000);

const QString kUserName = QStringLiteral("操作员");  // the seeded clerk, with every right
const QString kPassword = QStringLiteral("bench-pw");

void waitShown(QWidget& window);

// Answers every window at once. The login window gets the name and password
// typed and its button pressed (the timer starts there); any other window is
// rejected and any message box is recorded as the run's failure.
class BenchPlatform final : public Platform {
public:
    QElapsedTimer pressed;  // started as "登录[D]" is pressed
    qint64 loginNs = 0;     // until the login window closed: the password checked, the user's context set
    QStringList unexpected;  // boxes and windows nobody should have seen

    MessageAnswer message(const Message& message) override
    {
        unexpected << message.text;
        return escapeAnswer(message.buttons);
    }

    // OpenWindow: the menu command's start; the window it opens is shown,
    // painted and closed again (rejected), shownNs the time to its paint.
    QElapsedTimer commanded;
    qint64 shownNs = 0;
    QString shownTitle;

    int execModal(QDialog* dialog) override
    {
        auto* login = qobject_cast<TForm_user*>(dialog);
        if (!login && commanded.isValid()) {
            dialog->show();
            waitShown(*dialog);
            shownNs = commanded.nsecsElapsed();
            shownTitle = dialog->windowTitle();
            dialog->hide();
            return QDialog::Rejected;
        }
        if (!login) {
            unexpected << dialog->windowTitle();
            return QDialog::Rejected;
        }
        typeLogin(*login, kUserName, kPassword);
        pressed.start();
        login->BtnLogin->click();
        loginNs = pressed.nsecsElapsed();
        login->hide();
        return login->result();
    }

    std::optional<FileChoice> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<FileChoice> saveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> choosePrinter(const QString&) override { return std::nullopt; }
    std::optional<QString> passwordInput(const QString&, const QString&, const QString&) override { return std::nullopt; }
    // The clock and the workstation as the program reads them.
    QDateTime now() override { return real_->now(); }
    QString workstationName() override { return real_->workstationName(); }
    QString workstationIp() override { return real_->workstationIp(); }
    bool writePort(const QString&, const QByteArray&) override { return false; }
    bool outputReport(const ReportJob&) override { return false; }

private:
    std::unique_ptr<Platform> real_ = makeRealPlatform(settingsFile());
};

BenchPlatform* benchPlatform = nullptr;

// The shop's own rows (account set, users, parameters) and the tenant's
// vouchers, as set-based inserts over a generated series: most booked, one
// in a hundred awaiting the audit, one in a hundred parked; a third of the
// sales on credit, some of them not paid in full.
void fillShop(Database& db)
{
    schema::seedFreshShop(db);
    schema::seedStarterItems(db);
    const bool sqlite = db.engine() == Engine::Sqlite;
    const auto series = [&](const char* bound) {
        return sqlite ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                            .arg(QLatin1String(bound))
                      : QString();
    };
    const QString from = sqlite ? QStringLiteral(" FROM n")
                                : QStringLiteral(" FROM generate_series(1, CAST(:rows AS INTEGER)) AS n(i)");
    const QString day = sqlite ? QStringLiteral("'2026-11-15'") : QStringLiteral("CAST('2026-11-15' AS DATE)");
    const QString state = QStringLiteral("CASE i % 100 WHEN 0 THEN '3' WHEN 1 THEN '1' WHEN 2 THEN '4' ELSE '2' END");
    Transaction tx(db);
    db.exec(series(":rows")
                + QStringLiteral("INSERT INTO XSGL001 (ywdh, ywrq, khmc, zjje, yisje, hkrq, hkbs, rk_bs, SOFT_ZFDMC, "
                                 "sys_Code, sys_Name) SELECT (CASE i % 10 WHEN 7 THEN 'DB' WHEN 8 THEN 'BJ' WHEN 9 "
                                 "THEN 'TH' ELSE 'XS' END) || '20261115-' || i, %1, '客户' || (i % 500), 100, "
                                 "CASE WHEN i % 7 = 0 THEN 40 ELSE 100 END, %1, CASE WHEN i % 3 = 0 THEN '1' ELSE '0' "
                                 "END, %2, 'TARNIK', '0001', '操作员'")
                      .arg(day, state)
                + from,
            {{QStringLiteral("rows"), kSalesVouchers}});
    db.exec(series(":rows")
                + QStringLiteral("INSERT INTO JHGL001 (ywdh, ywrq, gysmc, zjje, rk_bs, SOFT_ZFDMC, sys_Code, sys_Name) "
                                 "SELECT (CASE i % 10 WHEN 7 THEN 'RD' WHEN 8 THEN 'DH' WHEN 9 THEN 'RT' ELSE 'RK' END) "
                                 "|| '20261115-' || i, %1, '供应商' || (i % 200), 100, %2, 'TARNIK', '0001', '操作员'")
                      .arg(day, state)
                + from,
            {{QStringLiteral("rows"), kPurchaseVouchers}});
    // Last month's balance of a thousand rows; the balance day is the 1st.
    db.exec(QStringLiteral("INSERT INTO KCJC001 (glkc_id, pjbm, pjmc, ck, sl, jhdj, jcrq, nf, yf, SOFT_ZFDMC) "
                           "SELECT id, pjbm, pjmc, ck, sl, jhdj, %1, '2026', '11', SOFT_ZFDMC FROM KCGL001 WHERE id <= 1000")
                .arg(sqlite ? QStringLiteral("'2026-11-01'") : QStringLiteral("CAST('2026-11-01' AS DATE)")));
    // The clerk's password; the sign-in is logged; the balance day.
    db.exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :hash WHERE yhmc = :name"),
            {{QStringLiteral("hash"), hashPassword(kPassword)}, {QStringLiteral("name"), kUserName}});
    db.exec(QStringLiteral("UPDATE SJWH003 SET rzsz_kg = '1', kcjc = '01'"));
    tx.commit();
    db.exec(QStringLiteral("ANALYZE"));
}

// The tenant on the engine with the data module on it, made on first use.
// The module is moved to the other engine when a benchmark asks for it.
Engine dataEngine = Engine::Sqlite;
bool dataInstalled = false;

void useEngine(Engine engine)
{
    static std::set<Engine> filled;
    BenchDatabase& bench = stockDatabase(engine, kStockRows, kNames);
    if (filled.insert(engine).second) fillShop(bench.db());
    if (dataInstalled && dataEngine == engine) return;
    closeNavigationPanel();
    installData(std::make_unique<TData>(bench.server(), bench.name()));
    dataEngine = engine;
    dataInstalled = true;
}

// Back to the state before a sign-in: nobody signed in, the main window hidden, no panel.
void signOut()
{
    closeNavigationPanel();
    mainWindow().hide();
    userContext() = UserContext{};
    resetProgramEnd();
}

// A signed-in context for the steps, as the sign-in leaves it.
UserContext signedInContext(Database& db)
{
    UserContext context;
    const auto user = findSignInUser(db, kUserName, kPassword);
    if (user) applySignIn(context, *user, QStringLiteral("BENCH"), QStringLiteral("10.0.0.1"));
    loadParametersAndCompany(db, context);
    return context;
}

// Waits until a window is on the screen and painted: at once on the
// offscreen platform, after the X server's expose on a real screen.
void waitShown(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window)) qWarning("window %s not exposed", qPrintable(window.objectName()));
    QApplication::processEvents();
}

void signIn(benchmark::State& state, Engine engine)
{
    useEngine(engine);
    double loginMs = 0;
    // The process's first sign-in, as a shop meets it: every later one finds
    // the windows' fonts, styles and the statements warm.
    double firstMs = -1;
    double firstLoginMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        signOut();
        TForm_xtzt chooser;
        chooser.show();
        benchPlatform->unexpected.clear();
        state.ResumeTiming();
        chooser.BtnOk->click();            // the login window, answered by the platform
        waitShown(mainWindow());           // the main window and the panel laid out and painted
        const qint64 ns = benchPlatform->pressed.nsecsElapsed();
        state.SetIterationTime(ns / 1e9);
        loginMs += benchPlatform->loginNs / 1e6;
        if (firstMs < 0) {
            firstMs = ns / 1e6;
            firstLoginMs = benchPlatform->loginNs / 1e6;
        }
        TForm_help_ywdh* panel = existingNavigationPanel();
        if (!benchPlatform->unexpected.isEmpty() || !mainWindow().isVisible() || !panel || !panel->isVisible()) {
            state.SkipWithError(("not signed in: " + benchPlatform->unexpected.join(QStringLiteral("; ")).toStdString()).c_str());
            break;
        }
    }
    // The login window's part (the password's check); the rest is the main window's.
    state.counters["login_ms"] = loginMs / static_cast<double>(state.iterations());
    state.counters["first_ms"] = firstMs;
    state.counters["first_login_ms"] = firstLoginMs;
    if (TForm_help_ywdh* panel = existingNavigationPanel()) {
        state.SetLabel(panel->countLabel(QStringLiteral("Label_xssh"))->text().toStdString() + " "
                       + panel->countLabel(QStringLiteral("Label_xszk"))->text().toStdString());
    }
    signOut();
}

// The program's start up to the account-set chooser on the screen, as
// runAxle takes it: the built-in database found, the data module's two
// connections, the upgrade's checks, the administrator's password tested,
// the main window made (hidden), the chooser shown with its account sets.
void startToChooser(benchmark::State& state, Engine engine)
{
    useEngine(engine);
    BenchDatabase& bench = stockDatabase(engine, kStockRows, kNames);
    // Each part's milliseconds, summed over the iterations.
    std::map<std::string, double> parts;
    QElapsedTimer part;
    const auto lap = [&](const char* name) {
        parts[name] += part.nsecsElapsed() / 1e6;
        part.start();
    };
    for (auto _ : state) {
        state.PauseTiming();
        signOut();
        installData(nullptr);
        dataInstalled = false;
        state.ResumeTiming();
        part.start();
        benchmark::DoNotOptimize(schema::databaseExists(bench.server(), bench.name()));
        lap("found_ms");
        installData(std::make_unique<TData>(bench.server(), bench.name()));
        lap("connected_ms");
        upgradeOpenedDatabase(Data().Conn());
        benchmark::DoNotOptimize(administratorNeedsPassword(Data().Conn()));
        lap("checked_ms");
        TForm_main main;
        lap("main_window_ms");
        TForm_xtzt chooser;
        chooser.show();
        waitShown(chooser);
        lap("chooser_ms");
    }
    for (const auto& [name, ms] : parts) state.counters[name] = ms / static_cast<double>(state.iterations());
    dataInstalled = true;
    dataEngine = engine;
}

// A menu command of the signed-in main window to the window it opens shown
// and painted (the window then closed unchanged), as the user meets it
// every day: the first run, the process's first opening of the window,
// apart (first_ms).
void openWindow(benchmark::State& state, Engine engine, const QString& item)
{
    useEngine(engine);
    signOut();
    TForm_xtzt chooser;
    chooser.show();
    chooser.BtnOk->click();
    waitShown(mainWindow());
    double firstMs = -1;
    for (auto _ : state) {
        benchPlatform->unexpected.clear();
        benchPlatform->shownNs = 0;
        benchPlatform->commanded.start();
        mainWindow().runCommand(item);
        benchPlatform->commanded.invalidate();
        QApplication::processEvents();  // the window's deleteLater and what else it left
        if (benchPlatform->shownNs == 0 || !benchPlatform->unexpected.isEmpty()) {
            state.SkipWithError(("no window: " + benchPlatform->unexpected.join(QStringLiteral("; ")).toStdString()).c_str());
            break;
        }
        state.SetIterationTime(benchPlatform->shownNs / 1e9);
        if (firstMs < 0) firstMs = benchPlatform->shownNs / 1e6;
    }
    state.counters["first_ms"] = firstMs;
    state.SetLabel(benchPlatform->shownTitle.toStdString());
    signOut();
}

// One step of the path on the data module's connection.
struct Step {
    std::string name;
    std::function<void(Database&, UserContext&)> run;
    std::function<void()> prepare = {};  // before each run, not timed
};

// The windows' part: the main window shown (maximized, laid out, painted),
// and the navigation panel made and shown, with its counts or without (as
// for the built-in administrator, whose panel counts nothing at first).
void showMainWindow(Database&, UserContext& c)
{
    userContext() = c;
    mainWindow().showMaximized();
    QApplication::processEvents();
}

void showPanel(UserContext& c, const QString& builtInAdmin)
{
    userContext() = c;
    userContext().BuiltInAdminFlag = builtInAdmin;
    showNavigationPanel(&mainWindow());
    QApplication::processEvents();
}

const std::vector<Step>& steps()
{
    static const std::vector<Step> list = [] {
        std::vector<Step> s = {
            {"LoginNames", [](Database& db, UserContext&) { benchmark::DoNotOptimize(loginNames(db)); }},
            {"FindUserAndPassword",
             [](Database& db, UserContext&) { benchmark::DoNotOptimize(findSignInUser(db, kUserName, kPassword)); }},
            {"Workstation",
             [](Database&, UserContext&) {
                 benchmark::DoNotOptimize(Platform::instance().workstationName());
                 benchmark::DoNotOptimize(Platform::instance().workstationIp());
             }},
            {"ParametersAndCompany", [](Database& db, UserContext& c) { loadParametersAndCompany(db, c); }},
            {"MainPicture",
             [](Database& db, UserContext& c) {
                 MainPictureArea area;
                 refreshMainPicture(area, db, c, programFolder());
             }},
            {"UserRights", [](Database& db, UserContext& c) { benchmark::DoNotOptimize(loadUserRights(db, c)); }},
            {"BalanceReminder",
             [](Database& db, UserContext& c) {
                 benchmark::DoNotOptimize(balanceReminder(db, c, Platform::instance().today()));
             }},
            {"LogLine", [](Database& db, UserContext& c) { WriteSystemLog(db, c, QStringLiteral("登录"), QStringLiteral("登录")); }},
            {"MainWindowShown", showMainWindow, [] { mainWindow().hide(); }},
            {"NavigationPanelWithoutCounts", [](Database&, UserContext& c) { showPanel(c, QStringLiteral("Y")); },
             signOut},
            {"NavigationPanelWithCounts", [](Database&, UserContext& c) { showPanel(c, QStringLiteral("N")); }, signOut},
        };
        for (const PendingWorkItem& item : pendingWorkItems()) {
            const PendingWork kind = item.kind;
            s.push_back({"Count_" + item.labelName.toStdString(), [kind](Database& db, UserContext& c) {
                             benchmark::DoNotOptimize(countPendingWork(db, c, kind, Platform::instance().today()));
                         }});
        }
        return s;
    }();
    return list;
}

void signInStep(benchmark::State& state, Engine engine, const Step& step)
{
    useEngine(engine);
    Database& db = Data().Conn();
    UserContext context = signedInContext(db);
    for (auto _ : state) {
        if (step.prepare) {
            state.PauseTiming();
            step.prepare();
            state.ResumeTiming();
        }
        step.run(db, context);
    }
    signOut();
}

void registerAll()
{
    for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
        if (!engineAvailable(engine)) continue;
        const std::string e = engineName(engine).toStdString();
        benchmark::RegisterBenchmark(("StartToChooser/" + e).c_str(), [engine](benchmark::State& s) { startToChooser(s, engine); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("SignIn/" + e).c_str(), [engine](benchmark::State& s) { signIn(s, engine); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
        for (const Step& step : steps()) {
            benchmark::RegisterBenchmark(("SignInStep/" + e + "/" + step.name).c_str(),
                                         [engine, &step](benchmark::State& s) { signInStep(s, engine, step); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
        }
        // 销售单, 入库单, 库存查询, 库存盘点.
        for (const char* item : {"X4_1", "J3_1", "K5_1", "K5_4"}) {
            benchmark::RegisterBenchmark(("OpenWindow/" + e + "/" + item).c_str(),
                                         [engine, item](benchmark::State& s) { openWindow(s, engine, QString::fromLatin1(item)); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(10);
        }
    }
}

// The offscreen platform's notes on window calls it leaves out (raise, size
// hints) would drown the figures; everything else goes to Qt's own handler.
QtMessageHandler qtHandler = nullptr;

void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    if (qtHandler) qtHandler(type, context, text);
}

}  // namespace
}  // namespace axle::bench

int main(int argc, char** argv)
{
    axle::keepFreedHeapForReuse();
    // The offscreen platform unless a real screen is asked for (QT_QPA_PLATFORM=xcb under a display).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    axle::bench::qtHandler = qInstallMessageHandler(axle::bench::quietOffscreenNotes);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The settings file and the picture folder of this run, removed at the end.
    QTemporaryDir programFolder;
    axle::setProgramFolder(programFolder.path());
    auto platform = std::make_unique<axle::bench::BenchPlatform>();
    axle::bench::benchPlatform = platform.get();
    std::unique_ptr<axle::Platform> previous = axle::Platform::install(std::move(platform));
    // The navigation counts and the menu read the voucher families; the
    // menu's commands open the modules' windows.
    axle::registerModuleWindows();
    axle::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Windows, then the data module, then the databases, all before the application goes.
    axle::closeNavigationPanel();
    delete &axle::mainWindow();
    axle::installData(nullptr);
    axle::bench::closeBenchDatabases();
    axle::Platform::install(std::move(previous));
    return 0;
}
