#include "PurchaseVoucherFixture.h"
#include "support/SourceTree.h"

#include "common/Settings.h"
#include "common/TextRoutines.h"
#include "purchasing/PurchaseIssue.h"
#include "purchasing/PurchaseReprint.h"
#include "purchasing/PurchaseVoucherPrint.h"
#include "purchasing/TForm_jhgl_rkd_js.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace axle::test {
namespace {

using namespace Qt::StringLiterals;
using namespace axle::purchasing;

const QString kNoPrinter = u"未安装打印机或打印机驱动程序错误？"_s;

QString sp(int count) { return QString(count, u' '); }

class PurchaseVoucherPrintTest : public PurchaseVoucherTest {
protected:
    void SetUp() override
    {
        PurchaseVoucherTest::SetUp();
        // A program folder of the test's own: the shipped templates and a footer setting.
        sourceFolder_ = programFolder();
        const QDir shipped(axle::test::sourcePath(QStringLiteral("Report")));
        ASSERT_TRUE(QDir().mkpath(home_.filePath(u"Report"_s)));
        for (const QString& file : {u"jhd.grf"_s, u"jhd_zzs.grf"_s})
            ASSERT_TRUE(QFile::copy(shipped.filePath(file), home_.filePath(u"Report/"_s + file)));
        setProgramFolder(home_.path());
        QSettings(settingsFile(), QSettings::IniFormat).setValue(u"print/footerText"_s, u"技术支持 12345"_s);

        CompanyInfo& company = context().Company;
        company = {u"鼎川汽配商行"_s, u"杭州市文一路8号"_s, u"0571-1234"_s, u"0571-5678"_s, u"欢迎惠顾"_s};
        SystemParameters& p = context().Parameters;
        p.dysz = u"TZ"_s;
        p.print_dydk = u"LPT1"_s;
        p.print_tz = u"1"_s;
        p.print_tzhs = u"2"_s;
        p.print_btdx = u"大号字体"_s;
        p.print_zzhs = u"3"_s;
        p.printpreview = u"N"_s;
    }
    void TearDown() override
    {
        setProgramFolder(sourceFolder_);
        PurchaseVoucherTest::TearDown();
    }

    // Posts the voucher so that its lines carry the tax rate, then prints it
    // with the window's header or another one.
    void print(const PurchasePrintAmounts& amounts, const std::optional<vouchers::VoucherHeader>& printed = {})
    {
        issuePurchaseVoucher(db(), context(), voucher, {}, IssueMode::Direct, clockTime());
        rk_print_ywdj(db(), context(), printed.value_or(voucher), amounts);
    }
    // A port of its own for the next print, so that each print's bytes stand apart.
    void usePort(int number) { context().Parameters.print_dydk = u"LPT%1"_s.arg(number); }
    // The text at the port, line by line (GBK read back).
    QStringList portLines()
    {
        const QByteArray bytes = platform().portBytes(context().Parameters.print_dydk);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = fromGbk(bytes).split(u"\r\n"_s);
        lines.removeLast();
        return lines;
    }

private:
    QTemporaryDir home_;
    QString sourceFolder_;
};

// The plain text layout, byte for byte: control sequences, title, head,
// lines, freight line, totals and footer, all widths counted in GBK bytes.
TEST_P(PurchaseVoucherPrintTest, TextPrintPlainLayout)
{
    print({10_money, 20_money, false});
    const QStringList expected = {
        u"\x1B@"_s,
        u"\x1Bj2"_s,
        u"\x1Bj2"_s,
        u"\x1C&"_s,
        u"\x1CW\x01"_s + sp(18) + u"鼎川汽配商行入库单"_s,
        QString(u"\x1CW"_s + QChar(0)),
        u" "_s,
        u"供应商名：华通配件"_s + sp(27) + u"发票类型：增值税发票"_s + sp(15) + u"业务单号：RK-240315-0001"_s,
        u"联系电话：0571-8888"_s + sp(26) + u"业务日期：2024-03-14 10:30:00"_s + sp(6) + u"付款方式：现金"_s,
        QString(106, u'-'),
        u"序号-零件编码----------零件名称--------------车型-----------产地----单位-数量-单价------金额------货位----"_s,
        u"1"_s + sp(4) + u"P-1"_s + sp(15) + u"刹车片"_s + sp(16) + u"桑塔纳"_s + sp(9) + u"上海"_s + sp(4) + u"个"_s
            + sp(3) + u"10"_s + sp(3) + u"5.00"_s + sp(6) + u"50.00"_s + sp(5) + u"A-01"_s,
        u"2"_s + sp(4) + u"P-2"_s + sp(15) + u"机油滤芯"_s + sp(14) + u"桑塔纳"_s + sp(9) + u"上海"_s + sp(4)
            + u"个"_s + sp(3) + u"2"_s + sp(4) + u"25.00"_s + sp(5) + u"50.00"_s + sp(5) + u"A-01"_s,
        QString(106, u'-'),
        sp(46) + u"运费：￥10.00"_s + sp(5) + u"优惠：￥20.00"_s + sp(6) + u"小  计：￥100.00"_s,
        u"金额大写：玖拾圆整"_s + sp(65) + u"合  计：￥90.00"_s,
        QString(106, u'-'),
        u"地址：杭州市文一路8号"_s + sp(20) + u"电    话：0571-1234"_s + sp(23) + u"传    真：0571-5678"_s,
        u"*** 欢迎惠顾 ***"_s + sp(67) + u"技术支持 12345"_s,
        u"业务员：张三"_s + sp(10) + u"发货人："_s + sp(14) + u"供应商签字："_s + sp(14) + u"收款人："_s + sp(13)
            + u"打包："_s + sp(10),
        u" "_s,
        u" "_s,
        u" "_s,
    };
    EXPECT_EQ(portLines(), expected);
    // The port gets GBK: "供应商名：" as its two-byte codes.
    EXPECT_TRUE(platform().portBytes(u"LPT1"_s).contains("\xB9\xA9\xD3\xA6\xC9\xCC\xC3\xFB\xA3\xBA"));
    EXPECT_TRUE(platform().messages().empty());
}

// The VAT layout: rate and tax columns, four decimals.
TEST_P(PurchaseVoucherPrintTest, TextPrintVatLayout)
{
    print({0_money, 0_money, true});
    const QStringList lines = portLines();
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[10], u"序号-零件编码----------零件名称--------------车型----------单位-数量-单价------金额--------税率-税额------"_s);
    EXPECT_EQ(lines[11], u"1"_s + sp(4) + u"P-1"_s + sp(15) + u"刹车片"_s + sp(16) + u"桑塔纳"_s + sp(8) + u"个"_s
                             + sp(3) + u"10"_s + sp(3) + u"5.0000"_s + sp(4) + u"50.0000"_s + sp(5) + u"17%"_s + sp(2)
                             + u"7.2650"_s);
    // Neither freight nor write-off: no freight line; the total is payable.
    EXPECT_EQ(lines[14], u"金额大写：壹佰圆整"_s + sp(65) + u"合  计：￥100.00"_s);
}

