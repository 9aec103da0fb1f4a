/*
 * Builds the grid columns and the descriptor of the sales and the quotation history windows from
 * one flag, then adds what each window has of its own. The descriptor goes through
 * SalesHistoryWindow to the shared base before the derived constructor bodies run, so those bodies
 * can already work on lineGrid. Reprinting tells the two apart later by VoucherKind, which the
 * quotation window sets itself and the sales window gets from its opener.
 */
#include "sales/TForm_xsgl_xslscx.h"

#include "common/ListWindowKit.h"
#include "common/TData.h"
#include "vouchers/CodeIcons.h"
#include "sales/SalesVoucherPrint.h"
#include "sales/TForm_xsgl_pjmx.h"
#include "sales/TForm_xsgl_xsd_jd_mx.h"
#include "platform/Platform.h"
#include "shell/MenuCommands.h"
#include "vouchers/VoucherWindowCommand.h"

#include <QShowEvent>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// Money to the cent, as the voucher windows show it; the footer sums with
// the currency sign.
const QString kMoney = u"0.00"_s;

// The cells keep the plain format and the sum gets its own: 1234.5 stands as 1234.50 in a row and
// as ￥1,234.50 in the footer, with the minus sign ahead of the currency sign.
GridColumn yuanSum(const QString& field, const QString& caption, int width)
{
    return summedAs({field, caption, true, width, kMoney}, u"￥,0.00;-￥,0.00"_s);
}

QList<GridColumn> headerColumns(bool quotation)
{
    QList<GridColumn> columns;
    if (quotation) columns << GridColumn{u"bj_bs"_s, u" "_s, true, 30};
    columns << GridColumn{u"ywrq"_s, u"业务日期"_s, true, 90} << GridColumn{u"ywdh"_s, u"业务单号"_s, true, 130}
            << GridColumn{u"khmc"_s, u"客户名称"_s, true, 160} << GridColumn{u"fkfs"_s, u"付款方式"_s}
            << GridColumn{u"fplx"_s, u"发票类型"_s} << yuanSum(u"zjje"_s, u"总计金额"_s, 90)
            << yuanSum(u"yfyf"_s, u"运输费"_s, 80) << yuanSum(u"yhje"_s, u"优惠金额"_s, 80)
            << yuanSum(u"ysje"_s, u"应收金额"_s, 90);
    // Quotations carry no paid amount, so this column must stay out of their grid.
    if (!quotation) columns << yuanSum(u"yisje"_s, u"己付金额"_s, 90);
    columns << yuanSum(u"bhsje"_s, u"不含税金额"_s, 110) << yuanSum(u"zzs"_s, u"税额"_s, 80)
            << GridColumn{u"zdy"_s, u"制单员"_s}
            << GridColumn{u"ywy"_s, u"业务员"_s} << GridColumn{u"bz"_s, quotation ? u"备注"_s : u"单据备注"_s, true, 140}
            << GridColumn{u"shy"_s, u"审核员"_s, false} << GridColumn{u"shrq"_s, u"审核日期"_s, false}
            << GridColumn{u"shbz"_s, u"审核摘要"_s, false};
    return columns;
}

