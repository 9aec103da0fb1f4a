/*
 * Searches parked stocktakes and passes the chosen one to the stocktake window. The query button
 * turns the filter fields into a bound query and fills the grid; a double-click asks for
 * confirmation and calls takeOverParked. Locking, checking and loading happen in that window, so
 * this dialog keeps nothing but its controls and a pointer to its parent.
 */
#include "stock/TForm_kcgl_pdd_jd.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "stock/TForm_kcgl_pdd.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

TForm_kcgl_pdd_jd::TForm_kcgl_pdd_jd(TForm_kcgl_pdd* stocktake) : QDialog(stocktake), stocktake_(stocktake)
{
    setObjectName(u"Form_kcgl_pdd_jd"_s);
    setWindowTitle(u"旧单转入"_s);
    resize(760, 460);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, u"暂存转入"_s);

    pdy = makeLineEdit(page, u"pdy"_s);
    ywdh = makeLineEdit(page, u"ywdh"_s);
    BtnQuery = makeButton(page, u"查询[F1]"_s, u"BtnQuery"_s);
    BtnQuery->setShortcut(Qt::Key_F1);
    connect(BtnQuery, &QPushButton::clicked, this, &TForm_kcgl_pdd_jd::BtnQueryClick);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"盘点员:"_s, page));
    filters->addWidget(pdy);
    filters->addWidget(new QLabel(u"单号:"_s, page));
    filters->addWidget(ywdh);
    Dates = addTickedDates(filters, page, u"rq1"_s, u"rq2"_s);
    filters->addWidget(BtnQuery);

    GridEh_jd = new DataGrid(page);
    GridEh_jd->setObjectName(u"GridEh_jd"_s);
    GridEh_jd->setColumns({{u"ywdh"_s, u"业务单号"_s, true, 130},
                           {u"ywrq"_s, u"业务日期"_s, true, 90},
                           {u"pdy"_s, u"盘点员"_s},
                           {u"zdy"_s, u"制单员"_s},
                           {u"zy"_s, u"摘要"_s, true, 200}});
    GridEh_jd->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    connect(GridEh_jd, &DataGrid::rowDoubleClicked, this, &TForm_kcgl_pdd_jd::GridEh_jdDblClick);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(filters);
    pageLayout->addWidget(GridEh_jd, 1);
    pageLayout->addWidget(new QLabel(u"双击选择转入的业务单据"_s, page));
    (new QVBoxLayout(this))->addWidget(tabs);
}

void TForm_kcgl_pdd_jd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore from minimised also arrives as a show event. It is skipped, so a date range the
    // user has changed is not reset.
    if (!event->spontaneous()) FormShow();
}

// Sets a range of two days: opened on 10 March, it runs from 9 March to 10 March. The grid is not
// filled until the user starts the query.
void TForm_kcgl_pdd_jd::FormShow()
{
    const QDate today = Platform::instance().today();
    Dates.fromTick->setChecked(true);
    Dates.from->setDate(today.addDays(-1));
    Dates.toTick->setChecked(true);
    Dates.to->setDate(today);
}

void TForm_kcgl_pdd_jd::BtnQueryClick()
{
    const BoundCondition query = parkedStocktakesQuery(userContext(), {pdy->text(), ywdh->text(), Dates.dates()});
    runShowingErrors([&] { GridEh_jd->setQuery(Data().Conn(), query.text, query.binds); });
}

void TForm_kcgl_pdd_jd::GridEh_jdDblClick()
{
    // Without a current row there is no stocktake to ask about.
    if (GridEh_jd->currentRow() < 0) return;
    // The values are as old as the last query. takeOverParked uses the number from them and reads
    // the rest again, so a stale row here does not decide what is loaded.
    const Row parked = currentGridRow(*GridEh_jd, {u"ywdh"_s, u"ywrq"_s, u"pdy"_s, u"zy"_s});
    if (!ShowMessageKind(u"是否确定转入盘点单号为【"_s + parked.value(u"ywdh"_s).toString() + u"】的单据?"_s, QString(),
                         u"2"_s))
        return;
    // A false result can mean that the stocktake is locked elsewhere, is no longer parked or could
    // not be read. The dialog then stays open, so another row can be chosen.
    if (stocktake_->takeOverParked(parked)) accept();
}

}  // namespace axle::stock
