#include "purchasing/TForm_jhgl_rkd_jd.h"

#include "common/GridRoutines.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/WidgetParts.h"
#include "masterdata/ListWindowKit.h"
#include "platform/Platform.h"
#include "purchasing/ExcelImportOpener.h"
#include "purchasing/PurchaseTakeOver.h"
#include "purchasing/TForm_jhgl_rkd.h"
#include "purchasing/TForm_jhgl_rkd_jd_dh.h"
#include "purchasing/TForm_jhgl_rkd_jd_mx.h"
#include "shell/Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace axle::purchasing {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

const QString kTakenOverCaption = u"取消转入"_s;

QList<GridColumn> headerColumns()
{
    return {{u"gysmc"_s, u"供应商名称"_s, true, 160},
            {u"ywdh"_s, u"业务单号"_s, true, 130},
            {u"ywrq"_s, u"业务日期"_s, true, 90},
            {u"zdy"_s, u"制单员"_s}};
}

DataGrid* listGrid(QWidget* parent, const QString& name)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    return grid;
}

QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    auto* date = new QDateEdit(parent);
    date->setObjectName(name);
    date->setDisplayFormat(u"yyyy-MM-dd"_s);
    date->setCalendarPopup(true);
    return date;
}

QCheckBox* tickBox(QWidget* parent, const QString& caption, const QString& name)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

TakeOverFilter filterOf(QLineEdit* supplier, QLineEdit* number, QCheckBox* fromTicked, QDateEdit* from,
                        QCheckBox* toTicked, QDateEdit* to)
{
    TakeOverFilter f;
    f.gysmc = supplier->text().trimmed();
    f.ywdh = number->text().trimmed();
    if (fromTicked->isChecked()) f.from = from->date();
    if (toTicked->isChecked()) f.to = to->date();
    return f;
}

// The filter row of a tab: supplier, number, the two dates and the search.
QWidget* filterRow(QWidget* page, QLineEdit* supplier, QLineEdit* number, QCheckBox* fromTicked, QDateEdit* from,
                   QCheckBox* toTicked, QDateEdit* to, QPushButton* search)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"供应商名称:"_s, page));
    row->addWidget(supplier, 1);
    row->addWidget(new QLabel(u"业务单号:"_s, page));
    row->addWidget(number, 1);
    row->addWidget(fromTicked);
    row->addWidget(from);
    row->addWidget(toTicked);
    row->addWidget(to);
    row->addWidget(search);
    auto* holder = new QWidget(page);
    holder->setLayout(row);
    return holder;
}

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

