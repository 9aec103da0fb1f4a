#include "purchasing/ReturnLineDialogs.h"

#include "common/TData.h"
#include "platform/Platform.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

vouchers::ReturnLineDialogTexts texts(const QString& name, const QString& caption, const QString& storeCaption)
{
    return {name, caption, storeCaption, u"退货数量:"_s, u"退货单价:"_s, u"jhdj"_s, storeQuestionText};
}

}  // namespace

TForm_jhgl_thd_add::TForm_jhgl_thd_add(vouchers::VoucherDocument& document, const Row& source, QWidget* parent)
    : ReturnLineDialog(
        texts(u"Form_jhgl_thd_add"_s, u"入库退货配件"_s, u"库存仓库:"_s),
        vouchers::sourceLinePreset(source, u"jhdj"_s,
                                   storeKindOf(Data().Conn(), userContext(), source.value(u"ck"_s).toString())),
        [returnable = Money::fromVariant(source.value(u"sl_kt"_s))](Money quantity) {
            return returnQuantityRefusal(quantity, returnable);
        },
        [&document, id = source.value(u"id"_s).toLongLong()](const ReturnLineEntry& entry) {
            document.addLine(vouchers::returnLineValues(id, entry), Platform::instance().now().time());
        },
        parent)
{
}

TForm_jhgl_thd_edit::TForm_jhgl_thd_edit(vouchers::VoucherDocument& document, const vouchers::DocumentLine& line,
                                         QWidget* parent)
    : ReturnLineDialog(
        texts(u"Form_jhgl_thd_edit"_s, u"入库退货配件修改"_s, u"退回仓库:"_s), vouchers::returnLinePreset(line),
        [source = line.source](Money quantity) {
            return returnQuantityRefusal(quantity, returnableQuantity(Data().Conn(), userContext(), source));
        },
        [&document, id = line.id](const ReturnLineEntry& entry) {
            document.editLine(id, vouchers::returnLineValues(0, entry), Platform::instance().now().time());
        },
        parent)
{
}

}  // namespace axle::purchasing
