#include "vouchers/VoucherListParts.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

DataGrid* makeStripedGrid(QWidget* parent, const QString& name, const QList<GridColumn>& columns)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    return grid;
}

QWidget* radioBox(QWidget* parent, std::initializer_list<RadioSpec> radios, bool tickFirst)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const RadioSpec& spec : radios) {
        *spec.control = new QRadioButton(spec.caption, box);
        (*spec.control)->setObjectName(spec.name);
        layout->addWidget(*spec.control);
    }
    if (tickFirst) (*radios.begin()->control)->setChecked(true);
    return box;
}

QWidget* matchRadioBox(QWidget* parent, const QString& prefix, QRadioButton** exact, QRadioButton** fuzzy)
{
    return radioBox(parent, {{QString(prefix + u"_jq"_s), u"精确查询"_s, exact}, {QString(prefix + u"_mh"_s), u"模糊查询"_s, fuzzy}}, false);
}

QWidget* sourceRadioBox(QWidget* parent, const QString& prefix, QRadioButton** current, QRadioButton** archive,
                        QRadioButton** both)
{
    return radioBox(parent,
                    {{QString(prefix + u'1'), u"当前记录"_s, current},
                     {QString(prefix + u'2'), u"历史记录"_s, archive},
                     {QString(prefix + u'3'), u"关联查询"_s, both}},
                    true);
}

void placeLabelled(QGridLayout* layout, int row, int column, const QString& caption, QWidget* control)
{
    layout->addWidget(makeFieldLabel(control->parentWidget(), caption, control), row, column * 2);
    layout->addWidget(control, row, column * 2 + 1);
}

std::tuple<QCheckBox*, QDateEdit*, QCheckBox*, QDateEdit*> placeTickedDates(QGridLayout* layout, int row, QWidget* parent,
                                                                           const QString& fromName,
                                                                           const QString& toName)
{
    auto* fromTick = makeCheckBox(parent, u"业务日期:"_s, fromName + u"_bs"_s);
    auto* from = makeDatePicker(parent, fromName);
    auto* toTick = makeCheckBox(parent, u"日 期 至:"_s, toName + u"_bs"_s);
    auto* to = makeDatePicker(parent, toName);
    layout->addWidget(fromTick, row, 0);
    layout->addWidget(from, row, 1);
    layout->addWidget(toTick, row, 2);
    layout->addWidget(to, row, 3);
    return {fromTick, from, toTick, to};
}

std::tuple<QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox*, QComboBox*, QComboBox*>
placeHeaderFilters(QGridLayout* layout, QWidget* page, const HeaderFilterNames& names, const HeaderFilterCaptions& captions)
{
    auto* partner = makeLineEdit(page, names.partner);
    auto* ywdh = makeLineEdit(page, u"ywdh"_s);
    auto* fkfs = makeEditableCombo(page, u"fkfs"_s);
    auto* fplx = makeEditableCombo(page, u"fplx"_s);
    auto* ywy = makeEditableCombo(page, u"ywy"_s);
    auto* zdy = makeEditableCombo(page, u"zdy"_s);
    auto* state = makeEditableCombo(page, names.state);
    state->addItems(names.stateItems);
    state->setCurrentIndex(-1);
    state->setEditText({});
    placeLabelled(layout, 0, 0, captions.partner, partner);
    placeLabelled(layout, 0, 1, u"业务单号:"_s, ywdh);
    placeLabelled(layout, 0, 2, u"付款方式:"_s, fkfs);
    placeLabelled(layout, 0, 3, u"发票类型:"_s, fplx);
    placeLabelled(layout, 1, 0, captions.ywy, ywy);
    placeLabelled(layout, 1, 1, captions.zdy, zdy);
    placeLabelled(layout, 1, 2, captions.state, state);
    return {partner, ywdh, fkfs, fplx, ywy, zdy, state};
}

std::tuple<QLineEdit*, QLineEdit*, QLineEdit*, QComboBox*, QComboBox*, QComboBox*>
placeLineFilters(QGridLayout* layout, QWidget* page, const QString& partnerName, const QString& partnerCaption,
                 const QString& storeCaption)
{
    auto* pjbm = makeLineEdit(page, u"pjbm"_s);
    auto* pjmc = makeLineEdit(page, u"pjmc"_s);
    auto* partner = makeLineEdit(page, partnerName);
    auto* cx = makeEditableCombo(page, u"cx"_s);
    auto* cd = makeEditableCombo(page, u"cd"_s);
    auto* ck = makeEditableCombo(page, u"ck"_s);
    placeLabelled(layout, 0, 0, u"编码:"_s, pjbm);
    placeLabelled(layout, 0, 1, u"名称:"_s, pjmc);
    placeLabelled(layout, 0, 2, partnerCaption, partner);
    placeLabelled(layout, 1, 0, u"车型:"_s, cx);
    placeLabelled(layout, 1, 1, u"产地:"_s, cd);
    placeLabelled(layout, 1, 2, storeCaption, ck);
    return {pjbm, pjmc, partner, cx, cd, ck};
}

HistorySourceChoice tickedSource(const QRadioButton* archive, const QRadioButton* both)
{
    if (archive->isChecked()) return HistorySourceChoice::Archive;
    if (both->isChecked()) return HistorySourceChoice::Both;
    return HistorySourceChoice::Current;
}

void resetTickedDates(QCheckBox* fromTick, QDateEdit* from, QCheckBox* toTick, QDateEdit* to)
{
    const QDate today = Platform::instance().today();
    from->setDate(today.addMonths(-1));
    to->setDate(today);
    fromTick->setChecked(false);
    toTick->setChecked(false);
}

HistoryDates tickedDates(const QCheckBox* fromTick, const QDateEdit* from, const QCheckBox* toTick, const QDateEdit* to)
{
    HistoryDates dates;
    if (fromTick->isChecked()) dates.from = from->date();
    if (toTick->isChecked()) dates.to = to->date();
    return dates;
}

void fillStaffCombos(QComboBox* ywy, QComboBox* zdy)
{
    Database& db = Data().Conn();
    FillComboWithEmployees(db, ywy, true);
    FillComboWithUsers(db, zdy, UserNames::All);
}

void fillHistoryCombos(QComboBox* ywy, QComboBox* zdy, QComboBox* fkfs, QComboBox* fplx, QComboBox* cx, QComboBox* cd,
                       QComboBox* ck)
{
    fillStaffCombos(ywy, zdy);
    fillDictionaryCombo(fkfs, u"付款方式"_s);
    fillDictionaryCombo(fplx, u"发票类型"_s);
    fillDictionaryCombo(cx, u"车型"_s);
    fillDictionaryCombo(cd, u"产地"_s);
    fillDictionaryCombo(ck, u"仓库"_s);
}

}  // namespace axle::vouchers
