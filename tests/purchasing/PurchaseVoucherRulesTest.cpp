/*
 * Calls the purchase voucher routines directly, with no window, and checks the rows they leave
 * behind. A typical test seeds headers in JHGL001 and lines in JHGL002 through the fixture's
 * helpers, runs one routine and reads the tables back, so the stored state counts as much as the
 * return value. Most tests share one voucher number, which is why the loops that store rows first
 * empty the tables they reuse. Options such as the catalogue match terms travel through
 * context().Parameters and must be set before the call that reads them.
 */
#include "ReceiptVoucherFixture.h"

#include "common/StockMatch.h"
#include "purchasing/PurchaseDocument.h"
#include "vouchers/HeaderRefusal.h"
#include "common/TextRoutines.h"
#include "schema/VoucherOpenLock.h"

namespace axle::test {
namespace {

using namespace axle::purchasing;

// The voucher under test; rows under RK-20240315-002 are neighbours that a routine must leave
// alone.
const QString kNumber = QStringLiteral("RK-20240315-001");

class PurchaseVoucherRulesTest : public ReceiptVoucherTest {
protected:
    // Builds a line as typed in: the sale price is twice the purchase price, so entry(name, 3, 10)
    // gives a line worth 30 with xsdj 20. The stock limits kcsx and kcxx stay unset, so a test can
    // see what the save puts there.
    vouchers::LineValues entry(const QString& pjmc, double sl, double jhdj)
    {
        vouchers::LineValues e;
        e.pjbm = QStringLiteral("P-1");
        e.pjmc = pjmc;
        e.pjmc_jm = PinyinInitials(pjmc);
        e.cx = QStringLiteral("捷达");
        e.ck = QStringLiteral("总库");
        e.sl = Money::fromDouble(sl);
        e.price = Money::fromDouble(jhdj);
        e.xsdj = Money::fromDouble(jhdj * 2);
        e.note = QStringLiteral("急件");
        return e;
    }

    void useMatch(const StockMatchTerms& terms)
    {
        // Stored as text because that is the form in which the setting is kept; the failing-step
        // test below writes its own text to the same parameter.
        context().Parameters.rkppbz = stockMatchText(terms);
    }

    // Counts within the current tenant only, so a part of the same name that belongs to another
    // tenant does not show up here.
    int catalogueRows(const QString& pjmc)
    {
        return count(QStringLiteral("JCDA001"), QStringLiteral("pjmc = :m AND SOFT_ZFDMC = :t"),
                     {{"m", pjmc}, {"t", context().TenantCode}});
    }
};

TEST_P(PurchaseVoucherRulesTest, HeaderSaveParksEveryStateButSubmittedRefusesABookedOneAndWritesTheTimeOnlyWhenGiven)
{
    // State before and after a save: a fresh "0" becomes "1", "1" stays, and "3" must not fall
    // back to "1".
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"0", "1"}, {"1", "1"}, {"3", "3"}};
    // Booked states come first: the save has to throw and leave the row as it was. The null gysmc
    // shows that no other column was written before the refusal either.
    for (const char* booked : {"2", "4"}) {
        SCOPED_TRACE(booked);
        db().exec(QStringLiteral("DELETE FROM JHGL001"));
        header(kNumber, QString::fromLatin1(booked));
        EXPECT_THROW(ReceiptHeaderSave(db(), context(), voucherHeader(kNumber), std::nullopt), DbError);
        EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), QString::fromLatin1(booked));
        EXPECT_TRUE(headerRow(kNumber).value("gysmc").isNull());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        db().exec(QStringLiteral("DELETE FROM JHGL001"));
        header(kNumber, QString::fromLatin1(c.before));
        // The same number under another tenant, in state "0". An update keyed on the number alone
        // would turn it into "1", which the count at the end of the loop would reveal.
        header(kNumber, QStringLiteral("0"), {{"SOFT_ZFDMC", kOtherTenant}});

        ReceiptHeaderSave(db(), context(), voucherHeader(kNumber), std::nullopt);
        Row saved = headerRow(kNumber);
        EXPECT_EQ(saved.value("rk_bs").toString(), QString::fromLatin1(c.after));
        // Without a time the column keeps its null; the second save below passes one and expects
        // it zero-padded, 9:05:07 as "09:05:07".
        EXPECT_TRUE(saved.value("ywsj").isNull());
        EXPECT_EQ(saved.value("ywrq").toString(), QStringLiteral("2024-03-14"));
        EXPECT_EQ(saved.value("gysmc").toString(), QStringLiteral("东风配件"));
        EXPECT_EQ(saved.value("gysdm").toString(), QStringLiteral("G01"));
        EXPECT_EQ(saved.value("fkfs_bs").toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(saved.value("sl").toDouble(), 17);
        EXPECT_DOUBLE_EQ(saved.value("zjje").toDouble(), 30);

        ReceiptHeaderSave(db(), context(), voucherHeader(kNumber), QTime(9, 5, 7));
        EXPECT_EQ(headerRow(kNumber).value("ywsj").toString(), QStringLiteral("09:05:07"));
        EXPECT_EQ(count(QStringLiteral("JHGL001"), QStringLiteral("SOFT_ZFDMC = :t AND rk_bs = '0'"), {{"t", kOtherTenant}}),
                  1);
    }
}