// The parameters and fields the layout depends on.
TEST_P(PurchaseVoucherPrintTest, TextPrintVariants)
{
    const struct {
        const char* name;
        std::function<void(UserContext&, vouchers::VoucherHeader&)> change;
        std::function<void(const QStringList&)> check;
    } cases[] = {
        {"no reverse feed", [](UserContext& c, vouchers::VoucherHeader&) { c.Parameters.print_tz = u"0"_s; },
         [](const QStringList& l) { EXPECT_EQ(l[1], u"\x1C&"_s); }},
        {"middle-sized title", [](UserContext& c, vouchers::VoucherHeader&) { c.Parameters.print_btdx = u"中号字体"_s; },
         [](const QStringList& l) { EXPECT_EQ(l[4], u"\x1C\x0E"_s + sp(18) + u"鼎川汽配商行入库单"_s); }},
        {"a long company name starts at the margin",
         [](UserContext& c, vouchers::VoucherHeader&) { c.Company.dwmc = QString(25, u'长'); },
         [](const QStringList& l) { EXPECT_EQ(l[4], u"\x1CW\x01"_s + QString(25, u'长') + u"入库单"_s); }},
        {"an unknown prefix prints no title line",
         [](UserContext&, vouchers::VoucherHeader& h) { h.ywdh = u"ZZ-1"_s; },
         [](const QStringList& l) { EXPECT_EQ(l[4], QString(u"\x1CW"_s + QChar(0))); }},
        {"an inbound transfer's title", [](UserContext&, vouchers::VoucherHeader& h) { h.ywdh = u"RD-1"_s; },
         [](const QStringList& l) { EXPECT_TRUE(l[4].endsWith(u"鼎川汽配商行入库调拨单"_s)); }},
        {"a supplier of 35 bytes or more is not padded",
         [](UserContext&, vouchers::VoucherHeader& h) { h.partner = QString(18, u'供'); },
         [](const QStringList& l) { EXPECT_EQ(l[7], u"供应商名："_s + QString(18, u'供') + u"发票类型：增值税发票"_s + sp(15) + u"业务单号：RK-240315-0001"_s); }},
        {"an empty footer text", [](UserContext& c, vouchers::VoucherHeader&) { c.Company.zjxx.clear(); },
         [](const QStringList& l) { EXPECT_EQ(l[l.size() - 5], sp(83) + u"技术支持 12345"_s); }},
        {"no feed after the print", [](UserContext& c, vouchers::VoucherHeader&) { c.Parameters.print_zzhs = u"0"_s; },
         [](const QStringList& l) { EXPECT_EQ(l.size(), 19); }},
    };
    int port = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeVoucher();
        const UserContext saved = context();
        vouchers::VoucherHeader printed = voucher;
        c.change(context(), printed);
        usePort(++port);
        print({0_money, 0_money, false}, printed);
        c.check(portLines());
        context() = saved;
    }
}

