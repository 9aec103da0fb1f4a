#include "purchasing/PurchaseVoucherPrint.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TextRoutines.h"
#include "platform/Platform.h"
#include "platform/ReportRenderer.h"
#include "purchasing/PurchaseVoucherKind.h"

#include <QDir>

#include <cmath>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

const QString kNoPrinter = u"未安装打印机或打印机驱动程序错误？"_s;

double number(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

// The amounts with what a reprint stored.
struct PrintAmounts : PurchasePrintAmounts {
    std::optional<StoredVoucher> stored;
};

// What the print asks to be paid: total + freight − write-off.
double payable(const PurchaseVoucherHeader& header, const PrintAmounts& amounts)
{
    if (amounts.stored) return amounts.stored->payable;
    return header.total + amounts.freight.value_or(0) - amounts.writeOff;
}

// Freight and discount are printed only when there is either.
bool showsFreightLine(const PrintAmounts& amounts)
{
    return amounts.writeOff != 0 || amounts.freight.value_or(0) != 0;
}

// The business date and time printed: the stored time on a reprint, else now.
QString businessMoment(const PurchaseVoucherHeader& header, const PrintAmounts& amounts)
{
    const QString time = amounts.stored ? amounts.stored->time : Platform::instance().now().toString(u"hh:mm:ss"_s);
    return header.ywrq.toString(u"yyyy-MM-dd"_s) + u' ' + time;
}

std::vector<Row> printedLines(Database& db, const UserContext& context, const PurchaseVoucherHeader& header,
                              const PrintAmounts& amounts)
{
    return purchaseVoucherLines(db, context, header.ywdh, amounts.stored && amounts.stored->archived);
}

// ---- report print

void printReportVoucher(Database& db, const UserContext& context, const PurchaseVoucherHeader& header,
                        const PrintAmounts& amounts)
{
    // "￥0.0000" on the VAT template and on every reprint, else "￥0.00"
    const int decimals = amounts.vat || amounts.stored ? 4 : 2;
    const auto yuan = [&](double value) { return QString(u"￥"_s + QString::number(value, 'f', decimals)); };
    const CompanyInfo& company = context.Company;
    ReportData data;
    data.parameters = {
        {u"gsmc"_s, company.dwmc},
        {u"gsdz"_s, company.dwdz},
        {u"gsdh"_s, company.dh},
        {u"gscz"_s, company.cz},
        {u"zjxx"_s, QString(u"***"_s + company.zjxx + u"***"_s)},
        {u"xsdisnot"_s, purchaseReportTitle(header.ywdh)},
        {u"khmc"_s, header.gysmc},
        {u"lxdh"_s, header.lxdh},
        {u"ywdh"_s, header.ywdh},
        {u"fkfs"_s, header.fkfs},
        {u"fplx"_s, header.fplx},
        {u"ywrq"_s, businessMoment(header, amounts)},
        {u"bz"_s, header.bz},
        {u"ywy"_s, header.ywy},
        {u"yhje"_s, yuan(amounts.writeOff)},
        {u"hjje"_s, yuan(payable(header, amounts))},
        {u"hjje_dx"_s, AmountInCapitals(payable(header, amounts))},
    };
    if (amounts.freight) data.parameters.insert(u"yfyf"_s, yuan(*amounts.freight));
    data.showSection(1, showsFreightLine(amounts));
    for (Row& row : printedLines(db, context, header, amounts)) data.rows.push_back(std::move(row));

    const QString file = amounts.vat ? u"jhd_zzs.grf"_s : u"jhd.grf"_s;
    const ReportTarget target =
        context.Parameters.printpreview == "Y"_L1 ? ReportTarget::Preview : ReportTarget::Printer;
    QString error;
    if (!printReport(QDir(programFolder()).filePath(u"Report/"_s + file), data, target, &error))
        ShowMessageKind(error, u"3"_s);
}

// ---- text print: widths count GBK bytes

// The first bytes of a GBK text, never half a character.
QByteArray firstBytes(const QByteArray& gbk, int count)
{
    int end = 0;
    while (end < gbk.size()) {
        const int step = (uchar(gbk[end]) >= 0x81 && end + 1 < gbk.size()) ? 2 : 1;
        if (end + step > count) break;
        end += step;
    }
    return gbk.left(end);
}

QByteArray padded(const QByteArray& gbk, int width)
{
    return gbk.size() >= width ? gbk : gbk + QByteArray(width - gbk.size(), ' ');
}

QByteArray field(const QString& text, int width) { return padded(firstBytes(toGbk(text), width), width); }

QByteArray spaces(int count) { return QByteArray(std::max(count, 0), ' '); }

// A quantity or rate as a plain number: 2, 2.5, 17.
QString plainNumber(const QVariant& value) { return QString::number(number(value), 'g', 15); }

QString fixed(const QVariant& value, int decimals) { return QString::number(number(value), 'f', decimals); }

struct TextColumn {
    const char16_t* heading;  // caption and dashes: exactly the width
    int width;
    bool last;                // the last column is not padded
    QString (*content)(const Row& line, int counter);
};

QString rowText(const Row& line, const char* column) { return line.value(QString::fromLatin1(column)).toString(); }

const TextColumn kVatColumns[] = {
    {u"序号-", 5, false, [](const Row&, int n) { return QString::number(n); }},
    {u"零件编码----------", 18, false, [](const Row& l, int) { return rowText(l, "pjbm"); }},
    {u"零件名称--------------", 22, false, [](const Row& l, int) { return rowText(l, "pjmc"); }},
    {u"车型----------", 14, false, [](const Row& l, int) { return rowText(l, "cx"); }},
    {u"单位-", 5, false, [](const Row& l, int) { return rowText(l, "dw"); }},
    {u"数量-", 5, false, [](const Row& l, int) { return plainNumber(l.value(u"sl"_s)); }},
    {u"单价------", 10, false, [](const Row& l, int) { return fixed(l.value(u"jhdj"_s), 4); }},
    {u"金额--------", 12, false, [](const Row& l, int) { return fixed(l.value(u"jhje"_s), 4); }},
    {u"税率-", 5, false, [](const Row& l, int) { return QString(plainNumber(l.value(u"zzsl_tz"_s)) + u'%'); }},
    {u"税额------", 10, true, [](const Row& l, int) { return fixed(l.value(u"se"_s), 4); }},
};

const TextColumn kPlainColumns[] = {
    {u"序号-", 5, false, [](const Row&, int n) { return QString::number(n); }},
    {u"零件编码----------", 18, false, [](const Row& l, int) { return rowText(l, "pjbm"); }},
    {u"零件名称--------------", 22, false, [](const Row& l, int) { return rowText(l, "pjmc"); }},
    {u"车型-----------", 15, false, [](const Row& l, int) { return rowText(l, "cx"); }},
    {u"产地----", 8, false, [](const Row& l, int) { return rowText(l, "cd"); }},
    {u"单位-", 5, false, [](const Row& l, int) { return rowText(l, "dw"); }},
    {u"数量-", 5, false, [](const Row& l, int) { return plainNumber(l.value(u"sl"_s)); }},
    {u"单价------", 10, false, [](const Row& l, int) { return fixed(l.value(u"jhdj"_s), 2); }},
    {u"金额------", 10, false, [](const Row& l, int) { return fixed(l.value(u"jhje"_s), 2); }},
    {u"货位----", 8, true, [](const Row& l, int) { return rowText(l, "hw"); }},
};

// A count parameter of the text print; nothing for a text that is no whole number.
std::optional<int> lineCount(const QString& text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return std::max(count, 0);
}

class TextVoucher {
public:
    void line(const QByteArray& bytes) { out_ += bytes + "\r\n"; }
    void line(const QString& text) { line(toGbk(text)); }
    QByteArray bytes() const { return out_; }

private:
    QByteArray out_;
};

template <size_t N>
void addTable(TextVoucher& out, const TextColumn (&columns)[N], const std::vector<Row>& lines)
{
    QByteArray heading;
    for (const TextColumn& column : columns) heading += toGbk(QStringView(column.heading).toString());
    out.line(heading);
    int counter = 0;
    for (const Row& row : lines) {
        ++counter;
        QByteArray text;
        for (const TextColumn& column : columns) {
            const QByteArray value = firstBytes(toGbk(column.content(row, counter)), column.width);
            text += column.last ? value : padded(value, column.width);
        }
        out.line(text);
    }
}

// The voucher as the text printer gets it, or nothing when a count parameter is no number.
std::optional<QByteArray> textVoucher(const UserContext& context, const PurchaseVoucherHeader& header,
                                      const PrintAmounts& amounts, const std::vector<Row>& lines)
{
    const SystemParameters& p = context.Parameters;
    const CompanyInfo& company = context.Company;
    const std::optional<int> feedBack = p.print_tz == "1"_L1 ? lineCount(p.print_tzhs) : std::optional<int>(0);
    const std::optional<int> feedAfter = lineCount(p.print_zzhs);
    if (!feedBack || !feedAfter) return std::nullopt;

    const QByteArray rule(106, '-');
    TextVoucher out;
    out.line(QByteArray("\x1B@"));
    for (int i = 0; i < *feedBack; ++i) out.line(QByteArray("\x1Bj2"));
    out.line(QByteArray("\x1C&"));
    if (const PurchaseVoucherKind* kind = purchaseKindStarting(header.ywdh)) {
        const QByteArray name = toGbk(company.dwmc);
        const QByteArray size = p.print_btdx == u"中号字体"_s ? QByteArray("\x1C\x0E") : QByteArray("\x1CW\x01", 3);
        out.line(size + spaces((48 - int(name.size())) / 2) + name + toGbk(kind->printTitles.text));
    }
    out.line(QByteArray("\x1CW\x00", 3));
    out.line(QByteArray(" "));
    const QString moment = businessMoment(header, amounts);
    out.line(toGbk(u"供应商名："_s) + padded(toGbk(header.gysmc), 35) + toGbk(u"发票类型："_s) + field(header.fplx, 25)
             + toGbk(u"业务单号："_s + header.ywdh));
    out.line(toGbk(u"联系电话："_s) + padded(toGbk(header.lxdh), 35) + toGbk(u"业务日期："_s) + field(moment, 25)
             + toGbk(u"付款方式："_s + header.fkfs));
    out.line(rule);
    if (amounts.vat) addTable(out, kVatColumns, lines);
    else addTable(out, kPlainColumns, lines);
    out.line(rule);
    const auto yuan = [](double value) { return QString(u"￥"_s + QString::number(value, 'f', 2)); };
    if (amounts.freight && showsFreightLine(amounts)) {
        out.line(spaces(46) + toGbk(u"运费："_s) + padded(toGbk(yuan(*amounts.freight)), 12) + toGbk(u"优惠："_s)
                 + padded(toGbk(yuan(amounts.writeOff)), 13) + toGbk(u"小  计："_s + yuan(header.total)));
    }
    const double due = payable(header, amounts);
    out.line(toGbk(u"金额大写："_s) + padded(toGbk(AmountInCapitals(due)), 73) + toGbk(u"合  计："_s + yuan(due)));
    out.line(rule);
    out.line(toGbk(u"地址："_s) + padded(toGbk(company.dwdz), 35) + toGbk(u"电    话："_s) + padded(toGbk(company.dh), 32)
             + toGbk(u"传    真："_s + company.cz));
    const QString footer = company.zjxx.isEmpty() ? QString() : u"*** "_s + company.zjxx + u" ***"_s;
    out.line(padded(toGbk(footer), 83) + toGbk(printFooterText()));
    out.line(toGbk(u"业务员："_s) + padded(toGbk(header.ywy), 14) + toGbk(u"发货人："_s) + spaces(14)
             + toGbk(u"客户签字："_s) + spaces(16) + toGbk(u"收款人："_s) + spaces(13) + toGbk(u"打包："_s) + spaces(10));
    for (int i = 0; i < *feedAfter; ++i) out.line(QByteArray(" "));
    return out.bytes();
}

void printTextVoucher(Database& db, const UserContext& context, const PurchaseVoucherHeader& header,
                      const PrintAmounts& amounts)
{
    const std::optional<QByteArray> bytes =
        textVoucher(context, header, amounts, printedLines(db, context, header, amounts));
    if (!bytes || !Platform::instance().writePort(context.Parameters.print_dydk, *bytes))
        ShowMessageKind(kNoPrinter, u"1"_s);
}

}  // namespace

