// The report engine: template text read and written, values formatted, lists
// paginated with repeating page parts and sums, sections hidden, sub-reports,
// PDF output through the real platform, and the convenience print.

#include "platform/RealPlatform.h"
#include "support/SourceTree.h"
#include "platform/ReportRenderer.h"
#include "platform/ReportText.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace axle {
namespace {

using test::platform;

// A list with every kind of section: index 0 page header, 1 title band,
// 2 detail, 3 a band hidden by default, 4 totals band, 5 page footer.
const char* const kListTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="库存清单">
  <page paper="A4" margins="15 12 15 12" size="9"/>
  <pageheader>
    <text align="center" size="14" bold="yes">{gsmc}</text>
    <row><cell>地址：{gsdz}</cell><cell width="0.5" align="right">电话：{gsdh}</cell></row>
    <rule/>
  </pageheader>
  <band name="title"><text align="center" size="16">{kc_title}</text></band>
  <detail sumcaption="合计">
    <field name="#" caption="序号" width="5" align="right"/>
    <field name="pjbm" caption="零件编码" width="20"/>
    <field name="sl" caption="数量" width="8" align="right" format="0" sum="yes"/>
    <field name="jhje" caption="金额" width="12" align="right" format="￥#,##0.00" sum="yes"/>
  </detail>
  <band name="vat" visible="no"><text>增值税专用发票</text></band>
  <band name="totals"><text>共 {count()} 条 金额 {sum(jhje)} 数量 {sum(SL)}</text></band>
  <pagefooter>
    <row><cell>{zjxx}</cell><cell align="right">第 {page} 页 / 共 {pages} 页</cell></row>
  </pagefooter>
</report>
)";

ReportData listData(int rows)
{
    ReportData data;
    data.parameters = {{"gsmc", QStringLiteral("鼎川汽配城")},
                       {"gsdz", QStringLiteral("长江路8号")},
                       {"gsdh", QStringLiteral("0571-8888")},
                       {"zjxx", QStringLiteral("***谢谢惠顾***")},
                       {"kc_title", QStringLiteral("库存清单")}};
    for (int i = 1; i <= rows; ++i)
        data.rows.push_back({{"pjbm", QStringLiteral("PJ-%1").arg(i, 3, 10, QLatin1Char('0'))},
                             {"sl", i},
                             {"jhje", 100.25 * i}});
    return data;
}

int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

class ReportTest : public test::WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QString& text) const
    {
        writeReportFile(path(name), text);
        return path(name);
    }

    QTemporaryDir dir_;
};

TEST_F(ReportTest, TemplateTextRoundTrips)
{
    const ReportTemplate parsed = ReportTemplate::parse(QString::fromUtf8(kListTemplate), dir_.path());
    ASSERT_EQ(parsed.sections.size(), 6u);
    EXPECT_EQ(parsed.title, QStringLiteral("库存清单"));
    EXPECT_EQ(parsed.page.margins, QMarginsF(15, 12, 15, 12));
    EXPECT_EQ(parsed.sections[1].lines[0].style.size, 16.0);
    EXPECT_FALSE(parsed.sections[3].visible);
    ASSERT_NE(parsed.detail(), nullptr);
    EXPECT_EQ(parsed.detail()->fields[3].format, QStringLiteral("￥#,##0.00"));
    EXPECT_TRUE(parsed.detail()->fields[3].sum);
    EXPECT_EQ(parsed.parameterNames(), (QStringList{"gsmc", "gsdz", "gsdh", "kc_title", "zjxx"}));

    EXPECT_EQ(ReportTemplate::parse(parsed.toText(), dir_.path()), parsed);
    parsed.save(path(QStringLiteral("kc.grf")));
    EXPECT_EQ(ReportTemplate::load(path(QStringLiteral("kc.grf"))), parsed);
}

TEST_F(ReportTest, BrokenTemplatesNameTheirFault)
{
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"", "没有<report>元素"},
        {"<list/>", "根元素必须是<report>"},
        {"<report>\n<band><text>{gsmc</text></band></report>", "第2行：表达式缺少右括号"},
        {"<report><band><text>{a b}</text></band></report>", "无法识别的表达式{a b}"},
        {"<report><band><text>}</text></band></report>", "多余的右括号"},
        {"<report><table/></report>", "未知的元素<table>"},
        {"<report><band><text colour=\"red\">x</text></band></report>", "<text>没有属性colour"},
        {"<report><page paper=\"A9\"/></report>", "属性paper的值[A9]无效"},
        {"<report><page margins=\"1 2 3\"/></report>", "属性margins的值[1 2 3]无效"},
        {"<report><band><text align=\"middle\">x</text></band></report>", "属性align的值[middle]无效"},
        {"<report><detail><field caption=\"x\"/></detail></report>", "<field>缺少name属性"},
        {"<report><detail/></report>", "<detail>至少要有一个<field>"},
        {"<report><detail><field name=\"a\"/></detail><detail><field name=\"b\"/></detail></report>", "只能有一个<detail>"},
        {"<report><subreport name=\"gr_xs\"/></report>", "<subreport>缺少name或template属性"},
        {"<report><band><row/></band></report>", "<row>至少要有一个<cell>"},
        {"<report><band><text>a</band></report>", "第1行"},
    };
    for (const auto& c : cases) {
        try {
            ReportTemplate::parse(QString::fromUtf8(c.text), {}, QStringLiteral("x.grf"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("报表模板[x.grf]格式错误"))) << error.what();
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.fault))) << c.text << " -> " << error.what();
        }
    }
}

