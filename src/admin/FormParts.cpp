#include "admin/FormParts.h"

#include "platform/DataGrid.h"
#include "platform/Platform.h"

#include <QLineEdit>

namespace axle::admin {

void chooseFolderInto(QLineEdit* edit, const QString& caption)
{
    if (const auto folder = Platform::instance().chooseFolder(caption, edit->text())) edit->setText(*folder);
}

void refreshOrOpen(DataGrid& grid, Database& db, const ListQuery& query)
{
    if (grid.isOpen() && grid.recordCount() > 0) grid.refresh();
    else grid.setQuery(db, query.sql, query.binds);
}

}  // namespace axle::admin
