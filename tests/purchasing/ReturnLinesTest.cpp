#include "purchasing/ReturnLines.h"
#include "support/HistoryMove.h"
#include "support/TestDatabases.h"

#include <functional>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;

TEST(ReturnLineRules, StoreKindsAndQuantities)
{
    const std::pair<const char*, const char*> kinds[] = {{"CCK", "1"}, {"SBK", "2"}, {"0", "0"}, {"", "0"}, {"cck", "0"}};
    for (const auto& [storeKind, ck_dd] : kinds)
        EXPECT_EQ(returnStoreKind(QString::fromLatin1(storeKind)), QString::fromLatin1(ck_dd)) << storeKind;

    const struct {
        double quantity, returnable;
        const char* refusal;  // nullptr: taken
    } quantities[] = {
        {3, 3, nullptr},
        {0.5, 3, nullptr},
        {3.5, 3, "[退货数量:3.5] 大于 [可退数量:3],不能退货!"},
        {0, 3, "[退货数量不能为零,请输入退货数量!"},
        {-1, 3, "[退货数量不能小于零,请输入退货数量!"},
        {1, 0, "[退货数量:1] 大于 [可退数量:0],不能退货!"},
    };
    for (const auto& c : quantities) {
        const auto refusal = returnQuantityRefusal(Money::fromDouble(c.quantity), Money::fromDouble(c.returnable));
        EXPECT_EQ(refusal.value_or(QString()), c.refusal ? QString::fromUtf8(c.refusal) : QString()) << c.quantity;
    }
    EXPECT_EQ(sourceQueryRefusal(u"  "_s).value_or(QString()), u"必须先填写要退货的[供应商名称]才能查询!"_s);
    EXPECT_FALSE(sourceQueryRefusal(u"华通配件"_s));
}

// Posted purchase lines of every kind from two suppliers, and a return
// whose number is reserved.
class ReturnLinesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        context_.TenantCode = u"TARNIK"_s;
        context_.CurrentUserCode = u"0001"_s;
        context_.CurrentUserName = u"操作员"_s;
        const struct {
            const char* ywdh;
            const char* ywrq;
            const char* gysmc;
            const char* pjmc;
            double sl_kt;
        } lines[] = {
            {"RK-1", "2024-03-01", "华通配件", "刹车片", 10},  {"RK-1", "2024-03-01", "华通配件", "机油滤芯", 4},
            {"RK-2", "2024-03-05", "华通配件", "刹车片", 6},   {"RD-1", "2024-03-02", "华通配件", "刹车片", 2},
            {"DH-1", "2024-03-02", "华通配件", "刹车片", 9},   {"RK-3", "2024-03-03", "远大汽配", "刹车片", 1},
        };
        for (const auto& l : lines) {
            const Binds binds{{u"ywdh"_s, QString::fromLatin1(l.ywdh)},
                              {u"ywrq"_s, QString::fromLatin1(l.ywrq)},
                              {u"gysmc"_s, QString::fromUtf8(l.gysmc)},
                              {u"pjmc"_s, QString::fromUtf8(l.pjmc)},
                              {u"sl_kt"_s, l.sl_kt}};
            db().exec(u"INSERT INTO JHGL001 (ywdh, ywrq, gysmc, rk_bs, SOFT_ZFDMC) SELECT :ywdh, :ywrq, :gysmc, '2', "
                      "'TARNIK' WHERE NOT EXISTS (SELECT 1 FROM JHGL001 WHERE ywdh = :ywdh)"_s,
                      binds);
            db().exec(u"INSERT INTO JHGL002 (ywdh, pjbm, pjmc, pjmc_jm, cx, cd, dw, ck, hw, sl, sl_yk, sl_kt, jhdj, "
                      "xsdj, rk_bs, SOFT_ZFDMC) VALUES (:ywdh, 'P-1', :pjmc, 'SCP', '桑塔纳', '上海', '个', '三包库', "
                      "'A-01', 10, 10, :sl_kt, 5, 8, '1', 'TARNIK')"_s,
                      binds);
        }
        db().exec(u"INSERT INTO JHGL001 (ywdh, rk_bs, SOFT_ZFDMC) VALUES ('RT-1', '0', 'TARNIK')"_s);
        header_.ywdh = u"RT-1"_s;
        header_.ywrq = QDate(2024, 3, 10);
        header_.partner = u"华通配件"_s;
        header_.taxRate = 17_money;
        header_.transport = u"汽运"_s;
        header_.packing = u"纸箱"_s;
        header_.reason = u"质量问题"_s;
    }

    qint64 sourceId(const char* ywdh, const char* pjmc)
    {
        return db().scalar(u"SELECT id FROM JHGL002 WHERE ywdh = :ywdh AND pjmc = :pjmc"_s,
                           {{u"ywdh"_s, QString::fromLatin1(ywdh)}, {u"pjmc"_s, QString::fromUtf8(pjmc)}})
            .toLongLong();
    }

    // "ywdh pjmc" of every row the source query lists, in its order.
    QStringList listed(const ReturnSourceFilter& filter)
    {
        const BoundCondition query = returnSourceQuery(context_, filter);
        QStringList rows;
        for (const Row& r : db().rows(query.text, query.binds))
            rows << r.value(u"ywdh"_s).toString() + u' ' + r.value(u"pjmc"_s).toString();
        return rows;
    }

    UserContext context_;
    vouchers::VoucherHeader header_;
};

