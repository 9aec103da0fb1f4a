#include "sales/SalesReturnLineDialogs.h"

#include "common/TData.h"
#include "platform/Platform.h"

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

vouchers::ReturnLinePreset presetOf(const Row& row, Money sl, const QString& storeKind, const QString& note)
{
    const auto text = [&](const char* field) { return row.value(QString::fromLatin1(field)).toString(); };
    return {text("pjbm"), text("pjmc"), text("cx"), text("cd"), text("ck"), storeKind, note, sl,
            Money::fromVariant(row.value(u"xsdj"_s))};
}

vouchers::ReturnLineDialogTexts texts(const QString& name)
{
    return {name, u"销售退货配件"_s, u"退回仓库:"_s, u"退回数量:"_s, u"退回单价:"_s, u"dj"_s, returnStoreQuestionText};
}

}  // namespace

TForm_xsgl_thd_add::TForm_xsgl_thd_add(vouchers::VoucherDocument& document, const Row& sold, QWidget* parent)
    : ReturnLineDialog(
          texts(u"Form_xsgl_thd_add"_s), presetOf(sold, Money::fromVariant(sold.value(u"sl_kt"_s)), u"0"_s, QString()),
          [returnable = Money::fromVariant(sold.value(u"sl_kt"_s))](Money quantity) {
              return vouchers::returnQuantityRefusal(quantity, returnable);
          },
          [&document, id = sold.value(u"id"_s).toLongLong()](const SalesReturnEntry& entry) {
              document.addLine(vouchers::returnLineValues(id, entry), Platform::instance().now().time());
          },
          parent)
{
}

TForm_xsgl_thd_edit::TForm_xsgl_thd_edit(vouchers::VoucherDocument& document, const Row& line, QWidget* parent)
    : ReturnLineDialog(
          texts(u"Form_xsgl_thd_edit"_s),
          presetOf(line, Money::fromVariant(line.value(u"sl"_s)), line.value(u"ck_bs"_s).toString(),
                   line.value(u"pjbz"_s).toString()),
          [sold = line.value(u"glth_id"_s).toLongLong()](Money quantity) {
              return vouchers::returnQuantityRefusal(quantity, soldLineReturnable(Data().Conn(), userContext(), sold));
          },
          [&document, id = line.value(u"id"_s).toLongLong()](const SalesReturnEntry& entry) {
              document.editLine(id, vouchers::returnLineValues(0, entry), Platform::instance().now().time());
          },
          parent)
{
}

}  // namespace axle::sales
