/*
 * Lists past purchase lines for a set of presets, with an optional date range. showPurchaseHistory
 * copies the presets in, runs the search and only then shows the window, so it opens with its rows
 * loaded. Showing it runs FormShow, which resets the date fields but does not query. Later
 * searches come from the button or F1 and use the same presets with the dates ticked at that
 * moment.
 */
#include "purchasing/TForm_jhgl_rkd_lscx.h"

#include "common/TData.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "vouchers/VoucherHistory.h"
#include "vouchers/CodeIcons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

TForm_jhgl_rkd_lscx::TForm_jhgl_rkd_lscx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jhgl_rkd_lscx"_s);
    setWindowTitle(u"入库历史"_s);
    resize(900, 480);

    CheckBox_ywrq1 = new QCheckBox(u"业务日期:"_s, this);
    CheckBox_ywrq1->setObjectName(u"CheckBox_ywrq1"_s);
    ywrq1 = new QDateEdit(this);
    ywrq1->setObjectName(u"ywrq1"_s);
    CheckBox_ywrq2 = new QCheckBox(u"日期至:"_s, this);
    CheckBox_ywrq2->setObjectName(u"CheckBox_ywrq2"_s);
    ywrq2 = new QDateEdit(this);
    ywrq2->setObjectName(u"ywrq2"_s);
    for (QDateEdit* date : {ywrq1, ywrq2}) {
        date->setDisplayFormat(u"yyyy-MM-dd"_s);
        date->setCalendarPopup(true);
    }
    gysmc = makeLineEdit(this, u"gysmc"_s);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_cx->setShortcut(Qt::Key_F1);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_jhgl_rkd_lscx::Btn_cxClick);

    GridEh_lscx = new DataGrid(this);
    GridEh_lscx->setObjectName(u"GridEh_lscx"_s);
    // The icon column has a single blank as its title, since at 24 pixels it has room for the
    // picture only.
    GridEh_lscx->setColumns({{u"ck_dd"_s, QString(u" "_s), true, 24},
                             {u"ywrq"_s, u"业务日期"_s},
                             {u"ywdh"_s, u"业务单号"_s, true, 110},
                             {u"gysmc"_s, u"供应商名称"_s, true, 120},
                             {u"pjbm"_s, u"配件编码"_s},
                             {u"pjmc"_s, u"配件名称"_s, true, 120},
                             {u"sl"_s, u"数量"_s, true, 60, u"0.00"_s},
                             {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
                             {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s},
                             {u"ck"_s, u"仓库"_s},
                             {u"hw"_s, u"货位"_s},
                             {u"cx"_s, u"车型"_s},
                             {u"cd"_s, u"产地"_s},
                             {u"dw"_s, u"单位"_s, true, 50},
                             {u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s},
                             {u"xsje"_s, u"销售金额"_s, true, 80, u"0.00"_s},
                             {u"pjbz"_s, u"备注"_s, true, 120}});
    GridEh_lscx->view()->verticalHeader()->show();  // the "序号" column
    // Needs the columns set above, as it finds its column by the field name.
    vouchers::showCodeIcons(*GridEh_lscx, u"ck_dd"_s);

    auto* search = new QHBoxLayout;
    search->addWidget(CheckBox_ywrq1);
    search->addWidget(ywrq1);
    search->addWidget(CheckBox_ywrq2);
    search->addWidget(ywrq2);
    search->addWidget(new QLabel(u"供应商名称:"_s, this));
    search->addWidget(gysmc, 1);
    search->addWidget(Btn_cx);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(GridEh_lscx, 1);
}

void TForm_jhgl_rkd_lscx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Proposes the last month but leaves both boxes unticked, so the dates limit nothing until the
// user ticks them. The rows loaded before the show therefore still match the filter.
void TForm_jhgl_rkd_lscx::FormShow()
{
    const QDate today = Platform::instance().today();
    // A day the earlier month lacks becomes that month's last day: the 31st of March gives the
    // 28th or 29th of February.
    ywrq1->setDate(today.addMonths(-1));
    ywrq2->setDate(today);
    CheckBox_ywrq1->setChecked(false);
    CheckBox_ywrq2->setChecked(false);
}

void TForm_jhgl_rkd_lscx::Btn_cxClick()
{
    // Whatever was typed, the supplier is the preset's.
    gysmc->setText(PurchaseHistoryPresets.gysmc);
    // Each end of the range counts separately: with only the first box ticked, a start date goes
    // into the query and no end date.
    const auto date = [](const QCheckBox* ticked, const QDateEdit* edit) {
        return ticked->isChecked() ? std::optional<QDate>(edit->date()) : std::nullopt;
    };
    const BoundCondition query =
        vouchers::purchaseHistoryQuery(userContext(), PurchaseHistoryPresets, date(CheckBox_ywrq1, ywrq1), date(CheckBox_ywrq2, ywrq2));
    // A failing query is reported to the user instead of leaving the click handler as an
    // exception.
    runShowingErrors([&] { GridEh_lscx->setQuery(Data().Conn(), query.text, query.binds); });
}

void showPurchaseHistory(const stock::HistoryPresets& presets)
{
    // The window can live on the stack because execModal returns only once it is closed.
    TForm_jhgl_rkd_lscx window;
    // The presets have to be in place before the search, which takes the supplier and the other
    // conditions from them.
    window.PurchaseHistoryPresets = presets;
    // The check boxes start unticked, so this first search covers all dates.
    window.Btn_cxClick();
    Platform::instance().execModal(&window);
}

}  // namespace axle::purchasing
