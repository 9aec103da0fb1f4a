#pragma once

// A whole business road through a fresh shop on a scratch database: nobody
// signed in yet, the clerk's password, the dictionary and the parameters set
// as the shop's owner would set them, and the steps a user takes. Each step
// goes either through the real windows (opened from the main menu and driven
// as a user would) or through the window-free functions those windows call;
// a road test takes the same steps both ways, checks the same rows and runs
// on both engines. The steps every road shares are here: sign-in, a receipt,
// and the settlement and statistics of the road's family (Payables or
// Receivables); each road adds the steps of its own vouchers.

#include "accounts/Settlement.h"
#include "accounts/SettlementCommands.h"
#include "accounts/StatisticsCommands.h"
#include "accounts/StatisticsQuery.h"
#include "accounts/TForm_tjbb_rktjbb.h"
#include "accounts/TForm_tjbb_xstjbb.h"
#include "accounts/TForm_zwgl_yfkjs.h"
#include "accounts/TForm_zwgl_yskjs.h"
#include "common/BusinessNumber.h"
#include "common/ParameterLoad.h"
#include "common/Passwords.h"
#include "common/SignIn.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "purchasing/ReceiptCommands.h"
#include "purchasing/ReturnCommands.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_js.h"
#include "sales/SalesCommands.h"
#include "sales/SalesIssue.h"
#include "sales/SalesLines.h"
#include "sales/SalesVoucherKind.h"
#include "schema/VoucherOpenLock.h"
#include "shell/MenuCommands.h"
#include "shell/ProgramExit.h"
#include "stock/OpeningStockTexts.h"
#include "shell/TForm_main.h"
#include "shell/TForm_user.h"
#include "shell/TForm_xtzt.h"
#include "support/TestPlatform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace axle::test {

// How a step is taken.
enum class Way { Windows, Functions };

inline std::string wayName(Way way) { return way == Way::Windows ? "windows" : "functions"; }

struct ReceivedLine {
    QString pjbm, pjmc;
    double sl = 0, jhdj = 0;
};

// A receipt as the clerk enters it: on credit ("欠款"), an ordinary invoice,
// the lines into the default store, and what is paid at the issue.
struct Receipt {
    QString supplier;
    QList<ReceivedLine> lines;
    double paidNow = 0;
};

// The settlement and statistics of a family as a road reaches them: the
// windows and their menu items, and the sides the window-free functions take.
struct Payables {
    using SettlementWindow = accounts::TForm_zwgl_yfkjs;
    using SettlementDialog = accounts::TForm_zwgl_yfkjs_js;
    using StatisticsWindow = accounts::TForm_tjbb_rktjbb;
    static constexpr const char* settlementItem = "Z6_4";
    static constexpr const char* statisticsItem = "T7_2";
    static inline const QString settling = QStringLiteral("付款");  // the verb of the settlement question
    // The statistics' payment states: settled in full, in part, not at all.
    static inline const QStringList paymentStates{QStringLiteral("全部付清"), QStringLiteral("部分付款"),
                                                  QStringLiteral("尚未付款")};
    // The settlement history as "numbers|due|discount|paid|kind".
    static inline const QString history = QStringLiteral("SELECT ywdh, yfje AS due, yhje, bcjk, jsfs FROM JHGL003");
    static const accounts::SettlementSide& settlement() { return accounts::payableSide(); }
    static const accounts::StatisticsSide& statistics() { return accounts::receiptStatisticsSide(); }
};

struct Receivables {
    using SettlementWindow = accounts::TForm_zwgl_yskjs;
    using SettlementDialog = accounts::TForm_zwgl_yskjs_js;
    using StatisticsWindow = accounts::TForm_tjbb_xstjbb;
    static constexpr const char* settlementItem = "Z6_3";
    static constexpr const char* statisticsItem = "T7_1";
    static inline const QString settling = QStringLiteral("结款");
    static inline const QStringList paymentStates{QStringLiteral("全部结清"), QStringLiteral("部分结款"),
                                                  QStringLiteral("尚未结款")};
    static inline const QString history = QStringLiteral("SELECT ywdh, ysje AS due, yhje, bcjk, jsfs FROM XSGL005");
    static const accounts::SettlementSide& settlement() { return accounts::receivableSide(); }
    static const accounts::StatisticsSide& statistics() { return accounts::salesStatisticsSide(); }
};

