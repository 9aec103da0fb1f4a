#include "shell/TForm_sjwh_kcymjc.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "platform/ProgressWindow.h"
#include "shell/StockBalance.h"
#include "shell/TForm_help_ywdh.h"
#include "shell/TForm_main.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QValidator>
#include <QLabel>
#include <QShowEvent>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// Digits only, never above the box's top (the leaving of the box fills in
// what is missing).
class UpToValidator : public QValidator {
public:
    UpToValidator(int top, QObject* parent) : QValidator(parent), top_(top) {}
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty()) return Acceptable;
        for (const QChar c : input)
            if (!c.isDigit()) return Invalid;
        return input.toInt() <= top_ ? Acceptable : Invalid;
    }

private:
    int top_;
};

// A two-character number box: leaving it empty or at "0" puts the fallback
// back, a single digit gets its leading "0".
QLineEdit* numberBox(QWidget* parent, const QString& name, int top, int fallback)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(2);
    box->setValidator(new UpToValidator(top, box));
    QObject::connect(box, &QLineEdit::editingFinished, box,
                     [box, fallback] { box->setText(twoDigitBoxText(box->text(), fallback)); });
    return box;
}

QLineEdit* readOnlyText(QWidget* parent, const QString& name)
{
    auto* text = new QLineEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    return text;
}

}  // namespace

TForm_sjwh_kcymjc::TForm_sjwh_kcymjc(QWidget* parent)
    : QDialog(parent), created_(Platform::instance().today()), balanceMonth_(created_.year(), created_.month(), 1)
{
    setObjectName(u"Form_sjwh_kcymjc"_s);
    setWindowTitle(u"库存月未结存"_s);
    kcjc = numberBox(this, u"kcjc"_s, 31, created_.day());
    kcjc_scy = numberBox(this, u"kcjc_scy"_s, 12, created_.month());
    Edit_scjc = readOnlyText(this, u"Edit_scjc"_s);
    Edit_scyf = readOnlyText(this, u"Edit_scyf"_s);
    Edit_bcyf = numberBox(this, u"Edit_bcyf"_s, 12, created_.month());
    Edit_bcyf->setReadOnly(true);
    BtnSave = new QPushButton(u"保存[&S]"_s, this);
    BtnSave->setObjectName(u"BtnSave"_s);
    BtnJc = new QPushButton(u"本月库存结存[F1]"_s, this);
    BtnJc->setObjectName(u"BtnJc"_s);
    BtnJc->setShortcut(Qt::Key_F1);
    for (QPushButton* button : {BtnSave, BtnJc}) button->setAutoDefault(false);
    connect(BtnSave, &QPushButton::clicked, this, &TForm_sjwh_kcymjc::BtnSaveClick);
    connect(BtnJc, &QPushButton::clicked, this, &TForm_sjwh_kcymjc::BtnJcClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(u"每月库存结存日:"_s, this), 0, 0);
    layout->addWidget(kcjc, 0, 1);
    layout->addWidget(new QLabel(u"初始结存月份为:"_s, this), 1, 0);
    layout->addWidget(kcjc_scy, 1, 1);
    layout->addWidget(new QLabel(u"上次库存结存为:"_s, this), 2, 0);
    layout->addWidget(Edit_scjc, 2, 1);
    layout->addWidget(new QLabel(u"月份:"_s, this), 2, 2);
    layout->addWidget(Edit_scyf, 2, 3);
    layout->addWidget(new QLabel(u"本次结存月份为:"_s, this), 3, 0);
    layout->addWidget(Edit_bcyf, 3, 1);
    layout->addWidget(new QLabel(u"保存后请勿随意改动"_s, this), 4, 0, 1, 4);
    layout->addWidget(BtnSave, 5, 1);
    layout->addWidget(BtnJc, 5, 2, 1, 2);
}

void TForm_sjwh_kcymjc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_kcymjc::FormShow()
{
    try {
        showStoredValues();
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), u"3"_s);
    }
}

void TForm_sjwh_kcymjc::showStoredValues()
{
    Database& db = Data().Conn();
    const UserContext& context = userContext();
    const auto settings = readBalanceSettings(db, context);
    // A row without a day shows today's day, as an emptied box does.
    kcjc->setText(twoDigitBoxText(settings ? settings->day : QString(), created_.day()));
    kcjc_scy->setText(twoDigitBoxText(settings ? settings->firstMonth : QString(), created_.month()));
    const auto last = readLastBalance(db, context);
    Edit_scjc->setText(last ? last->date : QString());
    Edit_scyf->setText(last ? last->month : QString());
    balanceMonth_ = nextBalanceMonth(last, created_);
    Edit_bcyf->setText(balanceMonth_.toString(u"MM"_s));
}

void TForm_sjwh_kcymjc::BtnSaveClick()
{
    try {
        saveBalanceSettings(Data().Conn(), userContext(), {kcjc->text(), kcjc_scy->text()});
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), u"3"_s);
        return;
    }
    mainWindow().xtcs_fresh();
    ShowMessageKind(u"[每月库存结存日]保存成功!"_s, u"1"_s);
}

void TForm_sjwh_kcymjc::BtnJcClick()
{
    if (!ShowMessageKind(u"您是否确认结存本月库存?"_s, QString(), u"2"_s)) return;
    BalanceOutcome outcome;
    try {
        ProgressWindow progress(windowTitle(), u"正在结存库存，请稍候..."_s, ProgressWindow::Cancel::Offered);
        outcome = takeStockBalance(Data().Conn(), userContext(), created_,
                                   twoDigitBoxText(kcjc->text(), created_.day()), balanceMonth_,
                                   [&](qint64 done, qint64 total) { return progress.goOn(done, total); });
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), u"3"_s);
        return;
    }
    if (outcome == BalanceOutcome::AlreadyTaken || outcome == BalanceOutcome::NotYetDue) {
        ShowMessageKind(u"您所选定的日期库存己经结存，不能再次结存！"_s, u"1"_s);
        return;
    }
    if (outcome == BalanceOutcome::Stopped) {
        ShowMessageKind(u"库存结存已停止，未作任何改动。"_s, u"2"_s);
        return;
    }
    QCoreApplication::processEvents();
    if (TForm_help_ywdh* panel = existingNavigationPanel()) panel->count_fresh();
    ShowMessageKind(u"本月库存结存成功！"_s, u"1"_s);
    accept();
}

}  // namespace axle
