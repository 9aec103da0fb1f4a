#include "purchasing/PurchaseTakeOverDialog.h"

#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "common/ListWindowKit.h"
#include "platform/Platform.h"
#include "purchasing/ExcelImportOpener.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/PurchaseVoucherWindow.h"
#include "shell/Rights.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

}  // namespace

PurchaseTakeOverDialog::PurchaseTakeOverDialog(PurchaseVoucherWindow& window, PurchaseTakeOverPages pages,
                                               QWidget* parent)
    : QDialog(parent), window_(window)
{
    setWindowTitle(u"旧单转入"_s);
    resize(860, 480);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);

    auto* parked = new QWidget(PageControl);
    parkedFilter_ = makeFilterControls(parked, QString());
    gysmc = parkedFilter_.supplier;
    ywdh = parkedFilter_.number;
    rq1_check = parkedFilter_.fromTicked;
    rq1 = parkedFilter_.from;
    rq2_check = parkedFilter_.toTicked;
    rq2 = parkedFilter_.to;
    Btn_save = makeButton(parked, u"查询[F1]"_s, u"Btn_save"_s);
    GridEh_zc = listGrid(parked, u"GridEh_zc"_s, pages.stripedParked);
    GridEh_zc->setColumns(headerColumns());
    GridEh_zc->setToolTip(u"双击选择转入的业务单据"_s);
    auto* states = new QHBoxLayout;
    for (const TakeOverChoice& choice : window_.kind().takeOverChoices) {
        auto* radio = new QRadioButton(choice.caption, parked);
        radio->setObjectName(choice.name);
        choiceRadios_.push_back(radio);
        states->addWidget(radio);
    }
    states->addStretch(1);
    choiceRadios_.front()->setChecked(true);
    R_zc = parked->findChild<QRadioButton*>(u"R_zc"_s);
    R_wsh = parked->findChild<QRadioButton*>(u"R_wsh"_s);
    auto* parkedLayout = new QVBoxLayout(parked);
    parkedLayout->addWidget(filterRow(parked, parkedFilter_, Btn_save));
    parkedLayout->addLayout(states);
    parkedLayout->addWidget(GridEh_zc, 1);
    PageControl->addTab(parked, u"暂存转入"_s);

    if (pages.excel) {
        Page_excel = new ExcelImportPage(excelImportTarget(window_), PageControl);
        Page_excel->setObjectName(u"Page_excel"_s);
        PageControl->addTab(Page_excel, u"Excel转入"_s);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    connect(Btn_save, &QPushButton::clicked, this, &PurchaseTakeOverDialog::Btn_saveClick);
    connect(GridEh_zc, &DataGrid::rowDoubleClicked, this, &PurchaseTakeOverDialog::GridEh_zcDblClick);
    auto* f1 = new QShortcut(Qt::Key_F1, this);
    connect(f1, &QShortcut::activated, this, [this] { searchShownPage(); });
}

PurchaseTakeOverDialog::FilterControls PurchaseTakeOverDialog::makeFilterControls(QWidget* page, const QString& suffix)
{
    FilterControls c{makeLineEdit(page, u"gysmc"_s + suffix),
                     makeLineEdit(page, u"ywdh"_s + suffix),
                     makeCheckBox(page, u"业务日期:"_s, u"rq1"_s + suffix + u"_check"_s),
                     makeDatePicker(page, u"rq1"_s + suffix),
                     makeCheckBox(page, u"日 期 至:"_s, u"rq2"_s + suffix + u"_check"_s),
                     makeDatePicker(page, u"rq2"_s + suffix)};
    c.fromTicked->setChecked(true);
    c.toTicked->setChecked(true);
    return c;
}

QWidget* PurchaseTakeOverDialog::filterRow(QWidget* page, const FilterControls& c, QPushButton* search)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"供应商名称:"_s, page));
    row->addWidget(c.supplier, 1);
    row->addWidget(new QLabel(u"业务单号:"_s, page));
    row->addWidget(c.number, 1);
    row->addWidget(c.fromTicked);
    row->addWidget(c.from);
    row->addWidget(c.toTicked);
    row->addWidget(c.to);
    row->addWidget(search);
    auto* holder = new QWidget(page);
    holder->setLayout(row);
    return holder;
}

TakeOverFilter PurchaseTakeOverDialog::filterOf(const FilterControls& c)
{
    TakeOverFilter f;
    f.gysmc = c.supplier->text().trimmed();
    f.ywdh = c.number->text().trimmed();
    if (c.fromTicked->isChecked()) f.from = c.from->date();
    if (c.toTicked->isChecked()) f.to = c.to->date();
    return f;
}

DataGrid* PurchaseTakeOverDialog::listGrid(QWidget* parent, const QString& name, bool striped)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    if (striped) grid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    return grid;
}

QList<GridColumn> PurchaseTakeOverDialog::headerColumns()
{
    return {{u"gysmc"_s, u"供应商名称"_s, true, 160},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"zdy"_s, u"制单员"_s}};
}

void PurchaseTakeOverDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void PurchaseTakeOverDialog::FormShow()
{
    const QDate today = Platform::instance().today();
    rq1->setDate(today.addDays(-1));
    rq2->setDate(today);
    const std::vector<TakeOverChoice>& choices = window_.kind().takeOverChoices;
    bool checkedLost = false;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].right.isEmpty() || hasRight(choices[i].right)) continue;
        checkedLost = checkedLost || choiceRadios_[i]->isChecked();
        choiceRadios_[i]->setEnabled(false);
    }
    if (checkedLost) {
        for (QRadioButton* radio : choiceRadios_) {
            if (!radio->isEnabled()) continue;
            radio->setChecked(true);
            break;
        }
    }
}

void PurchaseTakeOverDialog::searchShownPage() { Btn_saveClick(); }

void PurchaseTakeOverDialog::Btn_saveClick()
{
    // A radio without its right lists nothing: the first radio's states are listed, whatever the radio says.
    const std::vector<TakeOverChoice>& choices = window_.kind().takeOverChoices;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choiceRadios_[i]->isChecked() && choiceRadios_[i]->isEnabled()) chosen = i;
    const BoundCondition c =
        parkedVoucherCondition(userContext(), window_.kind().prefix, filterOf(parkedFilter_), choices[chosen].states);
    runShowingErrors(
        [&] { GridEh_zc->setQuery(conn(), u"SELECT * FROM JHGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
}

void PurchaseTakeOverDialog::hand(const Row& header, HeaderShown how)
{
    taken = TakenVoucher{takenOverHeader(header), how};
    accept();
}

void PurchaseTakeOverDialog::GridEh_zcDblClick()
{
    if (!GridEh_zc->isOpen() || GridEh_zc->currentRow() < 0) return;
    const QString chosen = GridEh_zc->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"是否确定转入业务单号为【"_s + chosen + u"】的单据?"_s, QString(), u"2"_s)) return;
    std::optional<Row> header;
    if (!runShowingErrors(
            [&] { header = takeOverParkedVoucher(conn(), userContext(), window_.ywdh->text(), chosen); }))
        return;
    if (!header) return;
    hand(*header, HeaderShown::Reopened);
}

}  // namespace axle::purchasing
