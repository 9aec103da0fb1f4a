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

// Chooses the item of that text; a text the dictionary no longer has is
// kept as an item of its own with the stored value.
void chooseItem(QComboBox* combo, const QString& text, const QString& storedValue)
{
    int index = combo->findText(text);
    if (index < 0 && !text.isEmpty()) {
        combo->addItem(text, storedValue);
        index = combo->count() - 1;
    }
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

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
    R_zc = new QRadioButton(u"暂存"_s, parked);
    R_zc->setObjectName(u"R_zc"_s);
    R_zc->setChecked(true);
    R_wsh = new QRadioButton(u"未审核"_s, parked);
    R_wsh->setObjectName(u"R_wsh"_s);
    Btn_save = makeButton(parked, u"查询[F1]"_s, u"Btn_save"_s);
    GridEh_zc = listGrid(parked, u"GridEh_zc"_s, pages.stripedParked);
    GridEh_zc->setColumns(headerColumns());
    GridEh_zc->setToolTip(u"双击选择转入的业务单据"_s);
    auto* states = new QHBoxLayout;
    states->addWidget(R_zc);
    states->addWidget(R_wsh);
    states->addStretch(1);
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
    if (!hasRight(u"qx860"_s)) {
        R_wsh->setChecked(false);
        R_zc->setChecked(true);
        R_wsh->setEnabled(false);
    }
}

void PurchaseTakeOverDialog::searchShownPage() { Btn_saveClick(); }

void PurchaseTakeOverDialog::Btn_saveClick()
{
    // Without the audit right only parked vouchers are listed, whatever the radio says.
    const bool awaitingAudit = R_wsh->isChecked() && R_wsh->isEnabled();
    const BoundCondition c =
        parkedVoucherCondition(userContext(), window_.kind().prefix, filterOf(parkedFilter_), awaitingAudit);
    runShowingErrors(
        [&] { GridEh_zc->setQuery(conn(), u"SELECT * FROM JHGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
}

void PurchaseTakeOverDialog::GridEh_zcDblClick()
{
    if (!GridEh_zc->isOpen() || GridEh_zc->currentRow() < 0) return;
    const QString chosen = GridEh_zc->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"是否确定转入业务单号为【"_s + chosen + u"】的单据?"_s, QString(), u"2"_s)) return;
    std::optional<Row> taken;
    if (!runShowingErrors(
            [&] { taken = takeOverParkedVoucher(conn(), userContext(), window_.ywdh->text(), chosen); }))
        return;
    if (!taken) return;
    const Row& h = *taken;
    window_.ywdh->setText(chosen);
    window_.ywrq->setDate(QDate::fromString(h.value(u"ywrq"_s).toString().left(10), u"yyyy-MM-dd"_s));
    loadHeader(h);
    // A reopened voucher keeps its own stored rate and payment flag.
    window_.VoucherTaxRate = h.value(u"sl"_s).toDouble();
    window_.PaymentFlag = h.value(u"fkfs_bs"_s).toString();
    window_.Btn_clearClick();
    accept();
}

void PurchaseTakeOverDialog::loadHeader(const QVariantMap& h)
{
    const auto text = [&](const char* field) { return h.value(QLatin1String(field)).toString(); };
    {
        const QSignalBlocker blocker(window_.gysmc);
        window_.gysmc->setText(text("gysmc"));
    }
    window_.picked = {text("gysmc_jm"), text("gysmc_wbjm"), text("gysdm"), text("lxr"), text("lxdh")};
    window_.ywy->setEditText(text("ywy"));
    window_.bz->setText(text("bz"));
    // The items' values where the dictionary still has them, else the stored ones.
    chooseItem(window_.fplx, text("fplx"), QString::number(h.value(u"sl"_s).toDouble()));
    chooseItem(window_.fkfs, text("fkfs"), text("fkfs_bs"));
    window_.VoucherTaxRate = window_.fplx->currentData().toString().toDouble();
    window_.PaymentFlag = window_.fkfs->currentData().toString();
    window_.loadKindHeader(h);
    runShowingErrors([&] { window_.reloadLines(); });
    window_.GridEh_gys->hide();
    window_.setTakeOverCaption(u"取消转入"_s);
}

}  // namespace axle::purchasing
