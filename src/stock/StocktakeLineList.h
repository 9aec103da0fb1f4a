#pragma once

// The line list of the stocktake window in batch mode: the stocktake's lines
// as last written, with the counts and remarks typed since and the lines
// deleted since kept as pending changes until the window writes them. Any
// reload drops them. Only "盘点库存" (a number or nothing) and "备注" can
// be edited; the list never adds or removes a line by itself.

#include "stock/Stocktake.h"

#include <QAbstractTableModel>
#include <QSet>

#include <vector>

namespace axle::stock {

class StocktakeLineList : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the stocktake's lines; throws DbError (the list stays as it was).
    void load(Database& db, const UserContext& context, const QString& number);
    void close();
    bool isOpen() const { return open_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    // A pending delete of the line at that position; false for no such line.
    bool removeLine(int row);
    // What the window writes: typed counts and remarks of the lines still in
    // the list, and the lines deleted.
    StocktakeLineChanges changes() const;

    // The field of a line as it stands in the list.
    QVariant value(int row, const QString& field) const;

    // The column of a field ("sl_pd_s", "bz", ...), -1 for another.
    static int columnOf(const QString& field);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    std::vector<Row> lines_;
    QSet<qint64> edited_;
    QList<qint64> removed_;
    bool open_ = false;
};

}  // namespace axle::stock
