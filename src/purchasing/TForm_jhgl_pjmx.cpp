#include "purchasing/TForm_jhgl_pjmx.h"

#include "common/TData.h"
#include "common/ListWindowKit.h"
#include "vouchers/VoucherHistory.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

TForm_jhgl_pjmx::TForm_jhgl_pjmx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_jhgl_pjmx"_s);
    setWindowTitle(u"单据配件明细"_s);
    resize(820, 420);

    GridEh_pjmx = new DataGrid(this);
    GridEh_pjmx->setObjectName(u"GridEh_pjmx"_s);
    GridEh_pjmx->setColumns({{u"pjbm"_s, u"配件编码"_s},
                             {u"pjmc"_s, u"配件名称"_s, true, 120},
                             {u"cx"_s, u"车型"_s},
                             {u"cd"_s, u"产地"_s},
                             {u"dw"_s, u"单位"_s, true, 50},
                             {u"sl"_s, u"数量"_s, true, 60, u"0.00"_s},
                             {u"jhdj"_s, u"进货单价"_s, true, 80, u"0.00"_s},
                             {u"jhje"_s, u"进货金额"_s, true, 80, u"0.00"_s},
                             {u"ck"_s, u"仓库"_s},
                             {u"hw"_s, u"货位"_s},
                             {u"pjbz"_s, u"备注"_s, true, 120}});
    GridEh_pjmx->view()->verticalHeader()->show();  // the "序号" column

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridEh_pjmx);
}

void TForm_jhgl_pjmx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jhgl_pjmx::FormShow()
{
    const BoundCondition query = vouchers::voucherLinesQuery(userContext(), LinesVoucherNo);
    runShowingErrors([&] { GridEh_pjmx->setQuery(Data().Conn(), query.text, query.binds); });
}

}  // namespace axle::purchasing
