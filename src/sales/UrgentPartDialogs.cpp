/*
 * Runs the dialogs that add an urgent part to a sales-family voucher or edit such a line. An
 * opener finds the dialog classes by voucher kind and runs one modally; one base class does the
 * work for both modes. Its constructor builds the fields and presets them from the subject's row,
 * and saving goes from the number check through typedLine() and the rule check to write(). The
 * dialog stores nothing itself: it calls the subject's write step and, after success, its saved
 * step.
 */
#include "sales/UrgentPartDialogs.h"

#include "catalogue/Dictionary.h"
#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"
#include "stock/StockPopups.h"
#include "vouchers/LineDialogParts.h"
#include "vouchers/VoucherDocument.h"

#include <QGridLayout>
#include <QKeyEvent>

#include <functional>
#include <memory>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

const QString kUnitKind = u"单位"_s;

QString numberText(Money value) { return value.trimmedText(); }

// Text that is no number yields Money() instead of an error. The save paths therefore run
// numberFieldsValid first, while jhdjChange relies on the fallback during typing.
Money typedMoney(const QLineEdit* edit) { return axle::typedMoney(edit->text()).value_or(Money()); }

// The dialog classes of each kind with urgent parts.
struct UrgentDialogClasses {
    // Compared by address, so it must point to the one shared object of the kind.
    const SalesVoucherKind* kind;
    using Maker = std::function<std::unique_ptr<UrgentPartDialog>(const UrgentLineSubject&)>;
    Maker add, edit;
};

// Binds the two dialog types, not dialogs: nothing is built until add or edit is called with a
// subject.
template <class Add, class Edit>
UrgentDialogClasses classes(const SalesVoucherKind& kind)
{
    return {&kind, [](const UrgentLineSubject& s) { return std::make_unique<Add>(s); },
            [](const UrgentLineSubject& s) { return std::make_unique<Edit>(s); }};
}

// Finds the row by the identity of the kind object, not by its content, so a copy of salesKind()
// would not match. The table is built on the first call and keeps the addresses for the rest of
// the program. A null result means the kind has no urgent dialogs, and both openers then do
// nothing.
const UrgentDialogClasses* dialogClassesOf(const SalesVoucherKind& kind)
{
    static const UrgentDialogClasses table[] = {
        classes<TForm_xsgl_xsd_jj, TForm_xsgl_xsd_jj_edit>(salesKind()),
        classes<TForm_xsgl_bjd_jj, TForm_xsgl_bjd_jj_edit>(quotationKind()),
        classes<TForm_xsgl_dbd_jj, TForm_xsgl_dbd_jj_edit>(outboundTransferKind()),
    };
    for (const UrgentDialogClasses& row : table)
        if (row.kind == &kind) return &row;
    return nullptr;
}

// The kind must have an entry in urgentPartKindOf, since the result is handed on as a reference.
const UrgentPartKind& urgentKindFor(const SalesVoucherKind& kind)
{
    const UrgentPartKind* urgent = urgentPartKindOf(kind);
    Q_ASSERT(urgent);
    return *urgent;
}

}  // namespace

void openUrgentPartDialog(const UrgentLineSubject& subject)
{
    if (const UrgentDialogClasses* classes = dialogClassesOf(subject.kind))
        Platform::instance().execModal(classes->add(subject).get());
}

void openUrgentLineEdit(const UrgentLineSubject& subject)
{
    const UrgentDialogClasses* classes = dialogClassesOf(subject.kind);
    // Editing needs a row to fill the fields from; without one no dialog opens.
    if (classes && subject.row) Platform::instance().execModal(classes->edit(subject).get());
}

