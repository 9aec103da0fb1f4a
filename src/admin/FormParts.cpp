#include "admin/FormParts.h"

#include "platform/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace axle::admin {

QLineEdit* makePasswordEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
    return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void refreshOrOpen(DataGrid& grid, Database& db, const ListQuery& query)
{
    if (grid.isOpen() && grid.recordCount() > 0) grid.refresh();
    else grid.setQuery(db, query.sql, query.binds);
}

}  // namespace axle::admin
