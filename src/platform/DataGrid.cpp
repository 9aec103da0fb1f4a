#include "platform/DataGrid.h"

#include "platform/BackgroundRow.h"
#include "platform/EngineErrors.h"
#include "platform/GridNumber.h"

#include "platform/Platform.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <map>
#include <stdexcept>
#include <vector>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

bool isDigitPlace(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

int decimalsOf(const QString& format)
{
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0) {
        for (qsizetype i = dot + 1; i < format.size() && (format.at(i) == u'0' || format.at(i) == u'#'); ++i) {
            ++decimals;
        }
    }
    return decimals;
}

// Decimals and thousands grouping of a number format such as "#,##0.00",
// with the text around its digit places kept ("￥,0.00"); a section after
// ";" is the format of negative numbers, which shows their magnitude.
QString formatNumber(double number, const QString& pattern)
{
    const qsizetype semicolon = pattern.indexOf(u';');
    QString format = semicolon < 0 ? pattern : pattern.left(semicolon);
    // No "-0.00" for amounts that round to zero.
    if (QString::number(number, 'f', decimalsOf(format)).toDouble() == 0) number = 0;
    if (semicolon >= 0 && number < 0) {
        format = pattern.mid(semicolon + 1);
        number = -number;
    }
    qsizetype first = 0;
    while (first < format.size() && !isDigitPlace(format.at(first))) ++first;
    qsizetype last = first;
    while (last < format.size() && isDigitPlace(format.at(last))) ++last;
    const QString digits = format.mid(first, last - first);
    QLocale locale(QLocale::C);
    locale.setNumberOptions(digits.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions
                                                              : QLocale::OmitGroupSeparator);
    return format.left(first) + locale.toString(number, 'f', decimalsOf(digits)) + format.mid(last);
}

bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: return true;
    default: return false;
    }
}

// The title sort of a grid: the column's field and direction, or nothing.
std::optional<TitleSort> gridSort(const DataGrid& grid)
{
    const int column = grid.sortColumn();
    const QList<GridColumn> columns = grid.columns();
    if (column < 0 || column >= columns.size()) return std::nullopt;
    return TitleSort{columns.at(column).field, grid.sortOrder() == Qt::DescendingOrder};
}

const QColor kOddRowColor(0xFF, 0xFF, 0xFF);
const QColor kEvenRowColor(0xFF, 0xFF, 0xE1);

}  // namespace

QVariant gridDisplayValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull()) return QString();
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(u"yyyy-MM-dd"_s);
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    if (format.isEmpty()) return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QVariant(formatNumber(number, format)) : value;
}

QString spreadsheetNumberFormat(const QString& format)
{
    const int decimals = decimalsOf(format);
    QString result = format.contains(QLatin1Char(',')) ? u"#,##0"_s : u"0"_s;
    if (decimals > 0) result += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return result;
}

QVariant gridNumber(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull() || (format.isEmpty() && !isNumberType(value))) return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return {};
    return QVariant::fromValue(GridNumber{number, format.isEmpty() ? QString() : spreadsheetNumberFormat(format)});
}

// ---- the model: the statement's rows, fetched page by page ---------------
//
// Each page is a statement of its own (keyset or OFFSET), run to its end: the
// engine hands over only the rows asked for, and no statement stays open
// between pages. Until the count of every row is known the model holds the
// pages fetched from the start and fetches the next one as the view asks for
// more. Once it is known (a short first page, the footer's count) the model
// has every row, and a page is read when one of its rows is first wanted:
// after the page before it, before the page after it, the last page from the
// end, any other by OFFSET. So the last rows and those after any fetched page
// are at hand without reading what lies between.

class DataGrid::Model final : public QAbstractTableModel {
public:
    // A page: the rows of a screen, read as it comes into view.
    static constexpr int kMinPage = 16;
    static constexpr int kMaxPage = 256;

    explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

    void setSpecs(const QList<GridColumn>& specs)
    {
        beginResetModel();
        specs_ = specs;
        resolveColumns();
        endResetModel();
    }

