#include "platform/GridPageAhead.h"

#include "platform/GridFooter.h"
#include "platform/GridModel.h"
#include "platform/OrderWalk.h"

namespace axle {

using namespace Qt::StringLiterals;

namespace {

// The probe's rows, named values, as the page a statement gives: the
// statement's fields first, the probe's count and sums last; on no row the
// fields of the grid's columns as given (none: no page, the statement's
// columns are not known).
std::optional<GridPage> pageOf(const std::vector<Row>& rows, const QStringList& probed,
                               const QList<GridColumn>& columns)
{
    GridPage page;
    if (rows.empty()) {
        if (columns.isEmpty()) return std::nullopt;
        for (const GridColumn& column : columns) page.names.append(column.field.toLower());
        page.names += probed;
        return page;
    }
    for (auto it = rows.front().cbegin(); it != rows.front().cend(); ++it)
        if (!probed.contains(it.key())) page.names.append(it.key());
    page.names += probed;
    for (const Row& row : rows) {
        QList<QVariant> values;
        values.reserve(page.names.size());
        for (const QString& name : page.names) values.append(row.value(name));
        page.rows.push_back(std::move(values));
    }
    return page;
}

}  // namespace

GridPageAhead GridPageAhead::query(const DataGrid& grid, Database& db, const QString& sql, const Binds& binds)
{
    return ask(grid, db, sql, binds, std::nullopt, false);
}

GridPageAhead GridPageAhead::refresh(const DataGrid& grid)
{
    if (!grid.isOpen() || !grid.keptFooter_.sql.isEmpty() || !grid.walk_.sql.isEmpty()) return {};
    return ask(grid, *grid.db_, grid.sql_, grid.binds_, grid.titleSort(), true);
}

GridPageAhead GridPageAhead::ask(const DataGrid& grid, Database& db, const QString& sql, const Binds& binds,
                                 const std::optional<TitleSort>& sort, bool refresh)
{
    GridPageAhead ahead;
    ahead.db_ = &db;
    ahead.sql_ = GridStatement::parse(sql).text;
    ahead.binds_ = binds;
    ahead.refresh_ = refresh;
    ahead.sort_ = sort;
    ahead.totalled_ = grid.footer_->pageTotalled({});
    ahead.pageRows_ = grid.pageRows();
    // Elsewhere the page would be read at once, before its transaction stood.
    if (db.engine() != Engine::Postgres || db.transactionDepth() == 0) return ahead;
    const QString probe = KeysetPaging(db, ahead.sql_, binds, sort, {}, ahead.totalled_).firstPageProbe();
    if (probe.isEmpty()) return ahead;
    Binds b = binds;
    b.insert(u"grid_probe_rows"_s, OrderWalk::kProbeRows);
    b.insert(u"grid_page_limit"_s, ahead.pageRows_);
    ahead.rows_ = db.rowsWithNext(probe, b);
    return ahead;
}

bool GridPageAhead::showIn(DataGrid& grid) const
{
    if (!rows_ || !rows_->ready()) return false;
    if (refresh_
        && (!grid.isOpen() || grid.db_ != db_ || grid.sql_ != sql_ || grid.binds_ != binds_
            || !grid.keptFooter_.sql.isEmpty() || !grid.walk_.sql.isEmpty()))
        return false;
    const std::optional<TitleSort> sort = grid.titleSort();
    if (refresh_
        && (sort.has_value() != sort_.has_value()
            || (sort && (sort->field != sort_->field || sort->descending != sort_->descending))))
        return false;
    QStringList probed{u"grid_probe_count"_s};
    for (qsizetype i = 0; i < totalled_.size(); ++i) probed.append(u"grid_probe_sum_"_s + QString::number(i));
    std::optional<GridPage> page = pageOf(rows_->rows(), probed, grid.model_->specs());
    if (page) page = probedPage(*std::move(page), totalled_.size(), OrderWalk::kProbeRows, true);
    if (!page) return false;
    const DataGrid::GivenPage given{*page, pageRows_};
    if (refresh_) grid.run(true, &given);
    else grid.open(*db_, sql_, binds_, {}, {}, &given);
    return true;
}

}  // namespace axle
