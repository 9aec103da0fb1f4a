#include "platform/DataGrid.h"

#include "platform/EngineErrors.h"
#include "platform/GridFooter.h"
#include "platform/GridModel.h"
#include "platform/KeysetPaging.h"
#include "platform/Platform.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace axle {

using namespace Qt::StringLiterals;

// ---- the table: read-only, one row selected, Ctrl+Delete and Enter kept ----

class DataGrid::View final : public QTableView {
public:
    explicit View(DataGrid* grid) : QTableView(grid), grid_(grid) {}

    // The screen moved on by rows inserted above it, from the scroll bar's
    // value before: the same rows stay shown.
    void scrollOn(int before, int rows)
    {
        updateGeometries();
        const int step = verticalScrollMode() == ScrollPerItem ? 1 : verticalHeader()->defaultSectionSize();
        verticalScrollBar()->setValue(before + rows * step);
    }

protected:
    bool event(QEvent* event) override
    {
        // Ctrl+Delete reaches no shortcut of the window.
        if (event->type() == QEvent::ShortcutOverride && isCtrlDelete(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QTableView::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (isCtrlDelete(event)) {
            event->accept();
            return;
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            // The grid's window handles Enter; it does not press the default button.
            event->accept();
            if (grid_->currentRow() >= 0) Q_EMIT grid_->enterPressed(grid_->currentRow());
            return;
        }
        QTableView::keyPressEvent(event);
    }

    // A move to rows not fetched yet fetches them first: PageDown and Down
    // the next page, Ctrl+End the last rows by the order turned round while
    // the count runs on (a statement paged by OFFSET waits for the count, and
    // its last page is then read from the end). A move up from those last
    // rows waits for the count, which puts the rows between in front of them.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        GridModel& model = *grid_->model_;
        const bool toEnd = action == MoveEnd && (modifiers & Qt::ControlModifier);
        if (model.lastRowsStart() >= 0
            && (action == MoveUp || action == MovePageUp || action == MovePrevious || action == MoveHome))
            grid_->footer_->collect();
        if (!model.knowsTotal() && (toEnd || action == MovePageDown || action == MoveDown || action == MoveNext)) {
            if (toEnd && !(grid_->footer_->counting() && model.readLast())) grid_->footer_->collect();
            const int page = viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
            const int target = toEnd ? std::numeric_limits<int>::max()
                                     : std::max(0, grid_->currentRow()) + (action == MovePageDown ? page : 1);
            while (model.rowCount() <= target && model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
        }
        return QTableView::moveCursor(action, modifiers);
    }

private:
    static bool isCtrlDelete(const QKeyEvent* key)
    {
        return key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier);
    }

    DataGrid* grid_;
};

// ---- the grid ---------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    model_ = new GridModel(this);
    view_ = new View(this);
    footer_ = new GridFooter(*this, *model_, *view_);
    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    layout->addWidget(scrollBar_);
    setFocusProxy(view_);

    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The grid's own scroll bar sits under the footer.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &DataGrid::onSortIndicatorChanged);
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved}) {
        connect(header, signal, footer_, qOverload<>(&QWidget::update));
    }
    connect(header, &QHeaderView::geometriesChanged, footer_, qOverload<>(&QWidget::update));

    QScrollBar* own = view_->horizontalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, &DataGrid::syncScrollBar);
    connect(own, &QScrollBar::valueChanged, scrollBar_, &QScrollBar::setValue);
    connect(own, &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connect(scrollBar_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);

    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) Q_EMIT rowDoubleClicked(index.row());
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1); });
    connect(footer_, &GridFooter::shown, this, &DataGrid::footerShown);

    // The rows between those read from the start and the last rows read
    // before the count join in front of the last rows: the screen keeps its
    // rows. A scroll above the last rows waits for the count first.
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first) {
        const bool below = model_->lastRowsStart() >= 0 && view_->rowAt(0) >= first;
        scrollBeforeInsert_ = below ? view_->verticalScrollBar()->value() : -1;
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (scrollBeforeInsert_ >= 0) view_->scrollOn(std::exchange(scrollBeforeInsert_, -1), last - first + 1);
    });
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const int start = model_->lastRowsStart();
        if (start >= 0 && view_->rowAt(0) < start) footer_->collect();
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::syncScrollBar()
{
    const QScrollBar* own = view_->horizontalScrollBar();
    scrollBar_->setRange(own->minimum(), own->maximum());
    scrollBar_->setPageStep(own->pageStep());
    scrollBar_->setSingleStep(own->singleStep());
    scrollBar_->setValue(own->value());
    scrollBar_->setVisible(own->maximum() > own->minimum());
}

