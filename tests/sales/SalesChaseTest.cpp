#include "SalesListFixture.h"

#include "sales/SalesChaseQuery.h"
#include "sales/SalesListCommands.h"
#include "sales/TForm_xsgl_xszkcx.h"
#include "sales/TForm_xsgl_xszkcx_rq.h"
#include "shell/MenuCommands.h"
#include "shell/PendingWork.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;

// Chased, unpaid sale, transfer and return; a chased quotation, a paid sale,
// a submitted sale, an unchased sale; the other tenant's chased sale under
// the same number as the tenant's.
class SalesChaseTest : public SalesListFixture {
protected:
    void SetUp() override
    {
        SalesListFixture::SetUp();
        platform().setToday(QDate(2024, 3, 20));
        chase(u"XS-0001"_s, u"2"_s, u"1"_s, 100, 0, QDate(2024, 3, 10), u"华通汽修"_s, u"HTQX"_s);
        chase(u"DB-0001"_s, u"4"_s, u"1"_s, 50, 20, QDate(2024, 3, 25), u"远大车行"_s, u"YDCH"_s);
        chase(u"TH-0001"_s, u"2"_s, u"1"_s, 30, 0, QDate(2024, 3, 1), u"远大车行"_s, u"YDCH"_s);
        chase(u"BJ-0001"_s, u"2"_s, u"1"_s, 80, 0, QDate(2024, 3, 1), u"华通汽修"_s, u"HTQX"_s);
        chase(u"XS-0002"_s, u"2"_s, u"1"_s, 60, 60, QDate(2024, 3, 1), u"华通汽修"_s, u"HTQX"_s);
        chase(u"XS-0003"_s, u"3"_s, u"1"_s, 60, 0, QDate(2024, 3, 1), u"华通汽修"_s, u"HTQX"_s);
        chase(u"XS-0004"_s, u"2"_s, u"0"_s, 60, 0, QDate(2024, 3, 1), u"华通汽修"_s, u"HTQX"_s);
        chase(u"XS-0001"_s, u"2"_s, u"1"_s, 90, 0, QDate(2024, 3, 1), u"别家客户"_s, u"BJKH"_s, kOtherTenant);
    }

    void chase(const QString& ywdh, const QString& state, const QString& hkbs, double total, double received,
               const QDate& due, const QString& customer, const QString& initials,
               const QString& tenant = kTenantCode)
    {
        salesHeader(ywdh, state, {{u"hkbs"_s, hkbs}, {u"zjje"_s, total}, {u"yisje"_s, received}, {u"hkrq"_s, due},
                                  {u"ywrq"_s, due.addDays(-5)}, {u"khmc"_s, customer}, {u"khmc_jm"_s, initials},
                                  {u"SOFT_ZFDMC"_s, tenant}});
    }

    Row voucher(const QString& ywdh, const QString& tenant = kTenantCode)
    {
        return db().rows(u"SELECT hkbs, hkrq FROM XSGL001 WHERE ywdh = :n AND SOFT_ZFDMC = :t"_s,
                         {{u"n"_s, ywdh}, {u"t"_s, tenant}})
            .front();
    }
};