TEST_P(PurchaseVoucherRulesTest, LineSaveWritesTheLineRegistersTheNewPartAndRewritesTheHeader)
{
    header(kNumber, QStringLiteral("0"));
    vouchers::LineValues first = entry(QStringLiteral("刹车片"), 3, 10);
    // The return value is the voucher's new total, not the line's amount. It runs 30 (3 x 10), 30
    // (plus 0 x 4) and 40 (plus 2 x 5) over the three saves in this test.
    EXPECT_EQ(savePurchaseLine(db(), context(), voucherHeader(kNumber), first), 30_money);

    // front() is enough because this is the only line in the table so far.
    const Row line = db().rows(QStringLiteral("SELECT * FROM JHGL002")).front();
    EXPECT_EQ(line.value("ywdh").toString(), kNumber);
    EXPECT_DOUBLE_EQ(line.value("sl_yk").toDouble(), 3);
    EXPECT_DOUBLE_EQ(line.value("sl_kt").toDouble(), 3);
    // These limits were not typed in: 50 and 1 are what the save fills in when both are left
    // unset.
    EXPECT_EQ(line.value("kcsx").toString(), QStringLiteral("50"));
    EXPECT_EQ(line.value("kcxx").toString(), QStringLiteral("1"));
    // entry() sets only the model's name, so its initials are derived on the way to the table: 捷达
    // gives JD.
    EXPECT_EQ(line.value("cx_jm").toString(), QStringLiteral("JD"));
    // The line stays at "0" although the header moves to "1" in the same save; the two rk_bs
    // columns are separate states.
    EXPECT_EQ(line.value("rk_bs").toString(), QStringLiteral("0"));
    EXPECT_EQ(line.value("sys_name").toString(), context().CurrentUserName);
    EXPECT_EQ(line.value("soft_zfdmc").toString(), context().TenantCode);

    const Row part = db().rows(QStringLiteral("SELECT * FROM JCDA001")).front();
    EXPECT_EQ(part.value("pjmc").toString(), QStringLiteral("刹车片"));
    EXPECT_EQ(part.value("pjmc_jm").toString(), QStringLiteral("SCP"));
    // The catalogue takes its prices from the line: ckjj from the purchase price 10, cksj from the
    // sale price 20, and bz from the note.
    EXPECT_DOUBLE_EQ(part.value("ckjj").toDouble(), 10);
    EXPECT_DOUBLE_EQ(part.value("cksj").toDouble(), 20);
    EXPECT_EQ(part.value("bz").toString(), QStringLiteral("急件"));

    Row saved = headerRow(kNumber);
    EXPECT_EQ(saved.value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(saved.value("zjje").toDouble(), 30);
    EXPECT_TRUE(saved.value("ywsj").isNull());

    // The second line of the part finds it in the catalogue; typed limits, a
    // zero quantity and an empty code are taken as they are.
    vouchers::LineValues second = entry(QStringLiteral("刹车片"), 0, 4);
    // A typed "0" is a value, not a gap, so it must not be replaced by the 50 and 1 used for unset
    // limits.
    second.kcsx = QStringLiteral("0");
    second.kcxx = QStringLiteral("0");
    EXPECT_EQ(savePurchaseLine(db(), context(), voucherHeader(kNumber), second), 30_money);
    vouchers::LineValues third = entry(QStringLiteral("机油"), 2, 5);
    third.pjbm.clear();
    EXPECT_EQ(savePurchaseLine(db(), context(), voucherHeader(kNumber), third), 40_money);
    EXPECT_EQ(catalogueRows(QStringLiteral("刹车片")), 1);
    EXPECT_EQ(catalogueRows(QStringLiteral("机油")), 1);
    // The zero quantity identifies the second line, as the other two have 3 and 2.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kcsx FROM JHGL002 WHERE sl = 0")).toString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(headerRow(kNumber).value("zjje").toDouble(), 40);
}

TEST_P(PurchaseVoucherRulesTest, LineSaveWritesNothingWhenAStepFails)
{
    header(kNumber, QStringLiteral("0"));
    // The match setting holds a second statement behind its term, so the save fails with DbError.
    // No line may remain, and the header must still be "0" where a completed save would have made
    // it "1".
    context().Parameters.rkppbz = QStringLiteral("a.pjbm=b.pjbm; DELETE FROM JCDA001");
    EXPECT_THROW(savePurchaseLine(db(), context(), voucherHeader(kNumber), entry(QStringLiteral("刹车片"), 1, 1)),
                 DbError);
    EXPECT_EQ(lines(kNumber), 0);
    EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), QStringLiteral("0"));
}

