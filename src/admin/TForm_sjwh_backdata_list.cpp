#include "admin/TForm_sjwh_backdata_list.h"

#include "admin/Backups.h"
#include "admin/FormParts.h"
#include "common/DatabaseBackup.h"
#include "common/Messages.h"
#include "common/TData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle {

using namespace admin;

TForm_sjwh_backdata_list::TForm_sjwh_backdata_list(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_backdata_list"));
    setWindowTitle(QStringLiteral("数据库备份列表"));
    resize(520, 420);
    Edit_lj = makeLineEdit(this, QStringLiteral("Edit_lj"));
    Edit_lj->setReadOnly(true);
    BtnLj = makeButton(this, QStringLiteral("..."), QStringLiteral("BtnLj"));
    ListBox_wj = new QListWidget(this);
    ListBox_wj->setObjectName(QStringLiteral("ListBox_wj"));
    BtnRead = makeButton(this, QStringLiteral("读取[&A]"), QStringLiteral("BtnRead"));
    BtnDel = makeButton(this, QStringLiteral("删除[&D]"), QStringLiteral("BtnDel"));
    BtnClose = makeButton(this, QStringLiteral("关闭[&E]"), QStringLiteral("BtnClose"));

    auto* folder = new QHBoxLayout;
    folder->addWidget(new QLabel(QStringLiteral("选择数据库备份路径："), this));
    folder->addWidget(Edit_lj);
    folder->addWidget(BtnLj);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BtnRead, BtnDel, BtnClose}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folder);
    layout->addWidget(ListBox_wj);
    layout->addLayout(buttons);

    connect(BtnLj, &QPushButton::clicked, this, &TForm_sjwh_backdata_list::BtnLjClick);
    connect(BtnRead, &QPushButton::clicked, this, &TForm_sjwh_backdata_list::BtnReadClick);
    connect(BtnDel, &QPushButton::clicked, this, &TForm_sjwh_backdata_list::BtnDelClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_sjwh_backdata_list::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_backdata_list::FormShow()
{
    Edit_lj->setText(backupFolder());
    ListBox_wj->clear();
}

void TForm_sjwh_backdata_list::BtnLjClick() { chooseFolderInto(Edit_lj, QStringLiteral("请选择数据库备份的文件夹!")); }

void TForm_sjwh_backdata_list::BtnReadClick()
{
    ListBox_wj->clear();
    ListBox_wj->addItems(backupFolderFiles(Edit_lj->text()));
}

void TForm_sjwh_backdata_list::BtnDelClick()
{
    const QListWidgetItem* item = ListBox_wj->currentItem();
    if (!item) return;
    const QString name = item->text();
    if (!isOwnBackupFile(name, Data().builtInDatabase())) {
        ShowMessageKind(QStringLiteral("对不起,你选择的不是本软件的数据库,不能删除！"), QStringLiteral("2"));
        return;
    }
    if (!ShowMessageKind(QStringLiteral("你是否要删除备份的数据库文件？"), QString(), QStringLiteral("2"))) return;
    const QString inUse = deleteBackupFile(Edit_lj->text(), name);
    if (!inUse.isEmpty()) ShowMessageKind(sqliteFileInUseText(inUse), QStringLiteral("2"));
    BtnReadClick();
}

}  // namespace axle