    // Opens on the first page of page rows, already run; total: the count of
    // every row, or -1.
    void open(GridPage first, KeysetPaging pages, int total, int page)
    {
        beginResetModel();
        batch_ = page;
        paging_.emplace(std::move(pages));
        open_ = true;
        names_ = first.names;
        const int rows = static_cast<int>(first.rows.size());
        // A short first page holds every row.
        total_ = rows < batch_ ? rows : total < 0 ? -1 : std::max(total, rows);
        fetched_ = rows;
        pagesByStart_.clear();
        pagesByStart_.emplace(0, std::move(first.rows));
        ticks_.clear();
        resolveColumns();
        endResetModel();
    }

    void close()
    {
        beginResetModel();
        paging_.reset();
        open_ = false;
        total_ = 0;
        fetched_ = 0;
        pagesByStart_.clear();
        ticks_.clear();
        names_.clear();
        resolveColumns();
        endResetModel();
    }

    bool isOpen() const { return open_; }
    bool knowsTotal() const { return total_ >= 0; }
    int fetched() const { return fetched_; }

    // The count of every row, once known: the rows not fetched yet join the
    // model, to be read as they are wanted.
    void setTotal(int total)
    {
        if (!open_ || knowsTotal() || total < 0) return;
        const int rows = rowCount();
        if (total <= rows) {
            total_ = rows;
            return;
        }
        beginInsertRows(QModelIndex(), rows, total - 1);
        total_ = total;
        endInsertRows();
    }

    // Every page up to the one of the row read.
    void fetchThrough(int row)
    {
        while (rowCount() <= row && canFetchMore(QModelIndex())) fetchMore(QModelIndex());
        for (int start = 0; start <= std::min(row, rowCount() - 1); start += batch_) pageAt(start);
    }
    const QList<GridColumn>& specs() const { return specs_; }
    const QList<GridColumn>& columns() const { return columns_; }
    QStringList fields() const
    {
        QStringList result;
        for (const GridColumn& column : columns_) result.append(column.field.toLower());
        return result;
    }
    QList<GridColumn>& columns() { return columns_; }

    void setStripes(const QColor& odd, const QColor& even)
    {
        odd_ = odd;
        even_ = even;
    }
    QColor stripe(int row) const { return row % 2 == 0 ? odd_ : even_; }
    void setRowTextColour(RowTextColour colour)
    {
        rowTextColour_ = std::move(colour);
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
    }

    // The raw value of a field of a row (a tick as set in the grid).
    QVariant raw(int row, const QString& field) const
    {
        const int index = indexOf(field);
        const QList<QVariant>* values = rowAt(row);
        if (!values || index < 0) return {};
        if (isCheckField(field)) {
            const auto tick = ticks_.find(row);
            if (tick != ticks_.end()) return tick->second ? u"1"_s : u"0"_s;
        }
        return values->at(index);
    }

