#include "SalesVoucherFixture.h"

#include "sales/SalesLines.h"

#include <functional>

namespace axle::test {
namespace {

using namespace axle::sales;

const QString kNumber = QStringLiteral("XS-20240315-001");

class SalesLineRulesTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        context().Parameters.ckslsz = QStringLiteral("Y");
        context().Parameters.ckjgsz = QStringLiteral("Y");
        stockId = insert(QStringLiteral("KCGL001"),
                         {{"pjbm", "P-1"}, {"pjmc", "刹车片"}, {"pjmc_jm", "SCP"}, {"pjmc_wbjm", "RAT"}, {"cx", "捷达"},
                          {"cx_jm", "JD"}, {"cd", "长春"}, {"dw", "套"}, {"ck", "总库"}, {"hw", "A-1"}, {"sl", 5},
                          {"jhdj", 10}, {"xsdj", 15}});
    }

    static vouchers::LineValues entry(double sl, double xsdj)
    {
        vouchers::LineValues e;
        e.pjbm = QStringLiteral("P-1");
        e.pjmc = QStringLiteral("刹车片");
        e.cx = QStringLiteral("捷达");
        e.cd = QStringLiteral("长春");
        e.sl = Money::fromDouble(sl);
        e.price = Money::fromDouble(xsdj);
        return e;
    }

    static vouchers::LineValues billed(double sl, double xsdj)
    {
        vouchers::LineValues e = entry(sl, xsdj);
        e.billed = vouchers::BilledLine{QStringLiteral("K-9"), QStringLiteral("刹车蹄"), QStringLiteral("桑塔纳"),
                                        QStringLiteral("上海"), QStringLiteral("按合同"), 4_money, 20_money};
        return e;
    }

    // The questions a line was handed on with as answered Yes.
    struct Confirmed {
        bool overStock = false;
        bool underCost = false;
    };
    static vouchers::LineValues confirmedEntry(double sl, double xsdj, Confirmed confirmed)
    {
        vouchers::LineValues e = entry(sl, xsdj);
        e.overStockConfirmed = confirmed.overStock;
        e.underCostConfirmed = confirmed.underCost;
        return e;
    }

    Row lineRow(qint64 id) { return row(QStringLiteral("XSGL002"), id); }

    qint64 stockId = 0;
};

