#include "admin/TForm_sjwh_xtrz_sz.h"

#include "admin/FormParts.h"
#include "admin/SystemLogRules.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "shell/TForm_main.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle {

using namespace admin;

namespace {

// Two radios of one choice in a box of their own.
QGroupBox* choiceBox(QWidget* parent, QRadioButton*& on, const QString& onCaption, const char* onName,
                     QRadioButton*& off, const QString& offCaption, const char* offName)
{
    auto* box = new QGroupBox(parent);
    on = new QRadioButton(onCaption, box);
    on->setObjectName(QLatin1String(onName));
    off = new QRadioButton(offCaption, box);
    off->setObjectName(QLatin1String(offName));
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(on);
    layout->addWidget(off);
    return box;
}

}  // namespace

TForm_sjwh_xtrz_sz::TForm_sjwh_xtrz_sz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_xtrz_sz"));
    setWindowTitle(QStringLiteral("系统日志设置"));
    auto* logging = choiceBox(this, RadioButton_kg1, QStringLiteral("打开系统日志"), "RadioButton_kg1", RadioButton_kg0,
                              QStringLiteral("关闭系统日志"), "RadioButton_kg0");
    auto* deleting = choiceBox(this, RadioButton_sc1, QStringLiteral("允许删除日志"), "RadioButton_sc1", RadioButton_sc0,
                               QStringLiteral("禁止删除日志"), "RadioButton_sc0");
    BtnSave = makeButton(this, QStringLiteral("设置[&S]"), QStringLiteral("BtnSave"));
    BtnClose = makeButton(this, QStringLiteral("关闭[Esc]"), QStringLiteral("BtnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logging);
    layout->addWidget(deleting);
    layout->addLayout(buttons);

    connect(BtnSave, &QPushButton::clicked, this, &TForm_sjwh_xtrz_sz::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_sjwh_xtrz_sz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_xtrz_sz::FormShow()
{
    const LogSettings settings = logSettings(userContext().Parameters);
    (settings.on ? RadioButton_kg1 : RadioButton_kg0)->setChecked(true);
    (settings.deletable ? RadioButton_sc1 : RadioButton_sc0)->setChecked(true);
}

void TForm_sjwh_xtrz_sz::BtnSaveClick()
{
    saveLogSettings(Data().Conn(), userContext(), {RadioButton_kg1->isChecked(), RadioButton_sc1->isChecked()});
    mainWindow().xtcs_fresh();
    ShowMessageKind(QStringLiteral("系统日志设置保存成功！"), QStringLiteral("1"));
    accept();
}

}  // namespace axle
