/*
 * Checks what a printed sales voucher looks like, at the issue through xs_print_ywdj and from the
 * histories through reprintSalesVoucher. The set-up stores one booked voucher of two lines; the
 * parameter dysz then sends the print as GBK bytes to a port (TZ) or as a report (BG), and the
 * test platform keeps either for reading back. print() decodes the port's bytes into lines and
 * expected() builds the frame around a line table, so a layout test spells out just its own table,
 * freight line and grand total.
 */
#include "SalesVoucherFixture.h"

#include "common/Settings.h"
#include "common/TextRoutines.h"
#include "sales/SalesVoucherPrint.h"

#include <QLocale>
#include <QScopeGuard>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::sales;

const QString kNumber = u"XS-240314-0001"_s;

// A negative count gives no spaces, so pad() returns a text that already fills its width
// unchanged.
QString sp(int count) { return QString(std::max(count, 0), u' '); }
// A text followed by spaces up to a width in GBK bytes.
QString pad(const QString& text, int width) { return text + sp(width - int(toGbk(text).size())); }

class SalesVoucherPrintTest : public SalesVoucherTest {
protected:
    void SetUp() override
    {
        SalesVoucherTest::SetUp();
        platform().setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30, 0)));
        context().Company = {u"鼎川汽配商行"_s, u"杭州市文一路8号"_s, u"0571-1234"_s, u"0571-5678"_s, u"欢迎惠顾"_s};
        SystemParameters& p = context().Parameters;
        p.dysz = u"TZ"_s;
        p.print_dydk = u"LPT1"_s;
        p.print_tz = u"0"_s;
        p.print_tzhs = u"0"_s;
        p.print_btdx = u"大号字体"_s;
        p.print_zzhs = u"1"_s;
        p.printpreview = u"N"_s;
        header(kNumber, u"2"_s);
        // A real line and a virtual-billing line that prints its billed part.
        line(kNumber, 2, 50, {{"pjbm", u"P-1"_s}, {"cx", u"桑塔纳"_s}, {"cd", u"上海"_s}, {"dw", u"个"_s},
                              {"hw", u"A-01"_s}, {"zzsl", 17}, {"ck_dd", u"0"_s}});
        // Stored as 1 x 30 but billed as 1 x 40. With ck_dd at 1 a sale prints the _dd fields, so
        // the voucher adds up to 2 x 50 + 40 = 140; a print that took the stored values would show
        // 130.
        line(kNumber, 1, 30, {{"pjbm", u"P-2"_s}, {"pjmc", u"机油滤芯"_s}, {"dw", u"个"_s}, {"zzsl", 17},
                              {"ck_dd", u"1"_s}, {"pjbm_dd", u"P-9"_s}, {"pjmc_dd", u"滤清器"_s},
                              {"cx_dd", u"捷达"_s}, {"cd_dd", u"一汽"_s}, {"sl_dd", 1}, {"xsdj_dd", 40}});
    }

    vouchers::VoucherHeader printedHeader()
    {
        vouchers::VoucherHeader h = voucherHeader(kNumber);
        h.phone = u"0571-8888"_s;
        h.salesman = u"张三"_s;
        return h;
    }

    // Returns the decoded lines of one issue print. The port is not cleared here; tests that print
    // text in a loop call clearPortBytes() before each round.
    QStringList print(const SalesPrintAmounts& amounts)
    {
        xs_print_ywdj(db(), context(), salesKind(), printedHeader(), amounts);
        const QByteArray bytes = platform().portBytes(context().Parameters.print_dydk);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = fromGbk(bytes).split(u"\r\n"_s);
        // The output ends with a line end, so split() leaves an empty last entry that expected()
        // does not have.
        lines.removeLast();
        return lines;
    }

    // Everything around the line table, for a grand total and the freight line.
    QStringList expected(const QStringList& table, const QString& freightLine, double grand)
    {
        // Gaps are counted in GBK bytes, two to a Chinese character. The customer cell is 10 + 8 +
        // 27 = 45 bytes and the phone cell 10 + 9 + 26 = 45; the next cells are 35 wide, so the
        // third column starts at byte 80 in both rows. The title's indent of 18 is half of what
        // the 12-byte company name leaves of 48.
        QStringList lines = {
            u"\x1B@"_s,
            u"\x1C&"_s,
            u"\x1CW\x01"_s + sp(18) + u"鼎川汽配商行销售单"_s,
            QString(u"\x1CW"_s + QChar(0)),
            u" "_s,
            u"客户名称：华通汽修"_s + sp(27) + u"发票类型：增值税发票"_s + sp(15) + u"业务单号："_s + kNumber,
            u"联系电话：0571-8888"_s + sp(26) + u"业务日期：2024-03-14 10:30:00"_s + sp(6) + u"付款方式：现金"_s,
            QString(106, u'-'),
        };
        lines << table << QString(106, u'-');
        if (!freightLine.isEmpty()) lines << freightLine;
        // The right-hand column of the foot starts at byte 83: the capitals are padded to it, the
        // address row reaches it with 21 + 20 + 19 + 23, the greeting with 16 + 67.
        lines << pad(u"金额大写："_s + AmountInCapitals(grand), 83) + u"合  计：￥"_s + QString::number(grand, 'f', 2)
              << QString(106, u'-')
              << u"地址：杭州市文一路8号"_s + sp(20) + u"电    话：0571-1234"_s + sp(23) + u"传    真：0571-5678"_s
              << u"*** 欢迎惠顾 ***"_s + sp(67) + printFooterText()
              << u"业务员：张三"_s + sp(10) + u"发货人："_s + sp(14) + u"客户签字："_s + sp(16) + u"收款人："_s + sp(13)
                     + u"打包："_s + sp(10)
              << u" "_s;
        return lines;
    }
};