TEST_P(ReturnLinesTest, SourceQuery)
{
    using stock::DateFilter;
    const auto day = [](int d) { return QDate(2024, 3, d); };
    // Each case narrows a filter on the supplier "华通".
    const struct {
        const char* name;
        std::function<void(ReturnSourceFilter&)> narrow;
        QStringList rows;
    } cases[] = {
        {"receipts of the supplier, newest voucher first", [](auto&) {},
         {u"RK-2 刹车片"_s, u"RK-1 刹车片"_s, u"RK-1 机油滤芯"_s}},
        {"with transfers: every kind but order inquiries", [](auto& f) { f.transfers = true; },
         {u"RK-2 刹车片"_s, u"RK-1 刹车片"_s, u"RK-1 机油滤芯"_s, u"RD-1 刹车片"_s}},
        {"name by its initials", [](auto& f) { f.pjmc = u"scp"_s; },
         {u"RK-2 刹车片"_s, u"RK-1 刹车片"_s, u"RK-1 机油滤芯"_s}},
        {"name", [](auto& f) { f.pjmc = u"滤芯"_s; }, {u"RK-1 机油滤芯"_s}},
        {"number", [](auto& f) { f.ywdh = u"K-2"_s; }, {u"RK-2 刹车片"_s}},
        {"a typed wildcard", [](auto& f) { f.ywdh = u"RK-_"_s; },
         {u"RK-2 刹车片"_s, u"RK-1 刹车片"_s, u"RK-1 机油滤芯"_s}},
        {"from and to", [&](auto& f) { f.dates = DateFilter{day(2), day(5)}; }, {u"RK-2 刹车片"_s}},
        {"from alone: that day", [&](auto& f) { f.dates = DateFilter{day(1), std::nullopt}; },
         {u"RK-1 刹车片"_s, u"RK-1 机油滤芯"_s}},
        {"to alone, every supplier: up to it",
         [&](auto& f) {
             f.gysmc.clear();
             f.dates = DateFilter{std::nullopt, day(3)};
         },
         {u"RK-3 刹车片"_s, u"RK-1 刹车片"_s, u"RK-1 机油滤芯"_s}},
        {"another supplier", [](auto& f) { f.gysmc = u"远大"_s; }, {u"RK-3 刹车片"_s}},
    };
    for (const auto& c : cases) {
        ReturnSourceFilter filter;
        filter.gysmc = u"华通"_s;
        c.narrow(filter);
        EXPECT_EQ(listed(filter), c.rows) << c.name;
    }

    // Fully returned lines are listed with what went back.
    db().exec(u"UPDATE JHGL002 SET sl_kt = 0 WHERE ywdh = 'RK-2'"_s);
    ReturnSourceFilter number;
    number.ywdh = u"RK-2"_s;
    const BoundCondition query = returnSourceQuery(context_, number);
    const auto rows = db().rows(query.text, query.binds);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].value(u"sl_yt"_s).toDouble(), 10);
}

