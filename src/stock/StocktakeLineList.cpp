/*
 * Table model that keeps a stocktake's lines in memory and serves them to a grid. load fills
 * lines_ and starts with no pending changes; setData then alters a line in place and notes its id
 * in edited_, while removeLine takes the line out and notes its id in removed_. changes() combines
 * the two notes with the current lines into what the caller has to write. The code here reads the
 * database in load but never writes to it, so edits last only until the next load or close.
 */
#include "stock/StocktakeLineList.h"

#include "common/FieldChecks.h"
#include "common/Messages.h"
#include "common/Money.h"
#include "common/StoredRange.h"
#include "common/TextRoutines.h"
#include "platform/DataGrid.h"
#include "platform/GridNumber.h"

namespace axle::stock {

using namespace Qt::StringLiterals;

namespace {

struct LineColumn {
    const char* field;
    const char* caption;
    bool editable = false;
};

// The position in this table is the model's column number. data and setData choose their treatment
// by field name, so columns can be reordered freely, but a renamed field loses its number format
// or check. "#" is no stored field; its cells are computed from the row position.
constexpr LineColumn kColumns[] = {
    {"#", "序号"},        {"pjbm", "配件编码"}, {"pjmc", "配件名称"},          {"cx", "车型"},
    {"cd", "产地"},       {"ck", "仓库"},       {"dw", "单位"},              {"jhdj", "进货单价"},
    {"sl", "当前库存"},   {"sl_pd_s", "盘点库存", true}, {"bz", "备注", true},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

QString field(int column) { return QLatin1String(kColumns[column].field); }

// Null becomes an empty text, so a line not counted yet looks different from one counted as 0.
QString quantityText(const QVariant& value)
{
    return value.isNull() ? QString() : Money::fromVariant(value).trimmedText();
}

}  // namespace

int StocktakeLineList::columnOf(const QString& name)
{
    for (int column = 0; column < kColumnCount; ++column)
        if (field(column) == name) return column;
    return -1;
}

void StocktakeLineList::load(Database& db, const UserContext& context, const QString& number)
{
    const BoundCondition query = stocktakeLinesQuery(context, number);
    // The query runs before the reset begins: if it throws, the old lines and their pending
    // changes are still whole and no reset is left half done.
    std::vector<Row> lines = db.rows(query.text, query.binds);
    beginResetModel();
    lines_ = std::move(lines);
    edited_.clear();
    removed_.clear();
    open_ = true;
    endResetModel();
}

void StocktakeLineList::close()
{
    beginResetModel();
    lines_.clear();
    edited_.clear();
    removed_.clear();
    open_ = false;
    endResetModel();
}

bool StocktakeLineList::removeLine(int row)
{
    if (row < 0 || row >= lineCount()) return false;
    beginRemoveRows({}, row, row);
    // The id has to be read before the erase, after which this position holds the next line or
    // none. Dropping it from edited_ keeps one id from being pending both as an edit and as a
    // removal.
    const qint64 id = lines_[row].value(u"id"_s).toLongLong();
    removed_ << id;
    edited_.remove(id);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
    return true;
}

// Walks lines_ rather than the unordered edited_, so the edits come out in list order. An edit
// carries both fields even if one was typed: with only a remark changed, the line's present count
// goes along. Nothing is cleared here, so calling it again gives the same changes.
StocktakeLineChanges StocktakeLineList::changes() const
{
    StocktakeLineChanges changes;
    changes.removed = removed_;
    for (const Row& line : lines_) {
        const qint64 id = line.value(u"id"_s).toLongLong();
        if (edited_.contains(id))
            changes.edits.append({id, line.value(u"sl_pd_s"_s), line.value(u"bz"_s).toString()});
    }
    return changes;
}

QVariant StocktakeLineList::value(int row, const QString& name) const
{
    if (row < 0 || row >= lineCount()) return {};
    return lines_[row].value(name);
}

int StocktakeLineList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lineCount(); }

int StocktakeLineList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant StocktakeLineList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lineCount()) return {};
    if (role == Qt::BackgroundRole) return RowStripeColor(index.row() % 2 == 0 ? u"1"_s : u"2"_s);
    const QString name = field(index.column());
    if (role == kGridNumberRole) {
        if (name == u"#"_s) return {};
        const QVariant value = lines_[index.row()].value(name);
        if (name == u"jhdj"_s) return gridNumber(value, u"0.00"_s);
        if (name == u"sl"_s || name == u"sl_pd_s"_s) return gridNumber(value.isNull() ? value : QVariant(value.toDouble()), {});
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (name == u"#"_s) return index.row() + 1;
    const QVariant value = lines_[index.row()].value(name);
    if (name == u"jhdj"_s) return gridDisplayValue(value, u"0.00"_s);
    if (name == u"sl"_s || name == u"sl_pd_s"_s) return quantityText(value);
    return value.toString();
}

QVariant StocktakeLineList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
    return QString::fromUtf8(kColumns[section].caption);
}

Qt::ItemFlags StocktakeLineList::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && kColumns[index.column()].editable) flags |= Qt::ItemIsEditable;
    return flags;
}

bool StocktakeLineList::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() grants editing only to valid indexes of editable columns, so this test also guards
    // the row and column lookups below.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Row& line = lines_[index.row()];
    const QString name = field(index.column());
    if (name == u"sl_pd_s"_s) {
        // An emptied cell is no count; anything else must be a number the
        // column holds, as every typed number.
        const QString text = value.toString();
        const std::optional<Money> count = Money::parseShown(text);
        if (!text.trimmed().isEmpty() && !count) {
            ShowMessageKind(notNumberText(QString::fromUtf8(kColumns[index.column()].caption)), u"1"_s);
            return false;
        }
        // Nor a count whose gain the line could not store.
        const Money stock = Money::fromVariant(line.value(u"sl"_s));
        // The first check that fails names the figure in the message. For a count of 12 against a
        // stock of 10 at a price of 5.00, the quantity gained is 2 and its amount 10.00; both must
        // fit. Without a count there is no gain to check.
        const QString gainPassing = !count ? QString()
            : !differenceInStoredRange(*count, stock) ? u"盈亏数量"_s
            : !differenceTimesInStoredRange(*count, stock, Money::fromVariant(line.value(u"jhdj"_s))) ? u"盈亏金额"_s
                                                                                                       : QString();
        if (!gainPassing.isEmpty()) {
            ShowMessageKind(outOfStoredRangeText(gainPassing), u"1"_s);
            return false;
        }
        line.insert(name, count ? count->bound() : QVariant());
    } else {
        line.insert(name, value.toString());
    }
    // Ids are noted instead of row numbers, since removeLine shifts the rows below it. Typing the
    // old value again still marks the line as edited.
    edited_.insert(line.value(u"id"_s).toLongLong());
    Q_EMIT dataChanged(index, index);
    return true;
}

}  // namespace axle::stock