// ---- columns

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    for (const GridColumn& column : columns) {
        if (!isPlainIdentifier(column.field)) {
            throw std::invalid_argument("grid column is not a plain identifier: " + column.field.toStdString());
        }
    }
    model_->setSpecs(columns);
    applyColumnLayout();
    // The footer's sums follow the new columns.
    if (isOpen()) run(true);
    footer_->update();
}

QList<GridColumn> DataGrid::columns() const
{
    QList<GridColumn> result = model_->columns();
    for (int c = 0; c < result.size(); ++c) {
        result[c].visible = !view_->isColumnHidden(c);
        result[c].width = view_->columnWidth(c);
    }
    return result;
}

int DataGrid::columnOf(const QString& field) const
{
    const QList<GridColumn>& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0) return c;
    }
    return -1;
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= model_->columnCount()) return;
    model_->setColumnVisible(column, visible);
    view_->setColumnHidden(column, !visible);
    footer_->update();
}

bool DataGrid::isColumnVisible(int column) const
{
    return column >= 0 && column < model_->columnCount() && !view_->isColumnHidden(column);
}

QList<int> DataGrid::visibleColumns() const
{
    QList<int> result;
    const QHeaderView* header = view_->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) result.append(logical);
    }
    return result;
}

void DataGrid::applyColumnLayout()
{
    const QList<GridColumn>& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        view_->setColumnWidth(c, columns.at(c).width);
        view_->setColumnHidden(c, !columns.at(c).visible);
    }
}

// ---- the statement

void DataGrid::setQuery(Database& db, const QString& sql, const Binds& binds)
{
    setQuery(db, sql, binds, GridFooterQuery{});
}

void DataGrid::setQuery(Database& db, const QString& sql, const Binds& binds, const GridFooterQuery& keptFooter)
{
    open(db, sql, binds, keptFooter, {});
}

void DataGrid::setQuery(Database& db, const QString& sql, const Binds& binds, const GridOrderWalk& walk)
{
    open(db, sql, binds, {}, walk);
}

void DataGrid::open(Database& db, const QString& sql, const Binds& binds, const GridFooterQuery& keptFooter,
                    const GridOrderWalk& walk, const GivenPage* given)
{
    const GridFooterQuery oldFooter = keptFooter_;
    const GridOrderWalk oldWalk = walk_;
    keptFooter_ = keptFooter;
    walk_ = walk;
    Database* const oldDb = db_;
    const QString oldSql = sql_;
    const Binds oldBinds = binds_;
    const int oldSection = sortColumn();
    const Qt::SortOrder oldOrder = sortOrder();
    db_ = &db;
    sql_ = GridStatement::parse(sql).text;
    binds_ = binds;
    settingIndicator_ = true;
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    settingIndicator_ = false;
    try {
        run(false, given);
    } catch (...) {
        keptFooter_ = oldFooter;
        walk_ = oldWalk;
        db_ = oldDb;
        sql_ = oldSql;
        binds_ = oldBinds;
        settingIndicator_ = true;
        view_->horizontalHeader()->setSortIndicator(oldSection, oldOrder);
        settingIndicator_ = false;
        throw;
    }
}

