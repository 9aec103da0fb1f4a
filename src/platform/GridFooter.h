#pragma once

// The footer row of a list grid, drawn under the table's columns: "记录数(n)"
// under the first visible column other than the tick column, and the sums of
// the summed columns. It owns the life of those totals: where they come from
// for a statement (its first page, the page's length, a footer statement kept
// elsewhere, or one aggregate over the statement: on PostgreSQL that of a
// statement of few rows read with its first page), the aggregate run on a
// connection of its own after the first page is shown, that run stopped when
// the statement changes, and its row collected and shown. When the grid's
// window closes (and when the grid goes) a running aggregate is stopped and
// the connections kept for the aggregates of its database are closed, so
// that nothing holds a database the user is done with; shown again, the
// grid runs a stopped aggregate again.

#include "platform/DataGrid.h"
#include "platform/KeysetPaging.h"
#include "platform/ReadBatch.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QTableView;

namespace axle {

class BackgroundRow;
class GridModel;

class GridFooter final : public QWidget {
    Q_OBJECT

public:
    GridFooter(DataGrid& grid, GridModel& model, QTableView& view);
    ~GridFooter() override;

    // The fields whose sums a first page read whole brings with it (none
    // when the footer is kept elsewhere).
    QStringList pageTotalled(const GridFooterQuery& kept) const;
    // On PostgreSQL outside a transaction: the count and sums of the
    // statement's first kCountedWithPage rows and one more, to be read with its
    // first page (rowsAheadOf), so that a statement of no more rows needs no
    // aggregate of its own on a connection of its own. None (an empty
    // statement) when the footer is kept elsewhere.
    static constexpr int kCountedWithPage = 512;
    ReadBatch::Read countWithPage(const Database& db, const QString& sql, const Binds& binds,
                                  const GridFooterQuery& kept) const;
    // What it read as a page's totals (GridPage::totals): the count, then the
    // sums; empty when the statement has more rows than it counts.
    QList<QVariant> countedTotals(const std::vector<Row>& rows) const;
    // The totals of a statement whose first page (of pageRows rows) has been
    // read: the count of every row when it is known now, else -1, in which
    // case the aggregate has begun on its own connection. Throws DbError
    // before anything of the footer changed.
    int start(Database& db, const QString& sql, const Binds& binds, const GridFooterQuery& kept, const GridPage& first,
              int pageRows);
    // Shows what start() found, once the model holds the statement: at once,
    // or when the aggregate's row comes.
    void show();
    // No statement: nothing shown, an aggregate still running stopped.
    void clear();
    // Waits for the aggregate and shows its row.
    void collect();
    // Whether the aggregate is still being read.
    bool counting() const { return pending_ != nullptr; }

    int recordCount();
    QString text(int column);       // waits for the aggregate
    QString cell(int column) const;  // what is shown now
    QVariant sum(int column) const;
    QString error() const { return error_; }

Q_SIGNALS:
    void shown();

protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showTotals(const QList<QVariant>& row);  // count, then the summed columns' sums
    void retirePending();
    void startAggregate();
    void letGo();
    int countColumn() const;
    QList<int> summedColumns() const;
    // The count and the sums of the summed columns over a subquery.
    QString aggregateOf(const QString& from) const;

    DataGrid& grid_;
    GridModel& model_;
    QTableView& view_;

    QList<int> summed_;       // the columns of the sums shown
    QList<int> startSummed_;  // those of the statement started, until shown
    QList<QVariant> started_;  // the totals start() found; empty while the aggregate runs
    std::unique_ptr<BackgroundRow> pending_;
    std::vector<std::unique_ptr<BackgroundRow>> retired_;  // aggregates of earlier statements, still running
    int recordCount_ = 0;
    QStringList texts_;
    QList<QVariant> sums_;  // by column, as read
    QString error_;

    // The database of the last statement, and its aggregate.
    std::optional<ServerConfig> server_;
    QString databaseName_;
    QString aggregate_;
    Binds aggregateBinds_;
    bool stopped_ = false;  // the aggregate was stopped as the window closed
};

}  // namespace axle