TEST(ReportText, ValuesAndExpressions)
{
    const struct {
        QVariant value;
        const char* format;
        const char* expected;
    } values[] = {
        {12.5, "0.00", "12.50"},
        {QStringLiteral("3.14159"), "0.0000", "3.1416"},
        {1234567.891, "￥#,##0.00", "￥1,234,567.89"},
        {-0.001, "0.00", "0.00"},
        {7, "0", "7"},
        {2.5, "", "2.5"},
        {QStringLiteral("刹车片"), "0.00", "刹车片"},
        {QVariant(), "0.00", ""},
        {QDate(2024, 3, 5), "", "2024-03-05"},
        // Exact on the decimal digits: no 15-digit double in between.
        {99999999999999.98, "0.00", "99999999999999.98"},
        {99999999999999.98, "", "99999999999999.98"},
        {QStringLiteral("99999999999999.985"), "￥#,##0.00", "￥99,999,999,999,999.99"},
        {QStringLiteral("99999999999999.9999"), "0.00", "100000000000000.00"},
        {12.345, "0.00", "12.35"},
        {QStringLiteral("-0.005"), "0.00", "-0.01"},
        {QStringLiteral("-0.004"), "0.00", "0.00"},
        {QStringLiteral("1e+14"), "0", "100000000000000"},
        {0.1 + 0.2, "", "0.3"},
    };
    for (const auto& c : values)
        EXPECT_EQ(formatReportValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " " << c.format;

    EXPECT_EQ(sumReportValues({QStringLiteral("49999999999999.99"), 49999999999999.99, QVariant(), QStringLiteral("面议")}),
              QStringLiteral("99999999999999.98"));
    EXPECT_EQ(sumReportValues({0.1, 0.2, -0.3}), QStringLiteral("0"));
    EXPECT_EQ(sumReportValues({100.25, 7}), QStringLiteral("107.25"));

    using K = ReportToken::Kind;
    EXPECT_EQ(parseReportText(QStringLiteral("第 {page}/{pages} 页{{x}} {gsmc}{ sum( jhje ) }{count()}")),
              (std::vector<ReportToken>{{K::Literal, "第 "}, {K::Page, {}}, {K::Literal, "/"}, {K::Pages, {}},
                                        {K::Literal, " 页{x} "}, {K::Parameter, "gsmc"}, {K::Sum, "jhje"},
                                        {K::Count, {}}}));
}

TEST_F(ReportTest, LongListTakesTwoPagesWithRepeatedPartsAndSums)
{
    const ReportTemplate report = ReportTemplate::parse(QString::fromUtf8(kListTemplate), dir_.path());
    const RenderedReport rendered = renderReport(report, listData(60));
    ASSERT_EQ(rendered.pageCount(), 2);

    int rowsSeen = 0;
    for (int page = 0; page < 2; ++page) {
        const QString text = rendered.pageText(page);
        EXPECT_TRUE(text.startsWith(QStringLiteral("鼎川汽配城\n地址：长江路8号\t电话：0571-8888\n"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("序号\t零件编码\t数量\t金额"))) << page;
        EXPECT_TRUE(text.endsWith(QStringLiteral("***谢谢惠顾***\t第 %1 页 / 共 2 页").arg(page + 1))) << page;
        for (int row = 1; row <= 60; ++row)
            rowsSeen += text.contains(QStringLiteral("%1\tPJ-%2\t").arg(row).arg(row, 3, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(rowsSeen, 60);  // every row once, none lost at the page break
    EXPECT_TRUE(rendered.pageText(0).contains(QStringLiteral("\n库存清单\n")));
    EXPECT_FALSE(rendered.pageText(1).contains(QStringLiteral("\n库存清单\n")));  // the title band prints once
    EXPECT_TRUE(rendered.pageText(0).contains(QStringLiteral("1\tPJ-001\t1\t￥100.25")));
    EXPECT_TRUE(rendered.pageText(1).contains(QStringLiteral("60\tPJ-060\t60\t￥6,015.00")));

    // 1 + ... + 60 = 1830; amounts 100.25 × 1830 = 183457.50
    EXPECT_TRUE(rendered.pageText(1).contains(QStringLiteral("合计\t\t1830\t￥183,457.50")));
    EXPECT_TRUE(rendered.pageText(1).contains(QStringLiteral("共 60 条 金额 ￥183,457.50 数量 1830")));
    EXPECT_FALSE(rendered.plainText().contains(QStringLiteral("{")));

    const auto realPlatform = makeRealPlatform(path(QStringLiteral("axle.ini")));
    const QString pdf = path(QStringLiteral("kc.pdf"));
    ASSERT_TRUE(realPlatform->outputReport({&rendered, rendered.title(), ReportTarget::Pdf, {}, pdf}));
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

// A layout told its progress is told every 64 parts of the report (the
// title, the captions, each row, the sums, the totals), never for a short
// one; stopped, it gives nothing, else the same pages as without.
TEST_F(ReportTest, ALayoutTellsItsProgressAndStopsWhereItIsTold)
{
    const ReportTemplate report = ReportTemplate::parse(QString::fromUtf8(kListTemplate), dir_.path());
    const struct {
        int rows;
        qint64 stopAt;  // the part it is stopped at; -1: none
        std::vector<qint64> told;
        bool laidOut;
    } cases[] = {
        {10, 0, {}, true},
        {300, -1, {64, 128, 192, 256}, true},
        {300, 128, {64, 128}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const ReportData data = listData(c.rows);
        std::vector<qint64> told;
        const std::optional<RenderedReport> rendered = renderReport(report, data, [&](qint64 done, qint64 total) {
            told.push_back(done);
            EXPECT_EQ(total, c.rows + 4);
            return done != c.stopAt;
        });
        EXPECT_EQ(told, c.told);
        ASSERT_EQ(rendered.has_value(), c.laidOut);
        if (rendered) {
            EXPECT_EQ(rendered->plainText(), renderReport(report, data).plainText());
        }
    }
}

TEST_F(ReportTest, LargeAmountsPrintExactlyAndATabPrintsAsASpace)
{
    const ReportTemplate report = ReportTemplate::parse(QString::fromUtf8(kListTemplate));
    ReportData data = listData(0);
    data.parameters.insert(QStringLiteral("gsmc"), QStringLiteral("制表\t符"));
    data.rows.push_back({{"pjbm", QStringLiteral("PJ\t001")}, {"sl", 1}, {"jhje", 99999999999999.98}});
    data.rows.push_back({{"pjbm", QStringLiteral("PJ-002")}, {"sl", 2}, {"jhje", QStringLiteral("0.01")}});
    const RenderedReport rendered = renderReport(report, data);
    const QString text = rendered.pageText(0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("制表 符\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1\tPJ 001\t1\t￥99,999,999,999,999.98\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("合计\t\t3\t￥99,999,999,999,999.99"))) << text.toStdString();
    bool title = false;
    for (const auto& piece : rendered.page(0).texts) title = title || piece.text == QStringLiteral("制表 符");
    EXPECT_TRUE(title);
}

TEST_F(ReportTest, PagePartsStayInsideThePageAndRowsDoNotOverlap)
{
    const ReportTemplate report = ReportTemplate::parse(QString::fromUtf8(kListTemplate));
    const RenderedReport rendered = renderReport(report, listData(120));
    const QRectF paper = rendered.pageLayout().fullRect(QPageLayout::Point);
    const QRectF body = rendered.pageLayout().paintRect(QPageLayout::Point);
    EXPECT_EQ(paper.size().toSize(), QSize(595, 842));
    for (int page = 0; page < rendered.pageCount(); ++page) {
        double previous = 0;
        for (const auto& text : rendered.page(page).texts) {
            EXPECT_TRUE(body.contains(text.baseline)) << page << " " << text.text.toStdString();
            if (text.text.startsWith(QStringLiteral("PJ-"))) {
                EXPECT_GT(text.baseline.y(), previous + 5) << text.text.toStdString();
                previous = text.baseline.y();
            }
        }
    }
}

TEST_F(ReportTest, SectionsShowAndHideByIndex)
{
    const ReportTemplate report = ReportTemplate::parse(QString::fromUtf8(kListTemplate));
    const struct {
        int index;
        std::optional<bool> shown;
        const char* text;
        bool expected;
    } cases[] = {
        {3, {}, "增值税专用发票", false},  // hidden by the template
        {3, true, "增值税专用发票", true},
        {4, {}, "共 2 条", true},
        {4, false, "共 2 条", false},
        {0, false, "鼎川汽配城", false},
        {5, false, "第 1 页", false},
        {2, false, "PJ-001", false},
        {2, false, "合计", false},
    };
    for (const auto& c : cases) {
        ReportData data = listData(2);
        if (c.shown) data.showSection(c.index, *c.shown);
        EXPECT_EQ(renderReport(report, data).plainText().contains(QString::fromUtf8(c.text)), c.expected)
            << c.index << " " << c.text;
    }
}

TEST_F(ReportTest, SubReportsPrintTheirOwnRows)
{
    write(QStringLiteral("zjlsz_xs.grf"), QStringLiteral(R"(<report>
  <band><text>销售收入 {gsmc}</text></band>
  <detail sumcaption="小计"><field name="ywdh" caption="单号"/><field name="je" caption="金额" format="0.00" sum="yes"/></detail>
</report>)"));
    write(QStringLiteral("zjlsz.grf"), QStringLiteral(R"(<report>
  <band><text>资金流水账 {sys_lr}</text></band>
  <subreport name="gr_xs" template="zjlsz_xs.grf"/>
  <subreport name="gr_rk" template="zjlsz_xs.grf" visible="no"/>
  <band><text>结束</text></band>
</report>)"));

    ReportData data;
    data.parameters = {{"gsmc", QStringLiteral("鼎川")}, {"sys_lr", QStringLiteral("￥30.00")}};
    ReportData& sales = data.subReport(QStringLiteral("gr_xs"));
    sales.rows = {{{"ywdh", "XS-0001"}, {"je", 10}}, {{"ywdh", "XS-0002"}, {"je", 20.5}}};
    data.subReport(QStringLiteral("gr_rk")).rows = {{{"ywdh", "RK-0001"}, {"je", 99}}};

    const RenderedReport rendered = renderReport(ReportTemplate::load(path(QStringLiteral("zjlsz.grf"))), data);
    EXPECT_EQ(rendered.plainText(), QStringLiteral("资金流水账 ￥30.00\n销售收入 鼎川\n单号\t金额\nXS-0001\t10.00\n"
                                                   "XS-0002\t20.50\n小计\t30.50\n结束"));

    write(QStringLiteral("loop.grf"), QStringLiteral("<report><subreport name=\"x\" template=\"loop.grf\"/></report>"));
    write(QStringLiteral("lost.grf"), QStringLiteral("<report><subreport name=\"x\" template=\"none.grf\"/></report>"));
    const struct {
        const char* file;
        const char* fault;
    } failures[] = {{"loop.grf", "子报表[x]引用了它自己！"}, {"lost.grf", "none.grf]不存在！"}};
    for (const auto& c : failures) {
        try {
            renderReport(ReportTemplate::load(path(QString::fromUtf8(c.file))), {});
            ADD_FAILURE() << c.file;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.fault))) << error.what();
        }
    }
}

TEST_F(ReportTest, PrintReportPutsOutOrExplains)
{
    const QString kc = write(QStringLiteral("kc.grf"), QString::fromUtf8(kListTemplate));
    write(QStringLiteral("broken.grf"), QStringLiteral("<report><band>"));

    QString error;
    EXPECT_TRUE(printReport(kc, listData(3), ReportTarget::Printer, &error));
    ASSERT_EQ(platform().reports().size(), 1u);
    const test::ReportRecord& record = platform().reports()[0];
    EXPECT_EQ(record.title, QStringLiteral("库存清单"));
    EXPECT_EQ(record.target, ReportTarget::Printer);
    EXPECT_EQ(record.pageCount, 1);
    EXPECT_TRUE(record.plainText.contains(QStringLiteral("3\tPJ-003\t3\t￥300.75")));

    const struct {
        QString file;
        QString message;
    } failures[] = {
        {path(QStringLiteral("jhd.grf")), QStringLiteral("报表模板文件[%1]不存在！").arg(path(QStringLiteral("jhd.grf")))},
        {path(QStringLiteral("broken.grf")), QStringLiteral("报表模板[broken.grf]格式错误，第1行：")},
    };
    for (const auto& c : failures) {
        EXPECT_FALSE(printReport(c.file, {}, ReportTarget::Preview, &error));
        EXPECT_TRUE(error.startsWith(c.message)) << error.toStdString();
    }
    platform().failReports();
    EXPECT_FALSE(printReport(kc, {}, ReportTarget::Printer, &error));
    EXPECT_EQ(error, QStringLiteral("报表[库存清单]无法输出，请检查打印机或输出文件！"));
    EXPECT_EQ(platform().reports().size(), 1u);
}

TEST_F(ReportTest, EveryShippedTemplateLoadsAndRenders)
{
    const QDir folder(axle::test::sourcePath(QStringLiteral("Report")));
    const QStringList files = folder.entryList({QStringLiteral("*.grf")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        try {
            const ReportTemplate report = ReportTemplate::load(folder.filePath(file));
            EXPECT_GE(renderReport(report, listData(5)).pageCount(), 1) << file.toStdString();
        } catch (const ReportError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
}  // namespace axle
