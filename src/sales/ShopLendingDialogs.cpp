/*
 * Shows the dialogs for borrowing, lending and comparing prices on the current row of a stock
 * grid. An opener checks that there is such a row, builds the dialog, which copies what it needs
 * from the row, and runs it modally. Showing the dialog calls FormShow, which loads the data; in
 * the lending dialog the chosen shop then decides which rows the grid offers. Btn_1Click turns the
 * input into a LendingEntry and passes it to Record, which the opener must have set. Only after a
 * recorded lending is the opener's stock refreshed and the dialog closed.
 */
#include "sales/ShopLendingDialogs.h"

#include "common/FieldChecks.h"
#include "common/FormRoutines.h"
#include "common/ListWindowKit.h"
#include "common/Messages.h"
#include "common/TData.h"
#include "common/WidgetParts.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "vouchers/LineDialogParts.h"
#include "vouchers/VoucherListParts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

// isOpen comes first, so the current row is asked only of a grid with an open query; a negative
// row means none is selected.
bool hasStockRow(const ShopStockRow& row) { return row.stock->isOpen() && row.stock->currentRow() >= 0; }

// Reads the grid's current row, so hasStockRow must hold. A missing value turns into a null text,
// which partBinds later binds as ''.
PartKey partOf(const ShopStockRow& row)
{
    const DataGrid& stock = *row.stock;
    const auto text = [&](const char* field) { return stock.value(QLatin1String(field)).toString(); };
    return {text("pjbm"), text("pjmc"), text("cx"), text("cd")};
}

// Both directions share this path; the Dialog type only brings its direction and name. The dialog
// lives on the stack and is finished with when execModal returns.
template <class Dialog>
void openLending(const ShopStockRow& row)
{
    if (!hasStockRow(row)) return;
    Dialog dialog(row);
    dialog.czy->setText(userContext().CurrentUserName);
    dialog.rq->setDate(Platform::instance().today());
    // Record has to be set before the dialog runs, since calling an empty std::function throws
    // std::bad_function_call, which Btn_1Click does not catch. The connection and the user are
    // looked up when the lending is made, not when the dialog opens.
    dialog.Record = [](const LendingEntry& entry) { recordLending(Data().Conn(), userContext(), entry); };
    Platform::instance().execModal(&dialog);
}

}  // namespace

void openBorrowIn(const ShopStockRow& row) { openLending<TForm_xsgl_xsd_pjjr>(row); }
void openLendOut(const ShopStockRow& row) { openLending<TForm_xsgl_xsd_pjjc>(row); }

void openShopPrices(const ShopStockRow& row)
{
    if (!hasStockRow(row)) return;
    TForm_xsgl_xsd_pjjg dialog(row);
    Platform::instance().execModal(&dialog);
}

// ---- borrow and lend --------------------------------------------------------------