TForm_jhgl_rkd_jd::TForm_jhgl_rkd_jd(TForm_jhgl_rkd& receipt, QWidget* parent) : QDialog(parent), receipt_(receipt)
{
    setObjectName(u"Form_jhgl_rkd_jd"_s);
    setWindowTitle(u"旧单转入"_s);
    resize(860, 480);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);

    auto* parked = new QWidget(PageControl);
    gysmc = makeLineEdit(parked, u"gysmc"_s);
    ywdh = makeLineEdit(parked, u"ywdh"_s);
    rq1_check = tickBox(parked, u"业务日期:"_s, u"rq1_check"_s);
    rq1 = datePicker(parked, u"rq1"_s);
    rq2_check = tickBox(parked, u"日 期 至:"_s, u"rq2_check"_s);
    rq2 = datePicker(parked, u"rq2"_s);
    R_zc = new QRadioButton(u"暂存"_s, parked);
    R_zc->setObjectName(u"R_zc"_s);
    R_zc->setChecked(true);
    R_wsh = new QRadioButton(u"未审核"_s, parked);
    R_wsh->setObjectName(u"R_wsh"_s);
    Btn_save = makeButton(parked, u"查询[F1]"_s, u"Btn_save"_s);
    GridEh_zc = listGrid(parked, u"GridEh_zc"_s);
    GridEh_zc->setColumns(headerColumns());
    GridEh_zc->setToolTip(u"双击选择转入的业务单据"_s);
    auto* states = new QHBoxLayout;
    states->addWidget(R_zc);
    states->addWidget(R_wsh);
    states->addStretch(1);
    auto* parkedLayout = new QVBoxLayout(parked);
    parkedLayout->addWidget(filterRow(parked, gysmc, ywdh, rq1_check, rq1, rq2_check, rq2, Btn_save));
    parkedLayout->addLayout(states);
    parkedLayout->addWidget(GridEh_zc, 1);
    PageControl->addTab(parked, u"暂存转入"_s);

    auto* orders = new QWidget(PageControl);
    gysmc_dd = makeLineEdit(orders, u"gysmc_dd"_s);
    ywdh_dd = makeLineEdit(orders, u"ywdh_dd"_s);
    rq1_dd_check = tickBox(orders, u"业务日期:"_s, u"rq1_dd_check"_s);
    rq1_dd = datePicker(orders, u"rq1_dd"_s);
    rq2_dd_check = tickBox(orders, u"日 期 至:"_s, u"rq2_dd_check"_s);
    rq2_dd = datePicker(orders, u"rq2_dd"_s);
    Btn_ddzr = makeButton(orders, u"查询[F1]"_s, u"Btn_ddzr"_s);
    GridEh_dd = listGrid(orders, u"GridEh_dd"_s);
    GridEh_dd->setColumns(QList<GridColumn>{{u"dh_bs"_s, u" "_s, true, 24}} + headerColumns());
    Btn_6 = makeButton(orders, u"整单转入"_s, u"Btn_6"_s);
    RzBitBtn1 = makeButton(orders, u"部分转入"_s, u"RzBitBtn1"_s);
    RzBitBtn2 = makeButton(orders, u"订单明细"_s, u"RzBitBtn2"_s);
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(u"0 - 整单未入"_s, orders));
    legend->addWidget(new QLabel(u"1 - 部分转入"_s, orders));
    legend->addStretch(1);
    legend->addWidget(Btn_6);
    legend->addWidget(RzBitBtn1);
    legend->addWidget(RzBitBtn2);
    auto* ordersLayout = new QVBoxLayout(orders);
    ordersLayout->addWidget(filterRow(orders, gysmc_dd, ywdh_dd, rq1_dd_check, rq1_dd, rq2_dd_check, rq2_dd, Btn_ddzr));
    ordersLayout->addWidget(GridEh_dd, 1);
    ordersLayout->addLayout(legend);
    PageControl->addTab(orders, u"订单转入"_s);

    Page_excel = new ExcelImportPage(excelImportTarget(receipt_), PageControl);
    Page_excel->setObjectName(u"Page_excel"_s);
    PageControl->addTab(Page_excel, u"Excel转入"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    connect(Btn_save, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::Btn_saveClick);
    connect(Btn_ddzr, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::Btn_ddzrClick);
    connect(GridEh_zc, &DataGrid::rowDoubleClicked, this, &TForm_jhgl_rkd_jd::GridEh_zcDblClick);
    connect(GridEh_dd, &DataGrid::currentRowChanged, this, &TForm_jhgl_rkd_jd::orderRowChanged);
    connect(Btn_6, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::Btn_6Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TForm_jhgl_rkd_jd::RzBitBtn2Click);
    // F1 searches on the shown tab.
    auto* f1 = new QShortcut(Qt::Key_F1, this);
    connect(f1, &QShortcut::activated, this, [this] {
        if (PageControl->currentIndex() == 0) Btn_saveClick();
        if (PageControl->currentIndex() == 1) Btn_ddzrClick();
    });
}

void TForm_jhgl_rkd_jd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm_jhgl_rkd_jd::FormShow()
{
    const QDate today = Platform::instance().today();
    for (QDateEdit* from : {rq1, rq1_dd}) from->setDate(today.addDays(-1));
    for (QDateEdit* to : {rq2, rq2_dd}) to->setDate(today);
    if (!hasRight(u"qx860"_s)) {
        R_wsh->setChecked(false);
        R_zc->setChecked(true);
        R_wsh->setEnabled(false);
    }
}

