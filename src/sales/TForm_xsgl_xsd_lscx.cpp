/*
 * Looks up past sales lines by the opener's part fields, customer and store. showSalesHistory
 * copies the presets into the History fields, runs the search once and then shows the window, so
 * the grid is queried before it appears. Later searches combine the same presets with the ticked
 * dates; the dates are the only condition the user can change.
 */
#include "sales/TForm_xsgl_xsd_lscx.h"

#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "vouchers/VoucherHistory.h"
#include "vouchers/VoucherListParts.h"
#include "sales/SalesLineColumns.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

TForm_xsgl_xsd_lscx::TForm_xsgl_xsd_lscx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TForm_xsgl_xsd_lscx"_s);
    setWindowTitle(u"出库历史"_s);
    resize(1000, 480);

    rq1_bs = makeCheckBox(this, u"业务日期:"_s, u"rq1_bs"_s);
    rq1 = makeDatePicker(this, u"rq1"_s);
    rq2_bs = makeCheckBox(this, u"日期至:"_s, u"rq2_bs"_s);
    rq2 = makeDatePicker(this, u"rq2"_s);
    khmc = makeLineEdit(this, u"khmc"_s);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_xsgl_xsd_lscx::Btn_cxClick);

    GridEh_pjmx = makeSalesLineGrid(this, {u"ck_dd"_s, u"ywrq"_s, u"ywdh"_s, u"khmc"_s, u"pjbm"_s, u"pjmc"_s, u"sl"_s,
                                           u"xsdj"_s, u"xsje"_s, u"jhdj"_s, u"jhje"_s, u"ck"_s, u"hw"_s, u"cx"_s, u"cd"_s,
                                           u"dw"_s});
    // These keys must also stand in the column list above, as they name the purchase price and
    // amount to be hidden or shown.
    costColumns = new CostColumnToggle(GridEh_pjmx, {u"jhdj"_s, u"jhje"_s});

    auto* search = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(rq1_bs), static_cast<QWidget*>(rq1), static_cast<QWidget*>(rq2_bs),
                             static_cast<QWidget*>(rq2)})
        search->addWidget(control);
    search->addWidget(new QLabel(u"客户名称:"_s, this));
    search->addWidget(khmc, 1);
    search->addWidget(Btn_cx);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(GridEh_pjmx, 1);
}

void TForm_xsgl_xsd_lscx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// No query runs here: the rows showSalesHistory has already loaded stay while the dates and cost
// columns are reset.
void TForm_xsgl_xsd_lscx::FormShow()
{
    vouchers::resetTickedDates(rq1_bs, rq1, rq2_bs, rq2);
    costColumns->reset();
}

void TForm_xsgl_xsd_lscx::Btn_cxClick()
{
    // Whatever was typed, the customer is the opener's.
    khmc->setText(HistoryCustomer);
    // The values go in by position; the customer takes the place of gysmc, matching how
    // showSalesHistory reads the presets.
    const stock::HistoryPresets presets{khmc->text(),  HistoryPartCode, HistoryPartName,
                                             HistoryModel, HistoryOrigin,   HistoryStore};
    const vouchers::HistoryDates dates = vouchers::tickedDates(rq1_bs, rq1, rq2_bs, rq2);
    // The purchase history query serves sales as well; VoucherFamily::Sales is what turns it to
    // the sales vouchers.
    const BoundCondition query =
        vouchers::purchaseHistoryQuery(userContext(), presets, dates.from, dates.to, VoucherFamily::Sales);
    runShowingErrors([&] { GridEh_pjmx->setQuery(Data().Conn(), query.text, query.binds); });
}

void showSalesHistory(const stock::HistoryPresets& presets)
{
    TForm_xsgl_xsd_lscx window;
    window.HistoryCustomer = presets.gysmc;
    window.HistoryPartCode = presets.pjbm;
    window.HistoryPartName = presets.pjmc;
    window.HistoryModel = presets.cx;
    window.HistoryOrigin = presets.cd;
    window.HistoryStore = presets.ck;
    // Has to follow the assignments, since the search reads the History fields, and to precede
    // execModal, which returns only after the window is closed.
    window.Btn_cxClick();
    Platform::instance().execModal(&window);
}

void TForm_xsgl_xsd_lscx::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // Going through the button gives the key and the mouse one path.
        Btn_cx->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace axle::sales