template <class Family>
class RoadTest : public WindowDbTest {
protected:
    static inline const QString kClerk = QStringLiteral("操作员");  // the clerk every fresh shop has
    static inline const QString kPassword = QStringLiteral("road-pw-7");
    static inline const QString kStore = QStringLiteral("总库");
    static inline const QString kOnCredit = QStringLiteral("欠款");
    static inline const QString kCash = QStringLiteral("现金");
    static inline const QString kInvoice = QStringLiteral("普通发票");
    static inline const QString kReason = QStringLiteral("质量问题");  // why goods go back

    void SetUp() override
    {
        WindowDbTest::SetUp();
        resetProgramEnd();
        userContext() = UserContext{};
        db().exec(QStringLiteral("UPDATE SJWH004 SET yhmm = :hash WHERE yhmc = :name"),
                  {{QStringLiteral("hash"), hashPassword(kPassword)}, {QStringLiteral("name"), kClerk}});
        // Stock at its moving average cost; the issue posts at once.
        db().exec(QStringLiteral("UPDATE SJWH003 SET rkjgbz = 'JJRK', rksfsh = '0', rzsz_kg = '1'"));
        dictionaryItem(QStringLiteral("仓库"), kStore, QStringLiteral("0"), true);
        dictionaryItem(QStringLiteral("付款方式"), kOnCredit, QStringLiteral("0"), true);
        dictionaryItem(QStringLiteral("付款方式"), kCash, QStringLiteral("1"), false);
        dictionaryItem(QStringLiteral("发票类型"), kInvoice, QStringLiteral("0"), true);
        dictionaryItem(QStringLiteral("退货原因"), kReason, QStringLiteral("0"), true);
        installData(std::make_unique<TData>(scratch().server(), scratch().name()));
        purchasing::registerReceiptCommands();
        purchasing::registerReturnCommands();
        sales::registerSalesVoucherCommands();
        accounts::registerSettlementCommands();
        accounts::registerStatisticsCommands();
    }

    void TearDown() override
    {
        for (const char* item : {"J3_1", "J3_3", "J3_5", "J3_7", "X4_1", "X4_3", "X4_5", "X4_7", "Z6_3", "Z6_4", "Z6_5",
                                 "Z6_6", "T7_1", "T7_2", "T7_3", "T7_4", "T7_5", "T7_6", "T7_7"})
            registerMenuCommand(QString::fromLatin1(item), {});
        mainWindow().hide();
        installData(nullptr);
        userContext() = UserContext{};
        WindowDbTest::TearDown();
    }

    UserContext& context() { return userContext(); }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static QString money(double amount) { return QString::number(amount, 'f', 2); }

    // Opens the menu item in the signed-in main window and lets drive handle its window.
    template <class Window>
    void throughMenu(const char* item, std::function<void(Window&)> drive)
    {
        bool shown = false;
        platform().onModal<Window>([&](Window& w) {
            shown = true;
            drive(w);
        });
        mainWindow().runCommand(QString::fromLatin1(item));
        EXPECT_TRUE(shown) << item;
    }

    // Opens the window's issue dialog (F1), lets fill set its amounts and
    // issues at once (F1 in the dialog); the window moves on to a fresh number.
    template <class IssueDialog, class Window>
    void issueAtOnce(Window& w, std::function<void(IssueDialog&)> fill = {})
    {
        const QString number = w.ywdh->text();
        platform().onModal<IssueDialog>([&](IssueDialog& d) {
            if (fill) fill(d);
            QTest::keyClick(&d, Qt::Key_F1);
        });
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_NE(w.ywdh->text(), number);
    }

    // ---- sign in -------------------------------------------------------------------

    // The clerk signs in to the built-in account set with the password.
    void signIn(Way way)
    {
        if (way == Way::Windows) {
            platform().onModal<TForm_user>([](TForm_user& w) {
                w.yhmc->setEditText(kClerk);
                w.yhmm->setText(kPassword);
                click(w.BtnLogin);
            });
            TForm_xtzt chooser;
            chooser.show();
            click(chooser.BtnOk);
            return;
        }
        const auto user = findSignInUser(db(), kClerk, kPassword);
        ASSERT_TRUE(user);
        UserContext& c = context();
        applySignIn(c, *user, platform().workstationName(), platform().workstationIp());
        c.CurrentDatabase = scratch().name();
        fixNumberDate(c, platform().today());
        loadParametersAndCompany(db(), c);
        c.UserRights = loadUserRights(db(), c);
    }

    // ---- receipt -------------------------------------------------------------------