TEST_P(SalesLineRulesTest, ChecksRefuseOrAskByTheParametersAndPassEqualValues)
{
    const std::optional<StockFigures> stock = StockFigures{5_money, 10_money};
    const struct {
        const char* name;
        const char* ckslsz;
        const char* ckjgsz;
        double sl, xsdj;
        std::optional<StockFigures> stock;
        Confirmed confirmed;
        QString text;  // empty: passes
        LineField field;
    } cases[] = {
        {"zero", "Y", "Y", 0, 15, stock, {}, kZeroQuantityText, LineField::Quantity},
        {"zero without a row", "Y", "Y", 0, 15, std::nullopt, {}, kZeroQuantityText, LineField::Quantity},
        {"equal stock and cost", "N", "N", 5, 10, stock, {}, {}, LineField::Quantity},
        {"negative", "N", "N", -3, 10, stock, {}, kNegativeQuantityText, LineField::Quantity},
        {"decimals as numbers", "N", "N", 0.1 + 0.2, 10, StockFigures{0.3_money, 10_money}, {}, {}, LineField::Quantity},
        {"over stock refused", "N", "Y", 6, 15, stock, {}, kOverStockRefusal, LineField::Quantity},
        {"over stock refused even confirmed", "N", "Y", 6, 15, stock, {true, false}, kOverStockRefusal,
         LineField::Quantity},
        {"over stock asks", "Y", "Y", 6, 15, stock, {}, kOverStockQuestion, LineField::Quantity},
        {"over stock confirmed", "Y", "Y", 6, 15, stock, {true, false}, {}, LineField::Quantity},
        {"a cent under cost refused", "Y", "N", 5, 9.99, stock, {}, kUnderCostRefusal, LineField::Price},
        {"a cent under cost asks", "Y", "Y", 5, 9.99, stock, {}, kUnderCostQuestion, LineField::Price},
        {"both confirmed", "Y", "Y", 6, 9.99, stock, {true, true}, {}, LineField::Price},
        {"quantity confirmed, cost asks", "Y", "Y", 6, 9.99, stock, {true, false}, kUnderCostQuestion,
         LineField::Price},
        {"no row: no stock checks", "N", "N", 600, 0.01, std::nullopt, {}, {}, LineField::Quantity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SystemParameters parameters;
        parameters.ckslsz = QString::fromLatin1(c.ckslsz);
        parameters.ckjgsz = QString::fromLatin1(c.ckjgsz);
        const auto check = salesLineCheck(parameters, confirmedEntry(c.sl, c.xsdj, c.confirmed), c.stock);
        EXPECT_EQ(check ? check->text : QString(), c.text);
        if (!check) continue;
        EXPECT_EQ(check->field, c.field);
        EXPECT_EQ(check->question, c.text == kOverStockQuestion || c.text == kUnderCostQuestion);
    }
}

TEST_P(SalesLineRulesTest, AddWritesTheRealAndTheBillingColumnsAndMovesTheHeaderByTheLineEntryRule)
{
    const struct {
        const char* before;
        const char* after;
    } states[] = {{"0", "1"}, {"1", "1"}, {"2", "1"}, {"3", "3"}, {"4", "1"}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.before);
        db().exec(QStringLiteral("DELETE FROM XSGL001"));
        db().exec(QStringLiteral("DELETE FROM XSGL002"));
        header(kNumber, QString::fromLatin1(s.before), {{"khdm", "OLD"}, {"lxr", "老李"}, {"hkbs", "0"}});
        const vouchers::VoucherHeader h = voucherHeader(kNumber);

        const Row real = lineRow(addSalesLine(db(), context(), salesKind(), h, stockId, entry(2, 15)).id());
        const Row virt = lineRow(addSalesLine(db(), context(), salesKind(), h, stockId, billed(3, 12)).id());

        for (const Row& l : {real, virt}) {
            EXPECT_EQ(l.value("glkc_id").toLongLong(), stockId);
            EXPECT_EQ(l.value("ywdh").toString(), kNumber);
            EXPECT_EQ(l.value("pjmc_jm").toString(), QStringLiteral("SCP"));
            EXPECT_EQ(l.value("pjmc_wbjm").toString(), QStringLiteral("RAT"));
            EXPECT_EQ(l.value("cx_jm").toString(), QStringLiteral("JD"));
            EXPECT_EQ(l.value("dw").toString(), QStringLiteral("套"));
            EXPECT_EQ(l.value("ck").toString(), QStringLiteral("总库"));
            EXPECT_EQ(l.value("hw").toString(), QStringLiteral("A-1"));
            EXPECT_DOUBLE_EQ(l.value("jhdj").toDouble(), 10);
            EXPECT_DOUBLE_EQ(l.value("zzsl").toDouble(), 17);
            EXPECT_EQ(l.value("rk_bs").toString(), QStringLiteral("0"));
            EXPECT_DOUBLE_EQ(l.value("sl_1").toDouble(), 0);
            EXPECT_DOUBLE_EQ(l.value("sl_yk").toDouble(), l.value("sl").toDouble());
            EXPECT_DOUBLE_EQ(l.value("sl_kt").toDouble(), l.value("sl").toDouble());
            EXPECT_EQ(l.value("soft_zfdmc").toString(), context().TenantCode);
            EXPECT_EQ(l.value("sys_name").toString(), context().CurrentUserName);
        }
        EXPECT_EQ(real.value("ck_dd").toString(), QStringLiteral("0"));
        EXPECT_EQ(real.value("pjbm_dd").toString(), QString());
        EXPECT_DOUBLE_EQ(real.value("xsje").toDouble(), 30);
        EXPECT_DOUBLE_EQ(real.value("xsje_dd").toDouble(), 0);
        EXPECT_EQ(virt.value("ck_dd").toString(), QStringLiteral("1"));
        EXPECT_EQ(virt.value("pjbm").toString(), QStringLiteral("P-1"));
        EXPECT_EQ(virt.value("pjbm_dd").toString(), QStringLiteral("K-9"));
        EXPECT_EQ(virt.value("pjmc_dd").toString(), QStringLiteral("刹车蹄"));
        EXPECT_EQ(virt.value("pjmc_jm_dd").toString(), QStringLiteral("SCT"));
        EXPECT_EQ(virt.value("cx_jm_dd").toString(), QStringLiteral("STN"));
        EXPECT_EQ(virt.value("cd_dd").toString(), QStringLiteral("上海"));
        EXPECT_EQ(virt.value("pjbz").toString(), QStringLiteral("按合同"));
        EXPECT_DOUBLE_EQ(virt.value("xsje").toDouble(), 36);
        EXPECT_DOUBLE_EQ(virt.value("xsje_dd").toDouble(), 80);

        const Row saved = headerRow(kNumber);
        EXPECT_EQ(saved.value("rk_bs").toString(), QString::fromLatin1(s.after));
        EXPECT_DOUBLE_EQ(saved.value("zjje").toDouble(), 66);
        EXPECT_EQ(saved.value("khmc").toString(), QStringLiteral("华通汽修"));
        EXPECT_EQ(saved.value("fkfs_bs").toString(), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(saved.value("sl").toDouble(), 17);
        EXPECT_EQ(saved.value("khdm").toString(), QStringLiteral("OLD"));
        EXPECT_EQ(saved.value("lxr").toString(), QStringLiteral("老李"));
        EXPECT_EQ(saved.value("hkbs").toString(), QStringLiteral("0"));
        EXPECT_TRUE(saved.value("hkrq").isNull());
        EXPECT_DOUBLE_EQ(stockOf(stockId), 5);  // nothing here moves stock
    }
}

TEST_P(SalesLineRulesTest, AddAndEditCheckAgainstTheStockRowAsStoredNow)
{
    header(kNumber, QStringLiteral("1"));
    const vouchers::VoucherHeader h = voucherHeader(kNumber);
    const qint64 lineId = addSalesLine(db(), context(), salesKind(), h, stockId, entry(5, 15)).id();
    // The same row twice: each line is compared with the whole stock.
    addSalesLine(db(), context(), salesKind(), h, stockId, entry(5, 15));

    context().Parameters.ckslsz = QStringLiteral("N");
    // Another workstation took 3 after the dialog showed 5.
    db().exec(QStringLiteral("UPDATE KCGL001 SET sl = 2 WHERE id = :id"), {{"id", stockId}});
    const struct {
        const char* name;
        std::function<void()> write;
        QString refusal;
    } cases[] = {
        {"add over stock", [&] { addSalesLine(db(), context(), salesKind(), h, stockId, entry(3, 15)); }, kOverStockRefusal},
        {"edit over stock", [&] { editSalesLine(db(), context(), salesKind(), h, lineId, entry(3, 15)); }, kOverStockRefusal},
        {"add under cost unconfirmed", [&] { addSalesLine(db(), context(), salesKind(), h, stockId, entry(2, 9)); },
         kUnderCostQuestion},
        {"edit zero", [&] { editSalesLine(db(), context(), salesKind(), h, lineId, entry(0, 15)); }, kZeroQuantityText},
        {"edit a line gone", [&] { editSalesLine(db(), context(), salesKind(), h, lineId + 100, entry(1, 15)); }, kLineGoneText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const SalesLineRefused& refused) {
            EXPECT_EQ(refused.text(), c.refusal);
        }
        EXPECT_EQ(lines(kNumber), 2);
        EXPECT_DOUBLE_EQ(lineRow(lineId).value("sl").toDouble(), 5);
        EXPECT_DOUBLE_EQ(headerRow(kNumber).value("zjje").toDouble(), 150);
    }

    // A stock row deleted meanwhile: neither the add nor the edit writes a line on it.
    db().exec(QStringLiteral("DELETE FROM KCGL001 WHERE id = :id"), {{"id", stockId}});
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { addSalesLine(db(), context(), salesKind(), h, stockId, entry(9, 1)); },
             [&] { editSalesLine(db(), context(), salesKind(), h, lineId, entry(9, 1)); }}) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const SalesLineRefused& refused) {
            EXPECT_EQ(refused.text(), kStockGoneText);
        }
    }
    EXPECT_EQ(lines(kNumber), 2);
    EXPECT_DOUBLE_EQ(lineRow(lineId).value("sl").toDouble(), 5);
}