TEST_P(ReturnLinesTest, StoreKindOfAStore)
{
    db().exec(u"INSERT INTO JCDA002 (lx, mc, ck_bs, SOFT_ZFDMC) VALUES ('仓库', '一号库', '0', 'TARNIK')"_s);
    const std::pair<const char*, const char*> stores[] = {
        {"三包库", "SBK"}, {"残次库", "CCK"}, {"一号库", "0"}, {"没有的库", "0"}};
    for (const auto& [store, kind] : stores)
        EXPECT_EQ(storeKindOf(db(), context_, QString::fromUtf8(store)), QString::fromLatin1(kind)) << store;
}

// The add dialog's write: the source line's part, the chosen store and its
// kinds, the source links; the header saved with the total.
TEST_P(ReturnLinesTest, AddALine)
{
    const qint64 source = sourceId("RK-1", "刹车片");
    const Money total = addReturnLine(db(), context_, header_, source, {3_money, 4.5_money, u"三包库"_s, u"SBK"_s, u"坏件"_s});
    EXPECT_EQ(total, 13.5_money);
    const auto lines = db().rows(u"SELECT * FROM JHGL002 WHERE ywdh = 'RT-1'"_s);
    ASSERT_EQ(lines.size(), 1u);
    const Row& l = lines[0];
    const std::pair<const char*, QVariant> expected[] = {
        {"glth_id", source},        {"ywdh_dh", u"RK-1"_s}, {"ck_dd", u"2"_s},      {"ck_bs", u"SBK"_s},
        {"ck", u"三包库"_s},        {"ck_y_th", u"三包库"_s}, {"pjbm", u"P-1"_s},  {"pjmc", u"刹车片"_s},
        {"pjmc_jm", u"SCP"_s},      {"cx", u"桑塔纳"_s},    {"cd", u"上海"_s},     {"dw", u"个"_s},
        {"hw", u"A-01"_s},          {"sl", 3},              {"sl_yk", 10},         {"jhdj", 4.5},
        {"xsdj", 8},                {"zzsl", 17},           {"pjbz", u"坏件"_s},   {"rk_bs", u"0"_s},
        {"sys_name", u"操作员"_s},
    };
    for (const auto& [column, value] : expected) {
        const QVariant stored = l.value(QString::fromLatin1(column));
        if (value.typeId() == QMetaType::QString) EXPECT_EQ(stored.toString(), value.toString()) << column;
        else EXPECT_DOUBLE_EQ(stored.toDouble(), value.toDouble()) << column;
    }
    EXPECT_TRUE(l.value(u"sl_kt"_s).isNull());
    const Row h = db().rows(u"SELECT rk_bs, zjje, gysmc, thyy, ysfs, bzfs FROM JHGL001 WHERE ywdh = 'RT-1'"_s).at(0);
    EXPECT_EQ(h.value(u"rk_bs"_s).toString(), u"1"_s);
    EXPECT_DOUBLE_EQ(h.value(u"zjje"_s).toDouble(), 13.5);
    EXPECT_EQ(h.value(u"thyy"_s).toString(), u"质量问题"_s);
    EXPECT_EQ(h.value(u"ysfs"_s).toString(), u"汽运"_s);
    EXPECT_EQ(h.value(u"bzfs"_s).toString(), u"纸箱"_s);
}

// A receipt moved to history still gives its line, within what it can
// return as the archive has it.
TEST_P(ReturnLinesTest, ALineFromAReceiptMovedToHistory)
{
    const qint64 source = sourceId("RK-1", "刹车片");
    moveToHistory(db(), VoucherFamily::Purchase, u"RK-1"_s);
    EXPECT_THROW(addReturnLine(db(), context_, header_, source, {11_money, 5_money, u"三包库"_s, u"SBK"_s, {}}),
                 ReturnLineRefused);
    EXPECT_EQ(addReturnLine(db(), context_, header_, source, {10_money, 5_money, u"三包库"_s, u"SBK"_s, {}}), 50_money);
    const auto lines = db().rows(u"SELECT glth_id, ywdh_dh, pjmc, sl, sl_yk, xsdj FROM JHGL002 WHERE ywdh = 'RT-1'"_s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value(u"glth_id"_s).toLongLong(), source);
    EXPECT_EQ(lines[0].value(u"ywdh_dh"_s).toString() + lines[0].value(u"pjmc"_s).toString(), u"RK-1刹车片"_s);
    EXPECT_EQ(Money::fromVariant(lines[0].value(u"sl"_s)), 10_money);
    EXPECT_EQ(Money::fromVariant(lines[0].value(u"sl_yk"_s)), 10_money);
    EXPECT_EQ(Money::fromVariant(lines[0].value(u"xsdj"_s)), 8_money);
}