TEST_P(PurchaseVoucherRulesTest, CatalogueRegistrationMatchesWithoutTheStoreAndAddsEachUnknownPartOnce)
{
    using F = MatchField;
    // Each case pairs match terms with at most one catalogue row and the number of parts expected
    // to be added. The store is ignored even when ck is among the terms. A null model equals the
    // lines' empty one, so nothing is added, but a null code does not equal "P-1", so one part is.
    const struct {
        const char* name;
        StockMatchTerms terms;
        Binds catalogue;  // one catalogue row; empty: none
        int added;
    } cases[] = {
        {"known in another store", {F::pjbm, F::pjmc, F::ck}, {{"pjbm", "P-1"}, {"pjmc", "刹车片"}}, 0},
        {"other code", {F::pjbm, F::pjmc}, {{"pjbm", "P-2"}, {"pjmc", "刹车片"}}, 1},
        {"name only", {F::pjmc}, {{"pjbm", "P-2"}, {"pjmc", "刹车片"}}, 0},
        {"model differs", {F::pjmc, F::cx}, {{"pjmc", "刹车片"}, {"cx", "桑塔纳"}}, 1},
        {"empty and missing model", {F::pjmc, F::cx}, {{"pjmc", "刹车片"}, {"cx", QVariant(QMetaType::fromType<QString>())}}, 0},
        {"empty and missing model, the model alone", {F::cx}, {{"pjmc", "刹车盘"}, {"cx", QVariant(QMetaType::fromType<QString>())}}, 0},
        {"other model, the model alone", {F::cx}, {{"pjmc", "刹车盘"}, {"cx", "桑塔纳"}}, 1},
        {"empty and missing code", {F::pjbm, F::pjmc}, {{"pjmc", "刹车片"}, {"pjbm", QVariant(QMetaType::fromType<QString>())}}, 1},
        {"other tenant's part", {F::pjmc}, {{"pjmc", "刹车片"}, {"SOFT_ZFDMC", kOtherTenant}}, 1},
        {"unknown part on two lines", {F::pjbm, F::pjmc}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM JCDA001"));
        db().exec(QStringLiteral("DELETE FROM JHGL002"));
        useMatch(c.terms);
        if (!c.catalogue.isEmpty()) insert(QStringLiteral("JCDA001"), c.catalogue);
        // Counted after the seed row and over all tenants, so the difference below is exactly what
        // the registration added.
        const int before = count(QStringLiteral("JCDA001"));
        line(kNumber, QStringLiteral("刹车片"), 1, 1, {{"pjbm", "P-1"}, {"cx", ""}, {"ck", "总库"}});
        // Differs from the line above in store, quantity and price only. An unknown part must
        // still be added once, so a result of 2 would mean the lines were registered one by one.
        line(kNumber, QStringLiteral("刹车片"), 2, 3, {{"pjbm", "P-1"}, {"cx", ""}, {"ck", "分库"}});
        line(kNumber, QStringLiteral("机油"), 1, 1, {{"rk_bs", "1"}});  // posted: never registered
        // An open line of another voucher: 齿轮 would enter the catalogue if the routine did not
        // limit itself to the given number.
        line(QStringLiteral("RK-20240315-002"), QStringLiteral("齿轮"), 1, 1);
        registerUnknownParts(db(), context(), kNumber);
        EXPECT_EQ(count(QStringLiteral("JCDA001")) - before, c.added);
        EXPECT_EQ(catalogueRows(QStringLiteral("机油")) + catalogueRows(QStringLiteral("齿轮")), 0);
    }
}

TEST_P(PurchaseVoucherRulesTest, DeleteLineLogsThePartItRemoved)
{
    // 7 is the sum of the two lines below, 1 x 3 and 1 x 4. After the deletion only 3 is left in
    // lines, yet the header keeps 7, since deleting a line does not recalculate it.
    header(kNumber, QStringLiteral("1"), {{"zjje", 7}});
    line(kNumber, QStringLiteral("刹车片"), 1, 3);
    const qint64 last = line(kNumber, QStringLiteral("机油"), 1, 4);
    EXPECT_TRUE(deletePurchaseLine(db(), context(), kNumber, last));
    // The row is already gone, so the second call returns false. The exact list comparison below
    // also shows that it wrote no second log entry.
    EXPECT_FALSE(deletePurchaseLine(db(), context(), kNumber, last));
    EXPECT_EQ(column(QStringLiteral("SELECT pjmc FROM JHGL002"), QStringLiteral("pjmc")), QStringList{"刹车片"});
    EXPECT_EQ(logDescriptions(), QStringList{"删除:删除单据中[RK-20240315-001]的配件名称为[机油]的配件"});
    EXPECT_DOUBLE_EQ(headerRow(kNumber).value("zjje").toDouble(), 7);  // until the next save
}

TEST_P(PurchaseVoucherRulesTest, VoidDeletesHeaderAndLinesOfAnUnbookedVoucherLogsAndReleasesTheLock)
{
    header(kNumber, QStringLiteral("3"));
    // One line is already at "1" and the next is not; the void has to remove both, whatever the
    // line's own state.
    line(kNumber, QStringLiteral("刹车片"), 1, 3, {{"rk_bs", "1"}});
    line(kNumber, QStringLiteral("机油"), 1, 4);
    line(QStringLiteral("RK-20240315-002"), QStringLiteral("齿轮"), 1, 1);
    // Stock of the same part, which must still be 5 afterwards: voiding removes the voucher
    // without touching quantities on hand.
    insert(QStringLiteral("KCGL001"), {{"pjmc", "刹车片"}, {"sl", 5}});
    VoucherOpenLock(db(), context(), VoucherFamily::Purchase).take(kNumber, QString());
    // Proves that the lock is really held, as otherwise the check for an empty holder after the
    // void would prove nothing.
    ASSERT_EQ(lockHolder(kNumber), context().WorkstationIP);

    voidPurchaseVoucher(db(), context(), receiptKind(), kNumber);
    EXPECT_TRUE(headerRow(kNumber).isEmpty());
    EXPECT_EQ(lines(kNumber), 0);
    EXPECT_EQ(lines(QStringLiteral("RK-20240315-002")), 1);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sl FROM KCGL001")).toDouble(), 5);
    EXPECT_EQ(lockHolder(kNumber), QString());
    EXPECT_EQ(logDescriptions(), QStringList{"作废:作废单号为[RK-20240315-001]的入库单据"});
}

TEST_P(PurchaseVoucherRulesTest, CloseParksKeepsOrDropsTheVoucherAndAlwaysReleasesTheLock)
{
    // The seeded total is 12, while voucherHeader() carries 30. So 12 afterwards means the header
    // was not rewritten, and 30 with a time means it was saved on closing, which happens only with
    // lines in the list. An untouched "0" whose list was never opened is deleted.
    const struct {
        const char* name;
        const char* before;
        LineListState list;
        const char* after;  // nullptr: the header is gone
        double zjje;
        bool timed;
    } cases[] = {
        {"fresh placeholder", "0", LineListState::NeverOpened, nullptr, 0, false},
        {"parked, list never opened", "1", LineListState::NeverOpened, "1", 12, false},
        {"all lines deleted", "1", LineListState::OpenEmpty, "1", 12, false},
        {"with lines", "0", LineListState::OpenWithLines, "1", 30, true},
        {"submitted with lines", "3", LineListState::OpenWithLines, "3", 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM JHGL001"));
        header(kNumber, QString::fromLatin1(c.before), {{"zjje", 12}});
        VoucherOpenLock(db(), context(), VoucherFamily::Purchase).take(kNumber, QString());

        closePurchaseVoucher(db(), context(), voucherHeader(kNumber), c.list, QTime(18, 0));
        const Row after = headerRow(kNumber);
        // Checked before the branch for a deleted header, so the release is verified in that case
        // too.
        EXPECT_EQ(lockHolder(kNumber), QString());
        if (!c.after) {
            EXPECT_TRUE(after.isEmpty());
            continue;
        }
        ASSERT_FALSE(after.isEmpty());
        EXPECT_EQ(after.value("rk_bs").toString(), QString::fromLatin1(c.after));
        EXPECT_DOUBLE_EQ(after.value("zjje").toDouble(), c.zjje);
        // A null column reads as an empty string, which is what the cases without a time expect.
        EXPECT_EQ(after.value("ywsj").toString(), c.timed ? QStringLiteral("18:00:00") : QString());
    }
}

TEST_P(PurchaseVoucherRulesTest, IssueNeedsSupplierPaymentKindAndInvoiceKind)
{
    // Each case lacks a single field, so the order of the checks is not fixed here. The first
    // supplier is one space, which has to count as empty.
    const struct {
        const char* gysmc;
        const char* fkfs;
        const char* fplx;
        const char* refusal;
        vouchers::RefusedField field;
    } cases[] = {
        {" ", "现金", "普通发票", "[供应商名称]不能为空!", vouchers::RefusedField::Partner},
        {"东风", "", "普通发票", "[付款方式]不能为空!", vouchers::RefusedField::PaymentKind},
        {"东风", "现金", "", "[发票类型]不能为空!", vouchers::RefusedField::InvoiceKind},
    };
    for (const auto& c : cases) {
        vouchers::VoucherHeader h = voucherHeader(kNumber);
        h.partner = QString::fromUtf8(c.gysmc);
        h.paymentKind = QString::fromUtf8(c.fkfs);
        h.invoiceKind = QString::fromUtf8(c.fplx);
        // The caller supplies the name of the partner field, and it comes back in brackets in the
        // refusal text.
        const auto refusal = vouchers::issueRefusal(h, QStringLiteral("供应商名称"));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(refusal->field, c.field);
    }
    EXPECT_FALSE(vouchers::issueRefusal(voucherHeader(kNumber), QStringLiteral("供应商名称")));
}

TEST_P(PurchaseVoucherRulesTest, SearchesFindTheTenantsSuppliersAndPartsLiterally)
{
    insert(QStringLiteral("KHGL002"), {{"bm", "G-7"}, {"mc", "东风配件"}, {"mc_jm", "DFPJ"}, {"xm", "王"}});
    // A name with a percent sign: searching for "%" must return this supplier alone. Taken as a
    // wildcard, it would match 东风配件 as well.
    insert(QStringLiteral("KHGL002"), {{"bm", "G-8"}, {"mc", "百分之%"}, {"mc_jm", "BFZ"}});
    insert(QStringLiteral("KHGL002"), {{"bm", "G-9"}, {"mc", "东风外"}, {"SOFT_ZFDMC", kOtherTenant}});
    // supplierSearchQuery() only builds the condition and its binds; column() runs it and collects
    // the names.
    const auto suppliers = [&](const QString& text) {
        const BoundCondition q = supplierSearchQuery(context(), text);
        return column(q.text, QStringLiteral("mc"), q.binds);
    };
    EXPECT_EQ(suppliers(QStringLiteral("东风")), QStringList{"东风配件"});
    // Lower-case input finds the upper-case initials DFPJ, and "g-7" below finds the code G-7, so
    // neither search depends on case.
    EXPECT_EQ(suppliers(QStringLiteral("dfp")), QStringList{"东风配件"});
    EXPECT_EQ(suppliers(QStringLiteral("g-7")), QStringList{"东风配件"});
    EXPECT_EQ(suppliers(QStringLiteral("%")), QStringList{"百分之%"});

    insert(QStringLiteral("KCGL001"), {{"pjbm", "P-1"}, {"pjmc", "刹车片"}, {"pjmc_jm", "SCP"}, {"ck", "总库"}});
    // The code also begins with "P-", but the store is marked SBK, so the search by code below
    // must leave this part out.
    insert(QStringLiteral("KCGL001"), {{"pjbm", "P-2"}, {"pjmc", "刹车盘"}, {"ck", "三包库"}, {"ck_bs", "SBK"}});
    insert(QStringLiteral("JCDA001"), {{"pjbm", "C-1"}, {"pjmc", "刹车油"}, {"ckjj", 3}, {"cksj", 5}});
    const auto parts = [&](const QString& field, const QString& text) {
        const BoundCondition q = partSearchQuery(context(), engine(), field, text);
        return column(q.text, QStringLiteral("pjmc"), q.binds);
    };
    // rk_kcsxsz chooses the source: with "KC" the parts come from the stock table KCGL001, with
    // "SX" further down from the catalogue JCDA001.
    context().Parameters.rk_kcsxsz = QStringLiteral("KC");
    EXPECT_EQ(parts(QStringLiteral("pjmc"), QStringLiteral("scp")), QStringList{"刹车片"});
    EXPECT_EQ(parts(QStringLiteral("pjbm"), QStringLiteral("P-")), QStringList{"刹车片"});  // ordinary stores only
    context().Parameters.rk_kcsxsz = QStringLiteral("SX");
    const BoundCondition q = partSearchQuery(context(), engine(), QStringLiteral("pjmc"), QStringLiteral("刹车"));
    const auto rows = db().rows(q.text, q.binds);
    // 刹车 begins all three part names, so a single row shows that stock is not mixed into the
    // catalogue search.
    ASSERT_EQ(rows.size(), 1u);
    // The catalogue's ckjj and cksj come back under the names jhdj and xsdj, so a caller reads the
    // same columns from either source. What the catalogue row does not hold, such as the store, is
    // null.
    EXPECT_DOUBLE_EQ(rows.front().value("jhdj").toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows.front().value("xsdj").toDouble(), 5);
    EXPECT_TRUE(rows.front().value("ycdj").isNull());
    EXPECT_TRUE(rows.front().value("ck").isNull());
}

TEST_P(PurchaseVoucherRulesTest, DictionaryChoicesKeepTheOrderTheValuesAndOnlyOrdinaryStores)
{
    dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("普通发票"), QStringLiteral("0"));
    dictionaryItem(QStringLiteral("发票类型"), QStringLiteral("增值税发票"), QStringLiteral("17"), QStringLiteral("1"));
    // Marked SBK like the special store in the part search, so it is missing from the choices and
    // only 总库 remains.
    dictionaryItem(QStringLiteral("仓库"), QStringLiteral("三包库"), QStringLiteral("1"), QStringLiteral("0"),
                   QStringLiteral("SBK"));
    dictionaryItem(QStringLiteral("仓库"), QStringLiteral("总库"), QStringLiteral("0"), QStringLiteral("1"));
    const auto invoices = dictionaryChoices(db(), context(), QStringLiteral("发票类型"));
    ASSERT_EQ(invoices.size(), 2u);
    EXPECT_EQ(invoices[1].mc, QStringLiteral("增值税发票"));
    // The value stays the text "17" as stored; it is not turned into a number.
    EXPECT_EQ(invoices[1].bs, QStringLiteral("17"));
    EXPECT_TRUE(invoices[1].isDefault);
    EXPECT_FALSE(invoices[0].isDefault);
    const auto stores = dictionaryChoices(db(), context(), QStringLiteral("仓库"));
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0].mc, QStringLiteral("总库"));

    context().Parameters.bl_xsdj = 1.5;
    context().Parameters.bl_wbdj = 0.2;
    // Each price is the purchase price times its factor: 10 x 1.5 = 15 and 10 x 0.2 = 2. No factor
    // for ycdj is set in this test, and its price is expected to be 0.
    const DerivedPrices prices = derivedPrices(context().Parameters, 10_money);
    EXPECT_EQ(prices.xsdj, 15_money);
    EXPECT_EQ(prices.wbdj, 2_money);
    EXPECT_EQ(prices.ycdj, 0_money);
}

}  // namespace

// TEST_P bodies run only for the parameters an instantiation supplies, so a new test class needs a
// line like this one.
AXLE_ON_BOTH_ENGINES(PurchaseVoucherRulesTest);

}  // namespace axle::test
