/*
 * Tests the audit of purchase-side vouchers, first through the list query and the audit call, then
 * through the window. SetUp writes four vouchers in header state 3 and one stock row of 10. An
 * audit moves the header to state 4, marks its lines and changes stock as the kind requires. Stock
 * carries over from one audit to the next within a test, so the expected figures depend on the
 * order of the audits. The window tests drive the same steps by keys, clicks and prepared answers,
 * then check the database.
 */
#include "purchasing/ReceiptVoucherFixture.h"

#include "accounts/AuditCommands.h"
#include "accounts/TForm_zwgl_rkcwsh.h"
#include "common/StockMatch.h"
#include "shell/MenuCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

// Purchase vouchers waiting for audit: a receipt, an inbound transfer, an
// order inquiry and a return of a part in stock, plus vouchers the list
// must leave out.
class PurchaseAuditTest : public ReceiptVoucherTest {
protected:
    void SetUp() override
    {
        ReceiptVoucherTest::SetUp();
        // A reference, not a copy: the settings made here must reach the context that the tests
        // pass to the queries and postings.
        SystemParameters& p = context().Parameters;
        p.rkppbz = stockMatchText({MatchField::pjbm, MatchField::pjmc, MatchField::ck});
        p.rkjgbz = u"JJRK"_s;
        // Part number, name and warehouse are the three fields set as match terms above, so these
        // values decide whether a receipt finds this row.
        stockRow = insert(u"KCGL001"_s, {{u"pjbm"_s, u"P-1"_s}, {u"pjmc"_s, u"刹车片"_s}, {u"ck"_s, u"总库"_s},
                                         {u"sl"_s, 10}, {u"jhdj"_s, 5}});
        const auto voucher = [&](const QString& ywdh, const QString& state, const char* date, const QString& supplier,
                                 double quantity, double price) {
            // The header's sl of 3 is not a quantity: the audit carries it to zzsl on the lines.
            // The total is worked out here, so the receipt's 4 x 8 gives the 32.00 that the
            // window's question shows.
            header(ywdh, state,
                   {{"ywrq", date}, {"gysmc", supplier}, {"gysmc_jm", supplier == u"华通配件"_s ? u"HTPJ"_s : u"DFPJ"_s},
                    {"fkfs", "月结"}, {"fplx", "普通发票"}, {"sl", 3}, {"zjje", quantity * price}});
            line(ywdh, u"刹车片"_s, quantity, price, {{u"pjbm"_s, u"P-1"_s}});
        };
        voucher(kReceipt, u"3"_s, "2024-03-10", u"华通配件"_s, 4, 8);
        voucher(u"RD-20240311-001"_s, u"3"_s, "2024-03-11", u"东风配件"_s, 2, 5);
        voucher(u"DH-20240312-001"_s, u"3"_s, "2024-03-12", u"东风配件"_s, 6, 5);
        voucher(kReturn, u"3"_s, "2024-03-13", u"华通配件"_s, 1, 5);
        // Left out of the list by its state, 2 instead of 3.
        voucher(u"RK-20240314-002"_s, u"2"_s, "2024-03-14", u"华通配件"_s, 1, 5);
        // Left out by its tenant alone, since its state is the 3 of a waiting voucher.
        insert(u"JHGL001"_s, {{u"ywdh"_s, u"RK-20240314-009"_s}, {u"rk_bs"_s, u"3"_s}, {u"SOFT_ZFDMC"_s, u"OTHER"_s}});
    }

    QString numbers(const std::optional<AuditSearch>& search, const QString& filter = u"1=1"_s)
    {
        const AuditListQuery q = auditListQuery(context(), auditSide(VoucherFamily::Purchase), filter, search);
        QStringList found;
        for (const Row& r : db().rows(q.sql, q.binds))
            found << r.value(u"ywdh"_s).toString() + u":"_s + r.value(u"djlx"_s).toString();
        // Sorting makes the expected texts independent of the query's row order; DH therefore
        // comes before RD, RK and RT.
        found.sort();
        return found.join(u' ');
    }