// A part name longer than its column is cut before a character that would not fit whole.
TEST_P(PurchaseVoucherPrintTest, TextPrintCutsWholeCharacters)
{
    db().exec(u"UPDATE JHGL002 SET pjmc = :n WHERE pjbm = 'P-1'"_s, {{"n", QString(u"A"_s + QString(12, u'滤'))}});
    print({0_money, 0_money, false});
    EXPECT_EQ(portLines()[11].section(u"P-1"_s, 1).trimmed().left(12), u"A"_s + QString(10, u'滤') + u' ');
}

// A number is never cut: a quantity wider than its column prints whole and
// pushes the rest of the line.
TEST_P(PurchaseVoucherPrintTest, TextPrintNeverCutsANumber)
{
    db().exec(u"UPDATE JHGL002 SET sl = 123.25 WHERE pjbm = 'P-1'"_s);
    print({0_money, 0_money, false});
    const QString row = portLines()[11];
    EXPECT_TRUE(row.contains(u"个"_s + sp(3) + u"123.255.00"_s)) << row.toStdString();
    EXPECT_TRUE(row.contains(u"616.25"_s)) << row.toStdString();
}

// Output failures and counts that are no numbers end the print with one message.
TEST_P(PurchaseVoucherPrintTest, TextPrintFailuresAreReported)
{
    const struct {
        const char* name;
        std::function<void()> fault;
    } cases[] = {
        {"the port refuses", [this] { platform().failPort(context().Parameters.print_dydk); }},
        {"feed count no number", [this] { context().Parameters.print_zzhs = u"x"_s; }},
        {"reverse feed count no number", [this] { context().Parameters.print_tzhs = u""_s; }},
    };
    int port = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeVoucher();
        const UserContext saved = context();
        const qsizetype before = platform().messageTexts().size();
        usePort(++port);
        c.fault();
        print({0_money, 0_money, false});
        EXPECT_EQ(platform().messageTexts().mid(before), QStringList{kNoPrinter});
        EXPECT_TRUE(platform().portBytes(context().Parameters.print_dydk).isEmpty());
        context() = saved;
    }
}

// The report print: the template by the VAT tick, the amounts in its format,
// the freight part only when there is freight or a write-off.
TEST_P(PurchaseVoucherPrintTest, ReportPrint)
{
    context().Parameters.dysz = u"BG"_s;
    const struct {
        PurchasePrintAmounts amounts;
        const char* title;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {{10_money, 20_money, false}, "入库单",
         {u"入 库 单"_s, u"运费：￥10.00"_s, u"优惠：￥20.00"_s, u"合  计：￥90.00"_s, u"金额大写：玖拾圆整"_s,
          u"产地"_s, u"上海"_s, u"货位"_s, u"50.00"_s}, {u"税率"_s}},
        {{0_money, 0_money, false}, "入库单", {u"合  计：￥100.00"_s}, {u"运费："_s}},
        {{0_money, 5_money, true}, "入库单",
         {u"优惠：￥5.0000"_s, u"合  计：￥95.0000"_s, u"税率"_s, u"17%"_s, u"7.2650"_s, u"50.0000"_s}, {u"货位"_s}},
        {{std::nullopt, 0_money, false}, "入库单", {u"合  计：￥100.00"_s}, {u"运费："_s}},
    };
    for (const auto& c : cases) {
        makeVoucher();
        const size_t before = platform().reports().size();
        print(c.amounts);
        ASSERT_EQ(platform().reports().size(), before + 1);
        const ReportRecord& report = platform().reports().back();
        SCOPED_TRACE(report.plainText.toStdString());
        EXPECT_EQ(report.title, QString::fromUtf8(c.title));
        EXPECT_EQ(report.target, ReportTarget::Printer);
        for (const QString& text : c.shown + QStringList{u"鼎川汽配商行"_s, u"华通配件"_s, u"RK-240315-0001"_s,
                                                       u"2024-03-14 10:30:00"_s, u"刹车片"_s, u"机油滤芯"_s,
                                                       u"***欢迎惠顾***"_s, u"张三"_s, u"急件"_s, u"供应商签字："_s})
            EXPECT_TRUE(report.plainText.contains(text)) << text.toStdString();
        EXPECT_FALSE(report.plainText.contains(u"客户签字"_s));
        for (const QString& text : c.hidden) EXPECT_FALSE(report.plainText.contains(text)) << text.toStdString();
    }
    context().Parameters.printpreview = u"Y"_s;
    makeVoucher();
    print({0_money, 0_money, false});
    EXPECT_EQ(platform().reports().back().target, ReportTarget::Preview);
    EXPECT_TRUE(platform().messages().empty());
}

