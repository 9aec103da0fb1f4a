#include "stock/StockListWindow.h"

#include "common/FormRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "common/StockTextIndex.h"
#include "stock/StockQueries.h"
#include "schema/StockTotals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

StockListWindow::StockListWindow(StockGridKind kind, QWidget* parent) : QDialog(parent)
{
    resize(980, 600);
    tools_ = new QHBoxLayout;

    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    ck = makeEditableCombo(this, u"ck"_s);
    hw = makeEditableCombo(this, u"hw"_s);
    pjfl = makeEditableCombo(this, u"pjfl"_s);
    sl1 = makeLineEdit(this, u"sl1"_s);
    sl2 = makeLineEdit(this, u"sl2"_s);
    acceptNumberKeysOnly(sl1);
    acceptNumberKeysOnly(sl2);
    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    Btn_cx->setShortcut(Qt::Key_F1);
    Btn_qc = makeButton(this, u"清除[&C]"_s, u"Btn_qc"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &StockListWindow::Btn_cxClick);
    connect(Btn_qc, &QPushButton::clicked, this, &StockListWindow::Btn_qcClick);

    auto* filter = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> fields{
        {u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc}, {u"车型:"_s, cx},       {u"产地:"_s, cd},
        {u"仓库:"_s, ck},       {u"货位:"_s, hw},       {u"配件分类:"_s, pjfl}, {u"数量从:"_s, sl1},
        {u"至:"_s, sl2}};
    for (int i = 0; i < fields.size(); ++i) {
        filter->addWidget(new QLabel(fields.at(i).first, this), i / 5, (i % 5) * 2);
        filter->addWidget(fields.at(i).second, i / 5, (i % 5) * 2 + 1);
    }
    auto* row = new QHBoxLayout;
    const SearchModeRadios radios = addSearchModeRadios(row, this);
    RadioExact = radios.exact;
    RadioFuzzy = radios.fuzzy;
    row->addWidget(Btn_cx);
    row->addWidget(Btn_qc);
    filter->addLayout(row, 1, 8, 1, 2);

    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(u"DBGrid"_s);
    DBGrid->setColumns(stockGridColumns(kind));
    DBGrid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    CostColumns = new CostColumnToggle(DBGrid, kStockCostFields);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools_);
    layout->addLayout(filter);
    layout->addWidget(DBGrid, 1);
}

void StockListWindow::attachLookup(const QString& callerKey) { lookup_ = LookupTargets::attach(callerKey, pjmc); }

void StockListWindow::prepareShow()
{
    CostColumns->reset();
    (exactSearchPreset(userContext().Parameters) ? RadioExact : RadioFuzzy)->setChecked(true);
    runShowingErrors([this] {
        const QList<std::pair<QComboBox*, QString>> combos{{cx, u"车型"_s},   {cd, u"产地"_s},
                                                           {ck, catalogue::DictionaryKinds::Store}, {hw, u"货位"_s},
                                                           {pjfl, u"配件分类"_s}};
        for (const auto& [combo, kind] : combos) fillDictionaryCombo(combo, kind);
    });
}

bool StockListWindow::listHoldsRows() const { return DBGrid->isOpen() && DBGrid->recordCount() > 0; }

void StockListWindow::Btn_cxClick()
{
    StockListFilter filter;
    filter.pjbm = pjbm->text();
    filter.pjmc = pjmc->text();
    filter.cx = cx->currentText();
    filter.cd = cd->currentText();
    filter.ck = ck->currentText();
    filter.hw = hw->currentText();
    filter.pjfl = pjfl->currentText();
    filter.quantityFrom = sl1->text();
    filter.quantityTo = sl2->text();
    filter.exact = RadioExact->isChecked();
    if (const auto invalid = invalidQuantityEdit(filter)) {
        ShowMessageKind(kStockQuantityRefusal, u"1"_s);
        (*invalid == QuantityEdit::From ? sl1 : sl2)->setFocus();
        return;
    }
    Database& db = Data().Conn();
    const BoundCondition query = stockListQuery(filter, db.engine());
    runShowingErrors([&] {
        if (!wholeStockList(filter)) {
            const GridOrderWalk walk = stockOrderWalk(query);
            return DBGrid->setQuery(db, query.text, query.binds, walk);
        }
        schema::foldStockTotals(db);
        DBGrid->setQuery(db, query.text, query.binds, GridFooterQuery{schema::stockTotalsQuery(), {}});
    });
}

void StockListWindow::Btn_qcClick() { ClearFormInputs(this); }

}  // namespace axle::stock
