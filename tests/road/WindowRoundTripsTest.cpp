// What the sale window (销售单) and the receipt window (入库单) ask of the
// server as a clerk uses them, counted in round trips on every connection of
// the program (RoundTripCounter): the window's first opening from the menu,
// each key typed into the part code, each line added, and the issue of a
// 20-line voucher up to the next voucher ready. Each action stays within the
// round trips it may take on PostgreSQL and opens no connection; on SQLite
// nothing goes to a server and every count is 0.

#include "RoadFixture.h"

#include "common/TextRoutines.h"

#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_js.h"
#include "sales/SalesLineDialogs.h"
#include "sales/TForm_xsgl_xsd.h"
#include "sales/TForm_xsgl_xsd_js.h"
#include "schema/Procedures.h"
#include "support/RoundTripCounter.h"

#include <string>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kSupplier = u"东风配件"_s;
const QString kCustomer = u"东方修理厂"_s;
constexpr int kLines = 20;

// The round trips an action may take at most.
constexpr quint64 kFirstOpening = 5;
constexpr quint64 kKey = 2;
constexpr quint64 kLineAdded = 3;
constexpr quint64 kIssued = 6;

// The part code of a line: "Q-01" ... (the first characters find every part).
QString partCode(int line) { return u"Q-%1"_s.arg(line, 2, 10, QChar(u'0')); }

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The sale: the code's keys list the stock rows, Enter on the row opens the
// line dialog, its save adds the line; F1 opens the issue dialog, F1 there issues.
struct Sale {
    using Window = sales::TForm_xsgl_xsd;
    static constexpr const char* item = "X4_1";
    static inline const QString partner = kCustomer;
    static inline const QString headers = u"XSGL001"_s;

    static void fillLine(Window&) {}
    static void addLine(Window& w)
    {
        platform().onModal<sales::TForm_xsgl_xsd_add>([](sales::TForm_xsgl_xsd_add& d) {
            d.sl->setText(u"1"_s);
            d.dj->setText(u"40"_s);
            click(d.Btn_1);
        });
        QTest::keyClick(w.GridEh_kc->view(), Qt::Key_Return);
    }

    static void issue(Window& w)
    {
        platform().onModal<sales::TForm_xsgl_xsd_js>(
            [](sales::TForm_xsgl_xsd_js& d) { QTest::keyClick(&d, Qt::Key_F1); });
        QTest::keyClick(&w, Qt::Key_F1);
    }
};

// The receipt: the code's keys look the part up, the entry row filled, its
// save adds the line; F1 opens the issue dialog, "配件入库[F1]" there issues.
struct Receiving {
    using Window = purchasing::TForm_jhgl_rkd;
    static constexpr const char* item = "J3_1";
    static inline const QString partner = kSupplier;
    static inline const QString headers = u"JHGL001"_s;

    // The name's initials are looked up as it is typed, before the save.
    static void fillLine(Window& w)
    {
        w.pjmc->setText(u"刹车片"_s);
        w.entry.sl->setText(u"2"_s);
        w.entry.jhdj->setText(u"20"_s);
    }
    static void addLine(Window& w) { click(w.Btn_save); }

    static void issue(Window& w)
    {
        platform().onModal<purchasing::TForm_jhgl_rkd_js>([](purchasing::TForm_jhgl_rkd_js& d) { click(d.Btn_1); });
        QTest::keyClick(&w, Qt::Key_F1);
    }
};

class WindowRoundTripsTest : public RoadTest<Receivables> {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        signIn(Way::Windows);
        // One part more in stock than the voucher takes: the code's first
        // characters list a whole page and more.
        Receipt stocked{kSupplier, {}, 0};
        for (int line = 1; line <= kLines + 1; ++line) stocked.lines.append({partCode(line), u"刹车片"_s, 40, 25});
        receive(Way::Functions, stocked);
        schema::PR_KHGL001_XS(db(), kCustomer, PinyinInitials(kCustomer), QString(), context().TenantCode,
                              context().CurrentUserCode, context().CurrentUserName);
    }

    // What an action spent against what it may.
    void spentWithin(const RoundTripCounter& trips, quint64 aim, const std::string& action)
    {
        if (engine() == Engine::Sqlite) EXPECT_EQ(trips.roundTrips(), 0u) << action;
        else EXPECT_LE(trips.roundTrips(), aim) << action;
        EXPECT_EQ(trips.connects(), 0u) << action;
    }

    // Opens the window from the menu for the first time, enters kLines lines
    // key by key and issues the voucher, each action counted.
    template <class Shop>
    void walk()
    {
        using Window = typename Shop::Window;
        auto opening = std::make_unique<RoundTripCounter>();
        throughMenu<Window>(Shop::item, [&](Window& w) {
            spentWithin(*opening, kFirstOpening, "first opening");
            opening.reset();
            w.partnerName->setText(Shop::partner);
            w.fkfs->setCurrentIndex(w.fkfs->findText(kOnCredit));
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            for (int line = 1; line <= kLines; ++line) {
                w.pjbm->setFocus();
                const QString code = partCode(line);
                for (qsizetype k = 0; k < code.size(); ++k) {
                    const RoundTripCounter trips;
                    QTest::keyClick(w.pjbm, code.at(k).toLatin1());
                    spentWithin(trips, kKey, "key " + std::to_string(k + 1) + " of line " + std::to_string(line));
                }
                Shop::fillLine(w);
                const RoundTripCounter trips;
                Shop::addLine(w);
                spentWithin(trips, kLineAdded, "line " + std::to_string(line) + " added");
            }
            EXPECT_EQ(w.lineGrid->recordCount(), kLines);

            const QString number = w.ywdh->text();
            const RoundTripCounter trips;
            Shop::issue(w);
            spentWithin(trips, kIssued, "issue and the next voucher ready");
            // Issued, and the next number reserved under this workstation's lock.
            const QString& table = Shop::headers;
            EXPECT_EQ(
                db().scalar(u"SELECT rk_bs FROM "_s + table + u" WHERE ywdh = :n"_s, {{u"n"_s, number}}).toString(),
                u"2"_s);
            const QString next = w.ywdh->text();
            EXPECT_NE(next, number);
            EXPECT_EQ(db().scalar(u"SELECT count(*) FROM "_s + table + u" WHERE ywdh = :n"_s, {{u"n"_s, next}}).toInt(),
                      1);
            EXPECT_EQ(db().scalar(u"SELECT count(*) FROM TempTable WHERE ywdh = :n"_s, {{u"n"_s, next}}).toInt(), 1);
            EXPECT_FALSE(w.lineGrid->isOpen());
            w.close();
        });
    }
};

TEST_P(WindowRoundTripsTest, Sale) { walk<Sale>(); }

TEST_P(WindowRoundTripsTest, Receipt) { walk<Receiving>(); }

AXLE_ON_BOTH_ENGINES(WindowRoundTripsTest);

}  // namespace
}  // namespace axle::test