    // Enters and issues the receipt at once; returns its number.
    QString receive(Way way, const Receipt& receipt)
    {
        return way == Way::Windows ? receiveInWindow(receipt) : receiveByFunctions(receipt);
    }

    QString receiveInWindow(const Receipt& receipt)
    {
        QString number;
        throughMenu<purchasing::TForm_jhgl_rkd>("J3_1", [&](purchasing::TForm_jhgl_rkd& w) {
            number = w.ywdh->text();
            w.partnerName->setText(receipt.supplier);
            w.fkfs->setCurrentIndex(w.fkfs->findText(kOnCredit));
            for (const ReceivedLine& line : receipt.lines) {
                w.pjbm->setText(line.pjbm);
                w.pjmc->setText(line.pjmc);
                w.entry.sl->setText(QString::number(line.sl));
                w.entry.jhdj->setText(QString::number(line.jhdj));
                click(w.Btn_save);
            }
            platform().onModal<purchasing::TForm_jhgl_rkd_js>([&](purchasing::TForm_jhgl_rkd_js& d) {
                d.bcfk->setFocus();
                d.bcfk->selectAll();
                QTest::keyClicks(d.bcfk, money(receipt.paidNow));
                click(d.Btn_1);  // "配件入库[F1]"
            });
            // The shop's first receipt asks whether opening stock is complete.
            if (stockRows().isEmpty()) platform().answer(MessageAnswer::Yes, stock::kFirstPostingQuestion);
            click(w.Btn_kd);
            EXPECT_NE(w.ywdh->text(), number);  // the window moved on to a fresh number
            w.close();
        });
        return number;
    }

    QString receiveByFunctions(const Receipt& receipt)
    {
        using namespace purchasing;
        const QString number = NextBusinessNumber(QStringLiteral("JHGL001"), QStringLiteral("RK"));
        VoucherOpenLock lock(db(), context(), VoucherFamily::Purchase);
        lock.take(number, receipt.supplier);
        vouchers::VoucherHeader h;
        h.ywdh = number;
        h.ywrq = platform().today();
        h.partner = receipt.supplier;
        h.paymentKind = kOnCredit;
        h.paymentFlag = QStringLiteral("0");
        h.invoiceKind = kInvoice;
        h.clerk = context().CurrentUserName;
        for (const ReceivedLine& line : receipt.lines) {
            vouchers::LineValues entry;
            entry.pjbm = line.pjbm;
            entry.pjmc = line.pjmc;
            entry.ck = kStore;
            entry.sl = Money::fromDouble(line.sl);
            entry.price = Money::fromDouble(line.jhdj);
            h.total = savePurchaseLine(db(), context(), h, entry);
        }
        issuePurchaseVoucher(db(), context(), h, {Money(), Money::fromDouble(receipt.paidNow), Money()}, IssueMode::Direct, clockTime());
        lock.release(number);
        return number;
    }

    // ---- sale ------------------------------------------------------------------------

    // A reserved number of the kind for the customer, on credit; no number: an empty one.
    vouchers::VoucherHeader customerHeader(const sales::SalesVoucherKind& kind, const QString& customer)
    {
        vouchers::VoucherHeader header;
        const std::optional<QString> number = reserveBusinessNumber(db(), context(), QStringLiteral("XSGL001"),
                                                                    kind.prefix, platform().today());
        EXPECT_TRUE(number.has_value());
        if (!number) return header;
        header.ywdh = *number;
        header.ywrq = platform().today();
        header.partner = customer;
        header.paymentKind = kOnCredit;
        header.invoiceKind = kInvoice;
        header.clerk = header.salesman = context().CurrentUserName;
        return header;
    }

    // Sells sl of the stock row's part at xsdj to the customer on credit,
    // receives `received` at the direct issue, and with a promised date the
    // shop chases the rest; returns the sale's number.
    QString sellByFunctions(const QString& customer, const QString& pjbm, double sl, double xsdj, double received,
                            const std::optional<QDate>& chasedUntil = {})
    {
        vouchers::VoucherHeader header = customerHeader(sales::salesKind(), customer);
        if (header.ywdh.isEmpty()) return {};
        if (chasedUntil) header.repayment = vouchers::Repayment{true, *chasedUntil};
        const qint64 stockId = db().scalar(QStringLiteral("SELECT id FROM KCGL001 WHERE SOFT_ZFDMC = :t AND pjbm = :p"),
                                           {{QStringLiteral("t"), kTenantCode}, {QStringLiteral("p"), pjbm}})
                                   .toLongLong();
        const vouchers::LineValues line{{.pjbm = pjbm, .sl = Money::fromDouble(sl), .price = Money::fromDouble(xsdj)}};
        sales::addSalesLine(db(), context(), sales::salesKind(), header, stockId, line);
        sales::SalesIssueAmounts amounts;
        amounts.total = sales::salesLinesTotal(db(), context(), header.ywdh);
        amounts.received = Money::fromDouble(received);
        sales::issueSalesVoucher(db(), context(), sales::salesKind(), header, amounts, sales::IssueMode::Direct,
                                 clockTime());
        return header.ywdh;
    }

