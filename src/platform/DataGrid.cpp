#include "platform/DataGrid.h"

#include "platform/BackgroundRow.h"

#include "platform/Platform.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <map>
#include <stdexcept>
#include <vector>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// Decimals and thousands grouping of a number format such as "#,##0.00".
QString formatNumber(double number, const QString& format)
{
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0) {
        for (qsizetype i = dot + 1; i < format.size() && (format.at(i) == u'0' || format.at(i) == u'#'); ++i) {
            ++decimals;
        }
    }
    // No "-0.00" for amounts that round to zero.
    if (QString::number(number, 'f', decimals).toDouble() == 0) number = 0;
    QLocale locale(QLocale::C);
    locale.setNumberOptions(format.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions
                                                               : QLocale::OmitGroupSeparator);
    return locale.toString(number, 'f', decimals);
}

bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

// A statement that can be wrapped as a subquery: no trailing ";".
QString withoutTerminator(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';'))) sql = sql.chopped(1).trimmed();
    return sql;
}

// A trailing top-level "ORDER BY a, b DESC" of a statement: its start and
// its terms ("a", "b DESC"); nothing when the statement ends otherwise (with
// LIMIT, a parenthesis, a comment ...).
struct TrailingOrder {
    qsizetype start = -1;
    QStringList terms;
};