    // Sums over every row of the part, so the figure holds whether a posting raises the existing
    // row or adds another.
    double stock() { return db().scalar(u"SELECT SUM(sl) FROM KCGL001 WHERE pjmc = '刹车片'"_s).toDouble(); }
    // Gives state/zzsl for each line in the order entered: 0/0 while waiting, 1/3 once audited.
    QString lineStates(const QString& ywdh)
    {
        QStringList states;
        for (const Row& r : db().rows(u"SELECT rk_bs, zzsl FROM JHGL002 WHERE ywdh = :n ORDER BY id"_s, {{u"n"_s, ywdh}}))
            states << r.value(u"rk_bs"_s).toString() + u"/"_s + QString::number(r.value(u"zzsl"_s).toDouble());
        return states.join(u' ');
    }

    const QString kReceipt = u"RK-20240310-001"_s;
    const QString kReturn = u"RT-20240313-001"_s;
    qint64 stockRow = 0;
};

TEST_P(PurchaseAuditTest, ListShowsTheTenantsWaitingVouchersWithTheirKind)
{
    const QString all = u"DH-20240312-001:订货 RD-20240311-001:调拨 RK-20240310-001:入库 RT-20240313-001:入退"_s;
    // Names and initials must match whole unless a % is typed, and initials match in either case.
    // The dates are not symmetrical: 11 March as the second date alone takes everything up to that
    // day, but as the first date alone it takes just that day, leaving out the order of 12 March.
    const struct {
        const char* name;
        std::optional<AuditSearch> search;
        QString filter;
        QString expected;
    } cases[] = {
        {"the menu's filter", AuditSearch{}, u"1=1"_s, all},
        {"an empty filter stands for all", std::nullopt, QString(), all},
        {"the panel's returns", AuditSearch{}, u"charindex('RT',ywdh)>0"_s, u"RT-20240313-001:入退"_s},
        {"number contained", AuditSearch{u"0311"_s, {}, {}, {}}, u"1=1"_s, u"RD-20240311-001:调拨"_s},
        {"whole name", AuditSearch{{}, u"华通配件"_s, {}, {}}, u"1=1"_s, u"RK-20240310-001:入库 RT-20240313-001:入退"_s},
        {"whole initials", AuditSearch{{}, u"dfpj"_s, {}, {}}, u"1=1"_s, u"DH-20240312-001:订货 RD-20240311-001:调拨"_s},
        {"part of a name finds nothing", AuditSearch{{}, u"华通"_s, {}, {}}, u"1=1"_s, QString()},
        {"a typed pattern", AuditSearch{{}, u"华%"_s, {}, {}}, u"1=1"_s, u"RK-20240310-001:入库 RT-20240313-001:入退"_s},
        {"only the second date", AuditSearch{{}, {}, {}, QDate(2024, 3, 11)}, u"1=1"_s,
         u"RD-20240311-001:调拨 RK-20240310-001:入库"_s},
        {"only the first date", AuditSearch{{}, {}, QDate(2024, 3, 11), {}}, u"1=1"_s, u"RD-20240311-001:调拨"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers(c.search, c.filter), c.expected);
    }
}

