/*
 * Collects what an audit needs and leaves the audit itself to the stocktake window. Pressing the
 * button packs the fields into a StocktakeAudit and calls auditAndRenew on that window, which is
 * also this dialog's parent. The dialog makes no database call of its own.
 */
#include "stock/TForm_kcgl_padd_sh.h"

#include "common/UserContext.h"
#include "common/WidgetParts.h"
#include "stock/TForm_kcgl_pdd.h"
#include "stock/TickedDates.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QLabel>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_kcgl_padd_sh::TForm_kcgl_padd_sh(TForm_kcgl_pdd* stocktake) : QDialog(stocktake), stocktake_(stocktake)
{
    setObjectName(u"Form_kcgl_padd_sh"_s);
    setWindowTitle(u"盘点审核"_s);
    shy = makeLineEdit(this, u"shy"_s);
    // Name and date are starting values. BtnAuditClick reads the fields again, so what they show
    // at that moment goes into the audit.
    shy->setText(userContext().CurrentUserName);
    shrq = makeDatePicker(this, u"shrq"_s);
    shrq->setDate(Platform::instance().today());
    shbz = makeLineEdit(this, u"shbz"_s);
    CheckBox_gxkc = new QCheckBox(u"更新当前库存为盘点库存"_s, this);
    CheckBox_gxkc->setObjectName(u"CheckBox_gxkc"_s);
    CheckBox_dy = new QCheckBox(u"打印盘点单"_s, this);
    CheckBox_dy->setObjectName(u"CheckBox_dy"_s);
    BtnAudit = makeButton(this, u"审核[F1]"_s, u"BtnAudit"_s);
    BtnAudit->setShortcut(Qt::Key_F1);
    BtnClose = makeButton(this, u"关闭[Esc]"_s, u"BtnClose"_s);
    connect(BtnAudit, &QPushButton::clicked, this, &TForm_kcgl_padd_sh::BtnAuditClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(u"审核员:"_s, this), 0, 0);
    layout->addWidget(shy, 0, 1);
    layout->addWidget(new QLabel(u"审核日期:"_s, this), 1, 0);
    layout->addWidget(shrq, 1, 1);
    layout->addWidget(new QLabel(u"审核备注:"_s, this), 2, 0);
    layout->addWidget(shbz, 2, 1);
    layout->addWidget(CheckBox_gxkc, 3, 0, 1, 2);
    layout->addWidget(CheckBox_dy, 4, 0, 1, 2);
    layout->addWidget(BtnAudit, 5, 0);
    layout->addWidget(BtnClose, 5, 1);
}

void TForm_kcgl_padd_sh::BtnAuditClick()
{
    const StocktakeAudit audit{shy->text(), shrq->date(), shbz->text(), CheckBox_gxkc->isChecked()};
    // The print choice travels apart from the audit data. After a success the window is already on
    // a new number, so the dialog has to close; after a failure it stays open with its inputs for
    // another try.
    if (stocktake_->auditAndRenew(audit, CheckBox_dy->isChecked())) accept();
}

}  // namespace axle::stock
