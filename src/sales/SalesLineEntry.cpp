#include "sales/SalesLineEntry.h"
#include "sales/UrgentPartDialogs.h"

#include "common/Messages.h"
#include "platform/EngineErrors.h"

#include "common/GridRoutines.h"
#include "common/Money.h"
#include "common/StockLimits.h"
#include "common/StockTextIndex.h"
#include "common/TData.h"
#include "common/TextRoutines.h"
#include "common/CostColumnToggle.h"
#include "common/ListWindowKit.h"
#include "stock/StockRows.h"
#include "platform/DataGrid.h"
#include "platform/Platform.h"
#include "sales/SalesLineDialogs.h"
#include "sales/SalesLines.h"
#include "sales/SalesVoucherWindow.h"
#include "sales/TForm_xsgl_xsd_pjcx.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>

namespace axle::sales {

using namespace Qt::StringLiterals;

namespace {

Database& conn() { return Data().Conn(); }

bool guarded(const std::function<void()>& step) { return runShowingErrors(step); }

QString currencyText(Money value) { return value.yuan(); }

// The fields of the grid's current row; none without one.
std::optional<Row> currentRowOf(const DataGrid& grid, const QStringList& fields)
{
    if (!grid.isOpen() || grid.currentRow() < 0) return std::nullopt;
    Row row;
    for (const QString& field : fields) row.insert(field, grid.value(field));
    return row;
}

const QList<GridColumn>& stockColumns()
{
    static const QList<GridColumn> columns{
        {u"pjbm"_s, u"配件编码"_s, true, 100}, {u"pjmc"_s, u"配件名称"_s, true, 120},
        {u"cx"_s, u"车型"_s},                  {u"cd"_s, u"产地"_s},
        {u"dw"_s, u"单位"_s, true, 50},
        coloured({u"sl"_s, u"数量"_s, true, 60}, Qt::red, true),
        coloured({u"jhdj"_s, u"进货单价"_s, false, 80, u"0.00"_s}, Qt::darkGreen, true),
        coloured({u"xsdj"_s, u"销售单价"_s, true, 80, u"0.00"_s}, Qt::blue, true),
        {u"ck"_s, u"仓库"_s},                  {u"hw"_s, u"货位"_s},
        {u"bz"_s, u"备注"_s},                  {u"pfdj"_s, u"批发单价"_s, true, 80, u"0.00"_s},
        {u"dbdj"_s, u"调拨单价"_s, true, 80, u"0.00"_s},
        {u"ycdj"_s, u"原厂单价"_s, true, 80, u"0.00"_s},
        {u"wbdj"_s, u"外币单价"_s, true, 80, u"0.00"_s},
        {u"tycx"_s, u"通用车型"_s},            {u"gg"_s, u"规格"_s},
        {u"ycbm"_s, u"原厂编码"_s},            {u"hhm"_s, u"互换码"_s},
    };
    return columns;
}

// With ck_jjxsz "1" rows below their lower limit red, above their upper
// limit yellow, in black.
class StockCellColours : public QStyledItemDelegate {
public:
    explicit StockCellColours(DataGrid& grid) : QStyledItemDelegate(grid.view()), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (userContext().Parameters.ck_jjxsz != u"1"_s) return;
        const auto value = [&](const char* column) { return grid_.value(index.row(), QLatin1String(column)); };
        const StockLevel level =
            stockLevel(Money::fromVariant(value("sl")), value("kcxx").toString(), value("kcsx").toString());
        if (level == StockLevel::Normal) return;
        option->backgroundBrush = level == StockLevel::BelowLower ? QColor(Qt::red) : QColor(Qt::yellow);
        option->palette.setColor(QPalette::Text, Qt::black);
    }

private:
    DataGrid& grid_;
};

}  // namespace

StockLevel stockLevel(Money quantity, const QString& kcxx, const QString& kcsx)
{
    // The limits are free texts, read unrounded as the SQL of the stock queries reads them.
    const double held = quantity.toDouble();
    if (const auto lower = stockLimitValue(kcxx); lower && held < *lower) return StockLevel::BelowLower;
    if (const auto upper = stockLimitValue(kcsx); upper && held > *upper) return StockLevel::AboveUpper;
    return StockLevel::Normal;
}

