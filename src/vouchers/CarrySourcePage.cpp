/*
 * Assembles the filter row, source list, mark legend and command buttons from the shared take-over
 * helpers, with the shape supplying the field names and captions that differ between uses. It
 * connects no signals: the owner reaches the controls through the public members.
 */
#include "vouchers/CarrySourcePage.h"

#include "common/WidgetParts.h"
#include "vouchers/CodeIcons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

CarrySourcePage::CarrySourcePage(QWidget* parent, const CarrySourcePageShape& shape) : QWidget(parent)
{
    filter = makeTakeOverFilter(this, shape.partnerField, shape.suffix);
    search = makeButton(this, u"查询[F1]"_s, u"Btn_ddzr"_s);
    list = takeOverListGrid(this, shape.listName, shape.striped);
    // The mark column comes first with a blank title, since it shows a picture. The columns must
    // be set before showCodeIcons, which looks the field up among them and does nothing if it is
    // absent.
    list->setColumns(QList<GridColumn>{{shape.markField, u" "_s, true, 24}}
                     + takeOverHeaderColumns(shape.partnerField, shape.partnerTitle));
    showCodeIcons(*list, shape.markField);
    whole = makeButton(this, u"整单转入"_s, u"Btn_6"_s);
    part = makeButton(this, u"部分转入"_s, u"RzBitBtn1"_s);
    details = makeButton(this, shape.detailsCaption, u"RzBitBtn2"_s);

    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(codeIconLegend(this, u"0"_s, shape.noneCarried));
    commandRow->addWidget(codeIconLegend(this, u"1"_s, shape.partCarried));
    commandRow->addStretch(1);
    for (QPushButton* button : {whole, part, details}) commandRow->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(takeOverFilterRow(this, shape.partnerTitle + u":"_s, filter, search));
    layout->addWidget(list, 1);
    layout->addLayout(commandRow);
}

}  // namespace axle::vouchers
