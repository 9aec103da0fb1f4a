/*
 * Builds one form that either moves part of a stock row to another store or writes it off,
 * depending on the kind given at construction. The opener calls loadRow and sets Move before the
 * user saves; showing the dialog fills in the date, operator and pick lists. Saving checks the
 * input against the loaded quantity, asks the user, and hands a StockMove to Move. The dialog
 * closes only when Move returns an empty text; a refusal or an error leaves it open with the input
 * kept.
 */
#include "stock/StockMoveDialog.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/UserContext.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "stock/StockWindowKit.h"
#include "platform/Platform.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

StockMoveDialog::StockMoveDialog(StockMoveKind kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    const bool transfer = kind == StockMoveKind::Transfer;
    setWindowTitle(transfer ? u"配件调仓"_s : u"配件报损"_s);

    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeLineEdit(this, u"cx"_s);
    cd = makeLineEdit(this, u"cd"_s);
    ck = makeLineEdit(this, u"ck"_s);
    jhdj = makeLineEdit(this, u"jhdj"_s);
    sl = makeLineEdit(this, u"sl"_s);
    dw = makeLineEdit(this, u"dw"_s);
    for (QLineEdit* shown : {pjbm, pjmc, cx, cd, ck, jhdj, sl, dw}) shown->setReadOnly(true);
    // One pointer serves both kinds, but the object name differs: trsl for a transfer, bssl for a
    // loss.
    trsl = makeLineEdit(this, transfer ? u"trsl"_s : u"bssl"_s);
    acceptNumberKeysOnly(trsl);
    // For a loss trck stays null, so code that both kinds run must test it or the kind first.
    if (transfer) trck = makeEditableCombo(this, u"trck"_s);
    pzr = makeEditableCombo(this, u"pzr"_s);
    rq = new QDateEdit(this);
    rq->setObjectName(u"rq"_s);
    rq->setDisplayFormat(u"yyyy-MM-dd"_s);
    czy = makeLineEdit(this, u"czy"_s);
    czy->setReadOnly(true);
    bz = makeLineEdit(this, u"bz"_s);
    BtnSave = makeButton(this, transfer ? u"调仓[&S]"_s : u"报损[&S]"_s, u"BtnSave"_s);
    BtnClose = makeButton(this, u"关闭[Esc]"_s, u"BtnClose"_s);
    connect(BtnSave, &QPushButton::clicked, this, &StockMoveDialog::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(u"配件编码:"_s, pjbm);
    form->addRow(u"配件名称:"_s, pjmc);
    form->addRow(u"车型:"_s, cx);
    form->addRow(u"产地:"_s, cd);
    form->addRow(transfer ? u"原仓库:"_s : u"仓库:"_s, ck);
    form->addRow(u"进货单价:"_s, jhdj);
    if (transfer) {
        form->addRow(u"库存数量:"_s, sl);
        form->addRow(u"单位:"_s, dw);
        form->addRow(u"调入数量:"_s, trsl);
        form->addRow(u"调入仓库:"_s, trck);
    } else {
        // Both fields exist for either kind, so loadRow can fill them without a test. A loss puts
        // them in no layout; unhidden, they would lie over the form's corner.
        sl->hide();
        dw->hide();
        form->addRow(u"报损数量:"_s, trsl);
    }
    form->addRow(u"批准人:"_s, pzr);
    form->addRow(transfer ? u"调仓日期:"_s : u"报损日期:"_s, rq);
    form->addRow(u"操作员:"_s, czy);
    form->addRow(u"备注:"_s, bz);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FormKeyNavigate(this);
}

void StockMoveDialog::loadRow(const Row& row)
{
    rowId_ = row.value(u"id"_s).toLongLong();
    // Kept as Money beside the formatted text, so the check on saving compares with the loaded
    // value and not with what the edit shows.
    shownQuantity_ = Money::fromVariant(row.value(u"sl"_s));
    // The object names double as column names here, so renaming one in the constructor would leave
    // its field blank. jhdj and sl are set separately because they are formatted as amounts.
    for (QLineEdit* edit : {pjbm, pjmc, cx, cd, ck, dw}) edit->setText(row.value(edit->objectName()).toString());
    jhdj->setText(Money::fromVariant(row.value(u"jhdj"_s)).text(Money::kCents));
    sl->setText(shownQuantity_.text(Money::kCents));
}

void StockMoveDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs on each show event, so the date goes back to today and the lists are filled again, while
// the quantity and remark are left alone.
void StockMoveDialog::FormShow()
{
    rq->setDate(Platform::instance().today());
    czy->setText(userContext().CurrentUserName);
    // Both lists share one guarded call: if filling the stores throws, the approvers are not
    // filled either, but the dialog still opens.
    runShowingErrors([this] {
        if (trck) fillDictionaryCombo(trck, catalogue::DictionaryKinds::Store);
        fillOperatorCombo(pzr);
    });
    trsl->setFocus();
}

void StockMoveDialog::BtnSaveClick()
{
    const bool transfer = kind_ == StockMoveKind::Transfer;
    // Only the chosen branch is evaluated, which keeps the null trck of a loss from being read.
    const auto refusal = transfer ? transferRefusal(trsl->text(), shownQuantity_, trck->currentText(), pzr->currentText())
                                  : lossRefusal(trsl->text(), shownQuantity_, pzr->currentText());
    if (refusal) {
        ShowMessageKind(refusal->text, u"1"_s);
        switch (refusal->field) {
        case MoveField::Quantity:
            // The refused text is focused and selected, so the next key typed replaces it. For the
            // combos this needs lineEdit(), which exists only because they are editable.
            trsl->setFocus();
            trsl->selectAll();
            break;
        case MoveField::TargetStore:
            trck->setFocus();
            trck->lineEdit()->selectAll();
            break;
        case MoveField::Approver:
            pzr->setFocus();
            pzr->lineEdit()->selectAll();
            break;
        }
        return;
    }
    StockMove move;
    move.stockId = rowId_;
    move.quantity = dialogNumber(trsl->text());
    move.targetStore = transfer ? trck->currentText().trimmed() : QString();
    move.approver = pzr->currentText().trimmed();
    move.operatorName = czy->text();
    move.remark = bz->text();
    move.date = rq->date();
    // The question shows the parsed number rather than the typed text, so the user confirms the
    // quantity as it was read.
    const QString quantity = move.quantity.text(Money::kCents);
    const QString question = transfer ? QString(u"您确定要将此配件调入 "_s + quantity + u" 个进 "_s + move.targetStore + u" 吗？"_s)
                                      : QString(u"您确定要将此配件报损 ["_s + quantity + u"] 个吗？"_s);
    if (!ShowMessageKind(question, u"4"_s, u"2"_s)) return;
    QString refused;
    // Move is called without a test, so the opener must have set it. A thrown error has been shown
    // when this returns; a refusal comes back as text and is shown below.
    if (!runShowingErrors([&] { refused = Move(move); }))
        return;
    if (!refused.isEmpty()) {
        ShowMessageKind(refused, u"1"_s);
        return;
    }
    ShowMessageKind(transfer ? u"配件调仓成功，请注意仓库及数量变化！"_s : u"配件报损成功，请注意库存变化！"_s, u"1"_s);
    // RefreshList may be left unset; calling an empty std::function would throw.
    if (RefreshList) RefreshList();
    accept();
}

}  // namespace axle::stock