void DataGrid::refresh()
{
    if (isOpen()) run(true);
}

void DataGrid::closeQuery()
{
    model_->close();
    footer_->clear();
    db_ = nullptr;
    sql_.clear();
    binds_.clear();
    keptFooter_ = {};
    walk_ = {};
    settingIndicator_ = true;
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    settingIndicator_ = false;
}

bool DataGrid::isOpen() const { return model_->isOpen(); }

QString DataGrid::everyRowStatement() const
{
    if (!db_) throw DbError(u"the grid has no statement"_s);
    return KeysetPaging(*db_, sql_, binds_, titleSort()).wholeStatement();
}

int DataGrid::fetchedRowCount() const { return model_->fetched(); }

// The rows of a page: those the table shows at the grid's height (the
// titles' height counted as a row, and a row cut off at the bottom), from
// kMinPage to kMaxPage. Before a layout has given the grid its height the
// view reads on as it is shown.
int DataGrid::pageRows() const
{
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    const int shown = height() - footer_->height() - 2 * view_->frameWidth();
    return std::clamp((shown + rowHeight - 1) / rowHeight, GridModel::kMinPage, GridModel::kMaxPage);
}

namespace {

// The first page of the statement, on PostgreSQL with the count of its rows
// when they are few (GridFooter::countWithPage). A count the server refused
// leaves the page to be read alone; its footer says what failed.
GridPage firstPage(Database& db, const KeysetPaging& pages, int rows, const GridFooter& footer,
                   const ReadBatch::Read& count)
{
    GridPage first;
    const auto read = [&] { first = pages.read(0, rows, nullptr, {}); };
    if (count.sql.isEmpty()) {
        read();
        return first;
    }
    std::optional<std::vector<std::vector<Row>>> counted;
    try {
        counted = rowsAheadOf(db, {count}, read);
    } catch (const DbError& error) {
        if (isConnectionLost(error)) throw;
        read();
    }
    if (counted && first.totals.isEmpty()) first.totals = footer.countedTotals(counted->front());
    return first;
}

}  // namespace

// The statement run: its first page read (unless given), the footer's
// totals begun, the model opened on the page.
void DataGrid::run(bool keepRow, const GivenPage* given)
{
    if (!db_) return;
    const GridFooterQuery& kept = keptFooter_;
    KeysetPaging pages(*db_, sql_, binds_, titleSort(), walk_, footer_->pageTotalled(kept));
    const int page = given ? given->pageRows : pageRows();
    // An order walk's first page brings its own count.
    GridPage first = given
        ? std::move(given->page)
        : firstPage(*db_, pages, page, *footer_,
                    walk_.sql.isEmpty() ? footer_->countWithPage(*db_, sql_, binds_, kept) : ReadBatch::Read{});
    for (const GridColumn& column : model_->specs()) {
        if (!first.names.contains(column.field, Qt::CaseInsensitive)) {
            throw DbError(u"grid column %1 is not in the statement"_s.arg(column.field));
        }
    }
    const int total = footer_->start(*db_, sql_, binds_, kept, first, page);

    const int row = currentRow();
    const QStringList fieldsBefore = model_->fields();
    model_->open(std::move(first), std::move(pages), total, page);
    if (model_->fields() != fieldsBefore) applyColumnLayout();
    footer_->show();
    if (model_->rowCount() > 0) showRow(keepRow && row >= 0 ? row : 0);
}

// ---- rows

int DataGrid::currentRow() const
{
    // A row among the last rows read before the count has its index once the count is in.
    const int lastRows = model_->lastRowsStart();
    if (lastRows >= 0 && view_->currentIndex().row() >= lastRows) footer_->collect();
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (model_->lastRowsStart() >= 0) footer_->collect();
    if (row >= 0) model_->fetchThrough(row);
    showRow(row);
}

