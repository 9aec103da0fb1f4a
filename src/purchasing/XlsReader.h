#pragma once

// The cells of one sheet of an Excel 97-2003 workbook (BIFF8), read from the
// "Workbook" stream of its compound file (libgsf) record by record: shared
// strings, numbers in their cells' formats, booleans, and the result that
// every formula stores with it (a text result in the STRING record after it).
// Throws SheetError.

#include "purchasing/SheetCells.h"

namespace axle::purchasing::sheetcells {

CellMap readXlsCells(const QString& path, int sheetNumber);

}  // namespace axle::purchasing::sheetcells