// The issue dialog prints after the issue when its tick is set, and a
// print that fails still lets the window move on.
TEST_P(PurchaseVoucherPrintTest, TheDialogPrintsAfterTheIssue)
{
    context().Parameters.rk_dydj = u"1"_s;
    for (bool portFails : {false, true}) {
        SCOPED_TRACE(portFails);
        makeVoucher();
        usePort(portFails ? 3 : 2);
        if (portFails) platform().failPort(context().Parameters.print_dydk);
        TForm_jhgl_rkd_js dialog(voucher, TForm_jhgl_rkd_js::issueStep(voucher));
        platform().onModal<TForm_jhgl_rkd_js>([](TForm_jhgl_rkd_js& d) {
            d.yfyf->setText(u"8"_s);
            QTest::mouseClick(d.Btn_1, Qt::LeftButton);
        });
        EXPECT_EQ(Platform::instance().execModal(&dialog), QDialog::Accepted);
        EXPECT_EQ(headerRow().value("rk_bs").toString(), u"2"_s);
        if (portFails) {
            EXPECT_EQ(platform().messageTexts(), QStringList{kNoPrinter});
        } else {
            const QStringList lines = portLines();
            EXPECT_TRUE(lines[14].contains(u"运费：￥8.00"_s));  // the dialog's freight
            EXPECT_TRUE(lines[11].contains(u"17%"_s));           // the VAT tick at rate 17
        }
    }
}

// Every print of each kind, at the issue and from the history, in the report
// and in the text layout, shows the business date "yyyy-MM-dd" and the time
// "hh:mm:ss" whatever the system's locale; a report goes out under the kind's
// print title.
TEST_P(PurchaseVoucherPrintTest, EveryPrintShowsTheDateAndTimeAlikeUnderItsOwnTitle)
{
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(systemLocale); });
    const struct {
        const char* ywdh;
        const char* title;
    } kinds[] = {{"RK-240312-0001", "入库单"}, {"DH-240312-0001", "订货单"}, {"RD-240312-0001", "入库调拨单"},
                 {"RT-240312-0001", "入库退货单"}};
    int port = 1;
    for (const auto& kind : kinds) {
        const QString number = QString::fromLatin1(kind.ywdh);
        // Booked on the 12th at 09:05:07; the issue prints the window's date (the 14th) and now.
        db().exec(u"INSERT INTO JHGL001 (ywdh, ywrq, ywsj, rk_bs, sl, zjje, SOFT_ZFDMC) "
                  "VALUES (:ywdh, :ywrq, '09:05:07', '2', 17, 100, :tenant)"_s,
                  {{"ywdh", number}, {"ywrq", QDate(2024, 3, 12)}, {"tenant", kTenantCode}});
        for (const bool reprint : {false, true}) {
            const QString moment = reprint ? u"2024-03-12 09:05:07"_s : u"2024-03-14 10:30:00"_s;
            for (const bool report : {true, false}) {
                SCOPED_TRACE(number.toStdString() + (reprint ? " reprint" : " issue") + (report ? " report" : " text"));
                context().Parameters.dysz = report ? u"BG"_s : u"TZ"_s;
                usePort(++port);
                const size_t reports = platform().reports().size();
                if (reprint) {
                    reprintPurchaseVoucher(db(), context(), number);
                } else {
                    vouchers::VoucherHeader printed = voucher;
                    printed.ywdh = number;
                    rk_print_ywdj(db(), context(), printed, {0_money, 0_money, port % 4 == 2});
                }
                if (report) {
                    ASSERT_EQ(platform().reports().size(), reports + 1);
                    EXPECT_EQ(platform().reports().back().title, QString::fromUtf8(kind.title));
                    EXPECT_TRUE(platform().reports().back().plainText.contains(u"业务日期："_s + moment))
                        << platform().reports().back().plainText.toStdString();
                } else {
                    const QStringList lines = portLines();
                    ASSERT_GT(lines.size(), 8);
                    EXPECT_TRUE(lines[4].endsWith(QString::fromUtf8(kind.title))) << lines[4].toStdString();
                    EXPECT_TRUE(lines[8].contains(u"业务日期："_s + moment + u' ')) << lines[8].toStdString();
                }
            }
        }
    }
}

AXLE_ON_BOTH_ENGINES(PurchaseVoucherPrintTest);

}  // namespace
}  // namespace axle::test
