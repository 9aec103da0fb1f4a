#include "vouchers/VoucherLinesViewer.h"

#include "common/TData.h"
#include "common/ListWindowKit.h"

#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

VoucherLinesViewer::VoucherLinesViewer(const QString& objectName, int width, LinesQuery query, QWidget* parent)
    : QDialog(parent), query_(std::move(query))
{
    setObjectName(objectName);
    setWindowTitle(u"单据配件明细"_s);
    resize(width, 420);
}

void VoucherLinesViewer::setLineGrid(DataGrid* grid)
{
    GridEh_pjmx = grid;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
}

void VoucherLinesViewer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void VoucherLinesViewer::FormShow()
{
    const BoundCondition query = query_(userContext(), LinesVoucherNo);
    runShowingErrors([&] { GridEh_pjmx->setQuery(Data().Conn(), query.text, query.binds); });
}

}  // namespace axle::vouchers
