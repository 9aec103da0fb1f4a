#pragma once

// The expense ledger "费用开支" and the other-income ledger "其它收入", each
// a list window with its entry dialog.

#include "accounts/LedgerWindows.h"

namespace axle::accounts {

class TForm_zwgl_fykz_add : public LedgerEntryDialog {
    Q_OBJECT
public:
    explicit TForm_zwgl_fykz_add(DataGrid* list = nullptr, QWidget* parent = nullptr);
};

class TForm_zwgl_fykz : public LedgerListWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_fykz(QWidget* parent = nullptr);
    DataGrid* GridEh_fyzc;

protected:
    std::unique_ptr<LedgerEntryDialog> makeEntryDialog() override;
};

class TForm_zwgl_qtsr_add : public LedgerEntryDialog {
    Q_OBJECT
public:
    explicit TForm_zwgl_qtsr_add(DataGrid* list = nullptr, QWidget* parent = nullptr);
};

class TForm_zwgl_qtsr : public LedgerListWindow {
    Q_OBJECT
public:
    explicit TForm_zwgl_qtsr(QWidget* parent = nullptr);
    DataGrid* GridEh_qtsr;

protected:
    std::unique_ptr<LedgerEntryDialog> makeEntryDialog() override;
};

}  // namespace axle::accounts