void TForm_jhgl_rkd_jd::Btn_saveClick()
{
    const BoundCondition c = parkedReceiptCondition(
        userContext(), filterOf(gysmc, ywdh, rq1_check, rq1, rq2_check, rq2), R_wsh->isChecked());
    masterdata::runShowingErrors(
        [&] { GridEh_zc->setQuery(conn(), u"SELECT * FROM JHGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
}

void TForm_jhgl_rkd_jd::Btn_ddzrClick()
{
    const BoundCondition c = openOrderCondition(
        userContext(), filterOf(gysmc_dd, ywdh_dd, rq1_dd_check, rq1_dd, rq2_dd_check, rq2_dd));
    masterdata::runShowingErrors(
        [&] { GridEh_dd->setQuery(conn(), u"SELECT * FROM JHGL001 WHERE "_s + c.text + u" ORDER BY id DESC"_s, c.binds); });
    orderRowChanged();
}

void TForm_jhgl_rkd_jd::orderRowChanged()
{
    // A partly taken order can only be continued partly.
    Btn_6->setEnabled(GridEh_dd->currentRow() < 0 || GridEh_dd->value(u"dh_bs"_s).toString() != u"1"_s);
}

void TForm_jhgl_rkd_jd::GridEh_zcDblClick()
{
    if (!GridEh_zc->isOpen() || GridEh_zc->currentRow() < 0) return;
    const QString chosen = GridEh_zc->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"是否确定转入业务单号为【"_s + chosen + u"】的单据?"_s, QString(), u"2"_s)) return;
    std::optional<Row> taken;
    if (!masterdata::runShowingErrors(
            [&] { taken = takeOverParkedReceipt(conn(), userContext(), receipt_.ywdh->text(), chosen); }))
        return;
    if (!taken) return;
    const Row& h = *taken;
    receipt_.ywdh->setText(chosen);
    receipt_.ywrq->setDate(QDate::fromString(h.value(u"ywrq"_s).toString().left(10), u"yyyy-MM-dd"_s));
    loadHeader(h);
    // A reopened receipt keeps its own stored rate and payment flag.
    receipt_.VoucherTaxRate = h.value(u"sl"_s).toDouble();
    receipt_.PaymentFlag = h.value(u"fkfs_bs"_s).toString();
    receipt_.Btn_clearClick();
    accept();
}

void TForm_jhgl_rkd_jd::loadHeader(const QVariantMap& h)
{
    const auto text = [&](const char* field) { return h.value(QLatin1String(field)).toString(); };
    {
        const QSignalBlocker blocker(receipt_.gysmc);
        receipt_.gysmc->setText(text("gysmc"));
    }
    receipt_.picked = {text("gysmc_jm"), text("gysmc_wbjm"), text("gysdm"), text("lxr"), text("lxdh")};
    receipt_.ywy->setEditText(text("ywy"));
    receipt_.bz->setText(text("bz"));
    // The items' values where the dictionary still has them, else the stored ones.
    chooseItem(receipt_.fplx, text("fplx"), QString::number(h.value(u"sl"_s).toDouble()));
    chooseItem(receipt_.fkfs, text("fkfs"), text("fkfs_bs"));
    receipt_.VoucherTaxRate = receipt_.fplx->currentData().toString().toDouble();
    receipt_.PaymentFlag = receipt_.fkfs->currentData().toString();
    masterdata::runShowingErrors([&] { receipt_.reloadLines(); });
    receipt_.GridEh_gys->hide();
    receipt_.setTakeOverCaption(kTakenOverCaption);
}

void TForm_jhgl_rkd_jd::Btn_6Click()
{
    if (!GridEh_dd->isOpen() || GridEh_dd->currentRow() < 0) return;
    const QString order = GridEh_dd->value(u"ywdh"_s).toString();
    if (!ShowMessageKind(u"您确定要将订货单号为【"_s + order + u"】单据中的配件全部转成入库单吗?"_s, QString(), u"2"_s))
        return;
    std::optional<Row> taken;
    if (!masterdata::runShowingErrors([&] {
            taken = takeOverWholeOrder(conn(), userContext(), receipt_.ywdh->text(),
                                       GridEh_dd->value(u"id"_s).toLongLong());
        }))
        return;
    if (!taken) return;
    loadHeader(*taken);
    accept();
}

void TForm_jhgl_rkd_jd::RzBitBtn1Click()
{
    if (!GridEh_dd->isOpen() || GridEh_dd->currentRow() < 0) return;
    TForm_jhgl_rkd_jd_dh part(receipt_.ywdh->text(), GridEh_dd->value(u"id"_s).toLongLong(),
                              GridEh_dd->value(u"ywdh"_s).toString(), this);
    Platform::instance().execModal(&part);
    if (!part.takenOrder) return;
    loadHeader(*part.takenOrder);
    accept();
}

void TForm_jhgl_rkd_jd::RzBitBtn2Click()
{
    if (!GridEh_dd->isOpen() || GridEh_dd->currentRow() < 0) return;
    TForm_jhgl_rkd_jd_mx details(this);
    details.OrderDetailNumber = GridEh_dd->value(u"ywdh"_s).toString();
    Platform::instance().execModal(&details);
}

}  // namespace axle::purchasing
