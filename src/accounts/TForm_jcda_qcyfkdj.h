/*
 * Ties the shared opening-balance window to the dialogs of the payables side. The base class works
 * through three factory methods, overridden here to supply the edit, settle and search dialogs.
 */
#pragma once

// The opening payables window "期初应付款登记" and its edit, settle and
// search dialogs.

#include "accounts/OpeningBalanceWindows.h"

namespace axle::accounts {

class TForm_jcda_qcyfkdj : public OpeningBalanceWindow {
    Q_OBJECT
public:
    explicit TForm_jcda_qcyfkdj(QWidget* parent = nullptr);

protected:
    // Each factory hands over ownership: the dialog is destroyed with the returned pointer, unless
    // the caller releases it.
    std::unique_ptr<OpeningBalanceEditDialog> makeEditDialog() override;
    std::unique_ptr<OpeningBalanceSettleDialog> makeSettleDialog() override;
    std::unique_ptr<OpeningBalanceSearchDialog> makeSearchDialog() override;
};

class TForm_jcda_qcyfkdj_edit : public OpeningBalanceEditDialog {
    Q_OBJECT
public:
    TForm_jcda_qcyfkdj_edit(OpeningBalanceWindow* window, QWidget* parent);
};

class TForm_jcda_qcyfkdj_jk : public OpeningBalanceSettleDialog {
    Q_OBJECT
public:
    TForm_jcda_qcyfkdj_jk(OpeningBalanceWindow* window, QWidget* parent);
};

class TForm_jcda_qcyfkdj_search : public OpeningBalanceSearchDialog {
    Q_OBJECT
public:
    TForm_jcda_qcyfkdj_search(OpeningBalanceWindow* window, QWidget* parent);
};

}  // namespace axle::accounts
