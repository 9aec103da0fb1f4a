#include "admin/OpenRegistrationsWindow.h"

#include "admin/FormParts.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/SystemLog.h"
#include "common/TData.h"
#include "schema/OpenRegistrations.h"
#include "schema/Procedures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle {

using namespace Qt::StringLiterals;

void releaseOpenRegistration(Database& db, const UserContext& context, const QString& ywdh)
{
    Transaction tx(db);
    schema::PR_TempTable_Del(db, ywdh, context.TenantCode);
    WriteSystemLog(db, context, u"释放单据占用,业务单号为["_s + ywdh + u"]"_s, u"释放占用"_s);
    tx.commit();
}

OpenRegistrationsWindow::OpenRegistrationsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_djzy"_s);
    setWindowTitle(u"单据占用"_s);
    resize(640, 400);
    Grid_zy = new QTableWidget(0, 5, this);
    Grid_zy->setObjectName(u"Grid_zy"_s);
    Grid_zy->setHorizontalHeaderLabels({u"业务单号"_s, u"工作站IP"_s, u"计算机名"_s, u"进程号"_s, u"状态"_s});
    Grid_zy->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_zy->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_zy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_zy->horizontalHeader()->setStretchLastSection(true);
    BtnRefresh = makeButton(this, u"刷新[&R]"_s, u"BtnRefresh"_s);
    BtnRelease = makeButton(this, u"释放[&D]"_s, u"BtnRelease"_s);
    BtnClose = makeButton(this, u"关闭[&E]"_s, u"BtnClose"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BtnRefresh, BtnRelease, BtnClose}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid_zy);
    layout->addLayout(buttons);

    connect(BtnRefresh, &QPushButton::clicked, this, &OpenRegistrationsWindow::BtnRefreshClick);
    connect(BtnRelease, &QPushButton::clicked, this, &OpenRegistrationsWindow::BtnReleaseClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void OpenRegistrationsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) BtnRefreshClick();
}

void OpenRegistrationsWindow::BtnRefreshClick()
{
    Grid_zy->setRowCount(0);
    runShowingErrors([this] {
        for (const schema::OpenRegistration& r : schema::openRegistrations(Data().Conn(), userContext().TenantCode)) {
            const int row = Grid_zy->rowCount();
            Grid_zy->insertRow(row);
            const QStringList cells{r.ywdh, r.ip, r.host, r.pid > 0 ? QString::number(r.pid) : QString(),
                                    r.live ? u"使用中"_s : u"程序已退出"_s};
            for (int column = 0; column < cells.size(); ++column)
                Grid_zy->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    });
    if (Grid_zy->rowCount() > 0) Grid_zy->selectRow(0);
}

void OpenRegistrationsWindow::BtnReleaseClick()
{
    const int row = Grid_zy->currentRow();
    if (row < 0 || !Grid_zy->item(row, 0)) return;
    const QString ywdh = Grid_zy->item(row, 0)->text();
    if (!ShowMessageKind(u"释放后其他工作站可以打开该单据,是否释放业务单号["_s + ywdh + u"]的占用?"_s, QString(), u"2"_s))
        return;
    runShowingErrors([&] { releaseOpenRegistration(Data().Conn(), userContext(), ywdh); });
    BtnRefreshClick();
}

}  // namespace axle
