#pragma once

// The picture column of the purchase line grids: one icon for each store
// kind of a line's ck_dd ("0", "1", "2") instead of the code.

class QString;

namespace axle {
class DataGrid;
}

namespace axle::purchasing {

void showStoreKindIcons(DataGrid& grid, const QString& field);

}  // namespace axle::purchasing