TEST_P(SalesLineRulesTest, EditChangesTheEnteredColumnsAndKeepsStateTakenQuantityAndCost)
{
    header(kNumber, QStringLiteral("2"));
    const vouchers::VoucherHeader h = voucherHeader(kNumber);
    const qint64 lineId = addSalesLine(db(), context(), salesKind(), h, stockId, billed(2, 15)).id();
    db().exec(QStringLiteral("UPDATE XSGL002 SET rk_bs = '1', sl_1 = 2 WHERE id = :id"), {{"id", lineId}});

    vouchers::LineValues changed = entry(4, 16);
    changed.pjbm = QStringLiteral("NEW");
    changed.cx = QStringLiteral("宝来");
    editSalesLine(db(), context(), salesKind(), h, lineId, changed);

    const Row l = lineRow(lineId);
    EXPECT_EQ(l.value("ck_dd").toString(), QStringLiteral("0"));
    EXPECT_EQ(l.value("pjbm").toString(), QStringLiteral("P-1"));
    EXPECT_EQ(l.value("cx").toString(), QStringLiteral("宝来"));
    EXPECT_DOUBLE_EQ(l.value("sl").toDouble(), 4);
    EXPECT_DOUBLE_EQ(l.value("sl_yk").toDouble(), 4);
    EXPECT_DOUBLE_EQ(l.value("sl_kt").toDouble(), 4);
    EXPECT_DOUBLE_EQ(l.value("xsdj").toDouble(), 16);
    EXPECT_EQ(l.value("pjbm_dd").toString(), QString());
    EXPECT_DOUBLE_EQ(l.value("xsdj_dd").toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.value("jhdj").toDouble(), 10);
    EXPECT_EQ(l.value("pjbz").toString(), QStringLiteral("按合同"));
    EXPECT_EQ(l.value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(l.value("sl_x").toDouble(), 2);
    EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(headerRow(kNumber).value("zjje").toDouble(), 64);
}

TEST_P(SalesLineRulesTest, DeleteGivesBackWhatAPostedLineTookRelativeToTheStoredStock)
{
    const struct {
        const char* name;
        const char* rk_bs;
        bool pointsAtStock;
        double stockAfter;
    } cases[] = {
        {"never issued", "0", true, 7},
        {"posted", "1", true, 10},
        {"urgent, no stock row", "1", false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("UPDATE KCGL001 SET sl = 5 WHERE id = :id"), {{"id", stockId}});
        Binds more{{"rk_bs", c.rk_bs}, {"sl_1", 3}, {"pjmc", "前刹车片"}};
        if (c.pointsAtStock) more.insert(QStringLiteral("glkc_id"), stockId);
        const qint64 lineId = line(kNumber, 3, 15, more);
        const qint64 kept = line(kNumber, 1, 15, {{"glkc_id", stockId}, {"rk_bs", "1"}, {"sl_1", 1}});
        // Another workstation sold 2 more from the row meanwhile.
        db().exec(QStringLiteral("UPDATE KCGL001 SET sl = sl + 2 WHERE id = :id"), {{"id", stockId}});

        EXPECT_FALSE(deleteSalesLine(db(), context(), salesKind(), QStringLiteral("XS-other"), lineId));
        EXPECT_TRUE(deleteSalesLine(db(), context(), salesKind(), kNumber, lineId));
        EXPECT_FALSE(deleteSalesLine(db(), context(), salesKind(), kNumber, lineId));

        EXPECT_DOUBLE_EQ(stockOf(stockId), c.stockAfter);
        EXPECT_EQ(count(QStringLiteral("XSGL002"), QStringLiteral("id = :id"), {{"id", lineId}}), 0);
        EXPECT_EQ(count(QStringLiteral("XSGL002"), QStringLiteral("id = :id"), {{"id", kept}}), 1);
        EXPECT_EQ(logDescriptions().last(),
                  QStringLiteral("删除:删除单据中[") + kNumber + QStringLiteral("]的配件名称为[前刹车片]的配件"));
        db().exec(QStringLiteral("DELETE FROM XSGL002"));
    }
}

// The delete brings the header up to date in the same transaction: the total
// of what is left, and a booked voucher whose stock moved back is parked again.
TEST_P(SalesLineRulesTest, DeleteBringsTheHeaderUpToDate)
{
    const struct {
        const char* before;
        const char* after;
    } states[] = {{"0", "1"}, {"2", "1"}, {"3", "3"}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.before);
        db().exec(QStringLiteral("DELETE FROM XSGL001"));
        db().exec(QStringLiteral("DELETE FROM XSGL002"));
        header(kNumber, QString::fromLatin1(s.before), {{"zjje", 75}});
        const qint64 gone = line(kNumber, 3, 15, {{"glkc_id", stockId}, {"rk_bs", "1"}, {"sl_1", 3}});
        line(kNumber, 2, 15, {{"glkc_id", stockId}, {"rk_bs", "1"}, {"sl_1", 2}});
        EXPECT_TRUE(deleteSalesLine(db(), context(), salesKind(), kNumber, gone));
        EXPECT_EQ(headerRow(kNumber).value("rk_bs").toString(), QString::fromLatin1(s.after));
        EXPECT_DOUBLE_EQ(headerRow(kNumber).value("zjje").toDouble(), 30);
    }
}

AXLE_ON_BOTH_ENGINES(SalesLineRulesTest);

}  // namespace
}  // namespace axle::test