// The plain layout byte for byte; the virtual-billing line prints its
// billed values and the totals use them.
TEST_P(SalesVoucherPrintTest, PlainLayout)
{
    // The first row shows the column widths: 5 bytes for the number, 18 for the code, 22 for the
    // name, 15 for the model, 8 for the origin. The bin comes last and unpadded, so a line without
    // one ends in the spaces of its amount column.
    const QStringList table = {
        u"序号-零件编码----------零件名称--------------车型-----------产地----单位-数量-单价------金额------货位----"_s,
        u"1"_s + sp(4) + u"P-1"_s + sp(15) + u"刹车片"_s + sp(16) + u"桑塔纳"_s + sp(9) + u"上海"_s + sp(4) + u"个"_s
            + sp(3) + u"2"_s + sp(4) + u"50.00"_s + sp(5) + u"100.00"_s + sp(5) + u"A-01"_s,
        u"2"_s + sp(4) + u"P-9"_s + sp(15) + u"滤清器"_s + sp(16) + u"捷达"_s + sp(11) + u"一汽"_s + sp(4) + u"个"_s
            + sp(3) + u"1"_s + sp(4) + u"40.00"_s + sp(5) + u"40.00"_s + sp(6),
    };
    const QString freight = sp(46) + u"运费：￥10.00"_s + sp(5) + u"优惠：￥20.50"_s + sp(6) + u"小  计：￥140.00"_s;
    // The amounts are discount, freight and the VAT tick. The subtotal is 100 + 40 = 140, the
    // grand total 140 + 10 - 20.5 = 129.5.
    EXPECT_EQ(print({20.5_money, 10_money, false}), expected(table, freight, 129.5));
    // GBK at the port: "客户名称：" as its two-byte codes.
    EXPECT_TRUE(platform().portBytes(u"LPT1"_s).contains("\xBF\xCD\xBB\xA7\xC3\xFB\xB3\xC6\xA3\xBA"));
    EXPECT_TRUE(platform().messages().empty());
}

