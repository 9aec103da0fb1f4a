/*
 * Looks up month-end stock balances by part, store and period. The constructor builds the filter
 * and grid and presets the current year and month; each showing renews the rights, the cost
 * columns, the search mode and the combo lists but runs no balance query. Btn_cxClick gathers the
 * inputs into a MonthEndFilter, monthEndQuery makes statement and binds from it, and the grid runs
 * them. Print and export then work on whatever the grid holds.
 */
#include "stock/TForm_kcgl_kcjccx.h"

#include "common/FormRoutines.h"
#include "common/GridRoutines.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "catalogue/Dictionary.h"
#include "common/ListWindowKit.h"
#include "common/SearchCondition.h"
#include "stock/StockQueries.h"
#include "stock/StockWindowKit.h"
#include "platform/Platform.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QVBoxLayout>

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

// Months as they are stored: two digits.
class MonthSpinBox final : public QSpinBox {
public:
    explicit MonthSpinBox(QWidget* parent) : QSpinBox(parent) { setRange(1, 12); }

protected:
    // Changes only the text shown: 3 appears as "03" and 12 stays "12", while value() still gives
    // the plain number 3 to the filter.
    QString textFromValue(int value) const override { return QString::number(value).rightJustified(2, u'0'); }
};

}  // namespace

TForm_kcgl_kcjccx::TForm_kcgl_kcjccx(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_kcgl_kcjccx"_s);
    setWindowTitle(u"库存结存查询"_s);
    resize(980, 600);
    pjbm = makeLineEdit(this, u"pjbm"_s);
    pjmc = makeLineEdit(this, u"pjmc"_s);
    cx = makeEditableCombo(this, u"cx"_s);
    cd = makeEditableCombo(this, u"cd"_s);
    pjfl = makeEditableCombo(this, u"pjfl"_s);
    ck = makeEditableCombo(this, u"ck"_s);
    nf = makeLineEdit(this, u"nf"_s);
    // Limits typing to whole numbers from 0 to 9999. An empty edit is still possible, because a
    // validator does not force a value while text() is read directly, and the search relies on
    // that for listing every year.
    nf->setValidator(new QIntValidator(0, 9999, nf));
    yf = new MonthSpinBox(this);
    yf->setObjectName(u"yf"_s);
    // The presets of the year and month, fixed when the window is made.
    const QDate today = Platform::instance().today();
    nf->setText(QString::number(today.year()));
    yf->setValue(today.month());

    Btn_cx = makeButton(this, u"查询[F1]"_s, u"Btn_cx"_s);
    // The "[F1]" in the caption is plain text; this call is what makes the key work.
    Btn_cx->setShortcut(Qt::Key_F1);
    Btn_qc = makeButton(this, u"清除[&C]"_s, u"Btn_qc"_s);
    BtnPrint = makeButton(this, u"打印(&P)"_s, u"BtnPrint"_s);
    BtnXls = makeButton(this, u"导出(&X)"_s, u"BtnXls"_s);
    connect(Btn_cx, &QPushButton::clicked, this, &TForm_kcgl_kcjccx::Btn_cxClick);
    connect(Btn_qc, &QPushButton::clicked, this, &TForm_kcgl_kcjccx::Btn_qcClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TForm_kcgl_kcjccx::BtnPrintClick);
    connect(BtnXls, &QPushButton::clicked, this, &TForm_kcgl_kcjccx::BtnXlsClick);

    auto* filter = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> fields{{u"配件编码:"_s, pjbm}, {u"配件名称:"_s, pjmc},
                                                     {u"车型:"_s, cx},       {u"产地:"_s, cd},
                                                     {u"配件分类:"_s, pjfl}, {u"仓库:"_s, ck},
                                                     {u"年份:"_s, nf},       {u"月份:"_s, yf}};
    // Four label and input pairs per row, each pair taking two grid columns. For ck, i is 5: row 5
    // / 4 = 1, label in column (5 % 4) * 2 = 2, input in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        filter->addWidget(new QLabel(fields.at(i).first, this), i / 4, (i % 4) * 2);
        filter->addWidget(fields.at(i).second, i / 4, (i % 4) * 2 + 1);
    }
    auto* row = new QHBoxLayout;
    const SearchModeRadios radios = addSearchModeRadios(row, this);
    RadioExact = radios.exact;
    RadioFuzzy = radios.fuzzy;
    for (QPushButton* button : {Btn_cx, Btn_qc, BtnPrint, BtnXls}) row->addWidget(button);
    row->addStretch();

    DBGrid = new DataGrid(this);
    DBGrid->setObjectName(u"DBGrid"_s);
    DBGrid->setColumns(stockGridColumns(StockGridKind::MonthEnd));
    DBGrid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    // Made after setColumns, since it works on the cost columns of this grid and they have to
    // exist first.
    CostColumns = new CostColumnToggle(DBGrid, kStockCostFields);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(row);
    layout->addWidget(DBGrid, 1);
}

void TForm_kcgl_kcjccx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Year and month are not touched here, so a window shown again keeps the period last chosen, while
// the cost columns and the search mode go back to their presets.
void TForm_kcgl_kcjccx::FormShow()
{
    ApplyButtonRight(BtnPrint, u"qx186"_s);
    ApplyButtonRight(BtnXls, u"qx187"_s);
    CostColumns->reset();
    (exactSearchPreset(userContext().Parameters) ? RadioExact : RadioFuzzy)->setChecked(true);
    runShowingErrors([this] {
        const QList<std::pair<QComboBox*, QString>> combos{
            {cx, u"车型"_s}, {cd, u"产地"_s}, {pjfl, u"配件分类"_s}, {ck, catalogue::DictionaryKinds::Store}};
        // The four fills share one error scope: a database error in one of them ends the loop, and
        // the combos after it are not filled.
        for (const auto& [combo, kind] : combos) fillDictionaryCombo(combo, kind);
    });
}

// Combos are read by currentText because they are editable, so a typed value counts even if it is
// not in the list. The texts go into the filter as typed, without trimming, and the tenant code is
// added from the user context rather than from an input.
void TForm_kcgl_kcjccx::Btn_cxClick()
{
    MonthEndFilter filter;
    filter.pjbm = pjbm->text();
    filter.pjmc = pjmc->text();
    filter.cx = cx->currentText();
    filter.cd = cd->currentText();
    filter.ck = ck->currentText();
    filter.pjfl = pjfl->currentText();
    filter.year = nf->text();
    filter.month = yf->value();
    filter.exact = RadioExact->isChecked();
    filter.tenant = userContext().TenantCode;
    const BoundCondition query = monthEndQuery(filter);
    runShowingErrors([&] { DBGrid->setQuery(Data().Conn(), query.text, query.binds); });
}

// ClearFormInputs would empty the year along with the other edits, so the year is saved first and
// put back. The month is not saved here; keeping it depends on ClearFormInputs leaving the spin
// box alone.
void TForm_kcgl_kcjccx::Btn_qcClick()
{
    // The year and month keep their values.
    const QString year = nf->text();
    ClearFormInputs(this);
    nf->setText(year);
}

void TForm_kcgl_kcjccx::BtnPrintClick()
{
    if (BtnPrint->isEnabled()) printStockList(*DBGrid);
}

void TForm_kcgl_kcjccx::BtnXlsClick()
{
    if (BtnXls->isEnabled()) ExportGridToFile(*DBGrid, this);
}

}  // namespace axle::stock