TEST_P(PurchaseAuditTest, EachKindIsBookedOnceWithItsPosting)
{
    const AuditStamp stamp{u"财务"_s, QDate(2024, 3, 15), u"已核"_s};
    // Each figure builds on the one before: 10 + 4 = 14, + 2 = 16, the order leaves 16, then - 1 =
    // 15. Moving a case changes the figures after it.
    const struct {
        QString ywdh;
        double stockAfter;
    } cases[] = {
        {kReceipt, 14},               // into stock
        {u"RD-20240311-001"_s, 16},   // into stock
        {u"DH-20240312-001"_s, 16},   // no stock moves
        {kReturn, 15},                // out of stock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ywdh.toStdString());
        EXPECT_TRUE(auditVoucher(db(), context(), auditSide(VoucherFamily::Purchase), c.ywdh, stamp));
        EXPECT_DOUBLE_EQ(stock(), c.stockAfter);
        EXPECT_EQ(lineStates(c.ywdh), u"1/3"_s);
        const Row h = headerRow(c.ywdh);
        EXPECT_EQ(h.value(u"rk_bs"_s).toString(), u"4"_s);
        EXPECT_EQ(h.value(u"shy"_s).toString(), u"财务"_s);
        EXPECT_EQ(h.value(u"shrq"_s).toString(), u"2024-03-15"_s);
        EXPECT_EQ(h.value(u"shbz"_s).toString(), u"已核"_s);
        // A second audit finds it booked and moves nothing.
        EXPECT_FALSE(auditVoucher(db(), context(), auditSide(VoucherFamily::Purchase), c.ywdh, {u"别人"_s, QDate(2024, 3, 16), {}}));
        EXPECT_DOUBLE_EQ(stock(), c.stockAfter);
        // The refused second audit must not overwrite who audited first.
        EXPECT_EQ(headerRow(c.ywdh).value(u"shy"_s).toString(), u"财务"_s);
    }
}

TEST_P(PurchaseAuditTest, AFailedPostingLeavesTheVoucherWaiting)
{
    // The match setting is replaced after SetUp, so the vouchers are sound and only the posting
    // fails.
    context().Parameters.rkppbz = u"a.pjbm=b.pjbm and 1=1; DROP TABLE KCGL001"_s;  // no known terms
    EXPECT_THROW(auditVoucher(db(), context(), auditSide(VoucherFamily::Purchase), kReceipt, {u"财务"_s, QDate(2024, 3, 15), {}}),
                 DbError);
    EXPECT_EQ(headerRow(kReceipt).value(u"rk_bs"_s).toString(), u"3"_s);
    // Header, lines and stock are all checked because the audit must be undone as a whole; stock()
    // reading 10 also shows that the table still exists.
    EXPECT_EQ(lineStates(kReceipt), u"0/0"_s);
    EXPECT_DOUBLE_EQ(stock(), 10);
}

