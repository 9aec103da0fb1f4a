/*
 * Checks the rules of a sales voucher against the database, without a window: saving and parking
 * the header, voiding, closing, the customer check and search, and the fields an issue needs. The
 * tests write headers, lines, stock and locks straight into the tables, call one rule and read the
 * rows back. The header's rk_bs carries the voucher's state through these rules, and the totals
 * come from its lines in XSGL002. Several tests add rows of another voucher or another tenant,
 * because the number alone does not identify a voucher.
 */
#include "SalesVoucherFixture.h"

#include "sales/SalesDocument.h"
#include "vouchers/HeaderRefusal.h"

namespace axle::test {
namespace {

using namespace axle::sales;

const QString kNumber = QStringLiteral("XS-20240315-001");
const QString kOther = QStringLiteral("XS-20240315-002");

class SalesVoucherRulesTest : public SalesVoucherTest {};

TEST_P(SalesVoucherRulesTest, HeaderSaveParksAReservedVoucherAndKeepsABookedOrSubmittedOne)
{
    // Saving turns a reserved header (0) into a parked one (1), and the unlisted state 9 as well;
    // 1 to 4 stay as they are, so a later save cannot take a booked voucher back.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"0", "1"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"9", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        db().exec(QStringLiteral("DELETE FROM XSGL001"));
        db().exec(QStringLiteral("DELETE FROM XSGL002"));
        header(kNumber, QString::fromLatin1(c.before));
        // The same number under another tenant. It has to keep its state 0, which fails if the
        // update is keyed by the number alone.
        header(kNumber, QStringLiteral("0"), {{"SOFT_ZFDMC", kOtherTenant}});
        line(kNumber, 2, 10);
        line(kNumber, 1, 5.5);
        line(kOther, 1, 100);
        line(kNumber, 1, 1000, {{"SOFT_ZFDMC", kOtherTenant}});

        // The total is worked out from the voucher's own lines: 2 x 10 + 1 x 5.5 = 25.5. The 100
        // of the other voucher and the 1000 of the other tenant must stay out.
        SalesHeaderSave(db(), context(), voucherHeader(kNumber), QTime(9, 5, 7));
        const Row saved = headerRow(kNumber);
        EXPECT_EQ(saved.value("rk_bs").toString(), QString::fromLatin1(c.after));
        EXPECT_EQ(saved.value("ywsj").toString(), QStringLiteral("09:05:07"));
        EXPECT_EQ(saved.value("khmc").toString(), QStringLiteral("华通汽修"));
        EXPECT_EQ(saved.value("khmc_jm").toString(), QStringLiteral("HTQX"));
        EXPECT_EQ(saved.value("khdm").toString(), QStringLiteral("K01"));
        EXPECT_EQ(saved.value("lxr").toString(), QStringLiteral("王五"));
        EXPECT_EQ(saved.value("fkfs_bs").toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(saved.value("sl").toDouble(), 17);
        EXPECT_EQ(saved.value("ysfs").toString(), QStringLiteral("自提"));
        EXPECT_DOUBLE_EQ(saved.value("zjje").toDouble(), 25.5);
        EXPECT_EQ(saved.value("hkbs").toString(), QStringLiteral("1"));
        EXPECT_EQ(QDate::fromString(saved.value("hkrq").toString().left(10), Qt::ISODate), QDate(2024, 3, 18));
        EXPECT_EQ(count(QStringLiteral("XSGL001"), QStringLiteral("SOFT_ZFDMC = :t AND rk_bs = '0'"), {{"t", kOtherTenant}}),
                  1);
    }
}

TEST_P(SalesVoucherRulesTest, HeaderSaveWritesTheRepaymentDateOnlyWhenTickedAndLeavesItAloneWhenAbsent)
{
    header(kNumber, QStringLiteral("1"), {{"hkrq", "2024-01-02"}, {"hkbs", "1"}});
    vouchers::VoucherHeader h = voucherHeader(kNumber);
    // An absent repayment means that the caller does not handle it, so the stored flag and date
    // both survive the save.
    h.repayment.reset();
    SalesHeaderSave(db(), context(), h, QTime(8, 0));
    EXPECT_EQ(headerRow(kNumber).value("hkbs").toString(), QStringLiteral("1"));
    EXPECT_FALSE(headerRow(kNumber).value("hkrq").isNull());

    // Present but not ticked is a decision: the flag becomes 0 and the stored date is cleared,
    // although the value passed in holds a date.
    h.repayment = Repayment{false, QDate(2024, 3, 18)};
    SalesHeaderSave(db(), context(), h, QTime(8, 0));
    EXPECT_EQ(headerRow(kNumber).value("hkbs").toString(), QStringLiteral("0"));
    EXPECT_TRUE(headerRow(kNumber).value("hkrq").isNull());
}

TEST_P(SalesVoucherRulesTest, ParkSavesTheHeaderAndReleasesTheLockTogether)
{
    header(kNumber, QStringLiteral("0"));
    line(kNumber, 3, 4);
    lockHere(kNumber);
    // Parking does the header save and the unlock in one call. The total is 3 x 4 = 12, and unlike
    // a void it writes no log entry.
    vouchers::VoucherDocument(db(), context(), documentRules(salesKind()), voucherHeader(kNumber))
        .park(QTime(11, 0));
    EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(headerRow(kNumber).value("zjje").toDouble(), 12);
    EXPECT_EQ(lockHolder(kNumber), QString());
    EXPECT_TRUE(logDescriptions().isEmpty());
}

TEST_P(SalesVoucherRulesTest, VoidGivesPostedQuantitiesBackDeletesTheVoucherLogsAndReleasesTheLock)
{
    for (bool movesStock : {true, false}) {
        SCOPED_TRACE(movesStock);
        // SJWH005 holds the log, so it is emptied too; the last check expects exactly one entry in
        // each round.
        for (const char* table : {"XSGL001", "XSGL002", "KCGL001", "SJWH005"})
            db().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        const qint64 twice = stock(10);
        const qint64 unposted = stock(10);
        const qint64 elsewhere = stock(10);
        header(kNumber, QStringLiteral("2"));
        // What goes back is sl_1, the quantity taken so far, not the line's sl. The stock row
        // shared by two lines gets 3 + 2 and ends at 15, where the full quantities would make it
        // 17. A line with rk_bs 0 has taken nothing and gives nothing back.
        line(kNumber, 3, 1, {{"glkc_id", twice}, {"rk_bs", "1"}, {"sl_1", 3}});
        line(kNumber, 4, 1, {{"glkc_id", twice}, {"rk_bs", "1"}, {"sl_1", 2}});  // taken partly so far
        line(kNumber, 5, 1, {{"glkc_id", unposted}, {"rk_bs", "0"}});
        line(kNumber, 1, 1, {{"glkc_id", 0}, {"ck_dd", "2"}, {"rk_bs", "1"}, {"sl_1", 1}});  // urgent: no stock row
        header(kOther, QStringLiteral("2"));
        line(kOther, 6, 1, {{"glkc_id", elsewhere}, {"rk_bs", "1"}, {"sl_1", 6}});
        lockHere(kNumber);

        SalesVoucherKind kind = salesKind();
        // Changes a copy of the kind. Without stock movement the rows stay at 10, while deletion,
        // log and unlocking happen as before.
        kind.voidTouchesStock = movesStock;
        voidSalesVoucher(db(), context(), kind, kNumber);
        EXPECT_DOUBLE_EQ(stockOf(twice), movesStock ? 15 : 10);
        EXPECT_DOUBLE_EQ(stockOf(unposted), 10);
        EXPECT_DOUBLE_EQ(stockOf(elsewhere), 10);
        EXPECT_TRUE(headerRow(kNumber).isEmpty());
        EXPECT_EQ(lines(kNumber), 0);
        EXPECT_EQ(lines(kOther), 1);
        EXPECT_FALSE(headerRow(kOther).isEmpty());
        EXPECT_EQ(lockHolder(kNumber), QString());
        EXPECT_EQ(logDescriptions(), QStringList{"作废:作废单号为[XS-20240315-001]的销售单据"});
    }
}

TEST_P(SalesVoucherRulesTest, AVoidThatFailsHalfWayLeavesStockAndVoucherAsTheyWere)
{
    const qint64 row = stock(10);
    header(kNumber, QStringLiteral("1"));
    line(kNumber, 3, 1, {{"glkc_id", row}, {"rk_bs", "1"}, {"sl_1", 3}});
    // The log insert fails: its table is gone.
    db().exec(QStringLiteral("DROP TABLE SJWH005"));
    // The log is part of the same unit of work as the stock and the deletion. If the steps were
    // committed one by one, the stock would stand at 13 or the lines would be gone after the
    // error.
    EXPECT_THROW(voidSalesVoucher(db(), context(), salesKind(), kNumber), DbError);
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
    EXPECT_EQ(lines(kNumber), 1);
    EXPECT_FALSE(headerRow(kNumber).isEmpty());
}

TEST_P(SalesVoucherRulesTest, EachKindLogsItsVoidUnderItsOwnNoun)
{
    const struct {
        const SalesVoucherKind& kind;
        const char* log;
    } cases[] = {
        {salesKind(), "作废:作废单号为[XS-20240315-001]的销售单据"},
        {quotationKind(), "作废:作废单号为[BJ-20240315-001]的报价单据"},
        {outboundTransferKind(), "作废:作废单号为[DB-20240315-001]的调拨单据"},
        {salesReturnKind(), "作废:作废单号为[TH-20240315-001]的销售退货单据"},
    };
    // Collected in the order of the voids, so the comparison also catches a missing, doubled or
    // swapped entry.
    QStringList expected;
    for (const auto& c : cases) {
        const QString number = c.kind.prefix + QStringLiteral("-20240315-001");
        header(number, QStringLiteral("1"));
        voidSalesVoucher(db(), context(), c.kind, number);
        EXPECT_TRUE(headerRow(number).isEmpty()) << number.toStdString();
        expected << QString::fromUtf8(c.log);
    }
    EXPECT_EQ(logDescriptions(), expected);
}

// A booked voucher a settlement booked money on is not voided: nothing moves.
TEST_P(SalesVoucherRulesTest, AVoidOfASettledVoucherIsRefused)
{
    const qint64 row = stock(10);
    header(kNumber, QStringLiteral("2"), {{"dsjke", 20}, {"yisje", 50}});
    line(kNumber, 3, 1, {{"glkc_id", row}, {"rk_bs", "1"}, {"sl_1", 3}});
    // Caught by hand rather than with EXPECT_THROW, because the text of the refusal is checked
    // too; ADD_FAILURE covers the case that nothing is thrown.
    try {
        voidSalesVoucher(db(), context(), salesKind(), kNumber);
        ADD_FAILURE() << "voided";
    } catch (const VoidRefused& refused) {
        EXPECT_EQ(refused.text(), kSettledVoidText);
    }
    EXPECT_DOUBLE_EQ(stockOf(row), 10);
    EXPECT_EQ(lines(kNumber), 1);
    EXPECT_FALSE(headerRow(kNumber).isEmpty());
}

TEST_P(SalesVoucherRulesTest, CloseParksKeepsOrDropsTheVoucherAndAlwaysReleasesTheLock)
{
    // The state of the line list decides. With lines the header is saved; with an emptied list it
    // is left alone; with a list that was never opened a placeholder in state 0 is deleted, but a
    // parked header stays.
    const struct {
        const char* name;
        const char* before;
        LineListState list;
        const char* after;  // nullptr: the header is gone
        bool saved;
    } cases[] = {
        {"fresh placeholder", "0", LineListState::NeverOpened, nullptr, false},
        {"parked, list never opened", "1", LineListState::NeverOpened, "1", false},
        {"all lines deleted", "1", LineListState::OpenEmpty, "1", false},
        {"with lines", "0", LineListState::OpenWithLines, "1", true},
        {"booked with lines", "2", LineListState::OpenWithLines, "2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM XSGL001"));
        header(kNumber, QString::fromLatin1(c.before), {{"zjje", 12}});
        lockHere(kNumber);

        closeSalesVoucher(db(), context(), voucherHeader(kNumber), c.list, QTime(18, 0));
        const Row after = headerRow(kNumber);
        EXPECT_EQ(lockHolder(kNumber), QString());
        if (!c.after) {
            EXPECT_TRUE(after.isEmpty());
            continue;
        }
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.value("rk_bs").toString(), QString::fromLatin1(c.after));
        // No lines are stored for this number, so a save recomputes the total as 0. The original
        // 12 therefore proves that the header was not saved.
        EXPECT_DOUBLE_EQ(after.value("zjje").toDouble(), c.saved ? 0 : 12);
        EXPECT_EQ(after.value("ywsj").toString(), c.saved ? QStringLiteral("18:00:00") : QString());
        EXPECT_EQ(after.value("khmc").toString(), c.saved ? QStringLiteral("华通汽修") : QString());
    }
}