    // ---- settlement of what is owed --------------------------------------------------

    // Settles everything still owed on the partner's vouchers, in cash.
    void settleEverythingOwed(Way way, const QString& partner)
    {
        const double owed = owedTotal(partner);
        if (way == Way::Windows) {
            using Window = typename Family::SettlementWindow;
            using Dialog = typename Family::SettlementDialog;
            throughMenu<Window>(Family::settlementItem, [&](Window& w) {
                w.partner->setText(partner);
                w.exactSearch->setChecked(true);
                click(w.Btn_cx);
                for (int row = 0; row < w.GridEh_list->recordCount(); ++row) w.GridEh_list->setChecked(row, true);
                platform().onModal<Dialog>([&](Dialog& d) {
                    d.jsfs->setCurrentIndex(d.jsfs->findText(kCash));
                    platform().answer(MessageAnswer::Yes, settlementQuestion(owed));
                    click(d.Btn_1);
                });
                click(w.Btn_1);
                EXPECT_EQ(w.GridEh_list->recordCount(), 0);
                w.reject();
            });
            return;
        }
        const accounts::SettlementSide& side = Family::settlement();
        const std::vector<Row> rows = owedRows(partner);
        QList<std::pair<qint64, bool>> ticks;
        for (const Row& r : rows) ticks.append({r.value(QStringLiteral("id")).toLongLong(), true});
        accounts::writeSettlementTicks(db(), context(), side, ticks);
        const std::optional<accounts::TickedSelection> ticked = accounts::tickedSelection(side, rows).selection;
        ASSERT_TRUE(ticked);
        accounts::SettlementEntry entry;
        entry.vouchers = ticked->vouchers;
        entry.partner = ticked->partner;
        if (side.keepsPrepaid)
            entry.customer = accounts::settlementCustomer(db(), context(), ticked->partner, ticked->partnerCode);
        entry.total = entry.net = entry.amount = ticked->owed;
        entry.jsfs = kCash;
        entry.person = context().CurrentUserName;
        entry.date = platform().today();
        accounts::settle(db(), context(), side, entry);
    }

    // "本次付款【￥262.00】您确定要付款吗？", "本次结款【…】您确定要结款吗？".
    static QString settlementQuestion(double amount)
    {
        return QStringLiteral("本次") + Family::settling + QStringLiteral("【￥") + money(amount)
               + QStringLiteral("】您确定要") + Family::settling + QStringLiteral("吗？");
    }

    // After everything owed was settled in one amount: nothing is owed, the
    // history holds one row over the numbers, and the statistics list each of
    // them as settled in full and none in part or not at all.
    void expectSettledInFull(Way way, const QString& partner, const QStringList& numbers, double amount)
    {
        EXPECT_EQ(owed(partner), QStringList{});
        EXPECT_EQ(settlements(), QStringList{numbers.join(u',') + u'|' + money(amount) + QStringLiteral("|0.00|")
                                             + money(amount) + u'|' + kCash});
        QStringList sorted = numbers;
        sorted.sort();
        EXPECT_EQ(statistics(way, partner, Family::paymentStates[0]), sorted);
        EXPECT_EQ(statistics(way, partner, Family::paymentStates[1]), QStringList{});
        EXPECT_EQ(statistics(way, partner, Family::paymentStates[2]), QStringList{});
    }

    // ---- statistics ----------------------------------------------------------------

