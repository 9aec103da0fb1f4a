/*
 * Builds a filter area above two grids and links their queries. Each show made by the program
 * resets the dates and refills the two name lists. A search turns the inputs into a bound
 * condition for the upper grid, and the ywdh of the current row there selects what the lower grid
 * reads. GridEh_pdRowChange alone loads or closes the lower grid; it is reached from the row
 * signal and directly after a search.
 */
#include "stock/TForm_kcgl_pdlscx.h"

#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_kcgl_pdlscx::TForm_kcgl_pdlscx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_kcgl_pdlscx"_s);
    setWindowTitle(u"盘点历史查询"_s);
    resize(980, 640);
    ywdh = makeLineEdit(this, u"ywdh"_s);
    pdy = makeEditableCombo(this, u"pdy"_s);
    zdy = makeEditableCombo(this, u"zdy"_s);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    // The shortcut goes through the button, so F1 and a click both end in Btn_cxClick.
    Btn_cx->setShortcut(Qt::Key_F1);
    Btn_qc = makeButton(this, u"清除[&C]"_s, u"Btn_qc"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_kcgl_pdlscx::Btn_cxClick);
    connect(Btn_qc, &QPushButton::clicked, this, &TForm_kcgl_pdlscx::Btn_qcClick);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"盘点单号:"_s, this));
    filters->addWidget(ywdh);
    filters->addWidget(new QLabel(u"盘点员:"_s, this));
    filters->addWidget(pdy);
    filters->addWidget(new QLabel(u"制单员:"_s, this));
    filters->addWidget(zdy);
    const SearchModeRadios radios = addSearchModeRadios(filters, this);
    RadioButton_jq = radios.exact;
    RadioButton_mh = radios.fuzzy;
    auto* dates = new QHBoxLayout;
    // The ticks take their names from these too: addTickedDates appends _bs, giving rq1_bs and
    // rq2_bs.
    Dates = addTickedDates(dates, this, u"rq1"_s, u"rq2"_s);
    dates->addWidget(Btn_cx);
    dates->addWidget(Btn_qc);
    dates->addStretch();

    GridEh_pd = new DataGrid(this);
    GridEh_pd->setObjectName(u"GridEh_pd"_s);
    GridEh_pd->setColumns({{u"ywrq"_s, u"业务日期"_s, true, 90},
                           {u"ywdh"_s, u"盘点单号"_s, true, 130},
                           {u"zmzje"_s, u"帐面金额"_s, true, 90, u"0.00"_s, true},
                           {u"pdy"_s, u"盘点员"_s},
                           {u"zdy"_s, u"制单员"_s},
                           {u"zy"_s, u"摘要"_s, true, 140},
                           {u"shy"_s, u"审核员"_s},
                           {u"shrq"_s, u"审核日期"_s, true, 90},
                           {u"shbz"_s, u"审核备注"_s, true, 140}});
    GridEh_mx = new DataGrid(this);
    GridEh_mx->setObjectName(u"GridEh_mx"_s);
    GridEh_mx->setColumns({{u"pjbm"_s, u"配件编码"_s, true, 100},
                           {u"pjmc"_s, u"配件名称"_s, true, 120},
                           {u"cx"_s, u"车型"_s},
                           {u"cd"_s, u"产地"_s},
                           {u"ck"_s, u"仓库"_s},
                           {u"hw"_s, u"货位"_s},
                           {u"dw"_s, u"单位"_s, true, 50},
                           {u"sl"_s, u"帐面数量"_s, true, 70, {}, true},
                           {u"sl_pd"_s, u"实盘数量"_s, true, 70, {}, true},
                           {u"sl_yk"_s, u"盈亏数量"_s, true, 70, {}, true},
                           {u"ykje"_s, u"盈亏金额"_s, true, 90, u"0.00"_s, true},
                           {u"bz"_s, u"备注"_s, true, 120}});
    for (DataGrid* grid : {GridEh_pd, GridEh_mx}) grid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    connect(GridEh_pd, &DataGrid::currentRowChanged, this, &TForm_kcgl_pdlscx::GridEh_pdRowChange);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(dates);
    layout->addWidget(GridEh_pd, 1);
    layout->addWidget(GridEh_mx, 1);
}

void TForm_kcgl_pdlscx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Skipping it keeps the dates the user has set.
    if (!event->spontaneous()) FormShow();
}

void TForm_kcgl_pdlscx::FormShow()
{
    const QDate today = Platform::instance().today();
    Dates.fromTick->setChecked(false);
    // addMonths stays inside the target month, so 31 March gives the last day of February. Neither
    // date filters until its tick is set.
    Dates.from->setDate(today.addMonths(-1));
    Dates.toTick->setChecked(false);
    Dates.to->setDate(today);
    runShowingErrors([this] {
        // One condition serves both combos, so they offer the same names. Its values are literals
        // in the text, hence the empty bind list. If the first fill throws, the second is skipped.
        const BoundCondition users{u"zhty = 'N' AND nzgly = 'N'"_s, {}};
        FillComboFromTable(Data().Conn(), u"SJWH004"_s, u"yhmc"_s, pdy, users);
        FillComboFromTable(Data().Conn(), u"SJWH004"_s, u"yhmc"_s, zdy, users);
    });
}

void TForm_kcgl_pdlscx::Btn_cxClick()
{
    // The text of the combos is read, not their index, so a typed name that is not in the list is
    // searched for as well.
    const StocktakeHistoryFilter filter{ywdh->text(), pdy->currentText(), zdy->currentText(),
                                        RadioButton_jq->isChecked(), Dates.dates()};
    const BoundCondition query = stocktakeHistoryQuery(userContext(), filter);
    runShowingErrors([&] { GridEh_pd->setQuery(Data().Conn(), query.text, query.binds); });
    // Called directly so that the lower grid matches the new result even if the search leaves the
    // current row number as it was.
    GridEh_pdRowChange();
}

void TForm_kcgl_pdlscx::Btn_qcClick() { ClearFormInputs(this); }

void TForm_kcgl_pdlscx::GridEh_pdRowChange()
{
    // With no current row there is no number to query by; closing the lower grid keeps it from
    // showing the lines of an earlier selection.
    if (GridEh_pd->currentRow() < 0) {
        GridEh_mx->closeQuery();
        return;
    }
    const BoundCondition lines = stocktakeLinesQuery(userContext(), GridEh_pd->value(u"ywdh"_s).toString());
    runShowingErrors([&] { GridEh_mx->setQuery(Data().Conn(), lines.text, lines.binds); });
}

}  // namespace axle::stock