TrailingOrder trailingOrder(const QString& sql)
{
    static const QRegularExpression re(
        u"\\bORDER\\s+BY\\s+([A-Za-z_][\\w.]*(?:\\s+(?:ASC|DESC))?(?:\\s*,\\s*[A-Za-z_][\\w.]*(?:\\s+(?:ASC|DESC))?)*)\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch()) return {};
    TrailingOrder order{m.capturedStart(), {}};
    for (const QString& term : m.captured(1).split(u',')) {
        QString t = term.simplified();
        // Outside the statement its columns go by their bare names.
        const qsizetype dot = t.lastIndexOf(u'.', t.indexOf(u' ') < 0 ? -1 : t.indexOf(u' '));
        if (dot >= 0) t = t.mid(dot + 1);
        order.terms.append(t);
    }
    return order;
}

QString subquery(const QString& sql)
{
    // Line breaks keep a trailing "--" comment of the statement inside.
    return u"(\n"_s + sql + u"\n) grid_rows"_s;
}

// ---- keyset paging --------------------------------------------------------
//
// A page after the first continues after the last row's sort key instead of
// counting rows off again: the engine seeks in the order's index. This needs
// an order that ends with the unique id, so it is used for a statement over
// one table ("SELECT * FROM T [WHERE ...]") whose order ends with id;
// others page by OFFSET. The rows are the same either way.

struct KeyTerm {
    QString column;
    bool descending = false;
    bool nullsFirst = false;  // where the engine puts NULLs in this direction
};

// "SELECT * FROM T [WHERE condition]": the table and the condition.
struct SingleTable {
    QString table;      // empty when the statement is not of this form
    QString condition;  // empty when it has none
};

SingleTable singleTableOf(const QString& unordered)
{
    static const QRegularExpression re(
        u"^SELECT\\s+\\*\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)(?:\\s+WHERE\\s(.*))?$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(unordered.trimmed());
    return m.hasMatch() ? SingleTable{m.captured(1), m.captured(2).trimmed()} : SingleTable{};
}

QString singleTable(const QString& unordered) { return singleTableOf(unordered).table; }

bool isBaseTable(Database& db, const QString& table)
{
    if (db.engine() == Engine::Sqlite) {
        return db.scalar(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:t) "
                         "AND sql NOT LIKE 'CREATE VIRTUAL%'"_s,
                         {{u"t"_s, table}})
                   .toInt()
            > 0;
    }
    return db.scalar(u"SELECT count(*) FROM pg_class WHERE oid = to_regclass(:t) AND relkind = 'r'"_s, {{u"t"_s, table}})
               .toInt()
        > 0;
}

// A key value that goes back into a comparison unchanged (a double read
// from a NUMERIC column might not compare equal to itself).
bool isExactKey(const QVariant& value)
{
    if (value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QDate: return true;
    default: return false;
    }
}

// The conditions, in order, whose rows follow the key values: rows equal on
// the first terms and after on the next one, then after on the first term,
// NULLs where the engine puts them. Each goes with the binds it uses.
void keysetSegments(const QList<KeyTerm>& terms, const QList<QVariant>& values, int k, const QString& prefix,
                    const Binds& prefixBinds, std::vector<std::pair<QString, Binds>>& out)
{
    const KeyTerm& term = terms.at(k);
    const QVariant& value = values.at(k);
    const QString bind = u"grid_key_"_s + QString::number(k);
    Binds binds = prefixBinds;
    if (!value.isNull()) binds.insert(bind, value);
    if (k + 1 < terms.size()) {
        const QString equal = value.isNull() ? QString(term.column + u" IS NULL"_s) : QString(term.column + u" = :"_s + bind);
        keysetSegments(terms, values, k + 1, prefix + equal + u" AND "_s, value.isNull() ? prefixBinds : binds, out);
    }
    if (value.isNull()) {
        if (term.nullsFirst) out.emplace_back(prefix + term.column + u" IS NOT NULL"_s, prefixBinds);
        return;
    }
    out.emplace_back(prefix + term.column + (term.descending ? u" < :"_s : u" > :"_s) + bind, binds);
    if (!term.nullsFirst) out.emplace_back(prefix + term.column + u" IS NULL"_s, prefixBinds);
}

// The title sort of a grid: the column's field and direction, or nothing.
struct TitleSort {
    QString field;
    bool descending = false;
};

std::optional<TitleSort> gridSort(const DataGrid& grid)
{
    const int column = grid.sortColumn();
    const QList<GridColumn> columns = grid.columns();
    if (column < 0 || column >= columns.size()) return std::nullopt;
    return TitleSort{columns.at(column).field, grid.sortOrder() == Qt::DescendingOrder};
}

// " ORDER BY ..." of the grid's order: the title sort's column, then the
// statement's own terms; empty when there is neither. NULLs count as the
// smallest value on both engines; ties keep the statement's own order, so
// that pages follow one another.
QString orderByText(const QString& sql, const std::optional<TitleSort>& sort)
{
    QStringList terms;
    if (sort) terms << sort->field + (sort->descending ? u" DESC NULLS LAST"_s : u" ASC NULLS FIRST"_s);
    terms << trailingOrder(sql).terms;
    return terms.isEmpty() ? QString() : u" ORDER BY "_s + terms.join(u", "_s);
}

// The grid's order as key terms for keyset paging, or empty when the
// statement does not allow it.
QList<KeyTerm> keyTerms(Database& db, const QString& sql, const QString& unordered, const std::optional<TitleSort>& sort)
{
    const TrailingOrder order = trailingOrder(sql);
    if (order.terms.isEmpty()) return {};
    const QStringList lastTerm = order.terms.last().split(u' ', Qt::SkipEmptyParts);
    if (lastTerm.at(0).compare(u"id"_s, Qt::CaseInsensitive) != 0
        || (lastTerm.size() > 1 && lastTerm.at(1).compare(u"ASC"_s, Qt::CaseInsensitive) != 0))
        return {};
    const QString table = singleTable(unordered);
    if (table.isEmpty() || !isBaseTable(db, table)) return {};
    const bool sqlite = db.engine() == Engine::Sqlite;
    QList<KeyTerm> keys;
    if (sort) keys.append({sort->field, sort->descending, !sort->descending});
    for (const QString& term : order.terms) {
        const QStringList words = term.split(u' ', Qt::SkipEmptyParts);
        const bool descending = words.size() > 1 && words.at(1).compare(u"DESC"_s, Qt::CaseInsensitive) == 0;
        // A column already decided by an earlier term adds nothing.
        const bool seen = std::any_of(keys.cbegin(), keys.cend(), [&](const KeyTerm& key) {
            return key.column.compare(words.at(0), Qt::CaseInsensitive) == 0;
        });
        // SQLite puts NULLs first going up, PostgreSQL last.
        if (!seen) keys.append({words.at(0), descending, sqlite ? !descending : descending});
    }
    return keys;
}

// ---- the order walk --------------------------------------------------------
//
// A search that matches many rows finds a page fastest by walking the
// order's index and testing row after row; one that matches few rows, through
// the index of its condition and a sort of what that found. Which it is, and
// where in the order the matches lie, is not known beforehand. So a grid
// given an order walk reads each page of its own order in two steps: the
// walk statement's condition over the next kWalkRows rows of the order, and
// when that does not fill the page and there are more rows after the key
// than the stretch held, the statement itself, its condition first. The rows
// are the same either way: the stretch walked is the start of the rows after
// the last key.

constexpr int kWalkRows = 2048;

struct OrderWalk {
    QString table;
    QString condition;
    Binds binds;
};

// The walk of a grid's statement, or nothing: a title sort has no index to
// walk, and the walk must be a statement of the same table in the same order.
std::optional<OrderWalk> orderWalk(const GridOrderWalk& given, const QString& sql, const std::optional<TitleSort>& sort,
                                   bool keyset)
{
    if (given.sql.isEmpty() || sort || !keyset) return std::nullopt;
    const QString walkSql = withoutTerminator(given.sql);
    const TrailingOrder order = trailingOrder(walkSql);
    if (order.terms != trailingOrder(sql).terms) return std::nullopt;
    const SingleTable walk = singleTableOf(walkSql.left(order.start));
    const SingleTable statement = singleTableOf(sql.left(trailingOrder(sql).start));
    if (walk.table.isEmpty() || walk.table.compare(statement.table, Qt::CaseInsensitive) != 0) return std::nullopt;
    return OrderWalk{walk.table, walk.condition, given.binds};
}

Binds merged(Binds into, const Binds& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it) into.insert(it.key(), it.value());
    return into;
}