UrgentPartDialog::UrgentPartDialog(const UrgentLineSubject& subject, const UrgentPartKind& kind, Mode mode,
                                   const QString& name)
    : QDialog(subject.parent), write_(subject.write), saved_(subject.saved), kind_(kind), mode_(mode)
{
    setObjectName(name);
    setWindowTitle(mode == Mode::Add ? u"急件"_s : u"急件修改"_s);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    dw = makeEditableCombo(this, u"dw"_s);
    sl = makeLineEdit(this, u"sl"_s);
    xsdj = makeLineEdit(this, u"xsdj"_s);
    Btn_1 = makeButton(this, u"保存[F1]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭[Esc]"_s, u"Btn_2"_s);

    auto* fields = new QGridLayout;
    // The edit form has the seven line fields alone. The fetching fields, sl_nh to bz, are created
    // just for adding, so code shared by both modes must test the mode or the pointer before it
    // touches them.
    if (mode == Mode::Edit) {
        vouchers::addLabelledRows(fields, this,
                                  {{u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc}, {u"车型:"_s, cx}, {u"产地:"_s, cd},
                                   {u"单位:"_s, dw}, {u"数量:"_s, sl}, {u"单价:"_s, xsdj}});
    } else {
        sl_nh = makeLineEdit(this, u"sl_nh"_s);
        showNumberInFormat(sl_nh, u",0.00;-,0.00"_s);
        showNumberInFormat(sl, u",0.00;-,0.00"_s);
        jhdj = makeLineEdit(this, u"jhdj"_s);
        fkfs = makeEditableCombo(this, u"fkfs"_s);
        nhr = makeEditableCombo(this, u"nhr"_s);
        nhrq = makeDatePicker(this, u"nhrq"_s);
        gysmc = makeLineEdit(this, u"gysmc"_s);
        bz = makeLineEdit(this, u"bz"_s);
        vouchers::addLabelledRows(fields, this,
                                  {{u"配件编码:"_s, pjbm},
                                   {u"配件名称:"_s, pjmc},
                                   {u"车型:"_s, cx},
                                   {u"产地:"_s, cd},
                                   {u"单位:"_s, dw},
                                   {u"拿货数量:"_s, sl_nh},
                                   {kind.soldCaption, sl},
                                   {u"拿货单价:"_s, jhdj},
                                   {kind.priceCaption, xsdj},
                                   {u"付款方式:"_s, fkfs},
                                   {u"拿货人:"_s, nhr},
                                   {u"拿货日期:"_s, nhrq},
                                   {u"供应商名称:"_s, gysmc},
                                   {u"备注:"_s, bz}});
        // Connected before preset() runs, so the values set there already pass through these two
        // handlers.
        connect(sl_nh, &QLineEdit::textChanged, this, &UrgentPartDialog::sl_nhChange);
        connect(jhdj, &QLineEdit::textChanged, this, &UrgentPartDialog::jhdjChange);
    }
    vouchers::layOutLineDialog(this, fields, Btn_1, Btn_2);
    // Installed after the form's key navigation, so that Enter in an empty
    // name reaches the pop-up first.
    pjmc->installEventFilter(this);
    connect(Btn_1, &QPushButton::clicked, this, &UrgentPartDialog::Btn_1Click);
    preset(subject.row);
}

void UrgentPartDialog::preset(const std::optional<Row>& row)
{
    // Without a row the quantities start at zero. sl is set on its own too, because the edit form
    // has no sl_nh to pass the value on.
    if (!row) {
        if (sl_nh) sl_nh->setText(u"0"_s);
        sl->setText(u"0"_s);
        return;
    }
    const auto text = [&](const char* field) { return row->value(QLatin1String(field)).toString(); };
    const auto number = [&](const char* field) {
        return numberText(Money::fromVariant(row->value(QLatin1String(field))));
    };
    pjbm->setText(text("pjbm"));
    pjmc->setText(text("pjmc"));
    cx->setEditText(text("cx"));
    cd->setEditText(text("cd"));
    dw->setEditText(text("dw"));
    if (mode_ == Mode::Edit) {
        sl->setText(number("sl"));
    } else {
        // The part is taken as fetched once: "1" here also puts "1" into sl through sl_nhChange().
        sl_nh->setText(u"1"_s);
        jhdj->setText(number("jhdj"));
    }
    // Must come after jhdj, whose change has just computed a price; the row's own price replaces
    // that one.
    xsdj->setText(number("xsdj"));
}

void UrgentPartDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void UrgentPartDialog::FormShow()
{
    runShowingErrors([this] {
        fillDictionaryCombo(cx, catalogue::DictionaryKinds::VehicleModel);
        fillDictionaryCombo(cd, catalogue::DictionaryKinds::Origin);
        fillDictionaryCombo(dw, kUnitKind);
        // This leaves the lambda alone, so the mode is tested again below before the add-only
        // fields are used.
        if (mode_ == Mode::Edit) return;
        fillDictionaryCombo(fkfs, catalogue::DictionaryKinds::PaymentKind);
        FillComboFromTable(Data().Conn(), u"JCDA004"_s, u"ygxm"_s, nhr);
    });
    if (mode_ == Mode::Edit) return;
    nhrq->setDate(Platform::instance().today());
    // With a part already preset the quantity is what is left to type; selecting it lets the first
    // digit replace the old value.
    if (!pjmc->text().isEmpty()) {
        sl->setFocus();
        sl->selectAll();
    }
    // The supplier list answers this dialog once it stands under its own class.
    if (!supplierLookup_.attached()) supplierLookup_ = LookupTargets::attach(kind_.supplierKey, gysmc);
}

// The link runs one way: sl can be lowered afterwards without touching the fetched quantity, but
// the next change of sl_nh overwrites it.
void UrgentPartDialog::sl_nhChange() { sl->setText(sl_nh->text()); }

// Proposes the price as cost times the bl_xsdj parameter: a cost of 80 with a ratio of 1.25 gives
// 100. Each change of the cost replaces a price typed before it, so a price of one's own has to be
// entered last.
void UrgentPartDialog::jhdjChange()
{
    const Money ratio = Money::fromDouble(userContext().Parameters.bl_xsdj);
    xsdj->setText(numberText(typedMoney(jhdj).times(ratio)));
}

void UrgentPartDialog::Btn_1Click()
{
    if (mode_ == Mode::Add) saveUrgentPart();
    else saveEditedLine();
}

void UrgentPartDialog::refuse(const UrgentCheck& check)
{
    ShowMessageKind(check.text, u"1"_s);
    // A check that names neither the name nor the fetched quantity leads to sl. The pointer is
    // tested because sl_nh is absent in the edit form.
    QLineEdit* field = check.field == UrgentField::Name ? pjmc : check.field == UrgentField::Fetched ? sl_nh : sl;
    if (field) field->setFocus();
}

void UrgentPartDialog::saveUrgentPart()
{
    // Has to precede typedMoney, which would turn a mistyped number into Money() and let it be
    // saved as such.
    if (!numberFieldsValid({sl_nh, sl, jhdj, xsdj})) return;
    vouchers::LineValues e = typedLine();
    e.note = bz->text();
    // The date is the one picked, while the time is taken from the platform clock at the moment of
    // saving.
    e.fetched = {.quantity = typedMoney(sl_nh),
                 .cost = typedMoney(jhdj),
                 .payment = fkfs->currentText(),
                 .fetcher = nhr->currentText(),
                 .date = nhrq->date(),
                 .time = Platform::instance().now().time(),
                 .supplier = gysmc->text()};
    if (const auto check = urgentPartCheck(kind_, e)) return refuse(*check);
    write(e);
}

void UrgentPartDialog::saveEditedLine()
{
    // Just these two number fields exist in the edit form. The note and the fetching details are
    // not filled in for an edited line.
    if (!numberFieldsValid({sl, xsdj})) return;
    const vouchers::LineValues e = typedLine();
    if (const auto check = urgentLineCheck(e)) return refuse(*check);
    write(e);
}

