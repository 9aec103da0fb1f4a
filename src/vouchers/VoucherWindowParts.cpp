#include "vouchers/VoucherWindowParts.h"

#include "common/FieldChecks.h"
#include "common/WidgetParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

QPushButton* makeCommandButton(QWidget* window, const QString& name, const QString& caption, const QString& hint)
{
    QPushButton* button = makeButton(window, caption, name);
    if (!hint.isEmpty()) button->setToolTip(hint);
    return button;
}

QComboBox* makePickOnlyCombo(QWidget* window, const QString& name)
{
    auto* combo = new QComboBox(window);
    combo->setObjectName(name);
    return combo;
}

QToolButton* makeNewPartnerButton(QWidget* window)
{
    auto* button = new QToolButton(window);
    button->setObjectName(u"But_add"_s);
    button->setText(u"+"_s);
    button->setToolTip(u"快捷键:Ctrl+A"_s);
    return button;
}

void placeCommonHeader(QGridLayout* header, QWidget* window, const QString& partnerCaption,
                       const CommonHeaderWidgets& fields)
{
    const auto cell = [&](int row, int column, const QString& caption, QWidget* field) {
        header->addWidget(makeFieldLabel(window, caption, field), row, column * 2);
        header->addWidget(field, row, column * 2 + 1);
    };
    auto* partner = new QHBoxLayout;
    partner->setContentsMargins(0, 0, 0, 0);
    partner->addWidget(fields.partner, 1);
    partner->addWidget(fields.newPartner);
    header->addWidget(makeFieldLabel(window, partnerCaption, fields.partner), 0, 0);
    header->addLayout(partner, 0, 1, 1, 3);
    cell(0, 2, u"业务单号:"_s, fields.ywdh);
    cell(0, 3, u"业务日期:"_s, fields.ywrq);
    cell(1, 0, u"付款方式:"_s, fields.fkfs);
    cell(1, 1, u"发票类型:"_s, fields.fplx);
    cell(1, 2, u"制单员:"_s, fields.zdy);
    cell(1, 3, u"业务员:"_s, fields.ywy);
}

QList<GridColumn> voucherLinePartColumns()
{
    return {{u"pjbm"_s, u"配件编码"_s, true, 100}, {u"pjmc"_s, u"配件名称"_s, true, 120},
            {u"cx"_s, u"车型"_s},                  {u"cd"_s, u"产地"_s},
            {u"dw"_s, u"单位"_s, true, 50},        {u"sl"_s, u"数量"_s, true, 60, u"0.00"_s, true}};
}

bool keyTaken(QKeyEvent* key, bool handled)
{
    if (handled) key->accept();
    return handled;
}

}  // namespace axle::vouchers