// The VAT layout with zero discount and freight: rate and tax columns, four
// decimals, and no freight line.
TEST_P(SalesVoucherPrintTest, VatLayoutWithoutFreight)
{
    // Prices include the tax, so it is taken out of the amount: 100 x 17 / 117 = 14.5299 and 40 x
    // 17 / 117 = 5.8120.
    const QStringList table = {
        u"序号-零件编码----------零件名称--------------车型----------单位-数量-单价------金额--------税率-税额------"_s,
        u"1"_s + sp(4) + u"P-1"_s + sp(15) + u"刹车片"_s + sp(16) + u"桑塔纳"_s + sp(8) + u"个"_s + sp(3) + u"2"_s + sp(4)
            + u"50.0000"_s + sp(3) + u"100.0000"_s + sp(4) + u"17%"_s + sp(2) + u"14.5299"_s,
        u"2"_s + sp(4) + u"P-9"_s + sp(15) + u"滤清器"_s + sp(16) + u"捷达"_s + sp(10) + u"个"_s + sp(3) + u"1"_s + sp(4)
            + u"40.0000"_s + sp(3) + u"40.0000"_s + sp(5) + u"17%"_s + sp(2) + u"5.8120"_s,
    };
    EXPECT_EQ(print({0_money, 0_money, true}), expected(table, QString(), 140));
}

// A company name of 48 bytes or more gets no leading spaces; a number wider
// than its column prints whole and pushes the rest of the line.
TEST_P(SalesVoucherPrintTest, LongNameAndWideAmounts)
{
    // 24 characters of two bytes are exactly 48, the width at which the indent (48 - 48) / 2
    // reaches zero.
    context().Company.dwmc = QString(24, u'鼎');
    // 123456789.50 has 12 characters, more than the 10 of the price column and the 11 of the
    // amount column, so price, amount and bin run together below.
    db().exec(u"UPDATE XSGL002 SET xsdj = 123456789.5, sl = 1 WHERE pjbm = 'P-1'"_s);
    const QStringList lines = print({0_money, 0_money, false});
    EXPECT_EQ(lines[2], u"\x1CW\x01"_s + QString(24, u'鼎') + u"销售单"_s);
    EXPECT_EQ(lines[9], u"1"_s + sp(4) + u"P-1"_s + sp(15) + u"刹车片"_s + sp(16) + u"桑塔纳"_s + sp(9) + u"上海"_s
                            + sp(4) + u"个"_s + sp(3) + u"1"_s + sp(4) + u"123456789.50123456789.50A-01"_s);
}

TEST_P(SalesVoucherPrintTest, TitlesByPrefix)
{
    // The report titles of a sale and a quotation have spaces between their characters, the text
    // titles have none. A prefix of no known kind, such as QQ, gives an empty title in both.
    const struct {
        const char* ywdh;
        const char* report;
        const char* text;
    } cases[] = {
        {"XS-1", "销 售 单", "销售单"}, {"BJ-1", "报 价 单", "报价单"}, {"DB-1", "销售调拨单", "销售调拨单"},
        {"TH-1", "销售退货单", "销售退货单"}, {"QQ-1", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(salesReportTitle(QString::fromLatin1(c.ywdh)), QString::fromUtf8(c.report));
        EXPECT_EQ(salesTextTitle(QString::fromLatin1(c.ywdh)), QString::fromUtf8(c.text));
    }
}

// The report print: the template by the VAT tick, the billed lines, and the
// freight section shown only with freight or discount.
TEST_P(SalesVoucherPrintTest, ReportPrint)
{
    context().Parameters.dysz = u"BG"_s;
    // The first case comes to 140 + 10 - 20 = 130.00. The second shows the VAT template's four
    // decimals and must not contain the freight label.
    const struct {
        SalesPrintAmounts amounts;
        const char* title;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {{20_money, 10_money, false}, "销售单", {u"客户名称：华通汽修"_s, u"滤清器"_s, u"￥130.00"_s, u"运费：￥10.00"_s}, {u"机油滤芯"_s}},
        {{0_money, 0_money, true}, "销售单", {u"￥140.0000"_s, u"14.5299"_s}, {u"运费："_s}},
    };
    for (const auto& c : cases) {
        // Reports of earlier rounds stay in the platform, so the check is for exactly one more
        // before back() is read.
        const size_t before = platform().reports().size();
        xs_print_ywdj(db(), context(), salesKind(), printedHeader(), c.amounts);
        ASSERT_EQ(platform().reports().size(), before + 1);
        const ReportRecord& report = platform().reports().back();
        SCOPED_TRACE(report.plainText.toStdString());
        EXPECT_EQ(report.title, QString::fromUtf8(c.title));
        for (const QString& text : c.shown) EXPECT_TRUE(report.plainText.contains(text)) << text.toStdString();
        for (const QString& text : c.hidden) EXPECT_FALSE(report.plainText.contains(text)) << text.toStdString();
    }
}

// A return prints every line as stored: its ck_dd is the store kind, so a
// line back into the defective store keeps its own part, quantity and price.
TEST_P(SalesVoucherPrintTest, ReturnPrintsRealValues)
{
    const QString number = u"TH-240314-0001"_s;
    header(number, u"2"_s);
    // The _dd fields are filled as on a virtual-billing line. Taking them would give 1 x 40 = 40
    // and the other name; the stored values give 2 x 35 = 70.
    line(number, 2, 35, {{"pjbm", u"P-2"_s}, {"pjmc", u"机油滤芯"_s}, {"zzsl", 17}, {"ck_dd", u"1"_s},
                         {"ck", u"残次库"_s}, {"pjmc_dd", u"滤清器"_s}, {"sl_dd", 1}, {"xsdj_dd", 40}});
    const std::vector<Row> lines = salesPrintLines(db(), context(), salesReturnKind(), number);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("pjmc").toString(), u"机油滤芯"_s);
    EXPECT_DOUBLE_EQ(lines[0].value("sl").toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines[0].value("xsje").toDouble(), 70);
    EXPECT_EQ(lines[0].value("ck").toString(), u"残次库"_s);

    context().Parameters.dysz = u"BG"_s;
    vouchers::VoucherHeader h = printedHeader();
    h.ywdh = number;
    // A name found nowhere else, so that the last check can show that a return's report leaves the
    // clerk out.
    h.clerk = u"开单员甲"_s;
    xs_print_ywdj(db(), context(), salesReturnKind(), h, {25_money, 5_money, false});
    ASSERT_FALSE(platform().reports().empty());
    const ReportRecord& report = platform().reports().back();
    SCOPED_TRACE(report.plainText.toStdString());
    EXPECT_TRUE(report.plainText.contains(u"机油滤芯"_s));
    EXPECT_FALSE(report.plainText.contains(u"滤清器"_s));
    EXPECT_FALSE(report.plainText.contains(u"开单员甲"_s));
}

