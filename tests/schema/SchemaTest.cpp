#include "RowChecks.h"
#include "support/TestDatabases.h"

namespace axle::test {
namespace {

const QString kTenant = QStringLiteral("TARNIK");

// A row as the program writes it and what the database must supply for it.
struct RowCase {
    const char* what;
    QString table;
    Row written;
    Row supplied;
};

class SchemaTest : public DbTest {
protected:
    void expectSupplied(const std::vector<RowCase>& cases)
    {
        for (const RowCase& c : cases) {
            SCOPED_TRACE(c.what);
            const qint64 id = insertRow(db(), c.table, c.written);
            expectValues(rowById(db(), c.table, id), c.supplied);
        }
    }
};

TEST_P(SchemaTest, ColumnsLeftOutReadTheirDefaults)
{
    expectSupplied({
        {"stock row written with part columns only", "KCGL001",
         {{"pjbm", "P1"}, {"pjmc", "刹车片"}, {"ck", "总库"}, {"sl", 2}, {"jhdj", 10}, {"SOFT_ZFDMC", kTenant}},
         {{"ck_bs", "0"}, {"qckc_bs", "0"}, {"jjkc_bs", "0"}, {"qcsl", 0}}},
        {"new user", "SJWH004", {{"yhmc", "张三"}, {"SOFT_ZFDMC", "SHOP2"}}, {{"qymc", "SHOP2"}, {"nzgly", "N"}}},
        {"dictionary item", "JCDA002", {{"lx", "仓库"}, {"mc", "总库"}, {"SOFT_ZFDMC", kTenant}},
         {{"ck_bs", "0"}, {"bs", "0"}}},
        {"purchase header reserved", "JHGL001", {{"ywdh", "RK-000001"}, {"rk_bs", "0"}, {"SOFT_ZFDMC", kTenant}},
         {{"dh_bs", "0"}, {"js_bs", "0"}, {"sfje", 0}, {"hxje", 0}, {"sqje", 0}}},
        {"sales header reserved", "XSGL001", {{"ywdh", "XS-000001"}, {"rk_bs", "0"}, {"SOFT_ZFDMC", kTenant}},
         {{"bj_bs", "0"}, {"js_bs", "0"}, {"hkbs", "0"}, {"yisje", 0}, {"yhje", 0}, {"yfyf", 0}, {"sqje", 0}}},
        {"purchase line", "JHGL002", {{"ywdh", "RK-000001"}, {"sl", 3}, {"SOFT_ZFDMC", kTenant}},
         {{"rk_bs", "0"}, {"sl_yr", 0}, {"sl_bc", 0}, {"sl_wr", 3}}},
        {"sales line", "XSGL002", {{"ywdh", "XS-000001"}, {"sl", 3}, {"SOFT_ZFDMC", kTenant}},
         {{"rk_bs", "0"}, {"sl_1", 0}, {"sl_yr", 0}, {"sl_x", 3}}},
        {"urgent-part record", "XSGL003", {{"ywdh", "XS-000001"}, {"SOFT_ZFDMC", kTenant}}, {{"rk_bs", "0"}}},
        {"account set added by the program", "FZ001", {{"ztm", "分店"}, {"sjk", "SHOP2"}}, {{"bs", "N"}, {"sfsy", "N"}}},
        {"wage row of the pay-all batch", "ZYGL002", {{"ygxm", "李四"}, {"yfje", 3000}, {"SOFT_ZFDMC", kTenant}},
         {{"sfje", 0}, {"sqje", 3000}}},
    });
}

TEST_P(SchemaTest, DatabaseSuppliesComputedColumns)
{
    expectSupplied({
        {"stock values are quantity times each price", "KCGL001",
         {{"sl", 3}, {"jhdj", 2}, {"xsdj", 5}, {"ycdj", 7}, {"pfdj", 4}, {"dbdj", 3.5}, {"wbdj", 1.25}},
         {{"jhje", 6}, {"xsje", 15}, {"ycje", 21}, {"pfje", 12}, {"dbje", 10.5}, {"wbje", 3.75}}},
        {"missing inputs count as zero", "KCGL001", {{"sl", QVariant()}, {"jhdj", 5}, {"xsdj", QVariant()}},
         {{"jhje", 0}, {"xsje", 0}}},
        {"month-end balance values", "KCJC001", {{"sl", 4}, {"jhdj", 2.5}, {"wbdj", 3}}, {{"jhje", 10}, {"wbje", 12}}},
        {"loss record", "KCGL002", {{"bssl", 2}, {"jhdj", 4.5}}, {{"jhje", 9}}},
        {"store transfer values what moved", "KCGL003", {{"sl", 10}, {"trsl", 3}, {"jhdj", 2}}, {{"jhje", 6}}},
        {"stocktake line with a count", "KCGL005", {{"sl", 10}, {"sl_pd", 8}, {"jhdj", 3}},
         {{"sl_yk", -2}, {"ykje", -6}, {"jhje", 30}}},
        {"stocktake line without a count shows no difference", "KCGL005", {{"sl", 10}, {"jhdj", 3}},
         {{"sl_yk", 0}, {"ykje", 0}, {"jhje", 30}}},
        {"sale fully received owes nothing", "XSGL001",
         {{"zjje", 100}, {"yhje", 20}, {"yfyf", 5}, {"yisje", 85}, {"zjje_dd", 120}, {"sl", 17}},
         {{"ysje", 85}, {"ysje_dd", 105}, {"sqje", 0}, {"bhsje", 72.6496}, {"zzs", 12.3504}}},
        {"sale partly received", "XSGL001", {{"zjje", 200}, {"yisje", 50}}, {{"ysje", 200}, {"sqje", 150}}},
        {"sale written off at issue owes nothing", "XSGL001", {{"zjje", 100}, {"yhje", 20}, {"yisje", 70}, {"hxje", 10}},
         {{"ysje", 80}, {"sqje", 0}}},
        {"receipt partly paid", "JHGL001", {{"zjje", 200}, {"yfyf", 10}, {"sfje", 150}, {"sl", 13}},
         {{"yfje", 210}, {"sqje", 60}, {"bhsje", 185.8407}, {"zzs", 24.1593}}},
        {"receipt written off at issue owes nothing", "JHGL001", {{"zjje", 200}, {"sfje", 140}, {"hxje", 60}},
         {{"yfje", 200}, {"sqje", 0}}},
        {"tax rate -100 divides by nothing", "JHGL001", {{"zjje", 50}, {"sl", -100}}, {{"bhsje", 50}, {"zzs", 0}}},
        {"order line partly taken over", "JHGL002", {{"sl", 10}, {"sl_yr", 4}}, {{"sl_wr", 6}}},
        {"order line wholly taken over", "JHGL002", {{"sl", 10}, {"sl_yr", 10}}, {{"sl_wr", 0}}},
        {"purchase line values and tax", "JHGL002", {{"sl", 10}, {"jhdj", 11.7}, {"xsdj", 15}, {"zzsl", 17}},
         {{"jhje", 117}, {"xsje", 150}, {"se", 17}}},
        {"sales line never deducted", "XSGL002", {{"sl", 5}, {"xsdj", 23.4}, {"jhdj", 10}, {"zzsl", 17}},
         {{"sl_x", 5}, {"xsje", 117}, {"jhje", 50}, {"se", 17}}},
        {"sales line raised after deduction", "XSGL002", {{"sl", 7}, {"sl_1", 5}, {"sl_yr", 7}}, {{"sl_x", 2}, {"sl_wr", 0}}},
        {"sales line lowered after deduction", "XSGL002", {{"sl", 3}, {"sl_1", 5}}, {{"sl_x", -2}}},
        {"billed values of virtual billing", "XSGL002", {{"sl_dd", 2}, {"xsdj_dd", 58.5}, {"zzsl", 17}},
         {{"xsje_dd", 117}, {"se_dd", 17}}},
        {"urgent part fetched and sold", "XSGL003", {{"sl_nh", 4}, {"jhdj", 10}, {"sl", 3}, {"xsdj", 15}},
         {{"jhje", 40}, {"xsje", 45}}},
        {"borrowed part", "XSGL004", {{"sl", 2}, {"jrcdj", 30}, {"SOFT_ZFDMC", kTenant}},
         {{"jrcje", 60}, {"soft_zfdmc_bs", "@TARNIK@"}}},
        {"employee wage payable", "JCDA004", {{"jbgz", 3000}, {"jj", 500}, {"jbf", 200}, {"qtfy", 100}, {"kcfy", 150}},
         {{"yfje", 3650}}},
        {"opening receivable settled with a discount", "JCDA005", {{"yszk", 100}, {"yhje", 30}, {"ssje", 70}}, {{"sqje", 0}}},
        {"opening payable partly paid", "JCDA006", {{"yfzk", 100}, {"sfje", 40}}, {{"sqje", 60}}},
        {"wage partly paid", "ZYGL002", {{"yfje", 3650}, {"sfje", 3000}, {"SOFT_ZFDMC", kTenant}},
         {{"sqje", 650}, {"soft_zfdmc_bs", "@TARNIK@"}}},
    });
}

TEST_P(SchemaTest, NetAndTaxAddUpToTheAmount)
{
    for (const double rate : {0.0, 3.0, 13.0, 17.0}) {
        SCOPED_TRACE(rate);
        const qint64 id = insertRow(db(), QStringLiteral("XSGL001"), {{"zjje", 1234.56}, {"yfyf", 7.89}, {"sl", rate}});
        const Row row = rowById(db(), QStringLiteral("XSGL001"), id);
        EXPECT_NEAR(row.value("bhsje").toDouble() + row.value("zzs").toDouble(), row.value("ysje").toDouble(), 1e-9);
        EXPECT_NEAR(row.value("bhsje").toDouble() * (1 + rate / 100), row.value("ysje").toDouble(), 1e-3);
    }
}

TEST_P(SchemaTest, ProgramWritesTextIntoNumberAndDateColumns)
{
    // Amounts travel as the text of their fields, and the settlement writes
    // its date with a trailing blank.
    const qint64 id = insertRow(db(), QStringLiteral("XSGL005"), {{"bcjk", "150.5"}, {"skrq", "2024-03-07 "}});
    const Row row = rowById(db(), QStringLiteral("XSGL005"), id);
    EXPECT_DOUBLE_EQ(row.value("bcjk").toDouble(), 150.5);
    EXPECT_EQ(row.value("skrq").toString().trimmed(), QStringLiteral("2024-03-07"));
}

TEST_P(SchemaTest, BusinessNumberIsHandedOutOncePerTenant)
{
    auto second = scratch().connect();
    for (const QString& table : {QStringLiteral("JHGL001"), QStringLiteral("XSGL001"), QStringLiteral("KCGL004")}) {
        SCOPED_TRACE(table.toStdString());
        const Row reservation = {{"ywdh", "XX-20240305-001"}, {"rk_bs", "0"}, {"SOFT_ZFDMC", kTenant}};
        insertRow(db(), table, reservation);
        try {
            insertRow(*second, table, reservation);
            ADD_FAILURE() << "the second workstation got the same number";
        } catch (const DbError& error) {
            EXPECT_TRUE(isUniqueViolation(error)) << error.what();
        }
        Row otherShop = reservation;
        otherShop.insert(QStringLiteral("SOFT_ZFDMC"), QStringLiteral("SHOP2"));
        EXPECT_NO_THROW(insertRow(*second, table, otherShop));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 2);
    }
}

AXLE_ON_BOTH_ENGINES(SchemaTest);

}  // namespace
}  // namespace axle::test