// The row made current and shown. Beyond the rows fetched it waits for the
// count of every row, and then reads the row's own page only.
void DataGrid::showRow(int row)
{
    if (row < 0) {
        view_->setCurrentIndex(QModelIndex());
        return;
    }
    if (row >= model_->rowCount()) footer_->collect();
    while (model_->rowCount() <= row && model_->canFetchMore(QModelIndex())) model_->fetchMore(QModelIndex());
    row = std::min(row, model_->rowCount() - 1);
    const QModelIndex index = model_->index(row, visibleColumns().value(0, 0));
    if (!index.isValid()) return;
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
}

QVariant DataGrid::value(const QString& field) const { return value(currentRow(), field); }

QVariant DataGrid::value(int row, const QString& field) const
{
    const QVariant raw = model_->raw(row, field);
    if (raw.typeId() == QMetaType::QDate || raw.typeId() == QMetaType::QDateTime) return gridDisplayValue(raw, {});
    return raw;
}

// ---- footer

int DataGrid::recordCount() const { return footer_->recordCount(); }

QString DataGrid::footerText(int column) const { return footer_->text(column); }

QString DataGrid::shownFooterText(int column) const { return footer_->cell(column); }

QVariant DataGrid::footerSum(int column) const { return footer_->sum(column); }

QString DataGrid::footerError() const { return footer_->error(); }

// ---- the tick column

void DataGrid::setCheckColumn(const QString& field)
{
    model_->setCheckField(field);
    applyColumnLayout();
    footer_->update();
}

QString DataGrid::checkColumn() const { return model_->checkField(); }

bool DataGrid::isChecked(int row) const { return model_->isChecked(row); }

void DataGrid::setChecked(int row, bool checked) { model_->setChecked(row, checked); }

QList<int> DataGrid::editedRows() const { return model_->editedRows(); }

// ---- sorting

int DataGrid::sortColumn() const { return view_->horizontalHeader()->sortIndicatorSection(); }

Qt::SortOrder DataGrid::sortOrder() const { return view_->horizontalHeader()->sortIndicatorOrder(); }

std::optional<TitleSort> DataGrid::titleSort() const
{
    const int column = sortColumn();
    const QList<GridColumn> shown = columns();
    if (column < 0 || column >= shown.size()) return std::nullopt;
    return TitleSort{shown.at(column).field, sortOrder() == Qt::DescendingOrder};
}

void DataGrid::sortByColumn(int column)
{
    if (column < 0 || column >= model_->columnCount()) return;
    const bool toggle = column == sortColumn() && sortOrder() == Qt::AscendingOrder;
    sortBy(column, toggle ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void DataGrid::sortBy(int column, Qt::SortOrder order)
{
    const int oldSection = sortColumn();
    const Qt::SortOrder oldOrder = sortOrder();
    settingIndicator_ = true;
    view_->horizontalHeader()->setSortIndicator(column, order);
    settingIndicator_ = false;
    try {
        run(false);
    } catch (...) {
        settingIndicator_ = true;
        view_->horizontalHeader()->setSortIndicator(oldSection, oldOrder);
        settingIndicator_ = false;
        throw;
    }
}

// A title click: the header has already moved its marker.
void DataGrid::onSortIndicatorChanged(int section, Qt::SortOrder order)
{
    if (settingIndicator_ || section < 0) return;
    try {
        run(false);
    } catch (const DbError& error) {
        Platform::instance().message({window()->windowTitle(), userMessage(error), MessageIcon::Error});
    }
}

// ---- stripes and parts

void DataGrid::setStripeColors(const QColor& odd, const QColor& even)
{
    model_->setStripes(odd, even);
    view_->viewport()->update();
}

QColor DataGrid::rowColor(int row) const { return model_->stripe(row); }

void DataGrid::setRowTextColour(RowTextColour colour) { model_->setRowTextColour(std::move(colour)); }

QAbstractItemModel& DataGrid::model() const { return *model_; }

QTableView* DataGrid::view() const { return view_; }

}  // namespace axle