// The position in the known list matters: the first sixteen entries, ck_dd to jhje, are placed by
// name through the order lists, while those from index 16 (se) on are appended as they stand. A
// column added ahead of se moves that boundary, and the number passed to mid() must move with it.
QList<GridColumn> lineColumns(bool quotation)
{
    // The real part's columns, then the billed ones; the costs hidden behind Space on the sales history.
    const QList<GridColumn> known = {
        {u"ck_dd"_s, u" "_s, true, 24},
        {u"ywrq"_s, u"业务日期"_s, true, 90},
        {u"ywdh"_s, u"业务单号"_s, true, 120},
        {u"khmc"_s, u"客户名称"_s, true, 140},
        {u"pjbm"_s, u"配件编码"_s, true, 100},
        {u"pjmc"_s, u"配件名称"_s, true, 130},
        {u"cx"_s, u"车型"_s},
        {u"cd"_s, u"产地"_s},
        {u"dw"_s, u"单位"_s, true, 50},
        {u"ck"_s, u"仓库"_s},
        {u"hw"_s, u"货位"_s},
        {u"sl"_s, u"数量"_s, true, 60, {}, true},
        {u"xsdj"_s, u"销售单价"_s, true, 80, kMoney},
        quotation ? GridColumn{u"xsje"_s, u"销售金额"_s, true, 80, kMoney} : yuanSum(u"xsje"_s, u"销售金额"_s, 80),
        {u"jhdj"_s, u"进货单价"_s, quotation, 80, kMoney},
        quotation ? yuanSum(u"jhje"_s, u"进货金额"_s, 80) : GridColumn{u"jhje"_s, u"进货金额"_s, false, 80, kMoney, true},
        yuanSum(u"se"_s, u"税额"_s, 80),
        {u"pjbm_dd"_s, u"开单编码"_s, true, 100},
        {u"pjmc_dd"_s, u"开单名称"_s, true, 120},
        {u"cx_dd"_s, u"开单车型"_s},
        {u"cd_dd"_s, u"开单产地"_s},
        {u"sl_dd"_s, u"开单数量"_s, true, 60, {}, !quotation},
        {u"xsdj_dd"_s, u"开单单价"_s, true, 80, kMoney},
        quotation ? GridColumn{u"xsje_dd"_s, u"开单金额"_s, true, 80, kMoney} : yuanSum(u"xsje_dd"_s, u"开单金额"_s, 80),
        {u"pjbz"_s, u"备注"_s, true, 120}};
    // A first-part column shows up where its field is named here. One left out is dropped without
    // notice, as ck_dd is for quotations, and so is a name that has no entry in the known list.
    const QStringList order = quotation
        ? QStringList{u"ywrq"_s, u"ywdh"_s, u"khmc"_s, u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"dw"_s, u"ck"_s,
                      u"hw"_s, u"sl"_s, u"jhdj"_s, u"jhje"_s, u"xsdj"_s, u"xsje"_s}
        : QStringList{u"ck_dd"_s, u"ywrq"_s, u"ywdh"_s, u"khmc"_s, u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"sl"_s,
                      u"xsdj"_s, u"xsje"_s, u"jhdj"_s, u"jhje"_s, u"cd"_s, u"dw"_s, u"ck"_s, u"hw"_s};
    QList<GridColumn> columns;
    for (const QString& field : order)
        for (const GridColumn& column : known)
            if (column.field == field) columns << column;
    // The tax and billed columns close both grids. (The line views hold no
    // net unit price and unit tax: those two columns are left out.)
    columns << known.mid(16);
    return columns;
}

vouchers::VoucherHistoryKind historyKind(bool quotation)
{
    // The values are matched to the fields of VoucherHistoryKind by position, so their order has
    // to follow that struct. Quotations filter on djzt with three fixed states, sales on fkzt with
    // the payment states of the sales family.
    vouchers::VoucherHistoryKind kind{
        quotation ? u"TForm_xsgl_bjlscx"_s : u"TForm_xsgl_xslscx"_s,
        quotation ? u"bjlscx"_s : u"xslscx"_s,
        quotation ? u"报价历史查询"_s : u"销售历史查询"_s,
        VoucherFamily::Sales,
        {u"khmc"_s, u"khmc_mx"_s, u"GridEh_xsd"_s, u"GridEh_xsd_mx"_s, u"R_xsd_"_s, u"R_xsmx_"_s, u"Btn_search"_s,
         u"Btn_1"_s, u"Btn_2"_s, u"RzBitBtn1"_s, u"Btn_3"_s, u"Btn_clear"_s, u"BtnMx_search"_s, u"Btnmx_2"_s,
         u"Btnmx_3"_s, u"Btnmx_1"_s},
        {u"客户名称:"_s, u"客户名:"_s, u"仓  库:"_s, u"打印旧单"_s, u"导出"_s},
        quotation ? u"单据状态:"_s : u"付款状态:"_s,
        quotation ? u"djzt"_s : u"fkzt"_s,
        quotation ? QStringList{u"全部未入"_s, u"部分转入"_s, u"全部己入"_s}
                  : voucherFamily(VoucherFamily::Sales).paymentStates,
        quotation,
        u"xsls_mx.grf"_s,
        headerColumns(quotation),
        lineColumns(quotation)};
    return kind;
}

}  // namespace

