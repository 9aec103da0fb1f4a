/*
 * Configures the shared settlement window and its dialog for what customers owe. The window's
 * description names the receivable side, the columns and the reports, and its callbacks create the
 * dialog, show a voucher's sales lines and open the customer window. The constructors add no
 * behaviour of their own; they choose the description for the base class.
 */
#include "accounts/TForm_zwgl_yskjs.h"

#include "catalogue/TForm_khgl_khda.h"
#include "sales/TForm_xsgl_pjmx.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

const SettlementDialogKind& receivableDialog()
{
    // Made on first use, so receivableSide() is first asked for when a dialog is built, not during
    // program start.
    static const SettlementDialogKind kind{u"TForm_zwgl_yskjs_js"_s, u"应收款结算"_s,  u"结款[F1]"_s,
                                           u"应收金额:"_s,          u"实收金额:"_s,   u"本次收款:"_s,
                                           u"skr"_s,                u"收 款 人:"_s,   u"[收款人]不能为空！"_s,
                                           u"jkrq"_s,               u"结款日期:"_s,   u"jkbz"_s,
                                           u"结款备注:"_s,          &receivableSide()};
    return kind;
}

const SettlementWindowKind& receivableWindow()
{
    // The column field names are plain text that the compiler cannot check against the receivable
    // query; a renamed field has to be changed here too.
    static const SettlementWindowKind kind{
        u"TForm_zwgl_yskjs"_s,
        u"应收款结算"_s,
        u"客户名称"_s,
        u"yskjs_khmc"_s,
        u"结算[&S]"_s,
        u"qx212"_s,
        u"qx213"_s,
        u"qx214"_s,
        u"qx215"_s,
        u"收款历史"_s,
        u"客户资料"_s,
        {{u"js_bs"_s, u"选择"_s, true, 40},
         {u"ywrq"_s, u"日期"_s, true, 90},
         {u"ywdh"_s, u"单号"_s, true, 130},
         {u"khmc"_s, u"客户名称"_s, true, 160},
         coloured({u"ysje"_s, u"应收金额"_s, true, 90, u"0.00"_s, true}, Qt::red),
         coloured({u"yisje"_s, u"己收金额"_s, true, 90, u"0.00"_s, true}, Qt::darkGreen),
         coloured({u"sqje"_s, u"尚欠金额"_s, true, 90, u"0.00"_s, true}, Qt::darkRed),
         {u"fkfs"_s, u"支付方式"_s},
         {u"fplx"_s, u"发票类型"_s},
         {u"ywy"_s, u"业务员"_s},
         {u"hkrq"_s, u"还款日期"_s, true, 90},
         {u"bz"_s, u"备注"_s, true, 140}},
        u"xstjbb_cw.grf"_s,
        u"xstjbb_cw_hj.grf"_s,
        &receivableSide(),
        [](const SettlementStart& start, SettlementConfirm confirm, QWidget* parent) -> std::unique_ptr<SettlementDialog> {
            // The caller owns the dialog through the unique_ptr and must drop it before the parent
            // goes, since Qt deletes a parent's remaining children.
            return std::make_unique<TForm_zwgl_yskjs_js>(start, std::move(confirm), parent);
        },
        [](const QString& ywdh) { sales::showSalesVoucherLines(ywdh); },
        [] { vouchers::openModalWindow<catalogue::TForm_khgl_khda>([](catalogue::TForm_khgl_khda&) {}); }};
    return kind;
}

}  // namespace

TForm_zwgl_yskjs::TForm_zwgl_yskjs(QWidget* parent) : SettlementWindow(receivableWindow(), parent) {}

TForm_zwgl_yskjs_js::TForm_zwgl_yskjs_js(const SettlementStart& start, SettlementConfirm confirm, QWidget* parent)
    : SettlementDialog(receivableDialog(), start, std::move(confirm), parent)
{
}

}  // namespace axle::accounts
