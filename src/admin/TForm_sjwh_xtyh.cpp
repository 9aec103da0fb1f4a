#include "admin/TForm_sjwh_xtyh.h"

#include "admin/FormParts.h"
#include "admin/OpenRegistrationsWindow.h"
#include "admin/TForm_sjwh_xtyh_add.h"
#include "admin/Users.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "platform/Platform.h"
#include "shell/Rights.h"
#include "shell/TForm_main.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace axle {

using namespace admin;

namespace {

const QString kTickAll = QStringLiteral("全选[&A]");
const QString kUntickAll = QStringLiteral("全清[&A]");

}  // namespace

TForm_sjwh_xtyh::TForm_sjwh_xtyh(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_xtyh"));
    setWindowTitle(QStringLiteral("系统用户"));
    resize(760, 520);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* listPage = new QWidget;
    GridEh_yh = new DataGrid(listPage);
    GridEh_yh->setObjectName(QStringLiteral("GridEh_yh"));
    GridEh_yh->setColumns({{QStringLiteral("qymc"), QStringLiteral("企业名称"), false},
                           {QStringLiteral("yhdm"), QStringLiteral("用户代码"), true, 100},
                           {QStringLiteral("yhmc"), QStringLiteral("用户名称"), true, 140},
                           {QStringLiteral("cxfw"), QStringLiteral("查询范围"), false},
                           {QStringLiteral("bz"), QStringLiteral("备注"), true, 260}});
    GridEh_yh->setStripeColors(RowStripeColor(QStringLiteral("1")), RowStripeColor(QStringLiteral("2")));
    BtnAdd = makeButton(listPage, QStringLiteral("新增(&N)"), QStringLiteral("BtnAdd"));
    BtnEdit = makeButton(listPage, QStringLiteral("修改(&M)"), QStringLiteral("BtnEdit"));
    BtnDel = makeButton(listPage, QStringLiteral("删除(&D)"), QStringLiteral("BtnDel"));
    BtnQx = makeButton(listPage, QStringLiteral("权限(&Q)"), QStringLiteral("BtnQx"));
    BtnZy = makeButton(listPage, QStringLiteral("单据占用(&Z)"), QStringLiteral("BtnZy"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    for (QPushButton* b : {BtnAdd, BtnEdit, BtnDel, BtnQx, BtnZy}) listButtons->addWidget(b);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(GridEh_yh);
    listLayout->addLayout(listButtons);
    PageControl1->addTab(listPage, QStringLiteral("用户列表"));

    auto* rightsPage = new QWidget;
    yhmc = new QComboBox(rightsPage);
    yhmc->setObjectName(QStringLiteral("yhmc"));
    // Shows the chosen user's name; typing and Delete do nothing, only a listed user can be picked.
    yhmc->setEditable(true);
    yhmc->setInsertPolicy(QComboBox::NoInsert);
    yhmc->lineEdit()->setReadOnly(true);
    yhmc->setMinimumWidth(180);
    PageControl_qx = new RightsBoxes(rightsPage);
    BtnQxAll = makeButton(rightsPage, kTickAll, QStringLiteral("BtnQxAll"));
    BtnQxSave = makeButton(rightsPage, QStringLiteral("设定权限[&S]"), QStringLiteral("BtnQxSave"));
    auto* rightsTop = new QHBoxLayout;
    rightsTop->addWidget(yhmc);
    rightsTop->addStretch();
    rightsTop->addWidget(BtnQxAll);
    rightsTop->addWidget(BtnQxSave);
    auto* rightsLayout = new QVBoxLayout(rightsPage);
    rightsLayout->addLayout(rightsTop);
    rightsLayout->addWidget(PageControl_qx);
    PageControl1->addTab(rightsPage, QStringLiteral("用户权限"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    connect(BtnAdd, &QPushButton::clicked, this, &TForm_sjwh_xtyh::BtnAddClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TForm_sjwh_xtyh::BtnEditClick);
    connect(GridEh_yh, &DataGrid::rowDoubleClicked, this, &TForm_sjwh_xtyh::GridEh_yhDblClick);
    connect(BtnDel, &QPushButton::clicked, this, &TForm_sjwh_xtyh::BtnDelClick);
    connect(BtnQx, &QPushButton::clicked, this, &TForm_sjwh_xtyh::BtnQxClick);
    connect(BtnZy, &QPushButton::clicked, this, [this] {
        OpenRegistrationsWindow window(this);
        Platform::instance().execModal(&window);
    });
    connect(yhmc, &QComboBox::activated, this, &TForm_sjwh_xtyh::yhmcSelect);
    connect(BtnQxAll, &QPushButton::clicked, this, &TForm_sjwh_xtyh::BtnQxAllClick);
    connect(BtnQxSave, &QPushButton::clicked, this, &TForm_sjwh_xtyh::BtnQxSaveClick);
}

void TForm_sjwh_xtyh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_xtyh::FormShow()
{
    ApplyButtonRight(BtnAdd, QStringLiteral("qx4"));
    ApplyButtonRight(BtnEdit, QStringLiteral("qx5"));
    ApplyButtonRight(BtnDel, QStringLiteral("qx6"));
    ApplyButtonRight(BtnQx, QStringLiteral("qx7"));
    ApplyButtonRight(BtnQxSave, QStringLiteral("qx7"));
    PageControl1->setCurrentIndex(0);
    yh_fresh();
    yh_sdqx_fresh();
}

void TForm_sjwh_xtyh::yh_fresh()
{
    refreshOrOpen(*GridEh_yh, Data().Conn(), usersListQuery(userContext()));
}

void TForm_sjwh_xtyh::yh_sdqx_fresh()
{
    const QString shown = yhmc->currentText();
    yhmc->clear();
    for (const UserChoice& choice : rightsUserChoices(Data().Conn(), userContext())) yhmc->addItem(choice.name, choice.id);
    yhmc->setCurrentIndex(-1);
    yhmc->setEditText(shown);
}

void TForm_sjwh_xtyh::BtnAddClick()
{
    TForm_sjwh_xtyh_add dialog(this);
    dialog.RecordId = 0;
    // A new user belongs to the signed-in tenant, also one the built-in
    // administrator adds: he signs in to an account set of that tenant.
    const UserContext& context = userContext();
    dialog.qymc->setText(context.TenantCode);
    dialog.cxfw->setText(context.TenantCode);
    dialog.Saved = [this] {
        yh_fresh();
        yh_sdqx_fresh();
    };
    Platform::instance().execModal(&dialog);
}

void TForm_sjwh_xtyh::BtnEditClick()
{
    if (!BtnEdit->isEnabled() || GridEh_yh->currentRow() < 0) return;
    const auto field = [this](const char* name) { return GridEh_yh->value(QLatin1String(name)).toString(); };
    TForm_sjwh_xtyh_add dialog(this);
    dialog.RecordId = GridEh_yh->value(QStringLiteral("id")).toLongLong();
    dialog.ListName = field("yhmc");
    dialog.qymc->setText(field("qymc"));
    dialog.yhdm->setText(field("yhdm"));
    dialog.yhmc->setText(field("yhmc"));
    dialog.bz->setText(field("bz"));
    dialog.cxfw->setText(field("cxfw"));
    dialog.cldj->setChecked(field("cldj") == QLatin1String("Y"));
    dialog.ckls->setChecked(field("ckls") == QLatin1String("Y"));
    dialog.zhty->setChecked(field("zhty") == QLatin1String("Y"));
    dialog.Saved = [this] {
        yh_fresh();
        yh_sdqx_fresh();
    };
    Platform::instance().execModal(&dialog);
}

void TForm_sjwh_xtyh::GridEh_yhDblClick() { BtnEditClick(); }

void TForm_sjwh_xtyh::BtnDelClick()
{
    if (!BtnDel->isEnabled() || GridEh_yh->currentRow() < 0) return;
    if (!ShowMessageKind(QStringLiteral("是否确认删除该系统用户?"), QString(), QStringLiteral("2"))) return;
    const qint64 id = GridEh_yh->value(QStringLiteral("id")).toLongLong();
    deleteUser(Data().Conn(), userContext(), id);
    if (id == targetUserId_) chooseTarget(0, QString());
    yh_fresh();
    yh_sdqx_fresh();
}

void TForm_sjwh_xtyh::BtnQxClick()
{
    if (!BtnQx->isEnabled() || GridEh_yh->currentRow() < 0) return;
    PageControl1->setCurrentIndex(1);
    chooseTarget(GridEh_yh->value(QStringLiteral("id")).toLongLong(), GridEh_yh->value(QStringLiteral("yhmc")).toString());
}

void TForm_sjwh_xtyh::yhmcSelect(int index)
{
    if (index < 0) return;
    chooseTarget(yhmc->itemData(index).toLongLong(), yhmc->itemText(index));
}

void TForm_sjwh_xtyh::chooseTarget(qint64 id, const QString& name)
{
    targetUserId_ = id;
    yhmc->setCurrentIndex(yhmc->findData(id));
    yhmc->setEditText(name);
    PageControl_qx->setTicked(id == 0 ? QSet<int>{} : grantedRights(userRights(Data().Conn(), id)));
}

void TForm_sjwh_xtyh::BtnQxAllClick()
{
    const bool tickAll = BtnQxAll->text() == kTickAll;
    PageControl_qx->setAllTicked(tickAll);
    BtnQxAll->setText(tickAll ? kUntickAll : kTickAll);
}

void TForm_sjwh_xtyh::BtnQxSaveClick()
{
    if (!BtnQxSave->isEnabled()) return;
    if (yhmc->currentText().trimmed().isEmpty() || targetUserId_ == 0) {
        ShowMessageKind(QStringLiteral("请选择你要设定权限的用户名称!"), QStringLiteral("1"));
        return;
    }
    setUserRights(Data().Conn(), userContext(), targetUserId_, rightsStringInBoxOrder(PageControl_qx->ticked()));
    yh_fresh();
    mainWindow().SoftQxFresh();
    ShowMessageKind(QStringLiteral("用户权限设置成功!!"), QStringLiteral("1"));
}

}  // namespace axle