// Reprints from the histories in the text layout: the finance copy and the
// quotation history's copies give the model 17 bytes and the bin 6.
TEST_P(SalesVoucherPrintTest, ReprintColumnWidths)
{
    const QString quotation = u"BJ-240314-0001"_s;
    header(quotation, u"2"_s);
    line(quotation, 1, 30, {{"pjbm", u"P-5"_s}, {"cx", u"桑塔纳"_s}, {"hw", u"A-01"_s}, {"zzsl", 0}});
    const QString plainHeading =
        u"序号-零件编码----------零件名称--------------车型-----------产地----单位-数量-单价------金额------货位----"_s;
    // Against the plain heading the model column grows from 15 to 17 bytes and the bin column
    // shrinks from 8 to 6, so both headings stay 106 bytes wide.
    const QString financeHeading =
        u"序号-零件编码----------零件名称--------------车型-------------产地----单位-数量-单价------金额------货位--"_s;
    const struct {
        QString ywdh;
        SalesReprint reprint;
        QString heading;
    } cases[] = {
        {kNumber, {false, false, false}, plainHeading},
        {kNumber, {false, true, false}, financeHeading},
        {quotation, {false, false, true}, financeHeading},
        {quotation, {false, true, true}, financeHeading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ywdh.toStdString() + (c.reprint.finance ? " finance" : " business"));
        platform().clearPortBytes();
        reprintSalesVoucher(db(), context(), c.ywdh, c.reprint);
        const QStringList lines = fromGbk(platform().portBytes(u"LPT1"_s)).split(u"\r\n"_s);
        ASSERT_GT(lines.size(), 9);
        EXPECT_EQ(lines[8], c.heading);
    }
    // The quotation's line: the model padded to 17 bytes, the bin last.
    const QStringList lines = fromGbk(platform().portBytes(u"LPT1"_s)).split(u"\r\n"_s);
    // The port still holds the loop's last case. The model takes 6 + 11 = 17 bytes; origin and
    // unit are empty on this line and leave 8 and 5 spaces.
    EXPECT_TRUE(lines[9].contains(u"桑塔纳"_s + sp(11) + sp(8) + sp(5)));
    EXPECT_TRUE(lines[9].endsWith(u"A-01"_s));
}

