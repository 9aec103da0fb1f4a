#include "admin/TForm_sjwh_qcywsj.h"

#include "admin/Backups.h"
#include "admin/BusinessDataClearing.h"
#include "platform/ProgressWindow.h"
#include "admin/FormParts.h"
#include "common/DatabaseBackup.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "shell/TForm_main.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace axle {

using namespace admin;

namespace {

const QString kCaption = QStringLiteral("清除业务数据");

}  // namespace

TForm_sjwh_qcywsj::TForm_sjwh_qcywsj(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_qcywsj"));
    setWindowTitle(kCaption);
    BtnBackup = makeButton(this, QStringLiteral("备份数据库"), QStringLiteral("BtnBackup"));
    BtnClearStock = makeButton(this, QStringLiteral("清除库存[&K]"), QStringLiteral("BtnClearStock"));
    BtnClearData = makeButton(this, QStringLiteral("清除记录[&C]"), QStringLiteral("BtnClearData"));
    BtnClearAll = makeButton(this, QStringLiteral("清除所有业务记录"), QStringLiteral("BtnClearAll"));

    auto* stock = new QGroupBox(QStringLiteral("库存数据"), this);
    auto* stockLayout = new QVBoxLayout(stock);
    for (const StockClearingChoice& choice : stockClearingChoices()) {
        auto* radio = new QRadioButton(choice.caption, stock);
        radio->setObjectName(QStringLiteral("RadioButton_kc%1").arg(RadioButtons_kc.size() + 1));
        RadioButtons_kc << radio;
        stockLayout->addWidget(radio);
    }
    RadioButtons_kc.front()->setChecked(true);
    stockLayout->addWidget(BtnClearStock);

    auto* data = new QGroupBox(QStringLiteral("数据信息"), this);
    auto* dataLayout = new QGridLayout(data);
    for (const DataClearingBox& box : dataClearingBoxes()) {
        auto* check = new QCheckBox(box.caption, data);
        const int at = int(CheckBoxes_sj.size());
        check->setObjectName(QStringLiteral("CheckBox_sj%1").arg(at + 1));
        CheckBoxes_sj << check;
        dataLayout->addWidget(check, at / 3, at % 3);
    }
    dataLayout->addWidget(BtnClearData, int(CheckBoxes_sj.size() + 2) / 3, 2);

    auto* groups = new QHBoxLayout;
    groups->addWidget(stock);
    groups->addWidget(data);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnBackup);
    buttons->addStretch();
    buttons->addWidget(BtnClearAll);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    connect(BtnBackup, &QPushButton::clicked, this, &TForm_sjwh_qcywsj::BtnBackupClick);
    connect(BtnClearStock, &QPushButton::clicked, this, &TForm_sjwh_qcywsj::BtnClearStockClick);
    connect(BtnClearData, &QPushButton::clicked, this, &TForm_sjwh_qcywsj::BtnClearDataClick);
    connect(BtnClearAll, &QPushButton::clicked, this, &TForm_sjwh_qcywsj::BtnClearAllClick);
}

bool TForm_sjwh_qcywsj::backUp()
{
    const QString name = currentBackupFileName(userContext(), Platform::instance().now());
    switch (backUpInto(Data().Conn(), backupFolder(), name)) {
    case BackupOutcome::Written: return true;
    case BackupOutcome::Stopped: ShowMessageKind(kBackupStoppedText, QStringLiteral("2")); return false;
    case BackupOutcome::Failed: break;
    }
    ShowMessageKind(QStringLiteral("备份失败，请检查硬盘空间是否有足够空间或BackUp文件夹是否存在？"), QStringLiteral("1"));
    return false;
}

bool TForm_sjwh_qcywsj::backedUpBeforeClearing()
{
    if (!backedUp_ && !backUp()) return false;
    // The next clearing needs a backup of its own.
    backedUp_ = false;
    return true;
}

void TForm_sjwh_qcywsj::BtnBackupClick()
{
    if (!backUp()) return;
    backedUp_ = true;
    ShowMessageKind(QStringLiteral("恭喜你，数据库备份成功！"), QStringLiteral("1"));
}

void TForm_sjwh_qcywsj::BtnClearStockClick()
{
    int chosen = 0;
    while (chosen < int(RadioButtons_kc.size()) - 1 && !RadioButtons_kc.at(chosen)->isChecked()) ++chosen;
    const StockClearingChoice& choice = stockClearingChoices().at(chosen);
    if (!ShowMessageKind(QStringLiteral("您确定要[") + choice.caption + QStringLiteral("]吗？"), QString(), QStringLiteral("2")))
        return;
    if (!backedUpBeforeClearing()) return;
    try {
        clearStock(Data().Conn(), userContext(), choice.what);
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return;
    }
    ShowMessageKind(QStringLiteral("数据清除成功！"), QStringLiteral("1"));
}

void TForm_sjwh_qcywsj::BtnClearDataClick()
{
    if (!ShowMessageKind(QStringLiteral("您确定要清除你所选定的数据吗？"), QString(), QStringLiteral("2"))) return;
    if (!backedUpBeforeClearing()) return;
    try {
        for (int i = 0; i < int(CheckBoxes_sj.size()); ++i)
            if (CheckBoxes_sj.at(i)->isChecked()) clearData(Data().Conn(), userContext(), dataClearingBoxes().at(i));
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return;
    }
    ShowMessageKind(QStringLiteral("数据清除成功！"), QStringLiteral("1"));
}

void TForm_sjwh_qcywsj::BtnClearAllClick()
{
    if (!ShowMessageKind(QStringLiteral("此操作将清除库中所有数据，且数据不能恢复！\n\n您确定要清空整个数据库吗？？？"), QString(),
                         QStringLiteral("2")))
        return;
    if (!backedUpBeforeClearing()) return;
    bool cleared = false;
    try {
        ProgressWindow progress(kCaption, QStringLiteral("正在清除数据，请稍候..."), ProgressWindow::Cancel::Offered);
        cleared = clearAllBusinessData(Data().Conn(), userContext(), [&](int table, int tables) {
            setWindowTitle(QStringLiteral("正在清除数据...") + QString::number(table));
            progress.update(table, tables);
            QCoreApplication::processEvents();
            return !progress.cancelled();
        });
    } catch (const DbError& error) {
        setWindowTitle(kCaption);
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
        return;
    }
    setWindowTitle(kCaption);
    if (!cleared) {
        ShowMessageKind(QStringLiteral("清除已停止，数据未作任何改动。"), QStringLiteral("2"));
        return;
    }
    mainWindow().xtcs_fresh();
    ShowMessageKind(QStringLiteral("数据库己被清空,您可以重新录入数据！"), QStringLiteral("1"));
}

}  // namespace axle
