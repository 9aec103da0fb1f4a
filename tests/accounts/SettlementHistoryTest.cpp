// The settlement histories on both engines: the list's conditions (a whole
// voucher number of the settled list, the day rule with and without the
// older trailing blank, the tenant), the delete with its log line, and the
// windows opened from the menu and from a settlement window.

#include "SettlementFixture.h"

#include "accounts/SettlementCommands.h"
#include "accounts/SettlementHistory.h"
#include "accounts/TForm_zwgl_yskjs.h"
#include "accounts/TForm_zwgl_ysklscx.h"
#include "shell/MenuCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

// Checks how settlement history rows are searched, deleted and shown, on a real database and for
// both the receivable and the payable side. The helpers write history rows straight into the
// side's table, run the search query and read back the log, so the first two tests need no window.
// The last test goes the user's way: menu command, settlement window, history window, then back to
// the tables. Rows of a second tenant are seeded beside the session's own, so that a missing
// tenant condition shows up as an extra row or a wrong delete.
class SettlementHistoryTest : public SettlementTest {
protected:
    // Table and column names come from side.family, which lets one helper seed both sides. The
    // initials column is filled from the partner name because the search also matches on it.
    qint64 historyRow(const SettlementSide& side, const QString& ywdh, const QString& partner, const QString& date,
                      double bcjk, const QString& person = u"张三"_s, const QString& tenant = {})
    {
        Binds row{{u"ywdh"_s, ywdh},       {side.family.partner, partner},
                  {side.family.partner + u"_jm"_s, PinyinInitials(partner)},
                  {side.family.settlementDate, date}, {u"bcjk"_s, bcjk},
                  {side.family.settlementPerson, person}, {u"jsfs"_s, u"现金"_s}};
        // Without a tenant the column is left out of the insert, and the tests then expect the row
        // to belong to the signed-in tenant.
        if (!tenant.isEmpty()) row.insert(u"SOFT_ZFDMC"_s, tenant);
        return insert(side.family.settlementTable, row);
    }

    // Keeps the order of the query, so an expected string checks the sorting as well as the
    // content. Rows are parted by a blank because one row's ywdh can itself be a list with commas.
    QString listed(const SettlementSide& side, const SettlementHistorySearch& search)
    {
        const SettlementQuery q = settlementHistoryQuery(context(), side, search);
        QStringList found;
        for (const Row& r : db().rows(q.sql, q.binds)) found << r.value(u"ywdh"_s).toString();
        return found.join(u' ');
    }

    QStringList logLines()
    {
        QStringList lines;
        for (const Row& r : db().rows(u"SELECT ms, cz FROM SJWH005 ORDER BY id"_s))
            lines << r.value(u"cz"_s).toString() + u':' + r.value(u"ms"_s).toString();
        return lines;
    }
};

