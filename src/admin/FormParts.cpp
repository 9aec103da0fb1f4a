#include "admin/FormParts.h"

#include "platform/DataGrid.h"


namespace axle::admin {

void refreshOrOpen(DataGrid& grid, Database& db, const ListQuery& query)
{
    if (grid.isOpen() && grid.recordCount() > 0) grid.refresh();
    else grid.setQuery(db, query.sql, query.binds);
}

}  // namespace axle::admin