TEST_P(PurchaseAuditTest, WindowAuditsTheCurrentVoucherAndRefusesOneBookedMeanwhile)
{
    registerAuditCommands();
    // The handler runs while the menu command below has the window open, so it must be set
    // beforehand. A failed ASSERT leaves only this lambda, not the test.
    platform().onModal<TForm_zwgl_rkcwsh>([&](TForm_zwgl_rkcwsh& w) {
        EXPECT_EQ(w.windowTitle(), u"入库财务审核"_s);
        EXPECT_EQ(w.shren->currentText(), context().CurrentUserName);
        EXPECT_FALSE(w.rq1_bs->isChecked());
        EXPECT_EQ(w.rq1->date(), QDate(2024, 3, 8));
        // Without QueryFirst the window opens with no list, and F1 runs the search.
        EXPECT_FALSE(w.GridEh_list->isOpen());
        QTest::keyClick(&w, Qt::Key_F1);
        ASSERT_EQ(w.GridEh_list->recordCount(), 4);
        EXPECT_EQ(w.GridEh_lines->recordCount(), 1);

        // The first row, the receipt: the question with its amounts, then booked.
        ASSERT_EQ(w.GridEh_list->value(u"ywdh"_s).toString(), kReceipt);
        w.bz->setText(u"已核"_s);
        // The answer is prepared before the key press because the question comes up, and is
        // answered, inside it.
        platform().answer(MessageAnswer::Yes,
                          u"总 金 额: 32.00\n付款方式: 月结\n发票类型: 普通发票\n\n您确认审核单号为[RK-20240310-001]的业务单据吗?"_s);
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_EQ(platform().messageTexts().last(), u"审核成功,配件己更新库存!"_s);
        EXPECT_DOUBLE_EQ(stock(), 14);
        EXPECT_EQ(headerRow(kReceipt).value(u"shbz"_s).toString(), u"已核"_s);
        ASSERT_EQ(w.GridEh_list->recordCount(), 3);
        // With the receipt gone, the lines shown must belong to the voucher that is now current.
        EXPECT_EQ(w.GridEh_lines->value(u"ywdh"_s).toString(), w.GridEh_list->value(u"ywdh"_s).toString());

        // The transfer, booked by another workstation after the list was read.
        ASSERT_EQ(w.GridEh_list->value(u"ywdh"_s).toString(), u"RD-20240311-001"_s);
        // Changed directly in the database, so the window still lists the transfer as waiting. The
        // audit has to notice the new state itself; otherwise stock would go from 14 to 16.
        db().exec(u"UPDATE JHGL001 SET rk_bs = '4' WHERE ywdh = 'RD-20240311-001'"_s);
        platform().answer(MessageAnswer::Yes,
                          u"总 金 额: 10.00\n付款方式: 月结\n发票类型: 普通发票\n\n您确认审核单号为[RD-20240311-001]的业务单据吗?"_s);
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().last(), u"此单据己被审核,您不能再审核!"_s);
        EXPECT_DOUBLE_EQ(stock(), 14);

        // Refresh drops it; the order inquiry: answered No, nothing changes.
        QTest::keyClick(&w, Qt::Key_F5);
        ASSERT_EQ(w.GridEh_list->recordCount(), 2);
        // The question for an order carries no amounts, unlike those for the receipt and the
        // transfer.
        platform().answer(MessageAnswer::No, u"您确认审核单号为[DH-20240312-001]的业务单据吗?"_s);
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(headerRow(u"DH-20240312-001"_s).value(u"rk_bs"_s).toString(), u"3"_s);
        w.reject();
    });
    MenuPass pass;
    pass.AuditFilter = u"1=1"_s;
    menuCommand(u"Z6_2"_s)(pass);
    EXPECT_EQ(platform().shownWindows().size(), 1u);
    // Puts an empty command in place of the one registered above, so that it does not outlast the
    // test.
    registerMenuCommand(u"Z6_2"_s, {});
}

TEST_P(PurchaseAuditTest, PanelOpensTheListOfOneKindAlreadySearched)
{
    registerAuditCommands();
    platform().onModal<TForm_zwgl_rkcwsh>([&](TForm_zwgl_rkcwsh& w) {
        // No F1 is needed here: QueryFirst has the search run on opening, and the filter leaves
        // just the return.
        ASSERT_EQ(w.GridEh_list->recordCount(), 1);
        EXPECT_EQ(w.GridEh_list->value(u"ywdh"_s).toString(), kReturn);
        platform().answer(MessageAnswer::Yes, u"您确认审核单号为[RT-20240313-001]的退货业务单据吗?"_s);
        QTest::mouseClick(w.Btn_1, Qt::LeftButton);
        EXPECT_EQ(platform().messageTexts().last(), u"审核成功,退货单己通过审核!"_s);
        EXPECT_EQ(w.GridEh_list->recordCount(), 0);
        // With no voucher left in the list, the lines are closed instead of keeping the audited
        // return's.
        EXPECT_FALSE(w.GridEh_lines->isOpen());
        w.reject();
    });
    MenuPass pass;
    pass.AuditFilter = u"charindex('RT',ywdh)>0"_s;
    pass.QueryFirst = true;
    menuCommand(u"Z6_2"_s)(pass);
    // Checked once the window has closed: the return takes 1 out of 10.
    EXPECT_DOUBLE_EQ(stock(), 9);
    registerMenuCommand(u"Z6_2"_s, {});
}

}  // namespace

AXLE_ON_BOTH_ENGINES(PurchaseAuditTest);

}  // namespace axle::test