TEST_P(SalesVoucherRulesTest, TheCustomerPickRefusesStoppedCustomersAndArrearsBeyondTheLimit)
{
    // Booked sales, transfers and returns of the name count; quotations,
    // parked and submitted vouchers, other names and other shops do not.
    const QString name = QStringLiteral("华通汽修");
    header(QStringLiteral("XS-1"), QStringLiteral("2"), {{"khmc", name}, {"zjje", 100}, {"yisje", 20}});
    header(QStringLiteral("XS-2"), QStringLiteral("4"), {{"khmc", name}, {"zjje", 40}});
    header(QStringLiteral("DB-1"), QStringLiteral("2"), {{"khmc", name}, {"zjje", 50}, {"yhje", 10}});
    header(QStringLiteral("TH-1"), QStringLiteral("2"), {{"khmc", name}, {"zjje", 30}});
    header(QStringLiteral("BJ-1"), QStringLiteral("2"), {{"khmc", name}, {"zjje", 1000}});
    header(QStringLiteral("XS-3"), QStringLiteral("1"), {{"khmc", name}, {"zjje", 1000}});
    header(QStringLiteral("XS-4"), QStringLiteral("3"), {{"khmc", name}, {"zjje", 1000}});
    header(QStringLiteral("XS-5"), QStringLiteral("2"), {{"khmc", "别家"}, {"zjje", 1000}});
    header(QStringLiteral("XS-6"), QStringLiteral("2"), {{"khmc", name}, {"zjje", 1000}, {"SOFT_ZFDMC", kOtherTenant}});
    // XS-1 owes 100 - 20 paid, XS-2 owes 40, DB-1 owes 50 - 10 discount, and the return takes off
    // its 30, which makes 130.
    const double arrears = 80 + 40 + 40 - 30;
    EXPECT_DOUBLE_EQ(customerArrears(db(), context(), name).toDouble(), arrears);

    const QString on = catalogue::kCreditLimitOnMark;
    const QString stopped = catalogue::kDealingsStoppedMark;
    // Arrears equal to the limit still pass; a cent more is refused. A limit whose mark is not the
    // switched-on one is ignored, even at 0. A stopped customer is refused before the arrears are
    // worked out, hence no value there instead of 0.
    const struct {
        const char* case_;
        QString mc;
        QString tzwl_bs;
        QString xyed_bs;
        double xyed;
        QString refusal;
        std::optional<double> arrears;
    } cases[] = {
        {"within the limit", name, QString(), on, 200, QString(), arrears},
        {"exactly at the limit", name, QString(), on, arrears, QString(), arrears},
        {"one cent over the limit", name, QString(), on, arrears - 0.01, kOverCreditText, arrears},
        {"limit not in force", name, QString(), QStringLiteral("未启用"), 0, QString(), arrears},
        {"stopped within the limit", name, stopped, on, 1000, kStoppedCustomerText, std::nullopt},
        {"stopped without a limit", name, stopped, QString(), 0, kStoppedCustomerText, std::nullopt},
        {"nothing booked", QStringLiteral("新客户"), QString(), on, 0, QString(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_);
        CustomerChoice customer;
        customer.mc = c.mc;
        customer.tzwl_bs = c.tzwl_bs;
        customer.xyed_bs = c.xyed_bs;
        customer.xyed = Money::fromDouble(c.xyed);
        const CustomerCheck check = checkCustomerPick(db(), context(), customer);
        EXPECT_EQ(check.refusal, c.refusal);
        // Must be an ASSERT, since the next lines read the optional.
        ASSERT_EQ(check.arrears.has_value(), c.arrears.has_value());
        if (c.arrears) {
            EXPECT_DOUBLE_EQ(check.arrears->toDouble(), *c.arrears);
        }
    }
}

TEST_P(SalesVoucherRulesTest, TheCustomerListFindsNameInitialsOrCodeLiterallyByName)
{
    customer(QStringLiteral("华通汽修"), {{"bm", "K-7"}, {"mc_jm", "HTQX"}, {"xyed", 500}, {"xyed_bs", "己启用"}});
    customer(QStringLiteral("百分之%"), {{"bm", "K-8"}, {"mc_jm", "BFZ"}});
    customer(QStringLiteral("东华"), {{"bm", "K-9"}, {"mc_jm", "DH"}});
    customer(QStringLiteral("华通外"), {{"bm", "K-10"}, {"SOFT_ZFDMC", kOtherTenant}});
    // The search looks inside the name, so 华 finds 东华 too, and ignores case in initials and code.
    // A typed % has to match itself: as a wildcard it would list the whole tenant's customers.
    const auto names = [&](const QString& text) {
        const BoundCondition q = customerSearchQuery(context(), text);
        return column(q.text, QStringLiteral("mc"), q.binds);
    };
    EXPECT_EQ(names(QStringLiteral("华")), (QStringList{"东华", "华通汽修"}));
    EXPECT_EQ(names(QStringLiteral("htq")), QStringList{"华通汽修"});
    EXPECT_EQ(names(QStringLiteral("k-7")), QStringList{"华通汽修"});
    EXPECT_EQ(names(QStringLiteral("%")), QStringList{"百分之%"});

    const BoundCondition q = customerSearchQuery(context(), QStringLiteral("HTQX"));
    const CustomerChoice c = customerChoiceFromRow(db().rows(q.text, q.binds).at(0));
    EXPECT_EQ(c.bm, QStringLiteral("K-7"));
    EXPECT_EQ(c.xyed_bs, QStringLiteral("己启用"));
    EXPECT_EQ(c.xyed, 500_money);
}

TEST_P(SalesVoucherRulesTest, IssueNeedsCustomerPaymentKindAndInvoiceKindInThisOrder)
{
    // Each case fills the field the one before complained about. The first leaves all three blank
    // and still reports the customer, which fixes the order of the checks; a single space counts
    // as blank.
    const struct {
        const char* khmc;
        const char* fkfs;
        const char* fplx;
        const char* refusal;
        vouchers::RefusedField field;
    } cases[] = {
        {" ", "", "", "[客户名称]不能为空!", vouchers::RefusedField::Partner},
        {"华通", " ", "", "[付款方式]不能为空!", vouchers::RefusedField::PaymentKind},
        {"华通", "现金", "", "[发票类型]不能为空!", vouchers::RefusedField::InvoiceKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        vouchers::VoucherHeader h = voucherHeader(kNumber);
        h.partner = QString::fromUtf8(c.khmc);
        h.paymentKind = QString::fromUtf8(c.fkfs);
        h.invoiceKind = QString::fromUtf8(c.fplx);
        // The caller passes the caption of the partner field, and it comes back inside the
        // brackets of the first message.
        const auto refusal = vouchers::issueRefusal(h, QStringLiteral("客户名称"));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(refusal->field, c.field);
    }
    EXPECT_FALSE(vouchers::issueRefusal(voucherHeader(kNumber), QStringLiteral("客户名称")));
}

}  // namespace

AXLE_ON_BOTH_ENGINES(SalesVoucherRulesTest);

}  // namespace axle::test
