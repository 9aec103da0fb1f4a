#pragma once

// A whole business road through a fresh shop on a scratch database: nobody
// signed in yet, the clerk's password, the dictionary and the parameters set
// as the shop's owner would set them, and the steps a user takes. Each step
// goes either through the real windows (opened from the main menu and driven
// as a user would) or through the window-free functions those windows call;
// a road test takes the same steps both ways, checks the same rows and runs
// on both engines. A later family's road (a sale from the stock received
// here) adds its steps beside these.

#include "accounts/Settlement.h"
#include "accounts/SettlementCommands.h"
#include "accounts/StatisticsCommands.h"
#include "accounts/StatisticsQuery.h"
#include "accounts/TForm_tjbb_rktjbb.h"
#include "accounts/TForm_zwgl_yfkjs.h"
#include "common/BusinessNumber.h"
#include "common/ParameterLoad.h"
#include "common/Passwords.h"
#include "common/SignIn.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseVoucherRules.h"
#include "purchasing/ReceiptCommands.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_js.h"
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

class RoadTest : public WindowDbTest {
protected:
    static inline const QString kClerk = QStringLiteral("操作员");  // the clerk every fresh shop has
    static inline const QString kPassword = QStringLiteral("road-pw-7");
    static inline const QString kStore = QStringLiteral("总库");
    static inline const QString kOnCredit = QStringLiteral("欠款");
    static inline const QString kCash = QStringLiteral("现金");
    static inline const QString kInvoice = QStringLiteral("普通发票");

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
        installData(std::make_unique<TData>(scratch().server(), scratch().name()));
        purchasing::registerReceiptCommands();
        accounts::registerSettlementCommands();
        accounts::registerStatisticsCommands();
    }

    void TearDown() override
    {
        for (const char* item : {"J3_1", "J3_3", "J3_5", "Z6_3", "Z6_4", "T7_1", "T7_2", "T7_3", "T7_4", "T7_5", "T7_6",
                                 "T7_7"})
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
            w.gysmc->setText(receipt.supplier);
            w.fkfs->setCurrentIndex(w.fkfs->findText(kOnCredit));
            for (const ReceivedLine& line : receipt.lines) {
                w.pjbm->setText(line.pjbm);
                w.pjmc->setText(line.pjmc);
                w.sl->setText(QString::number(line.sl));
                w.jhdj->setText(QString::number(line.jhdj));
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
        PurchaseVoucherHeader h;
        h.ywdh = number;
        h.ywrq = platform().today();
        h.gysmc = receipt.supplier;
        h.fkfs = kOnCredit;
        h.fkfs_bs = QStringLiteral("0");
        h.fplx = kInvoice;
        h.zdy = context().CurrentUserName;
        for (const ReceivedLine& line : receipt.lines) {
            PurchaseLineEntry entry;
            entry.pjbm = line.pjbm;
            entry.pjmc = line.pjmc;
            entry.ck = kStore;
            entry.sl = line.sl;
            entry.jhdj = line.jhdj;
            h.total = savePurchaseLine(db(), context(), h, entry);
        }
        issuePurchaseVoucher(db(), context(), h, {Money(), Money::fromDouble(receipt.paidNow), Money()}, IssueMode::Direct);
        lock.release(number);
        return number;
    }

    // ---- settlement of what is owed --------------------------------------------------

    // Pays the supplier everything still owed on its vouchers, in cash.
    void payEverythingOwed(Way way, const QString& supplier)
    {
        const double owed = owedTotal(supplier);
        if (way == Way::Windows) {
            throughMenu<accounts::TForm_zwgl_yfkjs>("Z6_4", [&](accounts::TForm_zwgl_yfkjs& w) {
                w.partner->setText(supplier);
                w.exactSearch->setChecked(true);
                click(w.Btn_cx);
                for (int row = 0; row < w.GridEh_list->recordCount(); ++row) w.GridEh_list->setChecked(row, true);
                platform().onModal<accounts::TForm_zwgl_yfkjs_js>([&](accounts::TForm_zwgl_yfkjs_js& d) {
                    d.jsfs->setCurrentIndex(d.jsfs->findText(kCash));
                    platform().answer(MessageAnswer::Yes,
                                      QStringLiteral("本次付款【￥") + money(owed) + QStringLiteral("】您确定要付款吗？"));
                    click(d.Btn_1);
                });
                click(w.Btn_1);
                EXPECT_EQ(w.GridEh_list->recordCount(), 0);
                w.reject();
            });
            return;
        }
        const accounts::SettlementSide& side = accounts::payableSide();
        accounts::SettlementEntry entry;
        QList<std::pair<qint64, bool>> ticks;
        for (const Row& r : owedRows(supplier)) {
            entry.vouchers.append({r.value(QStringLiteral("ywdh")).toString(), Money::fromVariant(r.value(QStringLiteral("sqje")))});
            ticks.append({r.value(QStringLiteral("id")).toLongLong(), true});
        }
        accounts::writeSettlementTicks(db(), context(), side, ticks);
        entry.partner = supplier;
        entry.total = entry.net = entry.amount = Money::fromDouble(owed);
        entry.jsfs = kCash;
        entry.person = context().CurrentUserName;
        entry.date = platform().today();
        accounts::settle(db(), context(), side, entry);
    }

    // ---- statistics ----------------------------------------------------------------

    // The numbers the receipt statistics list for the supplier in a payment
    // state ("全部付清", "部分付款", "尚未付款"), sorted.
    QStringList receiptStatistics(Way way, const QString& supplier, const QString& paymentState)
    {
        QStringList numbers;
        if (way == Way::Windows) {
            throughMenu<accounts::TForm_tjbb_rktjbb>("T7_2", [&](accounts::TForm_tjbb_rktjbb& w) {
                w.gysmc->setText(supplier);
                w.R_jq->setChecked(true);
                w.fkzt->setCurrentIndex(w.fkzt->findText(paymentState));
                click(w.Btn_search);
                for (int row = 0; row < w.GridEh_rkd->recordCount(); ++row)
                    numbers << w.GridEh_rkd->value(row, QStringLiteral("ywdh")).toString();
                w.reject();
            });
        } else {
            accounts::StatisticsHeaderSearch search;
            search.exact = true;
            search.partner = supplier;
            search.paymentState = paymentState;
            const accounts::HistoryQuery query =
                accounts::statisticsHeaderQuery(context(), accounts::receiptStatisticsSide(), search);
            for (const Row& r : db().rows(query.sql, query.binds)) numbers << r.value(QStringLiteral("ywdh")).toString();
        }
        numbers.sort();
        return numbers;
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

    // The supplier's vouchers in the payables list, in list order.
    std::vector<Row> owedRows(const QString& supplier)
    {
        accounts::SettlementSearch search;
        search.exact = true;
        search.partner = supplier;
        const auto query = accounts::settlementListQuery(context(), accounts::payableSide(), search);
        return db().rows(query->sql, query->binds);
    }

    // The payables list of the supplier as "number:still owed".
    QStringList owed(const QString& supplier)
    {
        QStringList list;
        for (const Row& r : owedRows(supplier))
            list << r.value(QStringLiteral("ywdh")).toString() + u':' + money(r.value(QStringLiteral("sqje")).toDouble());
        return list;
    }

    double owedTotal(const QString& supplier)
    {
        double total = 0;
        for (const Row& r : owedRows(supplier)) total += r.value(QStringLiteral("sqje")).toDouble();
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

    // The payment history as "numbers|due|discount|paid|kind", oldest first.
    QStringList payments()
    {
        QStringList rows;
        for (const Row& r : db().rows(QStringLiteral("SELECT ywdh, yfje, yhje, bcjk, jsfs FROM JHGL003 ORDER BY id")))
            rows << QStringList{r.value("ywdh").toString(), money(r.value("yfje").toDouble()),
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