SalesLineEntry::SalesLineEntry(SalesVoucherWindow& window)
    : QObject(&window), w_(window),
      dialogs_(lineDialogsOf<TForm_xsgl_xsd_pjcx, TForm_xsgl_xsd_add, TForm_xsgl_xsd_edit>())
{
    DataGrid& grid = *w_.GridEh_kc;
    grid.setColumns(stockColumns());
    grid.setStripeColors(RowStripeColor(u"1"_s), RowStripeColor(u"2"_s));
    grid.view()->setItemDelegate(new StockCellColours(grid));
    CostColumns = new CostColumnToggle(&grid, {u"jhdj"_s});
    connect(w_.pjbm, &QLineEdit::textChanged, this, &SalesLineEntry::pjbmChange);
    connect(w_.pjmc, &QLineEdit::textChanged, this, &SalesLineEntry::pjmcChange);
    connect(w_.cx, &QComboBox::editTextChanged, this, &SalesLineEntry::cxChange);
    // A row made current by the user; a search's own first row is shown by showStockAfter.
    connect(&grid, &DataGrid::currentRowChanged, this, [this] {
        if (!stockChanging_) showRowLabels();
    });
    // After the window's and the toggle's filters, so that these come first.
    for (QObject* watched : {static_cast<QObject*>(w_.pjbm), static_cast<QObject*>(w_.pjmc),
                             static_cast<QObject*>(grid.view()), static_cast<QObject*>(&w_)})
        watched->installEventFilter(this);
}

bool SalesLineEntry::showStockAfter(const std::function<void()>& change)
{
    bool shown = false;
    {
        const QScopedValueRollback quiet(stockChanging_, true);
        shown = guarded(change);
    }
    showRowLabels();
    return shown;
}

bool SalesLineEntry::showStock(const std::optional<BoundCondition>& search)
{
    return showStockAfter([&] {
        if (search) {
            const GridOrderWalk walk = stockOrderWalk(*search);
            w_.GridEh_kc->setQuery(conn(), search->text, search->binds, walk);
        }
        else w_.GridEh_kc->closeQuery();
    });
}

void SalesLineEntry::pjbmChange()
{
    if (w_.pjbm->hasFocus()) showStock(partCodeSearch(userContext(), conn().engine(), w_.pjbm->text()));
}

void SalesLineEntry::pjmcChange()
{
    if (w_.pjmc->hasFocus()) showStock(partNameSearch(userContext(), conn().engine(), w_.pjmc->text()));
}

void SalesLineEntry::cxChange()
{
    if (w_.cx->hasFocus()) showStock(vehicleModelSearch(userContext(), w_.cx->currentText()));
}

void SalesLineEntry::quickSearch()
{
    // The rows found take the focus, so that Enter takes the current one.
    if (showStock(quickStockSearch(userContext(), {w_.pjbm->text(), w_.pjmc->text(), w_.cx->currentText()}))
        && w_.GridEh_kc->recordCount() > 0)
        w_.GridEh_kc->view()->setFocus();
}

void SalesLineEntry::refreshStock()
{
    showStockAfter([this] {
        RefreshQuery(*w_.GridEh_kc, conn(), stock::kStockTable, {u"1 = 1"_s, {}}, u"order by id asc"_s);
    });
}

void SalesLineEntry::showRowLabels()
{
    const DataGrid& grid = *w_.GridEh_kc;
    w_.L_cbjs->clear();
    w_.L_scdj->clear();
    if (!grid.isOpen() || grid.currentRow() < 0) return;
    w_.L_cbjs->setText(currencyText(Money::fromVariant(grid.value(u"jhdj"_s)) + Money::fromDouble(userContext().Parameters.cbjjs)));
    guarded([&] {
        if (const auto price = w_.document().lastPrice(grid.value(u"id"_s).toLongLong()))
            w_.L_scdj->setText(currencyText(*price));
    });
}

bool SalesLineEntry::showLineDialog(const SalesLineDialogMakers::LineMaker& maker, const Row& row,
                                    const vouchers::DocumentLine& line)
{
    std::unique_ptr<QDialog> dialog;
    if (!guarded([&] { dialog = maker({w_.document(), w_.kind(), row, line, &w_}); })) return false;
    if (Platform::instance().execModal(dialog.get()) != QDialog::Accepted) return false;
    try {
        w_.reloadLines();
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), u"3"_s);
    }
    return true;
}

