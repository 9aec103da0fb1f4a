#include "sales/SalesLineDialogs.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "vouchers/LineDialogParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "sales/SalesDocument.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

QString numberText(Money value) { return value.trimmedText(); }

}  // namespace

SalesLineDialog::SalesLineDialog(const SalesLineSubject& subject, const QString& name, const QString& caption)
    : QDialog(subject.parent), document_(subject.document), kind_(subject.kind), row_(subject.row), line_(subject.line)
{
    setObjectName(name);
    setWindowTitle(caption);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    sl = makeLineEdit(this, u"sl"_s);
    dj = makeLineEdit(this, u"dj"_s);
    C_kdd = makeCheckBox(this, u"虚拟开单"_s, u"C_kdd"_s);
    P_kd = new QGroupBox(this);
    P_kd->setObjectName(u"P_kd"_s);
    pjbm_dd = makeLineEdit(P_kd, u"pjbm_dd"_s);
    pjmc_dd = makeLineEdit(P_kd, u"pjmc_dd"_s);
    cx_dd = makeEditableCombo(P_kd, u"cx_dd"_s);
    cd_dd = makeEditableCombo(P_kd, u"cd_dd"_s);
    sl_dd = makeLineEdit(P_kd, u"sl_dd"_s);
    dj_dd = makeLineEdit(P_kd, u"dj_dd"_s);
    bz_dd = makeLineEdit(P_kd, u"bz_dd"_s);
    Btn_1 = makeButton(this, u"保存[F1]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭[Esc]"_s, u"Btn_2"_s);

    const auto grid = [this](QWidget* owner, const std::vector<std::pair<QString, QWidget*>>& cells) {
        auto* fields = new QGridLayout(owner == this ? nullptr : owner);
        vouchers::addLabelledRows(fields, owner, cells);
        return fields;
    };
    QGridLayout* real = grid(this, {{u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc}, {u"车型:"_s, cx},
                                    {u"产地:"_s, cd},       {u"数量:"_s, sl},       {u"单价:"_s, dj}});
    real->addWidget(C_kdd, real->rowCount(), 1);
    grid(P_kd, {{u"开单编码:"_s, pjbm_dd}, {u"开单名称:"_s, pjmc_dd}, {u"开单车型:"_s, cx_dd}, {u"开单产地:"_s, cd_dd},
                {u"开单数量:"_s, sl_dd},   {u"开单单价:"_s, dj_dd},   {u"开单备注:"_s, bz_dd}});
    auto* panels = new QHBoxLayout;
    panels->addLayout(real);
    panels->addWidget(P_kd);
    vouchers::layOutLineDialog(this, panels, Btn_1, Btn_2);
    P_kd->hide();

    connect(C_kdd, &QCheckBox::clicked, this, &SalesLineDialog::C_kddClick);
    connect(Btn_1, &QPushButton::clicked, this, &SalesLineDialog::Btn_1Click);
}

void SalesLineDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void SalesLineDialog::FormShow()
{
    for (QComboBox* combo : {cx, cx_dd}) fillDictionaryCombo(combo, catalogue::DictionaryKinds::VehicleModel);
    for (QComboBox* combo : {cd, cd_dd}) fillDictionaryCombo(combo, catalogue::DictionaryKinds::Origin);
    preset();
    sl->setFocus();
    sl->selectAll();
}

void SalesLineDialog::setEntry(const vouchers::LineValues& e)
{
    pjbm->setText(e.pjbm);
    pjmc->setText(e.pjmc);
    cx->setEditText(e.cx);
    cd->setEditText(e.cd);
    sl->setText(numberText(e.sl));
    dj->setText(numberText(e.price));
    C_kdd->setChecked(e.billed.has_value());
    showBilling(e.billed.has_value());
    if (!e.billed) return;
    pjbm_dd->setText(e.billed->pjbm);
    pjmc_dd->setText(e.billed->pjmc);
    cx_dd->setEditText(e.billed->cx);
    cd_dd->setEditText(e.billed->cd);
    sl_dd->setText(numberText(e.billed->sl));
    dj_dd->setText(numberText(e.billed->price));
    bz_dd->setText(e.billed->note);
}

void SalesLineDialog::showBilling(bool shown)
{
    P_kd->setVisible(shown);
    adjustSize();
}

