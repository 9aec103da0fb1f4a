#pragma once

// The line grid of the sales-family line lists: the leading columns the list
// names, then the billed (_dd) columns and the note; read-only, striped, the
// row position as "序号" and the line kind ck_dd as a picture.

#include "platform/DataGrid.h"

#include <QStringList>

class QWidget;

namespace axle::sales {

DataGrid* makeSalesLineGrid(QWidget* parent, const QStringList& leadingFields);

}  // namespace axle::sales
