#include "admin/TForm_sjwh_xtrz.h"

#include "admin/FormParts.h"
#include "admin/TForm_sjwh_xtrz_sz.h"
#include "common/AdminPassword.h"
#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle {

using namespace admin;

TForm_sjwh_xtrz::TForm_sjwh_xtrz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_sjwh_xtrz"));
    setWindowTitle(QStringLiteral("系统日志"));
    resize(900, 560);
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    yh = named(new QLineEdit(this), "yh");
    RadioButton_jq = named(new QRadioButton(QStringLiteral("精确查询"), this), "RadioButton_jq");
    RadioButton_mh = named(new QRadioButton(QStringLiteral("模糊查询"), this), "RadioButton_mh");
    rq1_bs = named(new QCheckBox(QStringLiteral("时间从:"), this), "rq1_bs");
    rq1 = named(new QDateEdit(this), "rq1");
    sj1 = named(new QLineEdit(QStringLiteral("00:00:00"), this), "sj1");
    rq2_bs = named(new QCheckBox(QStringLiteral("时间至:"), this), "rq2_bs");
    rq2 = named(new QDateEdit(this), "rq2");
    sj2 = named(new QLineEdit(QStringLiteral("23:59:59"), this), "sj2");
    for (QDateEdit* date : {rq1, rq2}) {
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
    }
    Label_count = named(new QLabel(kLogCountAtRest, this), "Label_count");
    GridEh_xtrz = named(new DataGrid(this), "GridEh_xtrz");
    GridEh_xtrz->setColumns({{QStringLiteral("sj"), QStringLiteral("时间"), true, 140},
                             {QStringLiteral("yh"), QStringLiteral("用户名"), true, 100},
                             {QStringLiteral("jssm"), QStringLiteral("计算机名"), true, 180},
                             {QStringLiteral("ms"), QStringLiteral("描述"), true, 320},
                             {QStringLiteral("cz"), QStringLiteral("操作"), true, 70}});
    GridEh_xtrz->setStripeColors(RowStripeColor(QStringLiteral("1")), RowStripeColor(QStringLiteral("2")));
    BtnQuery = makeButton(this, QStringLiteral("查询[F1]"), QStringLiteral("BtnQuery"));
    BtnDel = makeButton(this, QStringLiteral("删除[&D]"), QStringLiteral("BtnDel"));
    BtnClear = makeButton(this, QStringLiteral("清空[&A]"), QStringLiteral("BtnClear"));
    BtnExport = makeButton(this, QStringLiteral("导出[&X]"), QStringLiteral("BtnExport"));

    auto* filter = new QGridLayout;
    filter->addWidget(new QLabel(QStringLiteral("用户登录名:"), this), 0, 0);
    filter->addWidget(yh, 0, 1);
    filter->addWidget(RadioButton_jq, 0, 2);
    filter->addWidget(RadioButton_mh, 0, 3);
    filter->addWidget(rq1_bs, 1, 0);
    filter->addWidget(rq1, 1, 1);
    filter->addWidget(sj1, 1, 2);
    filter->addWidget(rq2_bs, 1, 3);
    filter->addWidget(rq2, 1, 4);
    filter->addWidget(sj2, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label_count);
    buttons->addStretch();
    for (QPushButton* b : {BtnQuery, BtnDel, BtnClear, BtnExport}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(GridEh_xtrz);
    layout->addLayout(buttons);

    connect(BtnQuery, &QPushButton::clicked, this, &TForm_sjwh_xtrz::BtnQueryClick);
    connect(BtnDel, &QPushButton::clicked, this, &TForm_sjwh_xtrz::BtnDelClick);
    connect(BtnClear, &QPushButton::clicked, this, &TForm_sjwh_xtrz::BtnClearClick);
    connect(BtnExport, &QPushButton::clicked, this, &TForm_sjwh_xtrz::BtnExportClick);
    connect(rq1_bs, &QCheckBox::clicked, this, &TForm_sjwh_xtrz::rq1_bsClick);
    connect(rq2_bs, &QCheckBox::clicked, this, &TForm_sjwh_xtrz::rq2_bsClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, BtnQuery, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_R), this), &QShortcut::activated, this,
            &TForm_sjwh_xtrz::ShiftRClick);
}