TEST_P(SettlementHistoryTest, ListsTheTenantsRowsUnderTheSearch)
{
    for (const SettlementSide* side : {&receivableSide(), &payableSide()}) {
        SCOPED_TRACE(side->family.settlementTable.toStdString());
        historyRow(*side, u"XS-1,XS-2"_s, u"东风汽修"_s, u"2024-03-10"_s, 100);
        // As text, "2024-03-11 " is neither equal to "2024-03-11" nor sorted up to it. The cases
        // "only from" and "only to" would lose this row if the stored date were compared
        // untrimmed.
        historyRow(*side, u"XS-10"_s, u"华通汽修"_s, u"2024-03-11 "_s, 50, u"李四"_s);  // an older row, with the blank
        historyRow(*side, u"XS-3,XS-1"_s, u"东风汽修"_s, u"2024-03-12"_s, 70);
        // Carries both a searched voucher number and a searched day, so the voucher case and the
        // date cases would list it if the tenant were not part of the condition.
        historyRow(*side, u"XS-1"_s, u"别家"_s, u"2024-03-11"_s, 10, u"张三"_s, kOtherTenant);

        const auto search = [](auto change) {
            SettlementHistorySearch s;
            change(s);
            return s;
        };
        const struct {
            const char* name;
            SettlementHistorySearch search;
            QString expected;
        } cases[] = {
            {"everything of the tenant, newest first", {}, u"XS-3,XS-1 XS-10 XS-1,XS-2"_s},
            {"a voucher matches whole elements only", search([](auto& s) { s.voucherNo = u"XS-1"_s; }),
             u"XS-3,XS-1 XS-1,XS-2"_s},
            {"a longer number", search([](auto& s) { s.voucherNo = u"XS-10"_s; }), u"XS-10"_s},
            {"a part of a number is none", search([](auto& s) { s.voucherNo = u"S-1"_s; }), QString()},
            {"a wildcard is a character", search([](auto& s) { s.voucherNo = u"XS-%"_s; }), QString()},
            {"partner contained", search([](auto& s) { s.partner = u"华通"_s; }), u"XS-10"_s},
            {"partner exact by initials", search([](auto& s) {
                 s.exact = true;
                 s.partner = u"DFQX"_s;
             }),
             u"XS-3,XS-1 XS-1,XS-2"_s},
            {"person", search([](auto& s) { s.person = u"李四"_s; }), u"XS-10"_s},
            {"numbers contained", search([](auto& s) { s.ywdh = u"XS-3"_s; }), u"XS-3,XS-1"_s},
            {"only from: that day, the blank ignored", search([](auto& s) { s.from = QDate(2024, 3, 11); }),
             u"XS-10"_s},
            {"only to: up to and with that day", search([](auto& s) { s.to = QDate(2024, 3, 11); }),
             u"XS-10 XS-1,XS-2"_s},
            {"both", search([](auto& s) {
                 // With both ends set the range includes both days. From alone means a single day:
                 // the row of 2024-03-12 is listed here but not in the "only from" case.
                 s.from = QDate(2024, 3, 11);
                 s.to = QDate(2024, 3, 12);
             }),
             u"XS-3,XS-1 XS-10"_s},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(listed(*side, c.search), c.expected);
        }
    }
}

// A delete is bound to the tenant as well as the id, and its log text is built from the row's own
// values, so the row must be read before it is gone.
TEST_P(SettlementHistoryTest, DeletesTheTenantsRowAndLogsItWhole)
{
    const SettlementSide& side = receivableSide();
    const qint64 own = historyRow(side, u"XS-1,XS-2"_s, u"东风汽修"_s, u"2024-03-10 "_s, 150);
    const qint64 foreign = historyRow(side, u"XS-1"_s, u"别家"_s, u"2024-03-10"_s, 10, u"张三"_s, kOtherTenant);
    // Another tenant's id gives false and leaves the row. The comparison of the whole log below
    // also shows that this attempt wrote no line.
    EXPECT_FALSE(deleteSettlementHistory(db(), context(), side, foreign));
    EXPECT_TRUE(deleteSettlementHistory(db(), context(), side, own));
    EXPECT_EQ(history(side).size(), 1u);
    EXPECT_EQ(logLines(),
              QStringList{u"删除:删除应收款历史客户名称为[东风汽修]金额为[150.00]单号为[XS-1,XS-2]日期为[2024-03-10]的记录"_s});
    // A negative amount with one decimal: the log must show -20.50, with two places and the sign,
    // and use the supplier's wording instead of the customer's.
    const qint64 paid = historyRow(payableSide(), u"RK-1"_s, u"东风配件"_s, u"2024-03-11"_s, -20.5);
    EXPECT_TRUE(deleteSettlementHistory(db(), context(), payableSide(), paid));
    EXPECT_EQ(logLines().last(),
              u"删除:删除应付款历史供应商名称为[东风配件]金额为[-20.50]单号为[RK-1]日期为[2024-03-11]的记录"_s);
}