ShopLendingDialog::ShopLendingDialog(const ShopStockRow& row, LendDirection direction, const QString& name)
    : QDialog(row.parent), stockChanged_(row.stockChanged), direction_(direction),
      ownStockId_(row.stock->value(u"id"_s).toLongLong()), part_(partOf(row))
{
    // The own row's id and part were copied in the initialisers above, so the dialog keeps working
    // on that row whatever the stock grid does afterwards. The word chosen here goes into the
    // title, the labels and the button.
    const QString word = direction == LendDirection::BorrowIn ? u"借入"_s : u"借出"_s;
    setObjectName(name);
    setWindowTitle(u"配件"_s + word);
    zfdm = new QComboBox(this);
    zfdm->setObjectName(u"zfdm"_s);
    GridEh_qtkc = vouchers::makeStripedGrid(this, u"GridEh_qtkc"_s,
                                            {{u"pjbm"_s, u"配件编码"_s, true, 100},
                                             {u"pjmc"_s, u"配件名称"_s, true, 130},
                                             {u"cx"_s, u"车型"_s, true, 80},
                                             {u"cd"_s, u"产地"_s, true, 70},
                                             {u"sl"_s, u"数量"_s, true, 60},
                                             {u"xsdj"_s, u"销售单价"_s, true, 70, u"0.00"_s},
                                             {u"ck"_s, u"仓库"_s, true, 80}});
    sl = makeLineEdit(this, u"sl"_s);
    showNumberInFormat(sl, u",0.00"_s);
    jrcdj = makeLineEdit(this, u"jrcdj"_s);
    rq = makeDatePicker(this, u"rq"_s);
    czy = makeLineEdit(this, u"czy"_s);
    // The operator is shown but cannot be typed over; Btn_1Click stores the text the opener put
    // here.
    czy->setReadOnly(true);
    Btn_1 = makeButton(this, word + u"[F1]"_s, u"Btn_1"_s);
    Btn_2 = makeButton(this, u"关闭[Esc]"_s, u"Btn_2"_s);

    auto* body = new QVBoxLayout;
    auto* shop = new QGridLayout;
    vouchers::addLabelledRows(shop, this, {{u"企业名称:"_s, zfdm}});
    body->addLayout(shop);
    body->addWidget(GridEh_qtkc, 1);
    auto* fields = new QGridLayout;
    vouchers::addLabelledRows(fields, this,
                              {{word + u"数量:"_s, sl}, {word + u"价格:"_s, jrcdj}, {word + u"时间:"_s, rq},
                               {u"操 作 员:"_s, czy}});
    // Tells the user about the rule that recordLending applies to a price of 0.
    fields->addWidget(new QLabel(u"- "_s + word + u"价格　为空时默认为进货单价 -"_s, this), fields->rowCount(), 1);
    body->addLayout(fields);
    vouchers::layOutLineDialog(this, body, Btn_1, Btn_2);
    resize(640, 460);

    // Connected last, when the widgets that the slots use all exist.
    connect(zfdm, &QComboBox::currentIndexChanged, this, &ShopLendingDialog::zfdmChange);
    // A double click only moves on to the quantity; it records nothing.
    connect(GridEh_qtkc, &DataGrid::rowDoubleClicked, sl, [this] { sl->setFocus(); });
    connect(Btn_1, &QPushButton::clicked, this, &ShopLendingDialog::Btn_1Click);
}

void ShopLendingDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Loading again then would reset the shop the user has chosen.
    if (!event->spontaneous()) FormShow();
}

void ShopLendingDialog::FormShow()
{
    runShowingErrors([this] {
        // Clearing and filling the combo would otherwise emit currentIndexChanged and run the
        // stock query along the way. The blocker ends with this lambda.
        const QSignalBlocker quiet(zfdm);
        zfdm->clear();
        zfdm->addItems(lendingShops(Data().Conn(), userContext()));
        zfdm->setCurrentIndex(zfdm->count() > 0 ? 0 : -1);
    });
    // Called by hand because the signals were blocked. It also runs when the shop list could not
    // be read: the combo is then empty and the grid gets closed.
    zfdmChange();
}

void ShopLendingDialog::zfdmChange()
{
    // Without a shop the grid is closed, so no row of an earlier shop stays there to be picked.
    if (zfdm->currentText().isEmpty()) return GridEh_qtkc->closeQuery();
    runShowingErrors([this] {
        // The query checks the shop against lendingShops once more and matches the part copied at
        // construction.
        const BoundCondition query = otherShopStockQuery(Data().Conn(), userContext(), zfdm->currentText(), part_);
        GridEh_qtkc->setQuery(Data().Conn(), query.text, query.binds);
    });
}

void ShopLendingDialog::Btn_1Click()
{
    // Without a chosen row of the other shop there is no otherStockId, so the click does nothing.
    if (!GridEh_qtkc->isOpen() || GridEh_qtkc->currentRow() < 0) return;
    Money quantity, price;
    // Ends here if a field does not hold a usable number. A price of 0 passes, and recordLending
    // replaces it by the giving row's cost.
    if (!readNumberFields({{sl, &quantity}, {jrcdj, &price}})) return;
    LendingEntry e;
    e.direction = direction_;
    e.ownStockId = ownStockId_;
    e.otherShop = zfdm->currentText();
    e.otherStockId = GridEh_qtkc->value(u"id"_s).toLongLong();
    e.quantity = quantity;
    e.price = price;
    e.date = rq->date();
    e.czy = czy->text();
    // Asked before Record, so that a zero or negative quantity brings the user back to its field
    // without touching the database.
    if (const auto refusal = lendingQuantityRefusal(e)) {
        ShowMessageKind(*refusal, u"1"_s);
        sl->setFocus();
        return;
    }
    try {
        Record(e);
    } catch (const DbError& error) {
        // A refusal by the lending rules is shown as kind 1, like the quantity message above, any
        // other database error as kind 3. The dialog stays open with the input kept, so the user
        // can correct it and try again.
        ShowMessageKind(userMessage(error), dynamic_cast<const LendingRefused*>(&error) ? u"1"_s : u"3"_s);
        return;
    }
    // Reached only when Record did not throw. The opener's stock is refreshed before the dialog
    // closes.
    stockChanged_();
    accept();
}