// Every print of each kind, at the issue and from the histories, in the report
// and in the text layout, shows the business date "yyyy-MM-dd" and the time
// "hh:mm:ss" whatever the system's locale; a report goes out under the print's
// own title.
TEST_P(SalesVoucherPrintTest, EveryPrintShowsTheDateAndTimeAlikeUnderItsOwnTitle)
{
    // A default-constructed QLocale copies the present default. The guard puts it back even when
    // an ASSERT leaves the test early, so later tests do not run under the German one.
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(systemLocale); });
    enum Print { Issue, Reprint, FinanceReprint, QuotationHistoryReprint };
    const struct {
        const char* ywdh;
        Print print;
        const char* title;
    } cases[] = {
        {"XS-240312-0001", Issue, "销售单"},        {"XS-240312-0001", Reprint, "销售单"},
        {"XS-240312-0001", FinanceReprint, "销售财务单"},
        {"BJ-240312-0001", Issue, "报价单"},        {"BJ-240312-0001", QuotationHistoryReprint, "报价单"},
        {"BJ-240312-0001", FinanceReprint, "报价财务单"},
        {"DB-240312-0001", Issue, "销售调拨单"},    {"DB-240312-0001", Reprint, "销售调拨单"},
        {"TH-240312-0001", Issue, "销售退货单"},    {"TH-240312-0001", Reprint, "销售退货单"},
        {"TH-240312-0001", FinanceReprint, "销售退货财务单"},
    };
    for (const auto& c : cases) {
        const QString number = QString::fromLatin1(c.ywdh);
        // Several cases share a number; its header and line are stored at the first of them and
        // reused by the others.
        if (headerRow(number).isEmpty()) {
            // Booked on the 12th at 09:05:07; the issue prints the window's date (the 14th) and now.
            header(number, u"2"_s, {{"ywrq", QDate(2024, 3, 12)}, {"ywsj", u"09:05:07"_s}, {"sl", 17}});
            line(number, 1, 30, {{"pjbm", u"P-7"_s}, {"zzsl", 17}});
        }
        const QString moment = c.print == Issue ? u"2024-03-14 10:30:00"_s : u"2024-03-12 09:05:07"_s;
        for (const bool report : {true, false}) {
            SCOPED_TRACE(number.toStdString() + " print " + std::to_string(c.print) + (report ? " report" : " text"));
            context().Parameters.dysz = report ? u"BG"_s : u"TZ"_s;
            platform().clearPortBytes();
            const size_t reports = platform().reports().size();
            if (c.print == Issue) {
                vouchers::VoucherHeader h = printedHeader();
                h.ywdh = number;
                // The kind is found from the number's prefix. The VAT tick is set for sales alone,
                // so plain and VAT prints both pass through this check.
                xs_print_ywdj(db(), context(), *salesKindOf(number), h, {0_money, 0_money, c.ywdh[0] == 'X'});
            } else {
                reprintSalesVoucher(db(), context(), number,
                                    {false, c.print == FinanceReprint, c.print == QuotationHistoryReprint});
            }
            if (report) {
                ASSERT_EQ(platform().reports().size(), reports + 1);
                EXPECT_EQ(platform().reports().back().title, QString::fromUtf8(c.title));
                EXPECT_TRUE(platform().reports().back().plainText.contains(u"业务日期："_s + moment))
                    << platform().reports().back().plainText.toStdString();
            } else {
                const QStringList lines = fromGbk(platform().portBytes(u"LPT1"_s)).split(u"\r\n"_s);
                ASSERT_GT(lines.size(), 6);
                EXPECT_TRUE(lines[2].endsWith(QString::fromUtf8(c.title))) << lines[2].toStdString();
                // The space after the seconds proves that nothing else, such as milliseconds,
                // follows the time.
                EXPECT_TRUE(lines[6].contains(u"业务日期："_s + moment + u' ')) << lines[6].toStdString();
            }
        }
    }
}

AXLE_ON_BOTH_ENGINES(SalesVoucherPrintTest);

}  // namespace
}  // namespace axle::test