// Collects the fields both modes share and marks the line as urgent; saveUrgentPart() adds the
// note and the fetching details afterwards.
vouchers::LineValues UrgentPartDialog::typedLine() const
{
    vouchers::LineValues line{{.pjbm = pjbm->text(),
                               .pjmc = pjmc->text(),
                               .cx = cx->currentText(),
                               .cd = cd->currentText(),
                               .dw = dw->currentText(),
                               .sl = typedMoney(sl),
                               .price = typedMoney(xsdj)}};
    line.urgent = true;
    return line;
}

void UrgentPartDialog::write(const vouchers::LineValues& line)
{
    // On a database error the dialog stays open with its input and the saved step is not called.
    // The cast tells a line refused by the writing step from other database errors, so the message
    // can differ. saved_ stands outside the try block, so an error in it is not shown as a failed
    // save.
    try {
        write_(line);
    } catch (const DbError& error) {
        vouchers::showLineSaveFailure(error, dynamic_cast<const vouchers::LineRefused*>(&error) != nullptr, sl);
        return;
    }
    saved_();
    accept();
}

void UrgentPartDialog::openPartNames()
{
    // Closing the pop-up without a choice keeps the name as it was. Focus returns to the name when
    // adding; when editing it has already moved on.
    if (const auto name = stock::partNameLookupOpener.open()) pjmc->setText(*name);
    if (mode_ == Mode::Add) pjmc->setFocus();
}

bool UrgentPartDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pjmc && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on a filled name is not caught here and keeps its usual way through the form.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && pjmc->text().isEmpty()) {
            // The edit dialog lets the Enter move on, then opens the pop-up.
            if (mode_ == Mode::Edit) {
                focusNextChild();
                openPartNames();
            } else {
                openPartNames();
            }
            // The key is used up, so it neither moves the focus again nor reaches a default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UrgentPartDialog::keyPressEvent(QKeyEvent* event)
{
    // The shared line-dialog keys come first, with saving as the action handed to them; what they
    // leave unhandled goes to QDialog.
    if (!vouchers::lineDialogKey(this, event, [this] { Btn_1Click(); })) QDialog::keyPressEvent(event);
}

// ---- the six names -------------------------------------------------------------

TForm_xsgl_xsd_jj::TForm_xsgl_xsd_jj(const UrgentLineSubject& subject)
    : UrgentPartDialog(subject, urgentKindFor(salesKind()), Mode::Add, u"Form_xsgl_xsd_jj"_s)
{
}

// Add and edit classes of a kind differ in mode and object name alone. The kind named here must
// agree with the table in dialogClassesOf(), or a line would be checked by the rules of another
// kind.
TForm_xsgl_xsd_jj_edit::TForm_xsgl_xsd_jj_edit(const UrgentLineSubject& subject)
    : UrgentPartDialog(subject, urgentKindFor(salesKind()), Mode::Edit, u"Form_xsgl_xsd_jj_edit"_s)
{
}

TForm_xsgl_bjd_jj::TForm_xsgl_bjd_jj(const UrgentLineSubject& subject)
    : UrgentPartDialog(subject, urgentKindFor(quotationKind()), Mode::Add, u"Form_xsgl_bjd_jj"_s)
{
}

TForm_xsgl_bjd_jj_edit::TForm_xsgl_bjd_jj_edit(const UrgentLineSubject& subject)
    : UrgentPartDialog(subject, urgentKindFor(quotationKind()), Mode::Edit, u"Form_xsgl_bjd_jj_edit"_s)
{
}

// A further kind needs such a pair, a row in dialogClassesOf() and an entry in urgentPartKindOf.
TForm_xsgl_dbd_jj::TForm_xsgl_dbd_jj(const UrgentLineSubject& subject)
    : UrgentPartDialog(subject, urgentKindFor(outboundTransferKind()), Mode::Add, u"Form_xsgl_dbd_jj"_s)
{
}

TForm_xsgl_dbd_jj_edit::TForm_xsgl_dbd_jj_edit(const UrgentLineSubject& subject)
    : UrgentPartDialog(subject, urgentKindFor(outboundTransferKind()), Mode::Edit, u"Form_xsgl_dbd_jj_edit"_s)
{
}

}  // namespace axle::sales
