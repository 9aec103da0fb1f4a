#include "sales/TForm_xsgl_jjcl.h"

#include "common/GridRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/SearchCondition.h"
#include "common/TData.h"
#include "common/VoucherStates.h"
#include "common/WidgetParts.h"
#include "platform/Platform.h"
#include "sales/TForm_xsgl_jjcl_rk.h"
#include "sales/UrgentParts.h"
#include "shell/Rights.h"
#include "vouchers/VoucherListParts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_jjcl::TForm_xsgl_jjcl(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TForm_xsgl_jjcl"_s);
    setWindowTitle(u"急件处理"_s);
    resize(1000, 600);

    auto* filter = new QGridLayout;
    gysmc = makeLineEdit(this, u"gysmc"_s);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    vouchers::placeLabelled(filter, 0, 0, u"供应商名:"_s, gysmc);
    vouchers::placeLabelled(filter, 0, 1, u"业务单据:"_s, ywdh);
    vouchers::placeLabelled(filter, 0, 2, u"配件编码:"_s, pjbm);
    vouchers::placeLabelled(filter, 0, 3, u"配件名称:"_s, pjmc);
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 1, this, u"rq1"_s, u"rq2"_s);
    rq1_bs->setText(u"拿货日期:"_s);
    filter->addWidget(vouchers::matchRadioBox(this, u"R"_s, &R_jq, &R_mh), 1, 4, 1, 2);
    filter->addWidget(vouchers::radioBox(this,
                                         {{u"R_1"_s, u"全部急件"_s, &R_1},
                                          {u"R_2"_s, u"未入库急件"_s, &R_2},
                                          {u"R_3"_s, u"己入库急件"_s, &R_3}},
                                         false),
                      1, 6, 1, 2);
    R_2->setChecked(true);

    auto* buttons = new QHBoxLayout;
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_0 = makeButton(this, u"急件入库"_s, u"Btn_0"_s);
    Btn_1 = makeButton(this, u"删除"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"打印"_s, u"Btn_2"_s);
    Btn_3 = makeButton(this, u"导出"_s, u"Btn_3"_s);
    buttons->addStretch();
    for (QPushButton* button : {Btn_cx, Btn_0, Btn_1, Btn_2, Btn_3}) buttons->addWidget(button);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_xsgl_jjcl::Btn_cxClick);
    connect(Btn_0, &QPushButton::clicked, this, &TForm_xsgl_jjcl::Btn_0Click);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_xsgl_jjcl::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &TForm_xsgl_jjcl::Btn_2Click);
    connect(Btn_3, &QPushButton::clicked, this, &TForm_xsgl_jjcl::Btn_3Click);

    const QString money = u"0.00"_s;
    GridEh_jj = vouchers::makeStripedGrid(this, u"GridEh_jj"_s,
                                          {{u"nhrq"_s, u"日期"_s, true, 90},
                                           {u"gysmc"_s, u"供应商名称"_s, true, 140},
                                           {u"pjbm"_s, u"配件编码"_s, true, 100},
                                           {u"pjmc"_s, u"配件名称"_s, true, 130},
                                           {u"cx"_s, u"车型"_s, true, 80},
                                           {u"cd"_s, u"产地"_s, true, 70},
                                           coloured({u"sl_nh"_s, u"拿货数量"_s, true, 70, {}, true}, Qt::red, true),
                                           coloured({u"jhdj"_s, u"拿货单价"_s, true, 70, money}, Qt::red, true),
                                           coloured(summedAs({u"jhje"_s, u"拿货金额"_s, true, 80, money}, u"￥,0.00;-￥,0.00"_s), Qt::red, true),
                                           coloured({u"sl"_s, u"销售数量"_s, true, 70, {}, true}, Qt::blue, true),
                                           coloured({u"xsdj"_s, u"销售单价"_s, true, 70, money}, Qt::blue, true),
                                           coloured(summedAs({u"xsje"_s, u"销售金额"_s, true, 80, money}, u"￥,0.00;-￥,0.00"_s), Qt::blue, true),
                                           {u"dw"_s, u"单位"_s, true, 50},
                                           {u"fkfs"_s, u"付款方式"_s, true, 70},
                                           {u"nhr"_s, u"拿货人"_s, true, 70},
                                           {u"ywdh"_s, u"业务单据"_s, true, 120}});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(buttons);
    layout->addWidget(GridEh_jj, 1);
    supplierLookup_ = LookupTargets::attach(u"jjcl_gysmc"_s, gysmc);
    nameLookup_ = LookupTargets::attach(u"jjcl_pjmc"_s, pjmc);
}

void TForm_xsgl_jjcl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_xsgl_jjcl::FormShow()
{
    ApplyButtonRight(Btn_0, u"qx164"_s);
    ApplyButtonRight(Btn_1, u"qx165"_s);
    ApplyButtonRight(Btn_2, u"qx166"_s);
    ApplyButtonRight(Btn_3, u"qx167"_s);
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    (exactSearchPreset(userContext().Parameters) ? R_jq : R_mh)->setChecked(true);
}

bool TForm_xsgl_jjcl::listHoldsRows() const
{
    return GridEh_jj->isOpen() && GridEh_jj->recordCount() > 0 && GridEh_jj->currentRow() >= 0;
}

void TForm_xsgl_jjcl::Btn_cxClick()
{
    UrgentRegisterSearch search;
    search.gysmc = gysmc->text();
    search.ywdh = ywdh->text();
    search.pjbm = pjbm->text();
    search.pjmc = pjmc->text();
    search.exact = R_jq->isChecked();
    search.state = R_1->isChecked()   ? UrgentStockState::All
                   : R_3->isChecked() ? UrgentStockState::Stocked
                                      : UrgentStockState::NotStocked;
    const vouchers::HistoryDates dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    search.from = dates.from;
    search.to = dates.to;
    lastSearch_ = urgentRegisterQuery(userContext(), search);
    runShowingErrors([this] { GridEh_jj->setQuery(Data().Conn(), lastSearch_.text, lastSearch_.binds); });
}

void TForm_xsgl_jjcl::Btn_0Click()
{
    if (!Btn_0->isEnabled() || !listHoldsRows()) return;
    // The state as listed; the stock-in claims the record again as stored.
    if (GridEh_jj->value(u"rk_bs"_s).toString() != storedText(FetchState::Unstocked)) return void(ShowMessageKind(kAlreadyStockedText, u"1"_s));
    TForm_xsgl_jjcl_rk dialog(GridEh_jj->value(u"id"_s).toLongLong(), this);
    Platform::instance().execModal(&dialog);
    runShowingErrors([this] { GridEh_jj->refresh(); });
}

void TForm_xsgl_jjcl::Btn_1Click()
{
    if (!Btn_1->isEnabled() || !listHoldsRows() || !confirmDelete()) return;
    runShowingErrors([this] {
        deleteUrgentRecord(Data().Conn(), userContext(), GridEh_jj->value(u"id"_s).toLongLong());
        GridEh_jj->refresh();
    });
}

void TForm_xsgl_jjcl::Btn_2Click()
{
    if (Btn_2->isEnabled() && listHoldsRows()) printQueryList(u"jj.grf"_s, lastSearch_);
}

void TForm_xsgl_jjcl::Btn_3Click()
{
    if (Btn_3->isEnabled()) ExportGridToFile(*GridEh_jj, this);
}

void TForm_xsgl_jjcl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        Btn_cx->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::sales