    void setCheckField(const QString& field)
    {
        beginResetModel();
        checkField_ = field;
        endResetModel();
    }
    bool isCheckField(const QString& field) const
    {
        return !checkField_.isEmpty() && field.compare(checkField_, Qt::CaseInsensitive) == 0;
    }
    bool isChecked(int row) const
    {
        const QVariant value = raw(row, checkField_);
        return value.toString().trimmed() == u"1"_s || value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0;
    }
    void setChecked(int row, bool checked)
    {
        if (checkField_.isEmpty() || row < 0 || row >= rowCount()) return;
        ticks_[row] = checked;
        for (int c = 0; c < columns_.size(); ++c) {
            if (!isCheckField(columns_.at(c).field)) continue;
            Q_EMIT dataChanged(index(row, c), index(row, c), {Qt::CheckStateRole});
        }
    }
    QList<int> editedRows() const
    {
        QList<int> rows;
        for (const auto& tick : ticks_) rows.append(tick.first);
        return rows;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : knowsTotal() ? total_ : fetched_;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_.size()) return {};
        const GridColumn& column = columns_.at(index.column());
        if (isCheckField(column.field)) {
            if (role == Qt::CheckStateRole) return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole) return {};
        }
        switch (role) {
        case Qt::DisplayRole: return gridDisplayValue(raw(index.row(), column.field), column.format);
        case kGridNumberRole: return gridNumber(raw(index.row(), column.field), column.format);
        case Qt::BackgroundRole: return stripe(index.row());
        case Qt::ForegroundRole: {
            const QColor byRow = rowTextColour_ ? rowTextColour_(index.row(), column.field) : QColor();
            const QColor colour = byRow.isValid() ? byRow : column.textColour;
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        case Qt::FontRole: {
            if (!column.bold) return {};
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::TextAlignmentRole: {
            const bool number = !column.format.isEmpty() || isNumberType(raw(index.row(), column.field));
            return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        if (role == Qt::DisplayRole) return columns_.at(section).caption;
        // A title clicked for the first time sorts ascending.
        if (role == Qt::InitialSortOrderRole) return QVariant::fromValue(Qt::AscendingOrder);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        const bool tick = index.column() < columns_.size() && isCheckField(columns_.at(index.column()).field);
        return tick ? flags | Qt::ItemIsUserCheckable : flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole || index.column() >= columns_.size()
            || !isCheckField(columns_.at(index.column()).field))
            return false;
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }

    // More rows to add: only while the count of every row is not known.
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && open_ && !knowsTotal(); }

    void fetchMore(const QModelIndex& parent) override
    {
        if (!canFetchMore(parent)) return;
        const int start = fetched_;
        const std::vector<QList<QVariant>>& before = pagesByStart_.at(start - batch_);
        GridPage page;
        try {
            page = paging_->read(start, batch_, &before.back(), names_);
        } catch (const DbError&) {
            // A page the engine refuses ends the list where it is.
            total_ = fetched_;
            return;
        }
        const int rows = static_cast<int>(page.rows.size());
        if (rows > 0) beginInsertRows(QModelIndex(), start, start + rows - 1);
        fetched_ += rows;
        if (rows < batch_) total_ = fetched_;
        pagesByStart_.emplace(start, std::move(page.rows));
        if (rows > 0) endInsertRows();
    }

private:
    // A row's values, its page read when it is first wanted; null when there
    // is no such row (or its page could not be read).
    const QList<QVariant>* rowAt(int row) const
    {
        if (row < 0 || row >= rowCount()) return nullptr;
        const std::vector<QList<QVariant>>& page = pageAt(row - row % batch_);
        const size_t at = static_cast<size_t>(row % batch_);
        return at < page.size() ? &page.at(at) : nullptr;
    }

    // The page of rows from start, read if need be.
    const std::vector<QList<QVariant>>& pageAt(int start) const
    {
        const auto known = pagesByStart_.find(start);
        if (known != pagesByStart_.end()) return known->second;
        const int limit = std::min(batch_, rowCount() - start);
        const auto before = pagesByStart_.find(start - batch_);
        const auto after = pagesByStart_.find(start + batch_);
        GridPage page;
        try {
            if (before != pagesByStart_.end() && static_cast<int>(before->second.size()) == batch_)
                page = paging_->read(start, limit, &before->second.back(), names_);
            else if (after != pagesByStart_.end() && !after->second.empty())
                page = paging_->readBefore(start, limit, &after->second.front(), names_);
            else if (start + limit == rowCount())
                page = paging_->readBefore(start, limit, nullptr, names_);
            else
                page = paging_->read(start, limit, nullptr, names_);
        } catch (const DbError&) {
            // Rows the engine refuses stay empty.
        }
        // Rows gone since the count leave their places empty.
        fetched_ += static_cast<int>(page.rows.size());
        return pagesByStart_.emplace(start, std::move(page.rows)).first->second;
    }

    int indexOf(const QString& field) const
    {
        for (qsizetype i = 0; i < names_.size(); ++i) {
            if (names_.at(i).compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        }
        return -1;
    }

    // The shown columns: the given ones, or every field of the statement.
    void resolveColumns()
    {
        if (!specs_.isEmpty()) {
            columns_ = specs_;
        } else {
            columns_.clear();
            for (const QString& name : names_) columns_.append(GridColumn(name, {}));
        }
        for (GridColumn& column : columns_) {
            if (column.caption.isEmpty()) column.caption = column.field;
        }
    }

    std::optional<KeysetPaging> paging_;
    int batch_ = kMaxPage;  // the rows of a page
    bool open_ = false;
    int total_ = 0;  // every row of the statement; -1 while not known
    mutable int fetched_ = 0;
    QStringList names_;
    // The pages read, by their first row (a multiple of batch_).
    mutable std::map<int, std::vector<QList<QVariant>>> pagesByStart_;
    QString checkField_;
    std::map<int, bool> ticks_;  // row -> tick set in the grid
    QList<GridColumn> specs_;
    QList<GridColumn> columns_;
    QColor odd_ = kOddRowColor;
    QColor even_ = kEvenRowColor;
    RowTextColour rowTextColour_;
};

// ---- the table: read-only, one row selected, Ctrl+Delete and Enter kept ----

class DataGrid::View final : public QTableView {
public:
    explicit View(DataGrid* grid) : QTableView(grid), grid_(grid) {}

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
    // the next page, Ctrl+End waits for the count of every row (the last page
    // is then read from the end).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        Model& model = *grid_->model_;
        const bool toEnd = action == MoveEnd && (modifiers & Qt::ControlModifier);
        if (!model.knowsTotal() && (toEnd || action == MovePageDown || action == MoveDown || action == MoveNext)) {
            if (toEnd) grid_->collectTotals();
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

// ---- the footer row, drawn under the table's columns -----------------------

class DataGrid::Footer final : public QWidget {
public:
    explicit Footer(DataGrid* grid) : QWidget(grid), grid_(grid) { setFixedHeight(fontMetrics().height() + 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const QWidget* viewport = grid_->view_->viewport();
        const int left = viewport->mapTo(grid_, QPoint(0, 0)).x() - x();
        painter.setClipRect(left, 0, viewport->width(), height());
        const QList<int> columns = grid_->visibleColumns();
        const auto cellOf = [&](int column) {
            const QHeaderView* header = grid_->view_->horizontalHeader();
            return QRect(left + header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
        };
        painter.setPen(palette().mid().color());
        for (const int column : columns) painter.drawRect(cellOf(column).adjusted(0, 0, -1, -1));
        painter.setPen(palette().windowText().color());
        for (int i = 0; i < columns.size(); ++i) {
            const int column = columns.at(i);
            const QString text = grid_->footerCell(column);
            if (text.isEmpty()) continue;
            QRect cell = cellOf(column);
            const bool count = column == grid_->countColumn();
            // The record count runs on over the next cells that show nothing,
            // so a narrow first column does not cut it.
            for (int next = i + 1; count && next < columns.size() && grid_->footerCell(columns.at(next)).isEmpty(); ++next)
                cell.setRight(cellOf(columns.at(next)).right());
            const bool sum = grid_->model_->columns().at(column).sumInFooter && !count;
            painter.fillRect(cell.adjusted(1, 1, -1, -1), palette().window());
            painter.drawText(cell.adjusted(3, 0, -3, 0), (sum ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             text);
        }
    }

private:
    DataGrid* grid_;
};

// ---- the grid ---------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    model_ = new Model(this);
    view_ = new View(this);
    footer_ = new Footer(this);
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
    model_->columns()[column].visible = visible;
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
                    const GridOrderWalk& walk)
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
        run(false);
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
    retirePendingTotals();
    db_ = nullptr;
    sql_.clear();
    binds_.clear();
    keptFooter_ = {};
    walk_ = {};
    recordCount_ = 0;
    footerTexts_.clear();
    footerSums_.clear();
    settingIndicator_ = true;
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    settingIndicator_ = false;
    footer_->update();
}

bool DataGrid::isOpen() const { return model_->isOpen(); }

int DataGrid::fetchedRowCount() const { return model_->fetched(); }

// The rows of a page: those the table shows at the grid's height (the
// titles' height counted as a row, and a row cut off at the bottom), from
// kMinPage to kMaxPage. Before a layout has given the grid its height the
// view reads on as it is shown.
int DataGrid::pageRows() const
{
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    const int shown = height() - footer_->height() - 2 * view_->frameWidth();
    return std::clamp((shown + rowHeight - 1) / rowHeight, Model::kMinPage, Model::kMaxPage);
}

void DataGrid::run(bool keepRow)
{
    if (!db_) return;
    const QList<GridColumn>& specs = model_->specs();
    QList<int> summed;
    QStringList summedFields;
    for (int c = 0; c < specs.size(); ++c) {
        if (!specs.at(c).sumInFooter) continue;
        summed.append(c);
        summedFields.append(specs.at(c).field);
    }
    // A footer kept elsewhere reads its own statement; else the first page,
    // read whole through its condition, may bring the count and the sums.
    KeysetPaging pages(*db_, sql_, binds_, gridSort(*this), walk_, keptFooter_.sql.isEmpty() ? summedFields : QStringList());
    const int page = pageRows();
    GridPage first = pages.read(0, page, nullptr, {});
    for (const GridColumn& column : specs) {
        if (!first.names.contains(column.field, Qt::CaseInsensitive)) {
            throw DbError(u"grid column %1 is not in the statement"_s.arg(column.field));
        }
    }

    // One aggregate statement over the same select, without its order: the
    // count and every sum.
    QString aggregate = u"SELECT count(*)"_s;
    for (const QString& field : summedFields) aggregate += u", sum("_s + field + u")"_s;
    aggregate += u" FROM "_s + gridSubquery(GridStatement::parse(sql_).body);
    // A first page that came with its totals needs no aggregate. A first
    // page short of a whole one holds every row: without sums its length is
    // the count, and the statement need not run a second time. A whole first
    // page: the aggregate runs on after the page is shown, unless a
    // transaction of this connection holds changes another connection cannot
    // see yet.
    const int firstRows = static_cast<int>(first.rows.size());
    const bool known = keptFooter_.sql.isEmpty() && !first.totals.isEmpty();
    const bool countOnly = !known && summed.isEmpty() && firstRows < page;
    const bool later = !known && keptFooter_.sql.isEmpty() && firstRows >= page && db_->transactionDepth() == 0;
    retirePendingTotals();
    // The aggregate starts on its own connection before the model and the
    // layout take the page: it runs beside them and the paint.
    if (later) pendingTotals_ = std::make_unique<BackgroundRow>(*db_, aggregate, binds_);
    QList<QVariant> totals;
    if (known) {
        totals = first.totals;
    } else if (countOnly) {
        totals.append(firstRows);
    } else if (!later) {
        QSqlQuery q = keptFooter_.sql.isEmpty() ? db_->exec(aggregate, binds_) : db_->exec(keptFooter_.sql, keptFooter_.binds);
        if (q.next()) {
            const QSqlRecord record = q.record();
            const auto at = [&](const QString& name, int position) {
                return keptFooter_.sql.isEmpty() ? q.value(position) : q.value(record.indexOf(name));
            };
            totals.append(at(u"grid_count"_s, 0));
            for (qsizetype i = 0; i < summed.size(); ++i)
                totals.append(at(specs.at(summed.at(i)).field, static_cast<int>(i) + 1));
        }
    }

    const int row = currentRow();
    const QStringList fieldsBefore = model_->fields();
    model_->open(std::move(first), std::move(pages), totals.isEmpty() ? -1 : totals.at(0).toInt(), page);
    if (model_->fields() != fieldsBefore) applyColumnLayout();

    summed_ = summed;
    footerError_.clear();
    if (later) {
        recordCount_ = 0;
        footerTexts_ = QStringList(model_->columnCount(), QString());
        // A hop through the event queue: the sender is not deleted while it signals.
        connect(pendingTotals_.get(), &BackgroundRow::finished, this, [this] {
            if (pendingTotals_ && pendingTotals_->isFinished()) collectTotals();
        }, Qt::QueuedConnection);
    } else {
        showTotals(totals);
    }
    if (model_->rowCount() > 0) showRow(keepRow && row >= 0 ? row : 0);
}

// ---- rows

int DataGrid::currentRow() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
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
    if (row >= model_->rowCount()) collectTotals();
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

void DataGrid::showTotals(const QList<QVariant>& row) const
{
    recordCount_ = row.value(0).toInt();
    if (!row.isEmpty()) model_->setTotal(recordCount_);
    footerTexts_ = QStringList(model_->columnCount(), QString());
    footerSums_ = QList<QVariant>(model_->columnCount());
    const QList<GridColumn>& specs = model_->specs();
    for (qsizetype i = 0; i < summed_.size(); ++i) {
        const int c = summed_.at(i);
        const QVariant sum = row.value(i + 1);
        const QString& format = specs.at(c).footerFormat.isEmpty() ? specs.at(c).format : specs.at(c).footerFormat;
        footerTexts_[c] = gridDisplayValue(sum.isNull() ? QVariant(0) : sum, format).toString();
        if (!row.isEmpty()) footerSums_[c] = sum.isNull() ? QVariant(0) : sum;
    }
    footer_->update();
    Q_EMIT const_cast<DataGrid*>(this)->footerShown();
}

// A footer still being read for the statement before is stopped on its own
// connection and left to end there: waiting for it would hold up the user's
// next keystroke, and letting it run on would take the machine from the
// next statement's. Those that have ended go; the grid's destructor waits
// for the rest.
void DataGrid::retirePendingTotals()
{
    std::erase_if(retiredTotals_, [](const std::unique_ptr<BackgroundRow>& row) { return row->isFinished(); });
    if (!pendingTotals_) return;
    disconnect(pendingTotals_.get(), nullptr, this, nullptr);
    pendingTotals_->cancel();
    retiredTotals_.push_back(std::move(pendingTotals_));
}

void DataGrid::collectTotals() const
{
    if (!pendingTotals_) return;
    const std::unique_ptr<BackgroundRow> done = std::move(pendingTotals_);
    footerError_ = done->row().isEmpty() ? done->error() : QString();
    if (done->row().isEmpty()) qWarning("grid footer: %s", qPrintable(footerError_));
    showTotals(done->row());
}

int DataGrid::recordCount() const
{
    collectTotals();
    return recordCount_;
}

QString DataGrid::footerText(int column) const
{
    collectTotals();
    return footerCell(column);
}

QVariant DataGrid::footerSum(int column) const
{
    if (pendingTotals_ || !isOpen()) return {};
    return footerSums_.value(column);
}

QString DataGrid::footerCell(int column) const
{
    if (column < 0 || column >= model_->columnCount() || !isOpen()) return {};
    if (column == countColumn())
        return u"记录数("_s + (pendingTotals_ ? u"统计中…"_s : QString::number(recordCount_)) + u")"_s;
    if (pendingTotals_) return {};
    return model_->columns().at(column).sumInFooter ? footerTexts_.value(column) : QString();
}

int DataGrid::countColumn() const
{
    for (const int column : visibleColumns()) {
        if (!model_->isCheckField(model_->columns().at(column).field)) return column;
    }
    return -1;
}

// ---- the tick column

void DataGrid::setCheckColumn(const QString& field)
{
    model_->setCheckField(field);
    applyColumnLayout();
    footer_->update();
}

bool DataGrid::isChecked(int row) const { return model_->isChecked(row); }

void DataGrid::setChecked(int row, bool checked) { model_->setChecked(row, checked); }

QList<int> DataGrid::editedRows() const { return model_->editedRows(); }

// ---- sorting

int DataGrid::sortColumn() const { return view_->horizontalHeader()->sortIndicatorSection(); }

Qt::SortOrder DataGrid::sortOrder() const { return view_->horizontalHeader()->sortIndicatorOrder(); }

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
