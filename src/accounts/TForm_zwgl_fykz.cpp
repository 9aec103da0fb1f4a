/*
 * Ties the shared ledger list window and entry dialog to the expense and the other-income
 * settings. Each list makes its own entry dialog and passes it its grid.
 */
#include "accounts/TForm_zwgl_fykz.h"

namespace axle::accounts {

TForm_zwgl_fykz_add::TForm_zwgl_fykz_add(DataGrid* list, QWidget* parent)
    : LedgerEntryDialog(expenseWindows(), list, parent)
{
}

// grid() can be asked here because the base class is constructed before the member.
TForm_zwgl_fykz::TForm_zwgl_fykz(QWidget* parent) : LedgerListWindow(expenseWindows(), parent), GridEh_fyzc(grid()) {}

std::unique_ptr<LedgerEntryDialog> TForm_zwgl_fykz::makeEntryDialog()
{
    return std::make_unique<TForm_zwgl_fykz_add>(GridEh_fyzc, this);
}

TForm_zwgl_qtsr_add::TForm_zwgl_qtsr_add(DataGrid* list, QWidget* parent)
    : LedgerEntryDialog(incomeWindows(), list, parent)
{
}

TForm_zwgl_qtsr::TForm_zwgl_qtsr(QWidget* parent) : LedgerListWindow(incomeWindows(), parent), GridEh_qtsr(grid()) {}

std::unique_ptr<LedgerEntryDialog> TForm_zwgl_qtsr::makeEntryDialog()
{
    return std::make_unique<TForm_zwgl_qtsr_add>(GridEh_qtsr, this);
}

}  // namespace axle::accounts