void TForm_sjwh_xtrz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_sjwh_xtrz::FormShow()
{
    const UserContext& context = userContext();
    ApplyButtonRight(BtnExport, QStringLiteral("qx12"));
    const QDate today = Platform::instance().today();
    rq1->setDate(today);
    rq2->setDate(today);
    rq1_bs->setChecked(true);
    rq2_bs->setChecked(true);
    rq1_bsClick();
    rq2_bsClick();
    (context.Parameters.jqmhsz == QLatin1String("J") ? RadioButton_jq : RadioButton_mh)->setChecked(true);
    BtnQueryClick();
    // Decided once: the settings forbid deleting, or the rights do.
    if (!logDeletable(context)) {
        BtnDel->setEnabled(false);
        BtnClear->setEnabled(false);
    } else {
        ApplyButtonRight(BtnDel, QStringLiteral("qx10"));
        ApplyButtonRight(BtnClear, QStringLiteral("qx11"));
    }
}

void TForm_sjwh_xtrz::rq1_bsClick() { sj1->setEnabled(rq1_bs->isChecked()); }

void TForm_sjwh_xtrz::rq2_bsClick() { sj2->setEnabled(rq2_bs->isChecked()); }

void TForm_sjwh_xtrz::BtnQueryClick()
{
    const std::optional<QString> from = logMoment(rq1->date(), sj1->text());
    const std::optional<QString> to = logMoment(rq2->date(), sj2->text());
    if (!from || !to) {
        ShowMessageKind(QStringLiteral("你输入的日期或时间格式不正确,请重新输入!"), QStringLiteral("1"));
        return;
    }
    LogFilter filter;
    filter.user = yh->text();
    filter.exact = RadioButton_jq->isChecked();
    if (rq1_bs->isChecked()) filter.from = from;
    if (rq2_bs->isChecked()) filter.to = to;
    const ListQuery query = logQuery(filter);
    GridEh_xtrz->setQuery(Data().Conn(), query.sql, query.binds);
    showCount();
}

void TForm_sjwh_xtrz::xtrz_fresh()
{
    refreshOrOpen(*GridEh_xtrz, Data().Conn(), logQuery(LogFilter{}));
    showCount();
}

void TForm_sjwh_xtrz::showCount() { Label_count->setText(logCountText(GridEh_xtrz->recordCount())); }

void TForm_sjwh_xtrz::BtnDelClick()
{
    if (!BtnDel->isEnabled() || GridEh_xtrz->currentRow() < 0) return;
    if (!ShowMessageKind(QStringLiteral("是否要删除此项系统日志?"), QString(), QStringLiteral("2"))) return;
    deleteLogEntry(Data().Conn(), userContext(), GridEh_xtrz->value(QStringLiteral("id")).toLongLong());
    xtrz_fresh();
}

void TForm_sjwh_xtrz::BtnClearClick()
{
    if (!BtnClear->isEnabled() || GridEh_xtrz->currentRow() < 0) return;
    if (!ShowMessageKind(QStringLiteral("是否确认清空所有系统日志?"), QString(), QStringLiteral("2"))) return;
    clearTenantLog(Data().Conn(), userContext());
    xtrz_fresh();
}

void TForm_sjwh_xtrz::BtnExportClick()
{
    if (!BtnExport->isEnabled()) return;
    ExportGridToFile(*GridEh_xtrz, this);
}

void TForm_sjwh_xtrz::ShiftRClick()
{
    if (!askAdministratorPassword(Data().Conn())) return;
    TForm_sjwh_xtrz_sz settings(this);
    Platform::instance().execModal(&settings);
}

}  // namespace axle
