#include "admin/TForm_sjwh_backdata.h"

#include "admin/Backups.h"
#include "admin/FormParts.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QShowEvent>

namespace axle {

using namespace admin;

TForm_sjwh_backdata::TForm_sjwh_backdata(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_backdata"));
    setWindowTitle(QStringLiteral("数据库备份"));
    resize(520, 160);
    Edit_lj = makeLineEdit(this, QStringLiteral("Edit_lj"));
    Edit_wjm = makeLineEdit(this, QStringLiteral("Edit_wjm"));
    for (QLineEdit* edit : {Edit_lj, Edit_wjm}) edit->setReadOnly(true);
    BtnLj = makeButton(this, QStringLiteral("..."), QStringLiteral("BtnLj"));
    BtnBackup = makeButton(this, QStringLiteral("开始备份数据库[F1]"), QStringLiteral("BtnBackup"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("选择备份路径："), this), 0, 0);
    layout->addWidget(Edit_lj, 0, 1);
    layout->addWidget(BtnLj, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("备份文件名称："), this), 1, 0);
    layout->addWidget(Edit_wjm, 1, 1, 1, 2);
    layout->addWidget(BtnBackup, 2, 1, 1, 2, Qt::AlignRight);

    connect(BtnLj, &QPushButton::clicked, this, &TForm_sjwh_backdata::BtnLjClick);
    connect(BtnBackup, &QPushButton::clicked, this, &TForm_sjwh_backdata::BtnBackupClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, BtnBackup, &QPushButton::click);
}

void TForm_sjwh_backdata::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_backdata::FormShow()
{
    Edit_lj->setText(onDemandBackupFolder(programFolder()));
    // A database whose name is not a plain one gets no file name, and so no backup.
    Edit_wjm->setText(currentBackupFileName(userContext(), Platform::instance().now()));
}

void TForm_sjwh_backdata::BtnLjClick() { chooseFolderInto(Edit_lj, QStringLiteral("请选择数据库要备份到的文件夹!")); }

void TForm_sjwh_backdata::BtnBackupClick()
{
    if (Edit_lj->text().isEmpty()) {
        ShowMessageKind(QStringLiteral("请选择数据库要备份的路径！"), QStringLiteral("2"));
        return;
    }
    if (Edit_wjm->text().isEmpty()) {
        ShowMessageKind(QStringLiteral("[备份文件名称]不能为空！"), QStringLiteral("2"));
        return;
    }
    switch (backUpInto(Data().Conn(), Edit_lj->text(), Edit_wjm->text())) {
    case BackupOutcome::Written: ShowMessageKind(QStringLiteral("恭喜你，数据库备份成功！"), QStringLiteral("1")); return;
    case BackupOutcome::Stopped: ShowMessageKind(kBackupStoppedText, QStringLiteral("2")); return;
    case BackupOutcome::Failed: break;
    }
    ShowMessageKind(QStringLiteral("备份失败，请检查硬盘空间是否有足够空间或BackUp文件夹是否存在！"), QStringLiteral("2"));
}

}  // namespace axle