void SalesLineEntry::openPartQuery()
{
    const std::unique_ptr<QDialog> dialog =
        dialogs_.partQuery({&w_, [this](const BoundCondition& search) { return showPartQueryResult(search); }});
    Platform::instance().execModal(dialog.get());
}

bool SalesLineEntry::showPartQueryResult(const BoundCondition& search)
{
    if (!showStock(search)) return false;
    w_.GridEh_kc->view()->setFocus();
    for (QLineEdit* edit : {w_.pjbm, w_.pjmc}) {
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    const QSignalBlocker quiet(w_.cx);
    w_.cx->setEditText(QString());
    return true;
}

void SalesLineEntry::openUrgentPart()
{
    openUrgent(openUrgentPartDialog,
               currentRowOf(*w_.GridEh_kc, {u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"dw"_s, u"jhdj"_s, u"xsdj"_s}), 0);
}

void SalesLineEntry::openUrgent(void (*open)(const UrgentLineSubject&), std::optional<Row> row, qint64 lineId)
{
    vouchers::VoucherDocument* document = nullptr;
    if (!guarded([&] { document = &w_.document(); })) return;
    const auto write = [document, lineId](const vouchers::LineValues& line) {
        const QTime time = Platform::instance().now().time();
        if (lineId) document->editLine(lineId, line, time);
        else document->addLine(line, time);
    };
    open({w_.kind(), std::move(row), &w_, write, [this] {
              guarded([&] { w_.reloadLines(); });
              w_.GridEh_kc->view()->setFocus();
          }});
}

void SalesLineEntry::addStockRow()
{
    const std::optional<Row> row =
        currentRowOf(*w_.GridEh_kc, {u"id"_s, u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, w_.kind().offeredPrice});
    if (!row) return;
    // Lines are written only under a number this window holds.
    if (w_.ywdh->text().isEmpty()) return void(ShowMessageKind(kNoNumberText, u"1"_s));
    if (!showLineDialog(dialogs_.addLine, *row, {})) return;
    // Back to the edit that found the row, its text selected, so that the
    // next part typed replaces it.
    for (QLineEdit* edit : {w_.pjmc, w_.pjbm}) {
        if (edit->text().isEmpty()) continue;
        edit->setFocus();
        edit->selectAll();
        return;
    }
    w_.GridEh_kc->view()->setFocus();
}

void SalesLineEntry::editCurrentLine()
{
    const DataGrid& lines = *w_.lineGrid;
    if (!lines.isOpen() || lines.currentRow() < 0) return;
    // Urgent lines have their own dialog.
    if (lines.value(u"ck_dd"_s).toString() == kUrgentLineKind)
        return openUrgent(openUrgentLineEdit,
                          currentRowOf(lines, {u"pjbm"_s, u"pjmc"_s, u"cx"_s, u"cd"_s, u"dw"_s, u"sl"_s, u"xsdj"_s}),
                          lines.value(u"id"_s).toLongLong());
    std::optional<vouchers::DocumentLine> line;
    if (!guarded([&] { line = w_.document().lineAsStored(lines.value(u"id"_s).toLongLong()); })) return;
    if (!line) return void(ShowMessageKind(kLineGoneText, u"1"_s));
    if (showLineDialog(dialogs_.editLine, {}, *line)) w_.GridEh_kc->view()->setFocus();
}

void SalesLineEntry::toggleCostColumn()
{
    CostColumns->toggle();
    w_.CostColumnShown = CostColumns->shown() ? u"1"_s : u"0"_s;
}

bool SalesLineEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &w_) {
        if (event->type() == QEvent::Show && !event->spontaneous()) CostColumns->reset();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    DataGrid& grid = *w_.GridEh_kc;
    if (watched == grid.view()) {
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            toggleCostColumn();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier)) return true;
        if (key->key() == Qt::Key_0 && key->modifiers().testFlag(Qt::KeypadModifier)) {
            openPartQuery();
            return true;
        }
        return false;
    }
    // Down from the code or name edit into the stock grid, unless it is open and empty.
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
        if (grid.isOpen() && grid.recordCount() == 0) return true;
        grid.view()->setFocus();
        return true;
    }
    return false;
}

}  // namespace axle::sales
