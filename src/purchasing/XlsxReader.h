#pragma once

// The cells of one sheet of an Office Open XML workbook (.xlsx), read with
// libzip and QXmlStreamReader: shared and inline strings, numbers in the
// number formats of their cell styles (styles.xml), booleans, and the result
// a formula's cell stores. Throws SheetError.

#include "purchasing/SheetCells.h"

namespace axle::purchasing::sheetcells {

CellMap readXlsxCells(const QString& path, int sheetNumber);

}  // namespace axle::purchasing::sheetcells
