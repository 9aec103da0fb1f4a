#include "platform/GridModel.h"

#include "platform/GridNumber.h"

#include <QFont>
#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>

namespace axle {

using namespace Qt::StringLiterals;

// ---- the statement's pages

void GridModel::open(GridPage first, KeysetPaging pages, int total, int pageRows)
{
    beginResetModel();
    batch_ = pageRows;
    paging_.emplace(std::move(pages));
    open_ = true;
    names_ = first.names;
    const int rows = static_cast<int>(first.rows.size());
    // A short first page holds every row.
    total_ = rows < batch_ ? rows : total < 0 ? -1 : std::max(total, rows);
    fetched_ = rows;
    pagesByStart_.clear();
    pagesByStart_.emplace(0, std::move(first.rows));
    tail_.clear();
    headRows_ = 0;
    ticks_.clear();
    resolveColumns();
    endResetModel();
}

void GridModel::close()
{
    beginResetModel();
    paging_.reset();
    open_ = false;
    total_ = 0;
    fetched_ = 0;
    pagesByStart_.clear();
    tail_.clear();
    headRows_ = 0;
    ticks_.clear();
    names_.clear();
    resolveColumns();
    endResetModel();
}

void GridModel::setTotal(int total)
{
    if (!open_ || knowsTotal() || total < 0) return;
    if (!tail_.empty()) {
        placeTail(total);
        return;
    }
    const int rows = rowCount();
    if (total <= rows) {
        total_ = rows;
        return;
    }
    const QScopedValueRollback<bool> inserting(inserting_, true);
    beginInsertRows(QModelIndex(), rows, total - 1);
    total_ = total;
    endInsertRows();
}

bool GridModel::readLast()
{
    if (!open_ || knowsTotal() || !tail_.empty()) return !tail_.empty();
    if (!paging_->keyset()) return false;
    GridPage page;
    try {
        page = paging_->readBefore(0, 2 * batch_, nullptr, names_);
    } catch (const DbError&) {
        return false;
    }
    const std::vector<QList<QVariant>>& last = pagesByStart_.at(fetched_ - batch_);
    const int head = fetched_;
    const int rows = static_cast<int>(page.rows.size());
    // The last rows reach back into those read from the start: the count is
    // known from where the last row read from the start stands among them.
    const auto meet = std::find(page.rows.begin(), page.rows.end(), last.back());
    if (rows < 2 * batch_ || meet != page.rows.end()) {
        const int after = meet == page.rows.end() ? 0 : static_cast<int>(page.rows.end() - meet) - 1;
        setTotal(meet == page.rows.end() && rows < 2 * batch_ ? rows : head + after);
        return true;
    }
    const QScopedValueRollback<bool> inserting(inserting_, true);
    beginInsertRows(QModelIndex(), head, head + rows - 1);
    headRows_ = head;
    tail_ = std::move(page.rows);
    fetched_ += rows;
    endInsertRows();
    return true;
}

void GridModel::dropLast()
{
    if (tail_.empty()) return;
    const int rows = static_cast<int>(tail_.size());
    const QScopedValueRollback<bool> removing(inserting_, true);
    beginRemoveRows(QModelIndex(), headRows_, headRows_ + rows - 1);
    tail_.clear();
    fetched_ -= rows;
    endRemoveRows();
}

// The count come with the last rows read before it: the rows between join
// the model in front of them, and the last rows become the pages they fall in.
void GridModel::placeTail(int total)
{
    const int tailRows = static_cast<int>(tail_.size());
    total = std::max(total, headRows_ + tailRows);
    const int tailStart = total - tailRows;
    const QScopedValueRollback<bool> inserting(inserting_, true);
    if (tailStart > headRows_) beginInsertRows(QModelIndex(), headRows_, tailStart - 1);
    std::vector<QList<QVariant>> rows = std::move(tail_);
    tail_.clear();
    total_ = total;
    // Only whole pages are kept (the last may be short); rows of a page begun
    // before the last rows are read again with it.
    fetched_ -= tailRows;
    for (int start = tailStart + (batch_ - tailStart % batch_) % batch_; start < total; start += batch_) {
        if (pagesByStart_.count(start)) continue;
        const auto from = rows.begin() + (start - tailStart);
        const auto to = rows.begin() + std::min(tailRows, start + batch_ - tailStart);
        fetched_ += static_cast<int>(to - from);
        pagesByStart_.emplace(start,
                              std::vector<QList<QVariant>>(std::make_move_iterator(from), std::make_move_iterator(to)));
    }
    if (tailStart > headRows_) endInsertRows();
}

void GridModel::fetchThrough(int row)
{
    // Rows between those read from the start and the last ones wait for the count.
    if (!tail_.empty()) row = std::min(row, headRows_ - 1);
    while (rowCount() <= row && canFetchMore(QModelIndex())) fetchMore(QModelIndex());
    for (int start = 0; start <= std::min(row, rowCount() - 1); start += batch_) pageAt(start);
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && open_ && !knowsTotal() && !inserting_ && tail_.empty();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    const QScopedValueRollback<bool> inserting(inserting_, true);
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

// A row's values, its page read when it is first wanted; null when there is
// no such row (or its page could not be read).
const QList<QVariant>* GridModel::rowAt(int row) const
{
    if (row < 0 || row >= rowCount()) return nullptr;
    if (!tail_.empty() && row >= headRows_) return &tail_.at(static_cast<size_t>(row - headRows_));
    const std::vector<QList<QVariant>>& page = pageAt(row - row % batch_);
    const size_t at = static_cast<size_t>(row % batch_);
    return at < page.size() ? &page.at(at) : nullptr;
}

// The page of rows from start, read if need be.
const std::vector<QList<QVariant>>& GridModel::pageAt(int start) const
{
    const auto known = pagesByStart_.find(start);
    if (known != pagesByStart_.end()) return known->second;
    const int limit = std::min(batch_, rowCount() - start);
    const auto before = pagesByStart_.find(start - batch_);
    const auto after = pagesByStart_.find(start + batch_);
    const int toEnd = rowCount() - start;
    GridPage page;
    try {
        if (before != pagesByStart_.end() && static_cast<int>(before->second.size()) == batch_)
            page = paging_->read(start, limit, &before->second.back(), names_);
        else if (after != pagesByStart_.end() && !after->second.empty())
            page = paging_->readBefore(start, limit, &after->second.front(), names_);
        else if (toEnd <= 2 * batch_)
            page = paging_->readBefore(start, toEnd, nullptr, names_);
        else
            page = paging_->read(start, limit, nullptr, names_);
    } catch (const DbError&) {
        // Rows the engine refuses stay empty.
    }
    // The last screen spans the last page and the one before it: both are
    // read from the end at once.
    if (static_cast<int>(page.rows.size()) == toEnd && toEnd > limit && after == pagesByStart_.end()) {
        std::vector<QList<QVariant>> last(std::make_move_iterator(page.rows.begin() + limit),
                                          std::make_move_iterator(page.rows.end()));
        page.rows.resize(static_cast<size_t>(limit));
        fetched_ += toEnd - limit;
        pagesByStart_.emplace(start + batch_, std::move(last));
    } else if (static_cast<int>(page.rows.size()) > limit) {
        page.rows.resize(static_cast<size_t>(limit));
    }
    // Rows gone since the count leave their places empty.
    fetched_ += static_cast<int>(page.rows.size());
    return pagesByStart_.emplace(start, std::move(page.rows)).first->second;
}

// ---- columns

void GridModel::setSpecs(const QList<GridColumn>& specs)
{
    beginResetModel();
    specs_ = specs;
    resolveColumns();
    endResetModel();
}

void GridModel::setColumnVisible(int column, bool visible)
{
    if (column >= 0 && column < columns_.size()) columns_[column].visible = visible;
}

QStringList GridModel::fields() const
{
    QStringList result;
    for (const GridColumn& column : columns_) result.append(column.field.toLower());
    return result;
}

int GridModel::indexOf(const QString& field) const
{
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (names_.at(i).compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

void GridModel::resolveColumns()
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

QVariant GridModel::raw(int row, const QString& field) const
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

// ---- the tick column

void GridModel::setCheckField(const QString& field)
{
    beginResetModel();
    checkField_ = field;
    endResetModel();
}

bool GridModel::isCheckField(const QString& field) const
{
    return !checkField_.isEmpty() && field.compare(checkField_, Qt::CaseInsensitive) == 0;
}

bool GridModel::isChecked(int row) const
{
    const QVariant value = raw(row, checkField_);
    return value.toString().trimmed() == u"1"_s || value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

void GridModel::setChecked(int row, bool checked)
{
    if (checkField_.isEmpty() || row < 0 || row >= rowCount()) return;
    ticks_[row] = checked;
    for (int c = 0; c < columns_.size(); ++c) {
        if (!isCheckField(columns_.at(c).field)) continue;
        Q_EMIT dataChanged(index(row, c), index(row, c), {Qt::CheckStateRole});
    }
}

QList<int> GridModel::editedRows() const
{
    QList<int> rows;
    for (const auto& tick : ticks_) rows.append(tick.first);
    return rows;
}

// ---- looks

void GridModel::setStripes(const QColor& odd, const QColor& even)
{
    odd_ = odd;
    even_ = even;
}

void GridModel::setRowTextColour(RowTextColour colour)
{
    rowTextColour_ = std::move(colour);
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

// ---- the model's face

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    if (knowsTotal()) return total_;
    return tail_.empty() ? fetched_ : headRows_ + static_cast<int>(tail_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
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

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) return columns_.at(section).caption;
    // A title clicked for the first time sorts ascending.
    if (role == Qt::InitialSortOrderRole) return QVariant::fromValue(Qt::AscendingOrder);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const bool tick = index.column() < columns_.size() && isCheckField(columns_.at(index.column()).field);
    return tick ? flags | Qt::ItemIsUserCheckable : flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() >= columns_.size()
        || !isCheckField(columns_.at(index.column()).field))
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

}  // namespace axle