QString purchaseReportTitle(const QString& ywdh)
{
    const PurchaseVoucherKind* kind = purchaseKindStarting(ywdh);
    return kind ? kind->printTitles.report : QString();
}

QString purchaseTextTitle(const QString& ywdh)
{
    const PurchaseVoucherKind* kind = purchaseKindStarting(ywdh);
    return kind ? kind->printTitles.text : QString();
}

std::vector<Row> purchaseVoucherLines(Database& db, const UserContext& context, const QString& ywdh, bool archived)
{
    return db.rows(u"SELECT pjbm, pjmc, cx, cd, dw, sl, jhdj, jhje, se, zzsl / 100.0 AS zzsl, zzsl AS zzsl_tz, ck, hw FROM "_s
                       + (archived ? u"JHGL005"_s : u"JHGL002"_s)
                       + u" WHERE SOFT_ZFDMC = :tenant AND ywdh = :ywdh ORDER BY id"_s,
                   {{u"tenant"_s, context.TenantCode}, {u"ywdh"_s, ywdh}});
}

void rk_print_ywdj(Database& db, const UserContext& context, const PurchaseVoucherHeader& header,
                   const PurchasePrintAmounts& amounts, const std::optional<StoredVoucher>& stored)
{
    const PrintAmounts printed{amounts, stored};
    if (context.Parameters.dysz == "BG"_L1) printReportVoucher(db, context, header, printed);
    else printTextVoucher(db, context, header, printed);
}

}  // namespace axle::purchasing
