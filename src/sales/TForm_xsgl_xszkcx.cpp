/*
 * Lists vouchers whose payment is being chased and lets the user move the promised date, stop the
 * chase, print or export. A search joins the opener's ChaseCondition with the customer and date
 * filters into one bound query for the grid. The row actions take the voucher number from the
 * current row and refresh the grid after a change, so the same search runs on. ChaseCondition has
 * to be set before the window is shown.
 */
#include "sales/TForm_xsgl_xszkcx.h"

#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "vouchers/VoucherListParts.h"
#include "sales/SalesChaseQuery.h"
#include "sales/TForm_xsgl_xszkcx_rq.h"
#include "shell/Rights.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_xszkcx::TForm_xsgl_xszkcx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TForm_xsgl_xszkcx"_s);
    setWindowTitle(u"销售追款查询"_s);
    resize(900, 560);

    auto* filter = new QGridLayout;
    khmc = makeLineEdit(this, u"khmc"_s);
    vouchers::placeLabelled(filter, 0, 0, u"客户名称:"_s, khmc);
    // The tuple's order is fixed: tick box and date of the start, then those of the end.
    std::tie(rq1_bs, rq1, rq2_bs, rq2) = vouchers::placeTickedDates(filter, 1, this, u"rq1"_s, u"rq2"_s);

    auto* buttons = new QHBoxLayout;
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_1 = makeButton(this, u"重设日期"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"停止追款"_s, u"Btn_2"_s);
    RzBitBtn1 = makeButton(this, u"打印"_s, u"RzBitBtn1"_s);
    Btn_3 = makeButton(this, u"导出"_s, u"Btn_3"_s);
    buttons->addStretch();
    for (QPushButton* button : {Btn_cx, Btn_1, Btn_2, RzBitBtn1, Btn_3}) buttons->addWidget(button);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_xsgl_xszkcx::Btn_cxClick);
    connect(Btn_1, &QPushButton::clicked, this, &TForm_xsgl_xszkcx::Btn_1Click);
    connect(Btn_2, &QPushButton::clicked, this, &TForm_xsgl_xszkcx::Btn_2Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_xsgl_xszkcx::RzBitBtn1Click);
    connect(Btn_3, &QPushButton::clicked, this, &TForm_xsgl_xszkcx::Btn_3Click);
    // The user's rights decide over these three buttons; their handlers test isEnabled() again
    // before acting.
    ApplyButtonRight(Btn_1, u"qx153"_s);
    ApplyButtonRight(Btn_2, u"qx154"_s);
    ApplyButtonRight(Btn_3, u"qx503"_s);

    const QString money = u"0.00"_s;
    Query_xszk = vouchers::makeStripedGrid(this, u"Query_xszk"_s,
                                             {{u"ywrq"_s, u"业务日期"_s, true, 100},
                                              {u"ywdh"_s, u"业务单号"_s, true, 130},
                                              {u"khmc"_s, u"客户名称"_s, true, 160},
                                              {u"ysje"_s, u"应收金额"_s, true, 90, money, true},
                                              {u"yisje"_s, u"己收金额"_s, true, 90, money, true},
                                              {u"sqje"_s, u"尚欠金额"_s, true, 90, money, true},
                                              {u"hkrq"_s, u"还款日期"_s, true, 100}});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(buttons);
    layout->addWidget(Query_xszk, 1);
    // The result is kept in a member so that the customer lookup stays tied to this field while
    // the dialog exists.
    lookup_ = LookupTargets::attach(u"xszkcx_khmc"_s, khmc);
}

void TForm_xsgl_xszkcx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // An opener that gave no condition gets one that is true for any row, so the query always has
    // a usable term and nothing is filtered out by it.
    if (ChaseCondition.trimmed().isEmpty()) ChaseCondition = u"1=1"_s;
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
}

// False before the first search, on an empty result and when no row is current. The row actions
// ask this first because they read values from the current row.
bool TForm_xsgl_xszkcx::listHoldsRows() const
{
    return Query_xszk->isOpen() && Query_xszk->recordCount() > 0 && Query_xszk->currentRow() >= 0;
}

void TForm_xsgl_xszkcx::Btn_cxClick()
{
    ChaseSearch search;
    search.condition = ChaseCondition;
    search.khmc = khmc->text();
    const vouchers::HistoryDates dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    search.from = dates.from;
    search.to = dates.to;
    // The text and its bound values belong together and must both come from this one result.
    const BoundCondition query = chaseListQuery(userContext(), search);
    runShowingErrors([&] { Query_xszk->setQuery(Data().Conn(), query.text, query.binds); });
}

void TForm_xsgl_xszkcx::Btn_1Click()
{
    if (!Btn_1->isEnabled() || !listHoldsRows()) return;
    // True comes back just when a date was stored, so closing the date dialog leaves the grid as
    // it is.
    if (chooseChaseDate(QLatin1String(kChaseListDateMode), Query_xszk->value(u"ywdh"_s).toString()))
        runShowingErrors([this] { Query_xszk->refresh(); });
}

void TForm_xsgl_xszkcx::Btn_2Click()
{
    if (!Btn_2->isEnabled() || !listHoldsRows()) return;
    const QString customer = Query_xszk->value(u"khmc"_s).toString();
    // The question names the customer, but what gets stopped is the one voucher of the current
    // row, not the customer's other vouchers. Any answer but consent leaves before the database is
    // touched.
    if (!ShowMessageKind(u"你确定要停止客户名称为: "_s + customer + u" 的还款记录吗?"_s, QString(), u"2"_s)) return;
    // Both steps share one guarded run: if stopChase throws, the refresh is skipped.
    runShowingErrors([&] {
        stopChase(Data().Conn(), userContext(), Query_xszk->value(u"ywdh"_s).toString());
        Query_xszk->refresh();
    });
}

void TForm_xsgl_xszkcx::RzBitBtn1Click()
{
    // A click with no current row does nothing, so the report is not started on an empty list.
    if (listHoldsRows()) printGridList(u"xs_zkcx.grf"_s, *Query_xszk);
}

void TForm_xsgl_xszkcx::Btn_3Click()
{
    if (Btn_3->isEnabled()) ExportGridToFile(*Query_xszk, this);
}

void TForm_xsgl_xszkcx::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // Going through click() keeps F1 equal to the mouse, including that a disabled button does
        // not react. The other keys go on to QDialog, where Esc closes the window.
        Btn_cx->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::sales
