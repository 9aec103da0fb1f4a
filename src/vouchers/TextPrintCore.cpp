#include "vouchers/TextPrintCore.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TextRoutines.h"
#include "platform/Platform.h"

namespace axle::vouchers {

using namespace Qt::StringLiterals;

namespace {

QByteArray padded(const QByteArray& gbk, int width)
{
    return gbk.size() >= width ? gbk : gbk + QByteArray(width - gbk.size(), ' ');
}

QByteArray field(const QString& text, int width) { return padded(gbkFirstBytes(toGbk(text), width), width); }

QByteArray spaces(int count) { return QByteArray(std::max(count, 0), ' '); }

double number(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

// A count parameter of the text print; nothing for a text that is no whole number.
std::optional<int> lineCount(const QString& text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return std::max(count, 0);
}

QString yuan(Money value) { return u"￥"_s + value.text(Money::kCents); }

class Lines {
public:
    void line(const QByteArray& bytes) { out_ += bytes + "\r\n"; }
    QByteArray bytes() const { return out_; }

private:
    QByteArray out_;
};

void addTable(Lines& out, const TextVoucher& voucher)
{
    QByteArray heading;
    for (const TextColumn& column : voucher.columns) heading += toGbk(column.heading);
    out.line(heading);
    int counter = 0;
    for (const Row& row : voucher.lines) {
        ++counter;
        QByteArray text;
        for (const TextColumn& column : voucher.columns) {
            const QByteArray whole = toGbk(column.content(row, counter));
            const QByteArray value = column.kind == TextColumn::Number ? whole : gbkFirstBytes(whole, column.width);
            text += column.last ? value : padded(value, column.width);
        }
        out.line(text);
    }
}

}  // namespace

const VoucherTitle* voucherTitle(std::span<const VoucherTitle> titles, const QString& ywdh)
{
    for (const VoucherTitle& title : titles)
        if (ywdh.left(2) == QStringView(title.prefix)) return &title;
    return nullptr;
}

QString reportTitle(std::span<const VoucherTitle> titles, const QString& ywdh)
{
    const VoucherTitle* title = voucherTitle(titles, ywdh);
    return title ? QStringView(title->report).toString() : QString();
}

QString textTitle(std::span<const VoucherTitle> titles, const QString& ywdh)
{
    const VoucherTitle* title = voucherTitle(titles, ywdh);
    return title ? QStringView(title->text).toString() : QString();
}

QString printedMoment(const QDate& date, const QTime& time)
{
    return date.toString(u"yyyy-MM-dd"_s) + u' ' + time.toString(u"hh:mm:ss"_s);
}

QString printedMoment(const Row& voucher)
{
    // ywrq: a date on PostgreSQL, its "yyyy-MM-dd" text on SQLite; ywsj: "hh:mm:ss".
    const auto text = [&](const QString& column) { return voucher.value(column).toString().trimmed(); };
    return printedMoment(QDate::fromString(text(u"ywrq"_s).left(10), Qt::ISODate),
                         QTime::fromString(text(u"ywsj"_s), Qt::ISODate));
}

QByteArray gbkFirstBytes(const QByteArray& gbk, int count)
{
    int end = 0;
    while (end < gbk.size()) {
        const int step = (uchar(gbk[end]) >= 0x81 && end + 1 < gbk.size()) ? 2 : 1;
        if (end + step > count) break;
        end += step;
    }
    return gbk.left(end);
}

std::vector<TextColumn> voucherTextColumns(bool vat, const QString& price, const QString& amount, int plainAmountWidth,
                                           bool financeWidths)
{
    using Column = TextColumn;
    const auto text = [](const QString& column) { return [column](const Row& l, int) { return l.value(column).toString(); }; };
    const auto fixed = [](const QString& column, int decimals) {
        return [column, decimals](const Row& l, int) { return QString::number(number(l.value(column)), 'f', decimals); };
    };
    const auto plain = [](const QVariant& value) { return QString::number(number(value), 'g', 15); };
    const auto counter = [](const Row&, int n) { return QString::number(n); };
    const auto quantity = [plain](const Row& l, int) { return plain(l.value(u"sl"_s)); };
    if (vat) {
        return {
            {u"序号-"_s, 5, Column::Number, false, counter},
            {u"零件编码----------"_s, 18, Column::Text, false, text(u"pjbm"_s)},
            {u"零件名称--------------"_s, 22, Column::Text, false, text(u"pjmc"_s)},
            {u"车型----------"_s, 14, Column::Text, false, text(u"cx"_s)},
            {u"单位-"_s, 5, Column::Text, false, text(u"dw"_s)},
            {u"数量-"_s, 5, Column::Number, false, quantity},
            {u"单价------"_s, 10, Column::Number, false, fixed(price, 4)},
            {u"金额--------"_s, 12, Column::Number, false, fixed(amount, 4)},
            {u"税率-"_s, 5, Column::Number, false,
             [plain](const Row& l, int) { return QString(plain(l.value(u"zzsl_tz"_s)) + u'%'); }},
            {u"税额------"_s, 10, Column::Number, true, fixed(u"se"_s, 4)},
        };
    }
    return {
        {u"序号-"_s, 5, Column::Number, false, counter},
        {u"零件编码----------"_s, 18, Column::Text, false, text(u"pjbm"_s)},
        {u"零件名称--------------"_s, 22, Column::Text, false, text(u"pjmc"_s)},
        financeWidths ? TextColumn{u"车型-------------"_s, 17, Column::Text, false, text(u"cx"_s)}
                      : TextColumn{u"车型-----------"_s, 15, Column::Text, false, text(u"cx"_s)},
        {u"产地----"_s, 8, Column::Text, false, text(u"cd"_s)},
        {u"单位-"_s, 5, Column::Text, false, text(u"dw"_s)},
        {u"数量-"_s, 5, Column::Number, false, quantity},
        {u"单价------"_s, 10, Column::Number, false, fixed(price, 2)},
        {u"金额------"_s, plainAmountWidth, Column::Number, false, fixed(amount, 2)},
        financeWidths ? TextColumn{u"货位--"_s, 6, Column::Text, true, text(u"hw"_s)}
                      : TextColumn{u"货位----"_s, 8, Column::Text, true, text(u"hw"_s)},
    };
}

std::optional<QByteArray> textVoucherBytes(const UserContext& context, const TextVoucher& voucher)
{
    const SystemParameters& p = context.Parameters;
    const CompanyInfo& company = context.Company;
    const std::optional<int> feedBack = p.print_tz == "1"_L1 ? lineCount(p.print_tzhs) : std::optional<int>(0);
    const std::optional<int> feedAfter = lineCount(p.print_zzhs);
    if (!feedBack || !feedAfter) return std::nullopt;

    const QByteArray rule(106, '-');
    Lines out;
    out.line(QByteArray("\x1B@"));
    for (int i = 0; i < *feedBack; ++i) out.line(QByteArray("\x1Bj2"));
    out.line(QByteArray("\x1C&"));
    if (!voucher.title.isEmpty()) {
        const QByteArray name = toGbk(company.dwmc);
        const QByteArray size = p.print_btdx == u"中号字体"_s ? QByteArray("\x1C\x0E") : QByteArray("\x1CW\x01", 3);
        out.line(size + spaces((48 - int(name.size())) / 2) + name + toGbk(voucher.title));
    }
    out.line(QByteArray("\x1CW\x00", 3));
    out.line(QByteArray(" "));
    out.line(toGbk(voucher.partnerCaption) + padded(toGbk(voucher.partner), 35) + toGbk(u"发票类型："_s)
             + field(voucher.invoiceKind, 25) + toGbk(u"业务单号："_s + voucher.number));
    out.line(toGbk(u"联系电话："_s) + padded(toGbk(voucher.phone), 35) + toGbk(u"业务日期："_s)
             + field(voucher.moment, 25) + toGbk(u"付款方式："_s + voucher.paymentKind));
    out.line(rule);
    addTable(out, voucher);
    out.line(rule);
    if (voucher.freightLine) {
        out.line(spaces(46) + toGbk(u"运费："_s) + padded(toGbk(yuan(voucher.freight)), 12) + toGbk(u"优惠："_s)
                 + padded(toGbk(yuan(voucher.discount)), 13) + toGbk(u"小  计："_s + yuan(voucher.subtotal)));
    }
    out.line(toGbk(u"金额大写："_s) + padded(toGbk(AmountInCapitals(voucher.grandTotal)), 73)
             + toGbk(u"合  计："_s + yuan(voucher.grandTotal)));
    out.line(rule);
    out.line(toGbk(u"地址："_s) + padded(toGbk(company.dwdz), 35) + toGbk(u"电    话："_s) + padded(toGbk(company.dh), 32)
             + toGbk(u"传    真："_s + company.cz));
    const QString footer = company.zjxx.isEmpty() ? QString() : u"*** "_s + company.zjxx + u" ***"_s;
    out.line(padded(toGbk(footer), 83) + toGbk(printFooterText()));
    out.line(toGbk(u"业务员："_s) + padded(toGbk(voucher.salesman), 14) + toGbk(u"发货人："_s) + spaces(14)
             + padded(toGbk(voucher.signatureCaption), 26) + toGbk(u"收款人："_s) + spaces(13) + toGbk(u"打包："_s) + spaces(10));
    for (int i = 0; i < *feedAfter; ++i) out.line(QByteArray(" "));
    return out.bytes();
}

void printTextVoucher(const UserContext& context, const TextVoucher& voucher)
{
    const std::optional<QByteArray> bytes = textVoucherBytes(context, voucher);
    if (!bytes || !Platform::instance().writePort(context.Parameters.print_dydk, *bytes))
        ShowMessageKind(u"未安装打印机或打印机驱动程序错误？"_s, u"1"_s);
}

}  // namespace axle::vouchers