// From the settlement window's "收款历史" for the current voucher: listed at
// once; a delete asks, deletes, logs and leaves the voucher received; print
// and export run on the list.
TEST_P(SettlementHistoryTest, OpenedFromTheSettlementWindowForTheCurrentVoucher)
{
    registerSettlementCommands();
    const SettlementSide& side = receivableSide();
    // 40 of 100 is received, so 60 is still owing and the settlement window lists the voucher.
    const qint64 settled = voucher(side, u"XS-20071122-0001"_s, u"东风汽修"_s, 100, {{u"yisje"_s, 40}});
    historyRow(side, u"XS-20071122-0001"_s, u"东风汽修"_s, u"2024-03-10"_s, 40);
    // Begins with the whole number of the current voucher plus one more digit. A search by prefix
    // or by containment would list it too.
    historyRow(side, u"XS-20071122-00012"_s, u"东风汽修"_s, u"2024-03-11"_s, 30);
    historyRow(side, u"XS-20071122-0001"_s, u"别家"_s, u"2024-03-11"_s, 10, u"张三"_s, kOtherTenant);

    // The handlers are set up before the action that opens their window, since a modal window
    // holds up the caller until it closes. That is why the inner one is in place before Btn_6 is
    // clicked, and the outer one before the menu command runs.
    platform().onModal<TForm_zwgl_yskjs>([&](TForm_zwgl_yskjs& w) {
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 1);
        platform().onModal<TForm_zwgl_ysklscx>([&](TForm_zwgl_ysklscx& h) {
            EXPECT_EQ(h.windowTitle(), u"应收款历史查询"_s);
            EXPECT_EQ(h.HistoryVoucherNo, u"XS-20071122-0001"_s);
            ASSERT_EQ(h.GridEh_list->recordCount(), 1);
            EXPECT_EQ(h.GridEh_list->footerText(0), u"记录数(1)"_s);
            EXPECT_EQ(h.GridEh_list->footerText(h.GridEh_list->columnOf(u"bcjk"_s)), u"40.00"_s);

            const auto reports = platform().reports().size();
            QTest::mouseClick(h.Btn_2, Qt::LeftButton);
            EXPECT_EQ(platform().reports().size(), reports + 1);

            // The answer has to be waiting before the click, because the question comes up inside
            // the click's own handling.
            platform().answer(MessageAnswer::Yes, u"您确定要删除此条记录吗？"_s);
            QTest::mouseClick(h.Btn_1, Qt::LeftButton);
            EXPECT_EQ(h.GridEh_list->recordCount(), 0);
            EXPECT_EQ(logLines().size(), 1);
            h.reject();
        });
        QTest::mouseClick(w.Btn_6, Qt::LeftButton);
        w.reject();
    });
    menuCommand(u"Z6_3"_s)(MenuPass{});
    // Deleting history does not take back the money: the voucher keeps its 40 received. The two
    // rows left are the longer number and the other tenant's.
    EXPECT_EQ(paidAndTick(side, settled), u"40/0"_s);
    EXPECT_EQ(history(side).size(), 2u);

    // From the menu: empty until searched.
    platform().onModal<TForm_zwgl_yfklscx>([&](TForm_zwgl_yfklscx& h) {
        EXPECT_EQ(h.windowTitle(), u"应付款历史查询"_s);
        // No voucher number was handed over, so nothing is queried yet. After F1 the list is open
        // but has no rows, as no payable history was seeded.
        EXPECT_FALSE(h.GridEh_list->isOpen());
        QTest::keyClick(&h, Qt::Key_F1);
        EXPECT_EQ(h.GridEh_list->recordCount(), 0);
        h.reject();
    });
    menuCommand(u"Z6_6"_s)(MenuPass{});
    // Puts empty handlers back for the four menu keys, so that the commands registered above do
    // not stay behind for tests that run later in the same process.
    for (const char* key : {"Z6_3", "Z6_4", "Z6_5", "Z6_6"}) registerMenuCommand(QString::fromLatin1(key), {});
}

}  // namespace

// A TEST_P body runs only through an instantiation; this one supplies the engines as its
// parameter.
AXLE_ON_BOTH_ENGINES(SettlementHistoryTest);

}  // namespace axle::test