// Refusals write nothing: a source line on the return already, a quantity
// not above zero, one above the returnable quantity as stored now.
TEST_P(ReturnLinesTest, RefusedLines)
{
    const qint64 pads = sourceId("RK-1", "刹车片");
    addReturnLine(db(), context_, header_, pads, {3_money, 5_money, u"三包库"_s, u"SBK"_s, {}});
    db().exec(u"UPDATE JHGL002 SET sl_kt = 2 WHERE ywdh = 'RK-1' AND pjmc = '机油滤芯'"_s);
    const qint64 filters = sourceId("RK-1", "机油滤芯");
    const struct {
        qint64 source;
        double sl;
        QString text;
    } cases[] = {
        {pads, 1, kSourceLineOnReturnText},
        {filters, 0, u"[退货数量不能为零,请输入退货数量!"_s},
        {filters, -2, u"[退货数量不能小于零,请输入退货数量!"_s},
        {filters, 3, u"[退货数量:3] 大于 [可退数量:2],不能退货!"_s},
    };
    for (const auto& c : cases) {
        try {
            addReturnLine(db(), context_, header_, c.source, {Money::fromDouble(c.sl), 5_money, u"三包库"_s, u"SBK"_s, {}});
            ADD_FAILURE() << "added " << qPrintable(c.text);
        } catch (const ReturnLineRefused& refused) {
            EXPECT_EQ(refused.text(), c.text);
        }
    }
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM JHGL002 WHERE ywdh = 'RT-1'"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT zjje FROM JHGL001 WHERE ywdh = 'RT-1'"_s).toDouble(), 15);
}

// The edit tests against the source line's returnable quantity read afresh;
// a source line moved to the archive tables allows nothing.
TEST_P(ReturnLinesTest, EditALine)
{
    addReturnLine(db(), context_, header_, sourceId("RK-1", "刹车片"), {3_money, 5_money, u"三包库"_s, u"SBK"_s, {}});
    const qint64 line = db().scalar(u"SELECT id FROM JHGL002 WHERE ywdh = 'RT-1'"_s).toLongLong();
    EXPECT_EQ(editReturnLine(db(), context_, header_, line, {4_money, 6_money, u"残次库"_s, u"CCK"_s, u"换货"_s}), 24_money);
    const Row l = db().rows(u"SELECT sl, jhdj, ck, ck_bs, ck_dd, pjbz FROM JHGL002 WHERE id = :id"_s, {{u"id"_s, line}}).at(0);
    EXPECT_DOUBLE_EQ(l.value(u"sl"_s).toDouble(), 4);
    EXPECT_EQ(l.value(u"ck"_s).toString() + l.value(u"ck_bs"_s).toString() + l.value(u"ck_dd"_s).toString()
                  + l.value(u"pjbz"_s).toString(),
              u"残次库CCK1换货"_s);

    db().exec(u"UPDATE JHGL002 SET sl_kt = 3 WHERE ywdh = 'RK-1' AND pjmc = '刹车片'"_s);
    EXPECT_THROW(editReturnLine(db(), context_, header_, line, {4_money, 6_money, u"残次库"_s, u"CCK"_s, {}}), ReturnLineRefused);
    db().exec(u"DELETE FROM JHGL002 WHERE ywdh = 'RK-1'"_s);
    try {
        editReturnLine(db(), context_, header_, line, {1_money, 6_money, u"残次库"_s, u"CCK"_s, {}});
        ADD_FAILURE() << "edited";
    } catch (const ReturnLineRefused& refused) {
        EXPECT_EQ(refused.text(), u"[退货数量:1] 大于 [可退数量:0],不能退货!"_s);
    }
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT sl FROM JHGL002 WHERE id = :id"_s, {{u"id"_s, line}}).toDouble(), 4);
}

AXLE_ON_BOTH_ENGINES(ReturnLinesTest);

}  // namespace
}  // namespace axle::test
