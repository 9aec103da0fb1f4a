#pragma once

// The administrator's view of the voucher open-locks ("单据占用"): which
// program on which workstation holds which of the shop's vouchers open, and
// whether that program still runs. A registration can be released, so that a
// voucher held by a program that hangs can be opened elsewhere.

#include "common/UserContext.h"
#include "platform/Database.h"

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

namespace axle {

// Releases the tenant's registration of the number and logs
// "释放单据占用,业务单号为[number]".
void releaseOpenRegistration(Database& db, const UserContext& context, const QString& ywdh);

class OpenRegistrationsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OpenRegistrationsWindow(QWidget* parent = nullptr);

    QTableWidget* Grid_zy;     // 业务单号, 工作站IP, 计算机名, 进程号, 状态
    QPushButton* BtnRefresh;   // "刷新[&R]"
    QPushButton* BtnRelease;   // "释放[&D]"
    QPushButton* BtnClose;     // "关闭[&E]"

    void BtnRefreshClick();
    void BtnReleaseClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle
