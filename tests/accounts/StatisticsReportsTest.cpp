#include "StatisticsFixture.h"

#include "accounts/StatisticsCommands.h"
#include "accounts/StatisticsReportWindows.h"
#include "shell/MenuCommands.h"
#include "support/PrintProgress.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::accounts;

class StatisticsReportsTest : public StatisticsTest {
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        db().exec(u"UPDATE SJWH003 SET printpreview = 'N'"_s);
        reloadParameters();
    }

    static QStringList column(const DataGrid& grid, const char* field)
    {
        QStringList values;
        for (int row = 0; row < grid.recordCount(); ++row)
            values << grid.value(row, QString::fromLatin1(field)).toString();
        return values;
    }
    static QList<double> amounts(const DataGrid& grid, const char* field)
    {
        QList<double> values;
        for (int row = 0; row < grid.recordCount(); ++row)
            values << grid.value(row, QString::fromLatin1(field)).toDouble();
        return values;
    }
};

TEST_P(StatisticsReportsTest, StatementListsBothSidesAndTheirDifference)
{
    TForm_tjbb_crkdzd w;
    w.show();
    struct Case {
        const char* name;
        bool exact;
        QString partner;
        QStringList sales, purchases;
        QString difference;
    };
    const Case cases[] = {
        {"every partner", false, {}, {u"TH-0001"_s, u"DB-0001"_s, u"XS-0002"_s, u"XS-0001"_s},
         {u"RT-0001"_s, u"RD-0001"_s, u"RK-0001"_s}, u"￥280.00"_s},
        {"a supplier only", true, u"东风配件"_s, {}, {u"RT-0001"_s, u"RD-0001"_s, u"RK-0001"_s}, u"-￥130.00"_s},
        {"fuzzy customer", false, u"远大"_s, {u"DB-0001"_s}, {}, u"￥300.00"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (c.exact ? w.R_jq : w.R_mh)->setChecked(true);
        w.mc->setText(c.partner);
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(column(*w.GridEh_xs, "ywdh"), c.sales);
        EXPECT_EQ(column(*w.GridEh_rk, "ywdh"), c.purchases);
        w.waitForDifference();
        EXPECT_EQ(w.L_ce->text(), u"差额(销售欠款－入库欠款) : "_s + c.difference);
    }
}

TEST_P(StatisticsReportsTest, RankingsOrderCustomersAndPartsAndPrint)
{
    TForm_tjbb_khphb customers;
    customers.show();
    QTest::mouseClick(customers.RzBitBtn1, Qt::LeftButton);  // nothing queried: nothing printed
    EXPECT_TRUE(platform().reports().empty());
    QTest::keyClick(&customers, Qt::Key_F1);
    EXPECT_EQ(column(*customers.GridEh_khph, "khmc"), (QStringList{u"远大车行"_s, u"华通汽修"_s}));
    EXPECT_EQ(amounts(*customers.GridEh_khph, "xsje"), (QList<double>{300, 260}));
    QTest::mouseClick(customers.RzBitBtn1, Qt::LeftButton);
    EXPECT_EQ(platform().reports().size(), 1u);

    TForm_tjbb_pjphb parts;
    parts.show();
    QTest::mouseClick(parts.Btn_cx, Qt::LeftButton);
    EXPECT_EQ(column(*parts.GridEh_pjph, "pjbm"), (QStringList{u"P-2"_s, u"P-1"_s}));
    EXPECT_EQ(amounts(*parts.GridEh_pjph, "xsdj"), (QList<double>{50, 60}));
    EXPECT_EQ(amounts(*parts.GridEh_pjph, "lr"), (QList<double>{50, 30}));
    EXPECT_TRUE(parts.GridEh_pjph->isColumnVisible(parts.GridEh_pjph->columnOf(u"ck"_s)));
    // unticked store: the store column hides; a part sold and returned to 0 leaves the list
    db().exec(u"UPDATE XSGL002 SET ck = '分库' WHERE ywdh = 'TH-0001'"_s);
    parts.ck->setChecked(false);
    insert(u"XSGL002"_s, {{u"ywdh"_s, u"TH-0001"_s}, {u"pjbm"_s, u"P-1"_s}, {u"pjmc"_s, u"刹车片"_s}, {u"sl"_s, 1},
                          {u"xsdj"_s, 40}});
    QTest::mouseClick(parts.Btn_cx, Qt::LeftButton);
    EXPECT_EQ(column(*parts.GridEh_pjph, "pjbm"), QStringList{u"P-2"_s});
    EXPECT_TRUE(platform().messages().empty());
    EXPECT_FALSE(parts.GridEh_pjph->isColumnVisible(parts.GridEh_pjph->columnOf(u"ck"_s)));
    QTest::mouseClick(parts.RzBitBtn1, Qt::LeftButton);
    EXPECT_EQ(platform().reports().size(), 2u);
}

TEST_P(StatisticsReportsTest, StockValueSumsTheTenantsStock)
{
    insert(u"KCGL001"_s, {{u"pjbm"_s, u"P-1"_s}, {u"sl"_s, 100}, {u"jhdj"_s, 12.5}});
    insert(u"KCGL001"_s, {{u"pjbm"_s, u"P-2"_s}, {u"sl"_s, 3}, {u"jhdj"_s, 10}});
    insert(u"KCGL001"_s, {{u"pjbm"_s, u"P-3"_s}, {u"sl"_s, 9}, {u"jhdj"_s, 10}, {u"SOFT_ZFDMC"_s, kOtherTenant}});
    TForm_tjbb_kczzc w;
    w.show();
    EXPECT_EQ(w.L_zzc->text(), u"1,280.00(人民币)"_s);
}

TEST_P(StatisticsReportsTest, CashJournalOfTodayInFourSectionsAndItsPrint)
{
    db().exec(u"UPDATE XSGL001 SET dsjke = 100, ywrq = :d WHERE ywdh = 'XS-0001'"_s, {{u"d"_s, QDate(2024, 3, 20)}});
    db().exec(u"UPDATE JHGL001 SET dsfke = 100, ywrq = :d WHERE ywdh = 'RK-0001'"_s, {{u"d"_s, QDate(2024, 3, 20)}});
    const auto entry = [&](const QString& kind, const QString& name, double amount, const QDate& day) {
        insert(u"ZYGL005"_s, {{u"bs"_s, kind}, {u"fymc"_s, name}, {u"zffs"_s, u"现金"_s}, {u"je"_s, amount}, {u"rq"_s, day}});
    };
    entry(u"SR"_s, u"房租收入"_s, 500, QDate(2024, 3, 20));
    entry(u"ZC"_s, u"水电费"_s, 120, QDate(2024, 3, 20));
    entry(u"ZC"_s, u"水电费"_s, 99, QDate(2024, 3, 19));

    TForm_tjbb_zjlsz w;
    w.show();
    EXPECT_TRUE(w.rq1_bs->isChecked());
    EXPECT_FALSE(w.rq2_bs->isChecked());
    QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);  // before a run: nothing printed
    EXPECT_TRUE(platform().reports().empty());
    QTest::keyClick(&w, Qt::Key_F1);
    const QStringList lines = w.RzMemo->toPlainText().split(u'\n');
    const QString sale = u" 2024-03-20"_s + QString(21, u' ') + u"华通汽修"_s + QString(48, u' ') + u"现金"_s
                       + QString(28, u' ') + u"100.00"_s;
    EXPECT_TRUE(lines.contains(sale));
    for (const QString& text : {u" [配件销售收入]"_s, u" [营业外支出]"_s, QString(QString(113, u' ') + u"小计:￥120.00"_s),
                                u" 经营情况总利润:￥380.00"_s})
        EXPECT_TRUE(lines.contains(text)) << text.toStdString();
    EXPECT_FALSE(w.RzMemo->toPlainText().contains(u"99.00"_s));
    // The padded columns stand straight: a Chinese character is as wide as two Latin ones.
    const QFontMetrics metrics(w.RzMemo->font());
    EXPECT_EQ(metrics.horizontalAdvance(u"华通汽修"_s), metrics.horizontalAdvance(u"12345678"_s));
    EXPECT_EQ(metrics.horizontalAdvance(u"现金"_s + QString(28, u' ')), metrics.horizontalAdvance(QString(32, u'0')));
    QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
    ASSERT_EQ(platform().reports().size(), 1u);
    EXPECT_TRUE(platform().reports().back().plainText.contains(u"房租收入"_s));

    // Its print goes on under the progress window of a long step; "取消" puts nothing out.
    const size_t messages = platform().messages().size();
    const ProgressSeen seen = watchingProgress([&] { QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton); }, true);
    EXPECT_GT(seen.moves, 0);
    EXPECT_EQ(seen.caption, platform().reports().back().title);
    EXPECT_EQ(seen.text, u"正在准备打印，请稍候..."_s);
    EXPECT_EQ(seen.button, u"取消"_s);
    EXPECT_EQ(platform().reports().size(), 1u);
    EXPECT_EQ(platform().messages().size(), messages);
}

TEST_P(StatisticsReportsTest, MenuItemsOpenTheStatisticsWindows)
{
    registerStatisticsCommands();
    const std::pair<const char*, QString> items[] = {
        {"T7_1", u"销售统计报表"_s}, {"T7_2", u"入库统计报表"_s}, {"T7_3", u"出入库对帐单"_s}, {"T7_4", u"库存总资产"_s},
        {"T7_5", u"资金流水帐"_s},   {"T7_6", u"客户排行榜"_s},   {"T7_7", u"销售配件排行榜"_s}};
    for (const auto& [item, caption] : items) {
        platform().onModal([](QDialog& window) { window.reject(); });
        menuCommand(QString::fromLatin1(item))({});
        EXPECT_EQ(platform().shownWindows().back().title, caption);
        registerMenuCommand(QString::fromLatin1(item), {});
    }
}

AXLE_ON_BOTH_ENGINES(StatisticsReportsTest);

}  // namespace
}  // namespace axle::test