// The walk's rows among the next kWalkRows rows of the order after a key
// condition (none: from the first row).
QString walkStatement(const OrderWalk& walk, const QString& after, const QString& order)
{
    const QString stretch = u"SELECT * FROM "_s + walk.table + (after.isEmpty() ? QString() : u" WHERE "_s + after)
        + order + u" LIMIT :grid_walk_rows"_s;
    return u"SELECT * FROM (\n"_s + stretch + u"\n) "_s + walk.table
        + (walk.condition.isEmpty() ? QString() : u"\nWHERE "_s + walk.condition) + order + u"\nLIMIT :grid_page_limit"_s;
}

// How many of the stretch's rows there are, kWalkRows at the most.
QString stretchCount(const QString& table, const QString& after)
{
    return u"SELECT count(*) FROM (SELECT 1 FROM "_s + table + (after.isEmpty() ? QString() : u" WHERE "_s + after)
        + u" LIMIT :grid_walk_rows) grid_stretch"_s;
}

// The statement's rows after a key condition, its condition first: on
// PostgreSQL behind an OFFSET 0 fence, or the planner, guessing the matches
// evenly spread, may walk the order's index through rows that all fail.
QString conditionFirstStatement(Engine engine, const QString& unordered, const QString& after, const QString& order)
{
    QString rows = u"SELECT * FROM "_s + subquery(unordered) + (after.isEmpty() ? QString() : u"\nWHERE "_s + after);
    if (engine == Engine::Postgres) rows = u"SELECT * FROM (\n"_s + rows + u"\nOFFSET 0\n) grid_match"_s;
    return rows + order + u"\nLIMIT :grid_page_limit"_s;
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

// ---- the model: the statement's rows, fetched page by page ---------------
//
// Each page is a statement of its own (keyset or OFFSET), run to its end: the
// engine hands over only the rows asked for, and no statement stays open
// between pages.

class DataGrid::Model final : public QAbstractTableModel {
public:
    static constexpr int kBatch = 256;
    // The rows of one page, read to the end of its statement.
    struct Page {
        QStringList names;
        std::vector<QList<QVariant>> rows;
    };
    // Runs the page of rows [offset, offset + limit), the one after the row
    // last (of fields names) when there is one; throws DbError.
    using PageRunner =
        std::function<Page(int offset, int limit, const QList<QVariant>* last, const QStringList& names)>;

    static Page readPage(QSqlQuery& query)
    {
        Page page;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) page.names.append(record.fieldName(i));
        while (query.next()) {
            QList<QVariant> row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i) row.append(query.value(i));
            page.rows.push_back(std::move(row));
        }
        return page;
    }

    explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

    void setSpecs(const QList<GridColumn>& specs)
    {
        beginResetModel();
        specs_ = specs;
        resolveColumns();
        endResetModel();
    }

    // Opens on the first page, already run.
    void open(Page first, PageRunner runner)
    {
        beginResetModel();
        runner_ = std::move(runner);
        open_ = true;
        names_ = first.names;
        atEnd_ = static_cast<int>(first.rows.size()) < kBatch;
        rows_ = std::move(first.rows);
        ticks_.clear();
        resolveColumns();
        endResetModel();
    }

    void close()
    {
        beginResetModel();
        runner_ = {};
        open_ = false;
        atEnd_ = true;
        rows_.clear();
        ticks_.clear();
        names_.clear();
        resolveColumns();
        endResetModel();
    }

    bool isOpen() const { return open_; }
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
        if (fetched() > 0) Q_EMIT dataChanged(index(0, 0), index(fetched() - 1, columnCount() - 1), {Qt::ForegroundRole});
    }

    // The raw value of a field of a fetched row (a tick as set in the grid).
    QVariant raw(int row, const QString& field) const
    {
        const int index = indexOf(field);
        if (row < 0 || row >= fetched() || index < 0) return {};
        if (isCheckField(field)) {
            const auto tick = ticks_.find(row);
            if (tick != ticks_.end()) return tick->second ? u"1"_s : u"0"_s;
        }
        return rows_.at(row).at(index);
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
        if (checkField_.isEmpty() || row < 0 || row >= fetched()) return;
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : fetched(); }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= fetched() || index.column() >= columns_.size()) return {};
        const GridColumn& column = columns_.at(index.column());
        if (isCheckField(column.field)) {
            if (role == Qt::CheckStateRole) return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole) return {};
        }
        switch (role) {
        case Qt::DisplayRole: return gridDisplayValue(raw(index.row(), column.field), column.format);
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

    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && open_ && !atEnd_; }

    void fetchMore(const QModelIndex& parent) override
    {
        if (!canFetchMore(parent)) return;
        Page page;
        try {
            page = runner_(fetched(), kBatch, rows_.empty() ? nullptr : &rows_.back(), names_);
        } catch (const DbError&) {
            // A page the engine refuses ends the list where it is.
            atEnd_ = true;
            return;
        }
        atEnd_ = static_cast<int>(page.rows.size()) < kBatch;
        if (page.rows.empty()) return;
        beginInsertRows(QModelIndex(), fetched(), fetched() + static_cast<int>(page.rows.size()) - 1);
        for (auto& row : page.rows) rows_.push_back(std::move(row));
        endInsertRows();
    }