TEST_P(SalesChaseTest, ListsTheTenantsBookedChasedUnpaidVouchersOtherThanQuotations)
{
    const auto search = [](const QString& condition, const QString& khmc = {}, std::optional<QDate> from = {},
                           std::optional<QDate> to = {}) { return sales::ChaseSearch{condition, khmc, from, to}; };
    const struct {
        const char* name;
        sales::ChaseSearch search;
        QStringList expected;
    } cases[] = {
        {"the menu's condition, newest first", search(u"1=1"_s), {u"TH-0001"_s, u"DB-0001"_s, u"XS-0001"_s}},
        {"an empty condition stands for 1=1", search({}), {u"TH-0001"_s, u"DB-0001"_s, u"XS-0001"_s}},
        {"the navigation panel's: due up to today", search(u"hkrq<='2024-03-20'"_s), {u"TH-0001"_s, u"XS-0001"_s}},
        {"customer by a part of its initials", search(u"1=1"_s, u"tq"_s), {u"XS-0001"_s}},
        {"customer by a part of its name", search(u"1=1"_s, u"远大"_s), {u"TH-0001"_s, u"DB-0001"_s}},
        {"a quote in the customer is a value", search(u"1=1"_s, u"' OR '1'='1"_s), {}},
        {"only from: that day", search(u"1=1"_s, {}, QDate(2024, 3, 5)), {u"XS-0001"_s}},
        {"only to: up to it", search(u"1=1"_s, {}, std::nullopt, QDate(2024, 3, 5)), {u"TH-0001"_s, u"XS-0001"_s}},
        {"both: the range", search(u"1=1"_s, {}, QDate(2024, 3, 1), QDate(2024, 3, 20)), {u"DB-0001"_s, u"XS-0001"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(values(sales::chaseListQuery(context(), c.search), u"ywdh"_s), c.expected);
    }
}

TEST_P(SalesChaseTest, SettingADateOrStoppingChangesOnlyTheTenantsVoucherAndLogsItsCustomer)
{
    EXPECT_TRUE(sales::setChaseDate(db(), context(), u"XSZK"_s, u"XS-0001"_s, QDate(2024, 4, 1)));
    EXPECT_EQ(voucher(u"XS-0001"_s).value(u"hkrq"_s).toString(), u"2024-04-01"_s);
    EXPECT_EQ(voucher(u"XS-0001"_s).value(u"hkbs"_s).toString(), u"1"_s);
    EXPECT_EQ(voucher(u"XS-0001"_s, kOtherTenant).value(u"hkrq"_s).toString(), u"2024-03-01"_s);

    EXPECT_TRUE(sales::setChaseDate(db(), context(), u"XSZK"_s, u"XS-0004"_s, QDate(2024, 4, 2)));
    EXPECT_EQ(voucher(u"XS-0004"_s).value(u"hkbs"_s).toString(), u"0"_s);  // only the settlement starts chasing
    EXPECT_TRUE(sales::setChaseDate(db(), context(), u"XSJK"_s, u"XS-0004"_s, QDate(2024, 4, 3)));
    EXPECT_EQ(voucher(u"XS-0004"_s).value(u"hkbs"_s).toString(), u"1"_s);
    EXPECT_EQ(voucher(u"XS-0004"_s).value(u"hkrq"_s).toString(), u"2024-04-03"_s);

    EXPECT_TRUE(sales::stopChase(db(), context(), u"TH-0001"_s));
    EXPECT_EQ(voucher(u"TH-0001"_s).value(u"hkbs"_s).toString(), u"0"_s);
    EXPECT_FALSE(sales::stopChase(db(), context(), u"XS-9999"_s));
    EXPECT_EQ(voucher(u"XS-0001"_s, kOtherTenant).value(u"hkbs"_s).toString(), u"1"_s);

    EXPECT_EQ(logDescriptions(), (QStringList{u"追款日期:设置客户名称为[华通汽修]的追款记录"_s,
                                              u"追款日期:设置客户名称为[华通汽修]的追款记录"_s,
                                              u"追款日期:设置客户名称为[华通汽修]的追款记录"_s,
                                              u"停止追款:停止客户名称为[远大车行]的追款记录"_s}));
}

TEST_P(SalesChaseTest, MenuListResetsADateStopsAChaseAndPrints)
{
    sales::registerSalesListCommands();
    MenuPass pass;
    for (const MenuItem& item : mainMenuItems())
        if (item.name == u"X4_9"_s) pass = item.pass;
    platform().onModal<sales::TForm_xsgl_xszkcx>([&](sales::TForm_xsgl_xszkcx& w) {
        EXPECT_EQ(w.ChaseCondition, u"1=1"_s);
        EXPECT_FALSE(w.Query_xszk->isOpen());  // empty until F1
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(values(*w.Query_xszk, u"ywdh"_s), (QStringList{u"TH-0001"_s, u"DB-0001"_s, u"XS-0001"_s}));
        EXPECT_EQ(w.Query_xszk->footerText(w.Query_xszk->columnOf(u"sqje"_s)), u"160.00"_s);
        w.Query_xszk->setCurrentRow(2);
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);  // Esc: unchanged
        EXPECT_EQ(w.Query_xszk->value(u"hkrq"_s).toString(), u"2024-03-10"_s);
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);  // a new date, same row after the refresh
        EXPECT_EQ(w.Query_xszk->currentRow(), 2);
        EXPECT_EQ(w.Query_xszk->value(u"hkrq"_s).toString(), u"2024-04-30"_s);

        w.Query_xszk->setCurrentRow(0);
        platform().answer(MessageAnswer::Yes, u"你确定要停止客户名称为: 远大车行 的还款记录吗?"_s);
        QTest::mouseClick(w.Btn_2, Qt::LeftButton);
        EXPECT_EQ(values(*w.Query_xszk, u"ywdh"_s), (QStringList{u"DB-0001"_s, u"XS-0001"_s}));
        QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    platform().onModal<sales::TForm_xsgl_xszkcx_rq>([](sales::TForm_xsgl_xszkcx_rq& d) {
        EXPECT_EQ(d.rq->date(), QDate(2024, 3, 20));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    platform().onModal<sales::TForm_xsgl_xszkcx_rq>([](sales::TForm_xsgl_xszkcx_rq& d) {
        EXPECT_EQ(d.DateDialogMode, u"XSZK"_s);
        d.rq->setDate(QDate(2024, 4, 30));
        QTest::keyClick(&d, Qt::Key_F1);
    });
    menuCommand(u"X4_9"_s)(pass);
    EXPECT_EQ(platform().shownWindows().size(), 3u);  // the list and the date dialog twice
    ASSERT_EQ(platform().reports().size(), 1u);
    EXPECT_EQ(logDescriptions(), (QStringList{u"追款日期:设置客户名称为[华通汽修]的追款记录"_s,
                                              u"停止追款:停止客户名称为[远大车行]的追款记录"_s}));
    registerMenuCommand(u"X4_9"_s, {});
}

TEST_P(SalesChaseTest, NavigationPanelListsDueChasesAtOnceAndMissingRightsDisableTheirButtons)
{
    sales::registerSalesListCommands();
    setRights(u"*qx152@"_s);
    platform().onModal<sales::TForm_xsgl_xszkcx>([&](sales::TForm_xsgl_xszkcx& w) {
        EXPECT_EQ(values(*w.Query_xszk, u"ywdh"_s), (QStringList{u"TH-0001"_s, u"XS-0001"_s}));
        for (QPushButton* button : {w.Btn_1, w.Btn_2, w.Btn_3}) EXPECT_FALSE(button->isEnabled());
        w.Btn_2Click();  // does nothing: no question, no change
        w.Btn_1Click();  // no date dialog
        w.reject();
    });
    menuCommand(u"X4_9"_s)(pendingWorkPass(PendingWork::SalesChase, QDate(2024, 3, 20)));
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    EXPECT_EQ(voucher(u"TH-0001"_s).value(u"hkbs"_s).toString(), u"1"_s);
    registerMenuCommand(u"X4_9"_s, {});
}

AXLE_ON_BOTH_ENGINES(SalesChaseTest);

}  // namespace
}  // namespace axle::test