void SalesLineDialog::C_kddClick()
{
    showBilling(C_kdd->isChecked());
    if (C_kdd->isChecked()) {
        pjbm_dd->setText(pjbm->text());
        pjmc_dd->setText(pjmc->text());
        cx_dd->setEditText(cx->currentText());
        cd_dd->setEditText(cd->currentText());
        sl_dd->setText(sl->text());
        dj_dd->setText(dj->text());
        dj_dd->setFocus();
        return;
    }
    for (QLineEdit* edit : {pjbm_dd, pjmc_dd, sl_dd, dj_dd, bz_dd}) edit->clear();
    for (QComboBox* combo : {cx_dd, cd_dd}) combo->setEditText(QString());
    sl->setFocus();
}

vouchers::LineValues SalesLineDialog::entry() const
{
    vouchers::LineValues e{
        {.pjbm = pjbm->text(), .pjmc = pjmc->text(), .cx = cx->currentText(), .cd = cd->currentText()}};
    if (C_kdd->isChecked())
        e.billed = vouchers::BilledLine{pjbm_dd->text(), pjmc_dd->text(), cx_dd->currentText(), cd_dd->currentText(),
                                        bz_dd->text()};
    return e;
}

void SalesLineDialog::Btn_1Click()
{
    vouchers::LineValues e = entry();
    vouchers::BilledLine billed;
    if (!readNumberFields({{sl, &e.sl}, {dj, &e.price}, {sl_dd, &billed.sl}, {dj_dd, &billed.price}})) return;
    if (e.billed) {
        e.billed->sl = billed.sl;
        e.billed->price = billed.price;
    }
    // The document checks the line against its stock row as it writes it; a
    // question confirmed hands the line on again with the confirmation.
    for (;;) {
        try {
            save(e);
            break;
        } catch (const LineCheckRefused& refused) {
            const LineCheck& check = refused.check();
            QLineEdit* field = check.field == LineField::Quantity ? sl : dj;
            if (!check.question || !ShowMessageKind(check.text, QString(), u"2"_s)) {
                if (!check.question) ShowMessageKind(check.text, u"1"_s);
                field->setFocus();
                return;
            }
            (check.field == LineField::Quantity ? e.overStockConfirmed : e.underCostConfirmed) = true;
        } catch (const DbError& error) {
            vouchers::showLineSaveFailure(error, dynamic_cast<const vouchers::LineRefused*>(&error) != nullptr, sl);
            return;
        }
    }
    accept();
}

void SalesLineDialog::keyPressEvent(QKeyEvent* event)
{
    if (!vouchers::lineDialogKey(this, event, [this] { Btn_1Click(); })) QDialog::keyPressEvent(event);
}

// ---- add -------------------------------------------------------------------------

TForm_xsgl_xsd_add::TForm_xsgl_xsd_add(const SalesLineSubject& subject)
    : SalesLineDialog(subject, u"Form_xsgl_xsd_add"_s, u"添加配件"_s)
{
}

void TForm_xsgl_xsd_add::preset()
{
    const auto text = [&](const char* field) { return row_.value(QLatin1String(field)).toString(); };
    vouchers::LineValues e{{.pjbm = text("pjbm"), .pjmc = text("pjmc"), .cx = text("cx"), .cd = text("cd")}};
    std::optional<Money> lastPrice;
    runShowingErrors([&] { lastPrice = document_.lastPrice(stockId()); });
    e.price = lastPrice ? *lastPrice : Money::fromVariant(row_.value(kind_.offeredPrice));
    setEntry(e);
    sl->clear();
}

qint64 TForm_xsgl_xsd_add::stockId() const { return row_.value(u"id"_s).toLongLong(); }

void TForm_xsgl_xsd_add::save(const vouchers::LineValues& line)
{
    vouchers::LineValues taken = line;
    taken.source = stockId();
    document_.addLine(taken, Platform::instance().now().time());
}

// ---- edit ------------------------------------------------------------------------

TForm_xsgl_xsd_edit::TForm_xsgl_xsd_edit(const SalesLineSubject& subject)
    : SalesLineDialog(subject, u"Form_xsgl_xsd_edit"_s, u"修改配件"_s)
{
}

void TForm_xsgl_xsd_edit::preset() { setEntry(line_); }

void TForm_xsgl_xsd_edit::save(const vouchers::LineValues& line)
{
    document_.editLine(line_.id, line, Platform::instance().now().time());
}

}  // namespace axle::sales