private:
    int fetched() const { return static_cast<int>(rows_.size()); }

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

    PageRunner runner_;
    bool open_ = false;
    bool atEnd_ = true;
    QStringList names_;
    std::vector<QList<QVariant>> rows_;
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
    sql_ = withoutTerminator(sql);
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
    settingIndicator_ = true;
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    settingIndicator_ = false;
    footer_->update();
}

bool DataGrid::isOpen() const { return model_->isOpen(); }

int DataGrid::fetchedRowCount() const { return model_->rowCount(); }

QString DataGrid::unorderedSql() const
{
    const TrailingOrder order = trailingOrder(sql_);
    return order.start < 0 ? sql_ : sql_.left(order.start).trimmed();
}

QString DataGrid::orderedSql() const
{
    const int column = sortColumn();
    if (column < 0 || column >= model_->columnCount()) return sql_;
    return u"SELECT * FROM "_s + subquery(unorderedSql()) + orderByText(sql_, gridSort(*this));
}

void DataGrid::run(bool keepRow)
{
    if (!db_) return;
    // One page of the ordered statement: LIMIT after its own ORDER BY, or
    // over it as a subquery when it has none.
    const QString ordered = orderedSql();
    const QString paged = (trailingOrder(ordered).start >= 0 ? ordered : u"SELECT * FROM "_s + subquery(ordered))
        + u"\nLIMIT :grid_page_limit OFFSET :grid_page_offset"_s;
    const QList<KeyTerm> keys = keyTerms(*db_, sql_, unorderedSql(), gridSort(*this));
    const QString keyOrder = keys.isEmpty() ? QString() : orderByText(sql_, gridSort(*this));
    const QString unordered = unorderedSql();
    const QString keyBase = u"SELECT * FROM "_s + subquery(unordered) + u"\nWHERE "_s;
    const std::optional<OrderWalk> walk = orderWalk(walk_, sql_, gridSort(*this), !keys.isEmpty());
    // The rows after a key condition (none: from the first row), walked first
    // when the grid has a walk.
    const auto keyedRows = [db = db_, binds = binds_, keyOrder, keyBase, unordered, walk](
                               const QString& after, const Binds& keyBinds, int limit) {
        if (walk) {
            Binds b = merged(walk->binds, keyBinds);
            b.insert(u"grid_walk_rows"_s, kWalkRows);
            b.insert(u"grid_page_limit"_s, limit);
            QSqlQuery walked = db->exec(walkStatement(*walk, after, keyOrder), b);
            Model::Page page = Model::readPage(walked);
            if (static_cast<int>(page.rows.size()) >= limit) return page;
            // Fewer rows after the key than the stretch holds: the walk saw them all.
            Binds counted = keyBinds;
            counted.insert(u"grid_walk_rows"_s, kWalkRows);
            if (db->scalar(stretchCount(walk->table, after), counted).toInt() < kWalkRows) return page;
        }
        Binds b = merged(binds, keyBinds);
        b.insert(u"grid_page_limit"_s, limit);
        QSqlQuery query = db->exec(walk ? conditionFirstStatement(db->engine(), unordered, after, keyOrder)
                                        : keyBase + after + keyOrder + u"\nLIMIT :grid_page_limit"_s,
                                   b);
        return Model::readPage(query);
    };
    Model::PageRunner runner = [db = db_, paged, binds = binds_, keys, keyedRows, walk](
                                   int offset, int limit, const QList<QVariant>* last, const QStringList& names) {
        if (!last && offset == 0 && walk) return keyedRows(QString(), {}, limit);
        QList<QVariant> values;
        if (last && !keys.isEmpty()) {
            for (const KeyTerm& key : keys) {
                const qsizetype at = names.indexOf(QRegularExpression(
                    u"^"_s + QRegularExpression::escape(key.column) + u"$"_s, QRegularExpression::CaseInsensitiveOption));
                if (at < 0 || !isExactKey(last->at(at))) {
                    values.clear();
                    break;
                }
                values.append(last->at(at));
            }
        }
        if (values.isEmpty()) {
            Binds page = binds;
            page.insert(u"grid_page_limit"_s, limit);
            page.insert(u"grid_page_offset"_s, offset);
            QSqlQuery query = db->exec(paged, page);
            return Model::readPage(query);
        }
        std::vector<std::pair<QString, Binds>> segments;
        keysetSegments(keys, values, 0, QString(), {}, segments);
        Model::Page page;
        page.names = names;
        for (const auto& [condition, keyBinds] : segments) {
            Model::Page part = keyedRows(condition, keyBinds, limit - static_cast<int>(page.rows.size()));
            for (auto& row : part.rows) page.rows.push_back(std::move(row));
            if (static_cast<int>(page.rows.size()) >= limit) break;
        }
        return page;
    };
    Model::Page first = runner(0, Model::kBatch, nullptr, {});
    const QList<GridColumn>& specs = model_->specs();
    for (const GridColumn& column : specs) {
        if (!first.names.contains(column.field, Qt::CaseInsensitive)) {
            throw DbError(u"grid column %1 is not in the statement"_s.arg(column.field));
        }
    }

    // One aggregate statement over the same select, without its order: the
    // count and every sum.
    QList<int> summed;
    QString aggregate = u"SELECT count(*)"_s;
    for (int c = 0; c < specs.size(); ++c) {
        if (!specs.at(c).sumInFooter) continue;
        summed.append(c);
        aggregate += u", sum("_s + specs.at(c).field + u")"_s;
    }
    aggregate += u" FROM "_s + subquery(unorderedSql());
    // A first page short of a whole one holds every row: without sums its
    // length is the count, and the statement need not run a second time.
    // A whole first page: the aggregate runs on after the page is shown,
    // unless a transaction of this connection holds changes another
    // connection cannot see yet.
    const int firstRows = static_cast<int>(first.rows.size());
    const bool countOnly = summed.isEmpty() && firstRows < Model::kBatch;
    const bool later = keptFooter_.sql.isEmpty() && firstRows >= Model::kBatch && db_->transactionDepth() == 0;
    retirePendingTotals();
    QList<QVariant> totals;
    if (countOnly) {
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
    model_->open(std::move(first), std::move(runner));
    if (model_->fields() != fieldsBefore) applyColumnLayout();

    summed_ = summed;
    if (later) {
        recordCount_ = 0;
        footerTexts_ = QStringList(model_->columnCount(), QString());
        pendingTotals_ = std::make_unique<BackgroundRow>(*db_, aggregate, binds_);
        // A hop through the event queue: the sender is not deleted while it signals.
        connect(pendingTotals_.get(), &BackgroundRow::finished, this, [this] {
            if (pendingTotals_ && pendingTotals_->isFinished()) collectTotals();
        }, Qt::QueuedConnection);
    } else {
        showTotals(totals);
    }
    if (model_->rowCount() > 0) setCurrentRow(keepRow && row >= 0 ? row : 0);
}

// ---- rows

int DataGrid::currentRow() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0) {
        view_->setCurrentIndex(QModelIndex());
        return;
    }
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
    footerTexts_ = QStringList(model_->columnCount(), QString());
    const QList<GridColumn>& specs = model_->specs();
    for (qsizetype i = 0; i < summed_.size(); ++i) {
        const int c = summed_.at(i);
        const QVariant sum = row.value(i + 1);
        footerTexts_[c] = gridDisplayValue(sum.isNull() ? QVariant(0) : sum, specs.at(c).format).toString();
    }
    footer_->update();
}

// A footer still being read for the statement before is left to end on its
// own connection: waiting for it would hold up the user's next keystroke.
// Those that have ended go; the grid's destructor waits for the rest.
void DataGrid::retirePendingTotals()
{
    std::erase_if(retiredTotals_, [](const std::unique_ptr<BackgroundRow>& row) { return row->isFinished(); });
    if (!pendingTotals_) return;
    disconnect(pendingTotals_.get(), nullptr, this, nullptr);
    retiredTotals_.push_back(std::move(pendingTotals_));
}

void DataGrid::collectTotals() const
{
    if (!pendingTotals_) return;
    const std::unique_ptr<BackgroundRow> done = std::move(pendingTotals_);
    if (done->row().isEmpty()) qWarning("grid footer: %s", qPrintable(done->error()));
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

QString DataGrid::footerCell(int column) const
{
    if (column < 0 || column >= model_->columnCount() || !isOpen()) return {};
    if (pendingTotals_) return {};
    if (column == countColumn()) return u"记录数("_s + QString::number(recordCount_) + u")"_s;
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
        Platform::instance().message({window()->windowTitle(), error.text(), MessageIcon::Error});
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
