#include "sales/SalesReturnLineDialogs.h"

#include "common/TData.h"
#include "platform/Platform.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

vouchers::ReturnLineDialogTexts texts(const QString& name)
{
    return {name, u"销售退货配件"_s, u"退回仓库:"_s, u"退回数量:"_s, u"退回单价:"_s, u"dj"_s, returnStoreQuestionText};
}

}  // namespace

TForm_xsgl_thd_add::TForm_xsgl_thd_add(vouchers::VoucherDocument& document, const Row& sold, QWidget* parent)
    : ReturnLineDialog(
        texts(u"Form_xsgl_thd_add"_s), vouchers::sourceLinePreset(sold, u"xsdj"_s, u"0"_s),
        [returnable = Money::fromVariant(sold.value(u"sl_kt"_s))](Money quantity) {
            return vouchers::returnQuantityRefusal(quantity, returnable);
        },
        [&document, id = sold.value(u"id"_s).toLongLong()](const SalesReturnEntry& entry) {
            document.addLine(vouchers::returnLineValues(id, entry), Platform::instance().now().time());
        },
        parent)
{
}

TForm_xsgl_thd_edit::TForm_xsgl_thd_edit(vouchers::VoucherDocument& document, const vouchers::DocumentLine& line,
                                         QWidget* parent)
    : ReturnLineDialog(
        texts(u"Form_xsgl_thd_edit"_s), vouchers::returnLinePreset(line),
        [sold = line.source](Money quantity) {
            return vouchers::returnQuantityRefusal(quantity, soldLineReturnable(Data().Conn(), userContext(), sold));
        },
        [&document, id = line.id](const SalesReturnEntry& entry) {
            document.editLine(id, vouchers::returnLineValues(0, entry), Platform::instance().now().time());
        },
        parent)
{
}

}  // namespace axle::sales
