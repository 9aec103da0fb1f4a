#pragma once

// The text print of a voucher of either family: plain text with printer
// control sequences, 106 columns, in GBK to the port of print_dydk. Widths
// count GBK bytes, so a Chinese character fills two columns. A text longer
// than its column is cut (never through a character); a number is never cut:
// one wider than its column prints whole and pushes the rest of the line.
// The family fills in the captions, the columns and the amounts.

#include "common/Money.h"
#include "common/UserContext.h"
#include "platform/Database.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace axle::vouchers {

// One column of the line table.
struct TextColumn {
    QString heading;  // the caption with its dashes, as printed
    int width;
    enum Kind { Text, Number } kind = Text;
    bool last = false;  // the last column is not padded
    std::function<QString(const Row& line, int counter)> content;
};

// What a family prints.
struct TextVoucher {
    QString title;           // by the number's prefix; empty: no title line
    QString partnerCaption;  // "客户名称：", "供应商名："
    QString signatureCaption = QStringLiteral("客户签字：");  // the partner's signature: "供应商签字：" on a purchase
    QString partner, phone, invoiceKind, number, moment, paymentKind, salesman;
    std::vector<TextColumn> columns;
    std::vector<Row> lines;
    bool freightLine = false;  // the freight, discount and subtotal line
    Money freight, discount, subtotal;
    Money grandTotal;
};

// A kind's print titles by the number's prefix: the report's ("入 库 单") and
// the text print's ("入库单").
struct VoucherTitle {
    const char16_t* prefix;
    const char16_t* report;
    const char16_t* text;
};
// The title of the number's prefix in a family's table; null for another prefix.
const VoucherTitle* voucherTitle(std::span<const VoucherTitle> titles, const QString& ywdh);
// Its report or text title; empty for another prefix.
QString reportTitle(std::span<const VoucherTitle> titles, const QString& ywdh);
QString textTitle(std::span<const VoucherTitle> titles, const QString& ywdh);

// The business date and time as every voucher print shows them (report and
// text print, at the issue and on a reprint), whatever the system's locale:
// "yyyy-MM-dd hh:mm:ss".
QString printedMoment(const QDate& date, const QTime& time);
// The same from a booked voucher's stored ywrq and ywsj.
QString printedMoment(const Row& voucher);

// The GBK bytes of a text cut to a width, never through a character.
QByteArray gbkFirstBytes(const QByteArray& gbk, int count);

// The voucher's bytes, or nothing when print_tzhs or print_zzhs is no whole number.
std::optional<QByteArray> textVoucherBytes(const UserContext& context, const TextVoucher& voucher);

// Writes the voucher to the port of print_dydk; any failure shows
// "未安装打印机或打印机驱动程序错误？".
void printTextVoucher(const UserContext& context, const TextVoucher& voucher);

// The line table of a voucher: the VAT layout (序号, 零件编码, 零件名称, 车型,
// 单位, 数量, 单价 and 金额 to four places, 税率 from zzsl_tz, 税额 from se) or the
// plain one (序号, 零件编码, 零件名称, 车型, 产地, 单位, 数量, 单价 and 金额 to two
// places, 货位), with the family's price and amount columns; the plain
// amount column is plainAmountWidth wide under its 10-byte heading. The
// finance widths give the plain layout's 车型 17 bytes and 货位 6.
std::vector<TextColumn> voucherTextColumns(bool vat, const QString& price, const QString& amount,
                                           int plainAmountWidth, bool financeWidths = false);

}  // namespace axle::vouchers