void ShopLendingDialog::keyPressEvent(QKeyEvent* event)
{
    // lineDialogKey gets the button's action as a callback; a key it does not take goes on to
    // QDialog, which closes on Esc.
    if (!vouchers::lineDialogKey(this, event, [this] { Btn_1Click(); })) QDialog::keyPressEvent(event);
}

// Fixes the direction and the object name; everything else is the shared dialog.
TForm_xsgl_xsd_pjjr::TForm_xsgl_xsd_pjjr(const ShopStockRow& row)
    : ShopLendingDialog(row, LendDirection::BorrowIn, u"Form_xsgl_xsd_pjjr"_s)
{
}

TForm_xsgl_xsd_pjjc::TForm_xsgl_xsd_pjjc(const ShopStockRow& row)
    : ShopLendingDialog(row, LendDirection::LendOut, u"Form_xsgl_xsd_pjjc"_s)
{
}

// ---- prices of the other shops -------------------------------------------------------

TForm_xsgl_xsd_pjjg::TForm_xsgl_xsd_pjjg(const ShopStockRow& row) : QDialog(row.parent), part_(partOf(row))
{
    setObjectName(u"Form_xsgl_xsd_pjjg"_s);
    setWindowTitle(u"各店配件价格"_s);
    const QString money = u"0.00"_s;
    GridEh_cxkc = new DataGrid(this);
    GridEh_cxkc->setObjectName(u"GridEh_cxkc"_s);
    // The shop comes first because a part may have rows in several shops, and several in one shop.
    // The fields must match the columns that shopPricesQuery selects.
    GridEh_cxkc->setColumns({{u"SOFT_ZFDMC"_s, u"总分店名"_s, true, 100},
                             {u"pjbm"_s, u"配件编码"_s, true, 100},
                             {u"pjmc"_s, u"配件名称"_s, true, 130},
                             {u"cx"_s, u"车型"_s, true, 80},
                             {u"sl"_s, u"数量"_s, true, 60},
                             {u"xsdj"_s, u"销售单价"_s, true, 70, money},
                             {u"pfdj"_s, u"批发单价"_s, true, 70, money},
                             {u"dbdj"_s, u"调拨单价"_s, true, 70, money},
                             {u"ycdj"_s, u"原厂单价"_s, true, 70, money},
                             {u"wbdj"_s, u"外币单价"_s, true, 70, money},
                             {u"cd"_s, u"产地"_s, true, 70},
                             {u"ck"_s, u"仓库"_s, true, 80}});
    GridEh_cxkc->setStripeColors(QColor(246, 246, 255), QColor(255, 255, 225));
    GridEh_cxkc->view()->horizontalHeader()->setStyleSheet(
        u"QHeaderView::section { color: white; background-color: rgb(0, 78, 152); }"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridEh_cxkc);
    resize(900, 360);
}

void TForm_xsgl_xsd_pjjg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads on the program's own show only, not when the window system shows the window again.
    if (!event->spontaneous()) FormShow();
}

void TForm_xsgl_xsd_pjjg::FormShow()
{
    runShowingErrors([this] {
        // The shops in scope are worked out inside the error handling too, since building this
        // query already reads the database.
        const BoundCondition query = shopPricesQuery(Data().Conn(), userContext(), part_);
        GridEh_cxkc->setQuery(Data().Conn(), query.text, query.binds);
    });
}

}  // namespace axle::sales
