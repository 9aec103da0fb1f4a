#include "platform/GridFooter.h"

#include "platform/BackgroundRow.h"
#include "platform/GridModel.h"
#include "platform/GridNumber.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QShowEvent>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace axle {

using namespace Qt::StringLiterals;

GridFooter::GridFooter(DataGrid& grid, GridModel& model, QTableView& view)
    : QWidget(&grid), grid_(grid), model_(model), view_(view)
{
    setFixedHeight(fontMetrics().height() + 8);
}

GridFooter::~GridFooter() { letGo(); }

QList<int> GridFooter::summedColumns() const
{
    QList<int> summed;
    const QList<GridColumn>& specs = model_.specs();
    for (int c = 0; c < specs.size(); ++c) {
        if (specs.at(c).sumInFooter) summed.append(c);
    }
    return summed;
}

QStringList GridFooter::pageTotalled(const GridFooterQuery& kept) const
{
    QStringList fields;
    if (!kept.sql.isEmpty()) return fields;
    for (const int c : summedColumns()) fields.append(model_.specs().at(c).field);
    return fields;
}

QString GridFooter::aggregateOf(const QString& from) const
{
    QString aggregate = u"SELECT count(*) AS grid_count"_s;
    const QList<int> summed = summedColumns();
    for (qsizetype i = 0; i < summed.size(); ++i)
        aggregate += u", sum("_s + model_.specs().at(summed.at(i)).field + u") AS grid_sum_"_s + QString::number(i);
    return aggregate + u" FROM "_s + from;
}

ReadBatch::Read GridFooter::countWithPage(const Database& db, const QString& sql, const Binds& binds,
                                          const GridFooterQuery& kept) const
{
    if (db.engine() != Engine::Postgres || db.transactionDepth() > 0 || !kept.sql.isEmpty()) return {};
    return {aggregateOf(u"(SELECT * FROM "_s + gridSubquery(GridStatement::parse(sql).body) + u" LIMIT "_s
                        + QString::number(kCountedWithPage + 1) + u") grid_counted"_s),
            binds,
            {}};
}

QList<QVariant> GridFooter::countedTotals(const std::vector<Row>& rows) const
{
    if (rows.empty() || rows.front().value(u"grid_count"_s).toInt() > kCountedWithPage) return {};
    QList<QVariant> totals{rows.front().value(u"grid_count"_s)};
    for (qsizetype i = 0; i < summedColumns().size(); ++i)
        totals.append(rows.front().value(u"grid_sum_"_s + QString::number(i)));
    return totals;
}

int GridFooter::start(Database& db, const QString& sql, const Binds& binds, const GridFooterQuery& kept,
                      const GridPage& first, int pageRows)
{
    const QList<int> summed = summedColumns();
    const QList<GridColumn>& specs = model_.specs();
    // A first page that came with its totals needs no statement. A first
    // page short of a whole one holds every row: without sums its length is
    // the count, and the statement need not run a second time. A whole first
    // page: the aggregate runs on after the page is shown, unless a
    // transaction of this connection holds changes another connection cannot
    // see yet.
    const int firstRows = static_cast<int>(first.rows.size());
    const bool fromPage = kept.sql.isEmpty() && !first.totals.isEmpty();
    const bool countOnly = !fromPage && summed.isEmpty() && firstRows < pageRows;
    const bool later = !fromPage && kept.sql.isEmpty() && firstRows >= pageRows && db.transactionDepth() == 0;

    // One aggregate statement over the same select, without its order: the
    // count and every sum.
    const QString aggregate = aggregateOf(gridSubquery(GridStatement::parse(sql).body));

    QList<QVariant> totals;
    if (fromPage) {
        totals = first.totals;
    } else if (countOnly) {
        totals.append(firstRows);
    } else if (!later) {
        QSqlQuery q = kept.sql.isEmpty() ? db.exec(aggregate, binds) : db.exec(kept.sql, kept.binds);
        if (q.next()) {
            const QSqlRecord record = q.record();
            const auto at = [&](const QString& name, int position) {
                return kept.sql.isEmpty() ? q.value(position) : q.value(record.indexOf(name));
            };
            totals.append(at(u"grid_count"_s, 0));
            for (qsizetype i = 0; i < summed.size(); ++i)
                totals.append(at(specs.at(summed.at(i)).field, static_cast<int>(i) + 1));
        }
    }

    retirePending();
    server_ = db.server();
    databaseName_ = db.databaseName();
    aggregate_ = aggregate;
    aggregateBinds_ = binds;
    stopped_ = false;
    // The aggregate starts before the model and the layout take the page: it
    // runs beside them and the paint.
    if (later) pending_ = std::make_unique<BackgroundRow>(db, aggregate, binds);
    startSummed_ = summed;
    started_ = totals;
    return totals.isEmpty() ? -1 : totals.at(0).toInt();
}

void GridFooter::show()
{
    summed_ = startSummed_;
    error_.clear();
    if (!pending_) {
        showTotals(started_);
        return;
    }
    recordCount_ = 0;
    texts_ = QStringList(model_.columnCount(), QString());
    startAggregate();
}

