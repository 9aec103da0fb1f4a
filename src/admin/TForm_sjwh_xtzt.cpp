#include "admin/TForm_sjwh_xtzt.h"

#include "admin/FormParts.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle {

using namespace admin;

TForm_sjwh_xtzt::TForm_sjwh_xtzt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_xtzt"));
    setWindowTitle(QStringLiteral("系统帐套"));
    resize(560, 380);
    ztm = makeLineEdit(this, QStringLiteral("ztm"));
    GridEh_zt = new AccountSetGrid(this);
    GridEh_zt->setObjectName(QStringLiteral("GridEh_zt"));
    BtnAdd = makeButton(this, QStringLiteral("新增[&N]"), QStringLiteral("BtnAdd"));
    BtnEdit = makeButton(this, QStringLiteral("修改[&E]"), QStringLiteral("BtnEdit"));
    BtnDel = makeButton(this, QStringLiteral("删除[&D]"), QStringLiteral("BtnDel"));

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("帐套名称:"), this));
    name->addWidget(ztm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BtnAdd, BtnEdit, BtnDel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(GridEh_zt);
    layout->addLayout(buttons);

    connect(BtnAdd, &QPushButton::clicked, this, &TForm_sjwh_xtzt::BtnAddClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TForm_sjwh_xtzt::BtnEditClick);
    connect(BtnDel, &QPushButton::clicked, this, &TForm_sjwh_xtzt::BtnDelClick);
    connect(GridEh_zt, &AccountSetGrid::picked, this, &TForm_sjwh_xtzt::GridEh_ztDblClick);
}

void TForm_sjwh_xtzt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_xtzt::FormShow() { RefreshQuery(); }

AccountSetPlace TForm_sjwh_xtzt::place() const
{
    AccountSetPlace here = dataModuleAccountSets();
    here.templateDatabase = TemplateDatabase;
    return here;
}

void TForm_sjwh_xtzt::RefreshQuery()
{
    try {
        GridEh_zt->load(Data().Conn_zt());
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), QStringLiteral("3"));
    }
}

void TForm_sjwh_xtzt::BtnAddClick()
{
    const AccountSetAdded added = addAccountSet(place(), ztm->text(), Platform::instance().now());
    switch (added.result) {
    case AccountSetAddResult::NoName:
        ShowMessageKind(accountSetAddMessage(added.result), QStringLiteral("2"));
        ztm->setFocus();
        return;
    case AccountSetAddResult::Added:
        ShowMessageKind(accountSetAddMessage(added.result), QStringLiteral("1"));
        ztm->clear();
        pickedId_ = 0;
        RefreshQuery();
        return;
    case AccountSetAddResult::TooMany:
    case AccountSetAddResult::Failed:
        ShowMessageKind(accountSetAddMessage(added.result), QStringLiteral("2"));
        return;
    }
}

void TForm_sjwh_xtzt::BtnEditClick()
{
    if (pickedId_ == 0) {
        ShowMessageKind(QStringLiteral("请双击网格中的数据选择您要修改的帐套!"), QStringLiteral("2"));
        GridEh_zt->setFocus();
        return;
    }
    if (!renameAccountSet(Data().Conn_zt(), pickedId_, ztm->text())) {
        ShowMessageKind(QStringLiteral("[帐套名称]不能为空!"), QStringLiteral("2"));
        ztm->setFocus();
        return;
    }
    RefreshQuery();
    ShowMessageKind(QStringLiteral("[帐套名称]修改成功!"), QStringLiteral("1"));
}

void TForm_sjwh_xtzt::BtnDelClick()
{
    if (!GridEh_zt->hasRows()) return;
    const AccountSet set = GridEh_zt->current();
    const AccountSetPlace here = place();
    if (isBuiltInAccountSet(here, set.id)) {
        ShowMessageKind(accountSetRemoveMessage(AccountSetRemoveResult::BuiltIn), QStringLiteral("2"));
        return;
    }
    if (!ShowMessageKind(QStringLiteral("删除帐套后,帐套内的数据将不能恢复,您确认要删除此帐套吗?"), QString(), QStringLiteral("2")))
        return;
    const AccountSetRemoveResult removed = removeAccountSet(here, set.id);
    ShowMessageKind(accountSetRemoveMessage(removed), removed == AccountSetRemoveResult::Removed ? QStringLiteral("1")
                                                                                                 : QStringLiteral("2"));
    if (removed != AccountSetRemoveResult::Removed) return;
    if (pickedId_ == set.id) pickedId_ = 0;
    RefreshQuery();
}

void TForm_sjwh_xtzt::GridEh_ztDblClick()
{
    if (!GridEh_zt->hasRows()) return;
    const AccountSet set = GridEh_zt->current();
    pickedId_ = set.id;
    ztm->setText(set.ztm);
}

}  // namespace axle
