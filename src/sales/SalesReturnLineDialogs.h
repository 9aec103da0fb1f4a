#pragma once

// The add and edit dialogs of a sales return line: "TForm_xsgl_thd_add"
// takes a sold line onto the return, "TForm_xsgl_thd_edit" changes a line of
// it (vouchers/ReturnLineDialog.h).

#include "sales/SalesReturnLines.h"
#include "vouchers/ReturnLineDialog.h"

namespace axle::sales {

// A sold line (a row of the sold-lines list) onto the return: the whole
// returnable quantity and the sale price preset, the store it was sold from
// as the store, of kind "0" until another is chosen.
class TForm_xsgl_thd_add : public vouchers::ReturnLineDialog {
    Q_OBJECT
public:
    TForm_xsgl_thd_add(vouchers::VoucherDocument& document, const Row& sold, QWidget* parent = nullptr);
};

// A line of the return (a row of its line list).
class TForm_xsgl_thd_edit : public vouchers::ReturnLineDialog {
    Q_OBJECT
public:
    TForm_xsgl_thd_edit(vouchers::VoucherDocument& document, const vouchers::DocumentLine& line,
                        QWidget* parent = nullptr);
};

}  // namespace axle::sales