void GridFooter::startAggregate()
{
    // A hop through the event queue: the sender is not deleted while it signals.
    connect(pending_.get(), &BackgroundRow::finished, this, [this] {
        if (pending_ && pending_->isFinished()) collect();
    }, Qt::QueuedConnection);
}

void GridFooter::clear()
{
    retirePending();
    stopped_ = false;
    recordCount_ = 0;
    texts_.clear();
    sums_.clear();
    update();
}

void GridFooter::showTotals(const QList<QVariant>& row)
{
    recordCount_ = row.value(0).toInt();
    if (!row.isEmpty()) model_.setTotal(recordCount_);
    texts_ = QStringList(model_.columnCount(), QString());
    sums_ = QList<QVariant>(model_.columnCount());
    const QList<GridColumn>& specs = model_.specs();
    for (qsizetype i = 0; i < summed_.size(); ++i) {
        const int c = summed_.at(i);
        const QVariant sum = row.value(i + 1);
        const QString& format = specs.at(c).footerFormat.isEmpty() ? specs.at(c).format : specs.at(c).footerFormat;
        texts_[c] = gridDisplayValue(sum.isNull() ? QVariant(0) : sum, format).toString();
        if (!row.isEmpty()) sums_[c] = sum.isNull() ? QVariant(0) : sum;
    }
    update();
    Q_EMIT shown();
}

// An aggregate still being read for the statement before is stopped on its
// own connection and left to end there: waiting for it would hold up the
// user's next keystroke, and letting it run on would take the machine from
// the next statement's. Those that have ended go; the destructor waits for
// the rest.
void GridFooter::retirePending()
{
    std::erase_if(retired_, [](const std::unique_ptr<BackgroundRow>& row) { return row->isFinished(); });
    if (!pending_) return;
    disconnect(pending_.get(), nullptr, this, nullptr);
    pending_->cancel();
    retired_.push_back(std::move(pending_));
}

// The grid's window has closed: its aggregates are stopped and waited for
// (stopped, they end at once), and the idle connections of its database closed.
void GridFooter::letGo()
{
    if (pending_) stopped_ = true;
    retirePending();
    retired_.clear();
    if (server_) BackgroundRow::closeIdleConnections(*server_, databaseName_);
}

void GridFooter::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden with its window, not with a page of a tab.
    if (!event->spontaneous() && !window()->isVisible()) letGo();
}

void GridFooter::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!stopped_ || !server_ || !model_.isOpen()) return;
    stopped_ = false;
    pending_ = std::make_unique<BackgroundRow>(*server_, databaseName_, aggregate_, aggregateBinds_);
    startAggregate();
}

void GridFooter::collect()
{
    if (!pending_) return;
    const std::unique_ptr<BackgroundRow> done = std::move(pending_);
    error_ = done->row().isEmpty() ? done->error() : QString();
    if (done->row().isEmpty()) {
        qWarning("grid footer: %s", qPrintable(error_));
        model_.dropLast();
    }
    showTotals(done->row());
}

int GridFooter::recordCount()
{
    collect();
    return recordCount_;
}

QString GridFooter::text(int column)
{
    collect();
    return cell(column);
}

QVariant GridFooter::sum(int column) const
{
    if (pending_ || !model_.isOpen()) return {};
    return sums_.value(column);
}

QString GridFooter::cell(int column) const
{
    if (column < 0 || column >= model_.columnCount() || !model_.isOpen()) return {};
    if (column == countColumn())
        return u"记录数("_s + (pending_ ? u"统计中…"_s : QString::number(recordCount_)) + u")"_s;
    if (pending_) return {};
    return model_.columns().at(column).sumInFooter ? texts_.value(column) : QString();
}

int GridFooter::countColumn() const
{
    for (const int column : grid_.visibleColumns()) {
        if (!model_.isCheckField(model_.columns().at(column).field)) return column;
    }
    return -1;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QWidget* viewport = view_.viewport();
    const int left = viewport->mapTo(&grid_, QPoint(0, 0)).x() - x();
    painter.setClipRect(left, 0, viewport->width(), height());
    const QList<int> columns = grid_.visibleColumns();
    const QHeaderView* header = view_.horizontalHeader();
    const auto cellOf = [&](int column) {
        return QRect(left + header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
    };
    painter.setPen(palette().mid().color());
    for (const int column : columns) painter.drawRect(cellOf(column).adjusted(0, 0, -1, -1));
    painter.setPen(palette().windowText().color());
    const int counted = countColumn();
    for (int i = 0; i < columns.size(); ++i) {
        const int column = columns.at(i);
        const QString shown = cell(column);
        if (shown.isEmpty()) continue;
        QRect area = cellOf(column);
        const bool count = column == counted;
        // The record count runs on over the next cells that show nothing, so
        // a narrow first column does not cut it.
        for (int next = i + 1; count && next < columns.size() && cell(columns.at(next)).isEmpty(); ++next)
            area.setRight(cellOf(columns.at(next)).right());
        const bool sum = model_.columns().at(column).sumInFooter && !count;
        painter.fillRect(area.adjusted(1, 1, -1, -1), palette().window());
        painter.drawText(area.adjusted(3, 0, -3, 0), (sum ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
    }
}

}  // namespace axle