SalesHistoryWindow::SalesHistoryWindow(const vouchers::VoucherHistoryKind& kind, QWidget* parent)
    : vouchers::VoucherHistoryWindow(kind, parent)
{
}

void SalesHistoryWindow::reprint(const QString& number, bool archived, bool finance)
{
    // VoucherKind is read at the moment of printing, so a kind the opener sets after construction
    // still counts.
    runShowingErrors([&] { reprintSalesVoucher(Data().Conn(), userContext(), number, {archived, finance, VoucherKind == u"BJ"_s}); });
}

QVariantMap SalesHistoryWindow::linePrintParameters() const
{
    // The title follows the voucher number of the current line, so another current row can give
    // another heading. Without a title no parameter is passed at all.
    const QString title = salesReportTitle(lineGrid->value(u"ywdh"_s).toString());
    if (title.isEmpty()) return {};
    // "销 售 单" gives "销售明细单", "销售调拨单" gives "销售调拨明细单".
    QString plain = title;
    plain.remove(u' ');
    // Drops the closing "单" so that "明细单" can take its place; the spaces must be gone first, and a
    // title ending in another character would lose that one.
    plain.chop(1);
    return {{u"ywdh_mc"_s, QString(plain + u"明细单"_s)}};
}

TForm_xsgl_xslscx::TForm_xsgl_xslscx(QWidget* parent) : SalesHistoryWindow(historyKind(false), parent)
{
    vouchers::showCodeIcons(*lineGrid, u"ck_dd"_s);
    // Both cost columns start hidden in the sales layout, which is why this window has the toggle
    // and the quotation window, where they are visible, has none.
    costColumns = new CostColumnToggle(lineGrid, {u"jhdj"_s, u"jhje"_s});
}

void TForm_xsgl_xslscx::showEvent(QShowEvent* event)
{
    SalesHistoryWindow::showEvent(event);
    // A spontaneous show comes from the window system, for instance after minimising, and must not
    // undo what the user has toggled.
    if (!event->spontaneous()) costColumns->reset();
}

void TForm_xsgl_xslscx::openDetails(const QString& number) { showSalesVoucherLines(number); }

TForm_xsgl_bjlscx::TForm_xsgl_bjlscx(QWidget* parent) : SalesHistoryWindow(historyKind(true), parent)
{
    // Fixed here because the menu command passes no kind; reprint() compares against this very
    // text.
    VoucherKind = u"BJ"_s;
    // A virtual-billing line shows its real part in red, up to the tax column.
    lineGrid->setRowTextColour([grid = lineGrid](int row, const QString& field) {
        // With ck_dd at "1", sl and se turn red while sl_dd and pjbz keep their colour. The
        // invalid QColor stands for no colour of its own. ck_dd is read from the row although this
        // grid has no such column.
        const bool billedColumn = field.endsWith(u"_dd"_s) || field == u"pjbz"_s;
        return !billedColumn && grid->value(row, u"ck_dd"_s).toString() == u"1"_s ? QColor(Qt::red) : QColor();
    });
}

// A quotation's lines beside the sales lines carried from it.
void TForm_xsgl_bjlscx::openDetails(const QString& number)
{
    // The number must be set before the modal run starts; the viewer lives on the stack and is
    // gone when this returns.
    TForm_xsgl_xsd_jd_mx viewer(this);
    viewer.QuotationDetailNo = number;
    Platform::instance().execModal(&viewer);
}

void registerSalesHistoryCommands()
{
    for (const char* code : {"X4_2_1", "X4_6_1", "X4_8_1"})
        vouchers::registerListWindowCommand<TForm_xsgl_xslscx>(QString::fromLatin1(code));
    // The setup step is empty since the constructor has already fixed the kind.
    registerMenuCommand(u"X4_4_1"_s, [](const MenuPass&) {
        vouchers::openModalWindow<TForm_xsgl_bjlscx>([](TForm_xsgl_bjlscx&) {});
    });
}

}  // namespace axle::sales
