#pragma once

// The print of a list grid as it stands: its visible columns under their
// captions (repeated on every page), every row with its stripe colour, the
// footer line, in "宋体", fitted to the page width, previewed or printed as
// the parameters choose. A long one shows its progress and can be stopped
// (printList).

class QString;

namespace axle {
class DataGrid;
}

namespace axle {

// Does nothing for a closed or empty grid; a failed output shows its box.
void printGridAsShown(DataGrid& grid, const QString& title);

}  // namespace axle