    // The numbers the family's statistics list for the partner in a payment
    // state (the family's: "全部付清", "部分付款", "尚未付款" or "全部结清",
    // "部分结款", "尚未结款"), sorted.
    QStringList statistics(Way way, const QString& partner, const QString& paymentState)
    {
        QStringList numbers;
        if (way == Way::Windows) {
            using Window = typename Family::StatisticsWindow;
            throughMenu<Window>(Family::statisticsItem, [&](Window& w) {
                w.partner->setText(partner);
                w.R_jq->setChecked(true);
                w.fkzt->setCurrentIndex(w.fkzt->findText(paymentState));
                click(w.Btn_search);
                for (int row = 0; row < w.headerGrid->recordCount(); ++row)
                    numbers << w.headerGrid->value(row, QStringLiteral("ywdh")).toString();
                w.reject();
            });
        } else {
            accounts::StatisticsHeaderSearch search;
            search.exact = true;
            search.partner = partner;
            search.paymentState = paymentState;
            const accounts::HistoryQuery query = accounts::statisticsHeaderQuery(context(), Family::statistics(), search);
            for (const Row& r : db().rows(query.sql, query.binds)) numbers << r.value(QStringLiteral("ywdh")).toString();
        }
        numbers.sort();
        return numbers;
    }

    // The message boxes of the road: those asked through the windows, none through the functions.
    void expectBoxes(Way way, const QStringList& asked)
    {
        EXPECT_EQ(platform().messageTexts(), way == Way::Windows ? asked : QStringList{});
    }

    // ---- what the database holds --------------------------------------------------------

    // The tenant's stock rows as "code name quantity@cost", by code.
    QStringList stockRows()
    {
        QStringList rows;
        for (const Row& r : db().rows(QStringLiteral("SELECT pjbm, pjmc, ck, sl, jhdj FROM KCGL001 WHERE SOFT_ZFDMC = :t "
                                                     "ORDER BY pjbm, id"),
                                      {{QStringLiteral("t"), kTenantCode}}))
            rows << r.value("pjbm").toString() + u' ' + r.value("pjmc").toString() + u' ' + r.value("ck").toString()
                        + u' ' + QString::number(r.value("sl").toDouble()) + u'@'
                        + QString::number(r.value("jhdj").toDouble());
        return rows;
    }

    // The partner's vouchers in the family's list of what is owed, in list order.
    std::vector<Row> owedRows(const QString& partner)
    {
        accounts::SettlementSearch search;
        search.exact = true;
        search.partner = partner;
        const auto query = accounts::settlementListQuery(context(), Family::settlement(), search);
        return db().rows(query->sql, query->binds);
    }

    // The partner's list of what is owed as "number:still owed".
    QStringList owed(const QString& partner)
    {
        QStringList list;
        for (const Row& r : owedRows(partner))
            list << r.value(QStringLiteral("ywdh")).toString() + u':' + money(r.value(QStringLiteral("sqje")).toDouble());
        return list;
    }

    double owedTotal(const QString& partner)
    {
        double total = 0;
        for (const Row& r : owedRows(partner)) total += r.value(QStringLiteral("sqje")).toDouble();
        return total;
    }

    // The tenant's suppliers as "name/initials".
    QStringList suppliers()
    {
        QStringList rows;
        for (const Row& r : db().rows(QStringLiteral("SELECT mc, mc_jm FROM KHGL002 WHERE SOFT_ZFDMC = :t ORDER BY id"),
                                      {{QStringLiteral("t"), kTenantCode}}))
            rows << r.value("mc").toString() + u'/' + r.value("mc_jm").toString();
        return rows;
    }

    // The family's settlement history as "numbers|due|discount|paid|kind", oldest first.
    QStringList settlements()
    {
        QStringList rows;
        for (const Row& r : db().rows(Family::history + QStringLiteral(" ORDER BY id")))
            rows << QStringList{r.value("ywdh").toString(), money(r.value("due").toDouble()),
                                money(r.value("yhje").toDouble()), money(r.value("bcjk").toDouble()),
                                r.value("jsfs").toString()}
                        .join(u'|');
        return rows;
    }

private:
    void dictionaryItem(const QString& lx, const QString& mc, const QString& bs, bool isDefault)
    {
        db().exec(QStringLiteral("INSERT INTO JCDA002 (lx, mc, bs, mc_mr, ck_bs, SOFT_ZFDMC) "
                                 "VALUES (:lx, :mc, :bs, :mr, '0', :t)"),
                  {{QStringLiteral("lx"), lx},
                   {QStringLiteral("mc"), mc},
                   {QStringLiteral("bs"), bs},
                   {QStringLiteral("mr"), isDefault ? QStringLiteral("1") : QStringLiteral("0")},
                   {QStringLiteral("t"), kTenantCode}});
    }
};

}  // namespace axle::test
