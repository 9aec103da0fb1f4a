/*
 * Configures the shared settlement window and its dialog for what is owed to suppliers. Static
 * descriptions carry the captions, columns, report names and the payable side, and the
 * constructors only pass them to the base classes. The window's description also holds the
 * callbacks that create the matching dialog, show a voucher's lines and open the supplier window.
 */
#include "accounts/TForm_zwgl_yfkjs.h"

#include "catalogue/TForm_khgl_gysda.h"
#include "purchasing/TForm_jhgl_pjmx.h"
#include "vouchers/VoucherWindowCommand.h"

namespace axle::accounts {

using namespace Qt::StringLiterals;

namespace {

const SettlementDialogKind& payableDialog()
{
    // The strings are matched by position, so a text added or moved here shifts the meaning of
    // those after it without a compile error.
    static const SettlementDialogKind kind{u"TForm_zwgl_yfkjs_js"_s, u"应付款结算"_s,  u"付款[F1]"_s,
                                           u"应付金额:"_s,          u"实付金额:"_s,   u"本次付款:"_s,
                                           u"fkr"_s,                u"付 款 人:"_s,   u"[付款人]不能为空！"_s,
                                           u"fkrq"_s,               u"付款日期:"_s,   u"fkbz"_s,
                                           u"付款备注:"_s,          &payableSide()};
    return kind;
}

const SettlementWindowKind& payableWindow()
{
    static const SettlementWindowKind kind{
        u"TForm_zwgl_yfkjs"_s,
        u"应付款结算"_s,
        u"供应商名称"_s,
        u"yfkjs_gysmc"_s,
        u"付款[&S]"_s,
        u"qx217"_s,
        QString(),
        u"qx218"_s,
        u"qx219"_s,
        u"付款历史"_s,
        u"供应商资料"_s,
        {{u"js_bs"_s, u"选择"_s, true, 40},
         {u"ywrq"_s, u"日期"_s, true, 90},
         {u"ywdh"_s, u"单号"_s, true, 130},
         {u"gysmc"_s, u"供应商名称"_s, true, 160},
         coloured({u"yfje"_s, u"应付金额"_s, true, 90, u"0.00"_s, true}, Qt::red),
         coloured({u"sfje"_s, u"己付金额"_s, true, 90, u"0.00"_s, true}, Qt::darkGreen),
         coloured({u"sqje"_s, u"尚欠金额"_s, true, 90, u"0.00"_s, true}, Qt::darkRed),
         {u"fkfs"_s, u"支付方式"_s},
         {u"fplx"_s, u"发票类型"_s},
         {u"ywy"_s, u"业务员"_s},
         {u"bz"_s, u"备注"_s, true, 140}},
        u"jhtjbb.grf"_s,
        u"jhtjbb_hj.grf"_s,
        &payableSide(),
        [](const SettlementStart& start, SettlementConfirm confirm, QWidget* parent) -> std::unique_ptr<SettlementDialog> {
            // The returned pointer owns the dialog although it also has a Qt parent: deleting it
            // first detaches it from the parent, so it must be released before the parent is
            // destroyed. The confirm callback is moved on, not copied.
            return std::make_unique<TForm_zwgl_yfkjs_js>(start, std::move(confirm), parent);
        },
        [](const QString& ywdh) {
            // The clicked voucher's number reaches the lines window through LinesVoucherNo.
            vouchers::openModalWindow<purchasing::TForm_jhgl_pjmx>(
                [&](purchasing::TForm_jhgl_pjmx& window) { window.LinesVoucherNo = ywdh; });
        },
        [] { vouchers::openModalWindow<catalogue::TForm_khgl_gysda>([](catalogue::TForm_khgl_gysda&) {}); }};
    return kind;
}

}  // namespace

TForm_zwgl_yfkjs::TForm_zwgl_yfkjs(QWidget* parent) : SettlementWindow(payableWindow(), parent) {}

TForm_zwgl_yfkjs_js::TForm_zwgl_yfkjs_js(const SettlementStart& start, SettlementConfirm confirm, QWidget* parent)
    : SettlementDialog(payableDialog(), start, std::move(confirm), parent)
{
}

}  // namespace axle::accounts
