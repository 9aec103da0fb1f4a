#include "vouchers/ReturnLineDialog.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/EngineErrors.h"
#include "vouchers/LineDialogParts.h"
#include "vouchers/StoreRule.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

namespace {

Money amountOf(const QLineEdit* edit) { return typedMoney(edit->text()).value_or(Money()); }

}  // namespace

ReturnLinePreset sourceLinePreset(const Row& source, const QString& priceColumn, const QString& storeKind)
{
    const auto text = [&](const char* field) { return source.value(QString::fromLatin1(field)).toString(); };
    return {text("pjbm"),
            text("pjmc"),
            text("cx"),
            text("cd"),
            text("ck"),
            storeKind,
            QString(),
            Money::fromVariant(source.value(u"sl_kt"_s)),
            Money::fromVariant(source.value(priceColumn))};
}

ReturnLinePreset returnLinePreset(const DocumentLine& line)
{
    return {line.pjbm, line.pjmc, line.cx, line.cd, line.ck, line.storeKind, line.note, line.sl, line.price};
}

ReturnLineDialog::ReturnLineDialog(const ReturnLineDialogTexts& texts, const ReturnLinePreset& preset, QuantityCheck check,
                                   Save save, QWidget* parent)
    : QDialog(parent), texts_(texts), preset_(preset), check_(std::move(check)), save_(std::move(save))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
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
    sl->setText(preset.sl.trimmedText());
    price = makeLineEdit(this, texts.priceName);
    price->setText(preset.price.trimmedText());
    pjbz = makeLineEdit(this, u"pjbz"_s);
    pjbz->setText(preset.pjbz);
    Btn_save = makeButton(this, u"保存[F1]"_s, u"Btn_save"_s);
    Btn_close = makeButton(this, u"关闭[Esc]"_s, u"Btn_close"_s);

    auto* fields = new QGridLayout;
    addLabelledRows(fields, this,
                                {{u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc}, {u"车型:"_s, cx}, {u"产地:"_s, cd},
                                 {texts.storeCaption, ck}, {texts.quantityCaption, sl}, {texts.priceCaption, price},
                                 {u"退货备注:"_s, pjbz}});
    layOutLineDialog(this, fields, Btn_save, Btn_close);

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
        ShowMessageKind(userMessage(error), u"3"_s);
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
    if (!numberFieldsValid({sl, price})) return;
    const Money quantity = amountOf(sl);
    if (const auto refusal = check_(quantity)) {
        ShowMessageKind(*refusal, u"1"_s);
        sl->setFocus();
        return;
    }
    if (const auto refusal = storeRefusal(ck->currentText())) {
        ShowMessageKind(*refusal, u"1"_s);
        ck->setFocus();
        return;
    }
    if (!ShowMessageKind(texts_.question(ck->currentText(), StoreKind), QString(), u"2"_s)) return;
    try {
        save_({quantity, amountOf(price), ck->currentText(), StoreKind, pjbz->text()});
    } catch (const DbError& error) {
        showLineSaveFailure(error, dynamic_cast<const ReturnLineRefused*>(&error) != nullptr, sl);
        return;
    }
    accept();
}

void ReturnLineDialog::keyPressEvent(QKeyEvent* event)
{
    if (!lineDialogKey(this, event, [this] { Btn_saveClick(); })) QDialog::keyPressEvent(event);
}

}  // namespace axle::vouchers
