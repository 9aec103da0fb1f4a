#include "purchasing/ReturnLineDialogs.h"

#include "common/TData.h"
#include "platform/Platform.h"

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

ReturnLinePreset presetOf(const Row& row, Money sl, const QString& storeKind)
{
    const auto text = [&](const char* field) { return row.value(QString::fromLatin1(field)).toString(); };
    return {text("pjbm"), text("pjmc"), text("cx"), text("cd"), text("ck"), storeKind, text("pjbz"), sl,
            Money::fromVariant(row.value(u"jhdj"_s))};
}

vouchers::ReturnLineDialogTexts texts(const QString& name, const QString& caption, const QString& storeCaption)
{
    return {name, caption, storeCaption, u"退货数量:"_s, u"退货单价:"_s, u"jhdj"_s, storeQuestionText};
}

}  // namespace

TForm_jhgl_thd_add::TForm_jhgl_thd_add(vouchers::VoucherDocument& document, const Row& source, QWidget* parent)
    : ReturnLineDialog(
          texts(u"Form_jhgl_thd_add"_s, u"入库退货配件"_s, u"库存仓库:"_s),
          [&] {
              // The source line's own note is not the return's.
              ReturnLinePreset preset = presetOf(source, Money::fromVariant(source.value(u"sl_kt"_s)),
                                                 storeKindOf(Data().Conn(), userContext(), source.value(u"ck"_s).toString()));
              preset.pjbz.clear();
              return preset;
          }(),
          [returnable = Money::fromVariant(source.value(u"sl_kt"_s))](Money quantity) {
              return returnQuantityRefusal(quantity, returnable);
          },
          [&document, id = source.value(u"id"_s).toLongLong()](const ReturnLineEntry& entry) {
              document.addLine(vouchers::returnLineValues(id, entry), Platform::instance().now().time());
          },
          parent)
{
}

TForm_jhgl_thd_edit::TForm_jhgl_thd_edit(vouchers::VoucherDocument& document, const Row& line, QWidget* parent)
    : ReturnLineDialog(
          texts(u"Form_jhgl_thd_edit"_s, u"入库退货配件修改"_s, u"退回仓库:"_s),
          presetOf(line, Money::fromVariant(line.value(u"sl"_s)), line.value(u"ck_bs"_s).toString()),
          [source = line.value(u"glth_id"_s).toLongLong()](Money quantity) {
              return returnQuantityRefusal(quantity, returnableQuantity(Data().Conn(), userContext(), source));
          },
          [&document, id = line.value(u"id"_s).toLongLong()](const ReturnLineEntry& entry) {
              document.editLine(id, vouchers::returnLineValues(0, entry), Platform::instance().now().time());
          },
          parent)
{
}

}  // namespace axle::purchasing
