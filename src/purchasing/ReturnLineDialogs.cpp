#include "purchasing/ReturnLineDialogs.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "vouchers/LineDialogParts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

QString amountText(double value) { return vouchers::lineNumberText(value); }

double amountOf(const QLineEdit* edit) { return Money::parseShown(edit->text()).value_or(Money()).toDouble(); }

}  // namespace

ReturnLineDialog::ReturnLineDialog(const QString& name, const QString& caption, const QString& storeCaption,
                                   const ReturnLinePreset& preset, QuantityCheck check, Save save, QWidget* parent)
    : QDialog(parent), preset_(preset), check_(std::move(check)), save_(std::move(save))
{
    setObjectName(name);
    setWindowTitle(caption);
    const auto shown = [this](const QString& field, const QString& text) {
        QLineEdit* edit = makeLineEdit(this, field);
        edit->setReadOnly(true);
        edit->setText(text);
        return edit;
    };
    pjbm = shown(u"pjbm"_s, preset.pjbm);
    pjmc = shown(u"pjmc"_s, preset.pjmc);
    cx = shown(u"cx"_s, preset.cx);
    cd = shown(u"cd"_s, preset.cd);
    ck = new QComboBox(this);
    ck->setObjectName(u"ck"_s);
    ck->installEventFilter(this);
    sl = makeLineEdit(this, u"sl"_s);
    sl->setText(amountText(preset.sl));
    jhdj = makeLineEdit(this, u"jhdj"_s);
    jhdj->setText(amountText(preset.jhdj));
    pjbz = makeLineEdit(this, u"pjbz"_s);
    pjbz->setText(preset.pjbz);
    Btn_save = makeButton(this, u"保存[F1]"_s, u"Btn_save"_s);
    Btn_close = makeButton(this, u"关闭[Esc]"_s, u"Btn_close"_s);

    auto* fields = new QGridLayout;
    vouchers::addLabelledRows(fields, this,
                                {{u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc}, {u"车型:"_s, cx}, {u"产地:"_s, cd},
                                 {storeCaption, ck}, {u"退货数量:"_s, sl}, {u"退货单价:"_s, jhdj},
                                 {u"退货备注:"_s, pjbz}});
    vouchers::layOutLineDialog(this, fields, Btn_save, Btn_close);

    connect(ck, &QComboBox::activated, this, &ReturnLineDialog::ckSelect);
    connect(Btn_save, &QPushButton::clicked, this, &ReturnLineDialog::Btn_saveClick);
}

void ReturnLineDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void ReturnLineDialog::FormShow()
{
    StoreKind = preset_.storeKind;
    ck->clear();
    try {
        for (const StoreChoice& store : returnStores(Data().Conn(), userContext()))
            ck->addItem(store.mc, store.storeKind);
    } catch (const DbError& error) {
        ShowMessageKind(error.text(), u"3"_s);
    }
    if (ck->findText(preset_.ck) < 0) ck->addItem(preset_.ck, preset_.storeKind);
    ck->setCurrentIndex(ck->findText(preset_.ck));
    sl->setFocus();
    sl->selectAll();
}

void ReturnLineDialog::ckSelect(int index) { StoreKind = ck->itemData(index).toString(); }

bool ReturnLineDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The store is chosen from the list: no typing, no Delete.
    if (watched == ck && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Delete || (!text.isEmpty() && text.at(0).isPrint())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ReturnLineDialog::Btn_saveClick()
{
    if (!numberFieldsValid({sl, jhdj})) return;
    const double quantity = amountOf(sl);
    if (const auto refusal = check_(quantity)) {
        ShowMessageKind(*refusal, u"1"_s);
        sl->setFocus();
        return;
    }
    if (!ShowMessageKind(storeQuestionText(ck->currentText(), StoreKind), QString(), u"2"_s)) return;
    try {
        save_({quantity, amountOf(jhdj), ck->currentText(), StoreKind, pjbz->text()});
    } catch (const DbError& error) {
        vouchers::showLineSaveFailure(error, dynamic_cast<const ReturnLineRefused*>(&error) != nullptr, sl);
        return;
    }
    accept();
}

void ReturnLineDialog::keyPressEvent(QKeyEvent* event)
{
    if (!vouchers::lineDialogKey(this, event, [this] { Btn_saveClick(); })) QDialog::keyPressEvent(event);
}

namespace {

ReturnLinePreset presetOf(const Row& row, double sl, const QString& storeKind)
{
    const auto text = [&](const char* field) { return row.value(QString::fromLatin1(field)).toString(); };
    return {text("pjbm"), text("pjmc"), text("cx"), text("cd"), text("ck"), storeKind, text("pjbz"), sl,
            row.value(u"jhdj"_s).toDouble()};
}

}  // namespace

TForm_jhgl_thd_add::TForm_jhgl_thd_add(const PurchaseVoucherHeader& header, const Row& source, QWidget* parent)
    : ReturnLineDialog(
          u"Form_jhgl_thd_add"_s, u"入库退货配件"_s, u"库存仓库:"_s,
          [&] {
              // The source line's own note is not the return's.
              ReturnLinePreset preset = presetOf(source, source.value(u"sl_kt"_s).toDouble(),
                                                 storeKindOf(Data().Conn(), userContext(), source.value(u"ck"_s).toString()));
              preset.pjbz.clear();
              return preset;
          }(),
          [returnable = source.value(u"sl_kt"_s).toDouble()](double quantity) {
              return returnQuantityRefusal(quantity, returnable);
          },
          [header, id = source.value(u"id"_s).toLongLong()](const ReturnLineEntry& entry) {
              addReturnLine(Data().Conn(), userContext(), header, id, entry);
          },
          parent)
{
}

TForm_jhgl_thd_edit::TForm_jhgl_thd_edit(const PurchaseVoucherHeader& header, const Row& line, QWidget* parent)
    : ReturnLineDialog(
          u"Form_jhgl_thd_edit"_s, u"入库退货配件修改"_s, u"退回仓库:"_s,
          presetOf(line, line.value(u"sl"_s).toDouble(), line.value(u"ck_bs"_s).toString()),
          [source = line.value(u"glth_id"_s).toLongLong()](double quantity) {
              return returnQuantityRefusal(quantity, returnableQuantity(Data().Conn(), userContext(), source));
          },
          [header, id = line.value(u"id"_s).toLongLong()](const ReturnLineEntry& entry) {
              editReturnLine(Data().Conn(), userContext(), header, id, entry);
          },
          parent)
{
}

}  // namespace axle::purchasing
