#include "stock/StockLimitWindow.h"

#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/ListWindowKit.h"
#include "stock/StockWindowKit.h"
#include "stock/TForm_kcgl_pjjy.h"
#include "stock/TForm_kcgl_pjqh.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

StockLimitWindow::StockLimitWindow(StockLimit limit, QWidget* parent) : QDialog(parent), limit_(limit)
{
    const bool shortage = limit == StockLimit::Shortage;
    setWindowTitle(shortage ? u"配件缺货"_s : u"配件积压"_s);
    resize(980, 560);
    auto* tools = new QHBoxLayout;
    BtnXls = addToolButton(tools, u"BtnXls"_s, u"导出"_s);
    BtnPrint = addToolButton(tools, u"BtnPrint"_s, u"打印"_s);
    BtnExit = addToolButton(tools, u"BtnExit"_s, u"关闭"_s);
    tools->addStretch();
    connect(BtnXls, &QToolButton::clicked, this, &StockLimitWindow::BtnXlsClick);
    connect(BtnPrint, &QToolButton::clicked, this, &StockLimitWindow::BtnPrintClick);
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::reject);

    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(u"DBGrid"_s);
    DBGrid->setColumns(stockGridColumns(StockGridKind::Limits));
    // The shortage list is not striped.
    const QColor even = shortage ? RowStripeColor(u"1"_s) : RowStripeColor(u"2"_s);
    DBGrid->setStripeColors(RowStripeColor(u"1"_s), even);
    CostColumns = new CostColumnToggle(DBGrid, kStockCostFields);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGrid, 1);
}

void StockLimitWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void StockLimitWindow::FormShow()
{
    CostColumns->reset();
    Database& db = Data().Conn();
    const BoundCondition query = stockLimitQuery(db.engine(), limit_, userContext().TenantCode);
    runShowingErrors([&] { DBGrid->setQuery(db, query.text, query.binds); });
}

void StockLimitWindow::BtnXlsClick() { ExportGridToFile(*DBGrid, this); }

void StockLimitWindow::BtnPrintClick()
{
    printStockList(*DBGrid, limit_ == StockLimit::Shortage ? u"库存缺货清单"_s : u"库存积压清单"_s);
}

TForm_kcgl_pjqh::TForm_kcgl_pjqh(QWidget* parent) : StockLimitWindow(StockLimit::Shortage, parent)
{
    setObjectName(u"Form_kcgl_pjqh"_s);
}

TForm_kcgl_pjjy::TForm_kcgl_pjjy(QWidget* parent) : StockLimitWindow(StockLimit::Overstock, parent)
{
    setObjectName(u"Form_kcgl_pjjy"_s);
}

}  // namespace axle::stock
