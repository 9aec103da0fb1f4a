// The month-end road of a shop: the month's receipts and sales, each side
// with one voucher paid in full and one still owed (the sale chased), then
// the administrator moves the whole history into the archive (no date
// ticked). What is still owed stays where the settlements and the chase list
// read it, with its lines, and the transfer says so; the rest is archived.
// The customer then pays, and the next transfer takes the sale along.

#include "RoadFixture.h"

#include "admin/HistoryTransfer.h"
#include "admin/TForm_sjwh_zylsjl.h"
#include "admin/UserCommands.h"
#include "sales/SalesChaseQuery.h"
#include "sales/SalesListCommands.h"
#include "sales/TForm_xsgl_xszkcx.h"

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

const QString kSupplier = u"东风配件"_s;
const QString kCustomer = u"东方修理厂"_s;
const QString kAdministratorPassword = u"root-pw-3"_s;

// The lists of what is still owed, as the clerk opens them from the menu.
enum class OwedList { Receivables, Chase, Payables };

class MonthEndRoadTest : public RoadTest<Receivables> {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        db().exec(u"UPDATE SJWH004 SET yhmm = :hash WHERE nzgly = 'Y'"_s,
                  {{u"hash"_s, hashPassword(kAdministratorPassword)}});
        const QStringList before = registeredMenuCommands();
        registerUserCommands();
        sales::registerSalesListCommands();
        for (const QString& item : registeredMenuCommands())
            if (!before.contains(item)) added_ << item;
    }

    void TearDown() override
    {
        for (const QString& item : added_) registerMenuCommand(item, {});
        RoadTest::TearDown();
    }

    // The administrator moves the history of both groups, every date and
    // kind; returns what each group said when it was done.
    QStringList transferEverything(Way way)
    {
        QStringList said;
        if (way == Way::Windows) {
            platform().answerPassword(kAdministratorPassword);
            throughMenu<TForm_sjwh_zylsjl>("W1_8_1", [&](TForm_sjwh_zylsjl& w) {
                for (VoucherHistoryGroup* group : {w.GroupBox_xs, w.GroupBox_jh}) {
                    ASSERT_FALSE(group->rq1_bs->isChecked() || group->rq2_bs->isChecked());
                    platform().answer(MessageAnswer::Yes, admin::transferQuestion(group->group));
                    click(group->BtnTransfer);
                    said << platform().messageTexts().last();
                }
                w.reject();
            });
            return said;
        }
        for (VoucherFamily group : {VoucherFamily::Sales, VoucherFamily::Purchase}) {
            int kept = 0;
            for (const admin::VoucherKindBox& box : admin::voucherKindBoxes(group))
                kept += admin::transferVouchers(db(), context(), group, box, {}).keptOwing;
            said << admin::withKeptOwing(admin::transferDoneText(group), kept);
        }
        return said;
    }

    // The list as "number:still owed", in list order, after F1 (or its statement).
    QStringList listed(Way way, OwedList list)
    {
        QStringList rows;
        const auto read = [&](const DataGrid& grid) {
            for (int row = 0; row < grid.recordCount(); ++row)
                rows << grid.value(row, u"ywdh"_s).toString() + u':' + money(grid.value(row, u"sqje"_s).toDouble());
        };
        const auto readRows = [&](const std::vector<Row>& found) {
            for (const Row& r : found)
                rows << r.value(u"ywdh"_s).toString() + u':' + money(r.value(u"sqje"_s).toDouble());
        };
        if (way == Way::Windows) {
            const auto searchAndRead = [&](QDialog& w, const DataGrid& grid) {
                QTest::keyClick(&w, Qt::Key_F1);
                read(grid);
                w.reject();
            };
            switch (list) {
            case OwedList::Receivables:
                throughMenu<accounts::TForm_zwgl_yskjs>("Z6_3", [&](auto& w) { searchAndRead(w, *w.GridEh_list); });
                break;
            case OwedList::Payables:
                throughMenu<accounts::TForm_zwgl_yfkjs>("Z6_4", [&](auto& w) { searchAndRead(w, *w.GridEh_list); });
                break;
            case OwedList::Chase:
                throughMenu<sales::TForm_xsgl_xszkcx>("X4_9", [&](auto& w) { searchAndRead(w, *w.Query_xszk); });
                break;
            }
            return rows;
        }
        if (list == OwedList::Chase) {
            const BoundCondition query = sales::chaseListQuery(context(), {});
            readRows(db().rows(query.text, query.binds));
        } else {
            const auto query = accounts::settlementListQuery(
                context(), list == OwedList::Receivables ? accounts::receivableSide() : accounts::payableSide(), {});
            readRows(db().rows(query->sql, query->binds));
        }
        return rows;
    }

    // Where the voucher is stored: "current" or "archive" with its lines'
    // count ("current 2"), one entry per table that holds its header.
    QStringList placeOf(VoucherFamily group, const QString& number)
    {
        const FamilyDescription& family = voucherFamily(group);
        QStringList places;
        const auto look = [&](const QString& place, const QString& header, const QString& lines) {
            const Binds n{{u"n"_s, number}};
            if (db().scalar(u"SELECT count(*) FROM "_s + header + u" WHERE ywdh = :n"_s, n).toInt() == 0) return;
            places << place + u' '
                    + db().scalar(u"SELECT count(*) FROM "_s + lines + u" WHERE ywdh = :n"_s, n).toString();
        };
        look(u"current"_s, family.header, family.lines);
        look(u"archive"_s, family.archiveHeader, family.archiveLines);
        return places;
    }

    void monthEndRoad(Way way)
    {
        SCOPED_TRACE(wayName(way));
        signIn(way);
        ASSERT_EQ(context().CurrentUserName, kClerk);
        // 40 x 26 received on credit, nothing paid; 10 x 12.5 paid at the issue.
        const QString owingReceipt = receive(way, {kSupplier, {{u"P-1"_s, u"刹车片"_s, 40, 26}}, 0});
        const QString paidReceipt = receive(way, {kSupplier, {{u"P-2"_s, u"机油滤芯"_s, 10, 12.5}}, 125});
        // 5 x 45 less the 40 received, chased; 2 x 20 paid at once.
        const QString owingSale = sellByFunctions(kCustomer, u"P-1"_s, 5, 45, 40, platform().today().addDays(7));
        const QString paidSale = sellByFunctions(kCustomer, u"P-2"_s, 2, 20, 40);
        ASSERT_TRUE(owingSale.startsWith(u"XS"_s) && paidSale.startsWith(u"XS"_s));

        // The month is closed: the history transfer keeps what is owed, and says so.
        const QString kept = u"\n另有1张未结清的单据保留在当前记录中。"_s;
        EXPECT_EQ(transferEverything(way),
                  (QStringList{u"销售管理数据转移成功!"_s + kept, u"进货管理数据转移成功!"_s + kept}));
        EXPECT_EQ(placeOf(VoucherFamily::Sales, owingSale), QStringList{u"current 1"_s});
        EXPECT_EQ(placeOf(VoucherFamily::Sales, paidSale), QStringList{u"archive 1"_s});
        EXPECT_EQ(placeOf(VoucherFamily::Purchase, owingReceipt), QStringList{u"current 1"_s});
        EXPECT_EQ(placeOf(VoucherFamily::Purchase, paidReceipt), QStringList{u"archive 1"_s});
        // Every list still shows what is owed.
        EXPECT_EQ(listed(way, OwedList::Receivables), QStringList{owingSale + u":185.00"_s});
        EXPECT_EQ(listed(way, OwedList::Chase), QStringList{owingSale + u":185.00"_s});
        EXPECT_EQ(listed(way, OwedList::Payables), QStringList{owingReceipt + u":1040.00"_s});

        // The customer pays after the transfer as before it.
        settleEverythingOwed(way, kCustomer);
        EXPECT_EQ(settlements(), QStringList{owingSale + u"|185.00|0.00|185.00|"_s + kCash});
        EXPECT_DOUBLE_EQ(db().scalar(u"SELECT yisje FROM XSGL001 WHERE ywdh = :n"_s, {{u"n"_s, owingSale}}).toDouble(),
                         225);
        EXPECT_EQ(listed(way, OwedList::Receivables), QStringList{});
        EXPECT_EQ(listed(way, OwedList::Chase), QStringList{});

        // The next transfer takes the settled sale along with its line; the receipt still waits.
        EXPECT_EQ(transferEverything(way),
                  (QStringList{u"销售管理数据转移成功!"_s, u"进货管理数据转移成功!"_s + kept}));
        EXPECT_EQ(placeOf(VoucherFamily::Sales, owingSale), QStringList{u"archive 1"_s});
        EXPECT_EQ(placeOf(VoucherFamily::Purchase, owingReceipt), QStringList{u"current 1"_s});
        EXPECT_EQ(listed(way, OwedList::Payables), QStringList{owingReceipt + u":1040.00"_s});
        const QString sales = u"您确定要转移销售管理记录吗？"_s, purchase = u"您确定要转移进货管理记录吗？"_s;
        expectBoxes(way,
                    {stock::kFirstPostingQuestion, sales, u"销售管理数据转移成功!"_s + kept, purchase,
                     u"进货管理数据转移成功!"_s + kept, u"本次结款【￥185.00】您确定要结款吗？"_s, sales,
                     u"销售管理数据转移成功!"_s, purchase, u"进货管理数据转移成功!"_s + kept});
    }

private:
    QStringList added_;
};

TEST_P(MonthEndRoadTest, ThroughTheWindows) { monthEndRoad(Way::Windows); }

TEST_P(MonthEndRoadTest, ThroughTheFunctions) { monthEndRoad(Way::Functions); }

AXLE_ON_BOTH_ENGINES(MonthEndRoadTest);

}  // namespace
}  // namespace axle::test
