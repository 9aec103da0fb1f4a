#pragma once

// The add and edit dialogs of a purchase return line, one dialog with two
// names: "入库退货配件" takes a source line onto the return, "入库退货配件修改"
// changes a line of it. Both show the part read-only and take the quantity,
// the return price, the store the goods leave from (chosen from the
// dictionary's stores, which sets the store kind) and a note.

#include "purchasing/ReturnLines.h"
#include "vouchers/ReturnLineDialog.h"

namespace axle::purchasing {

using vouchers::ReturnLineDialog;
using vouchers::ReturnLinePreset;

// "入库退货配件": the source line (a row of the source list) onto the return.
class TForm_jhgl_thd_add : public ReturnLineDialog {
    Q_OBJECT
public:
    TForm_jhgl_thd_add(vouchers::VoucherDocument& document, const Row& source, QWidget* parent = nullptr);
};

// "入库退货配件修改": a line of the return (a row of its line list).
class TForm_jhgl_thd_edit : public ReturnLineDialog {
    Q_OBJECT
public:
    TForm_jhgl_thd_edit(vouchers::VoucherDocument& document, const vouchers::DocumentLine& line,
                        QWidget* parent = nullptr);
};

}  // namespace axle::purchasing
