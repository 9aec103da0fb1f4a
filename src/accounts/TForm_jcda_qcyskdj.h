/*
 * Ties the shared opening-balance window to the dialogs of the receivables side. The base class
 * works through three factory methods, overridden here to supply the edit, settle and search
 * dialogs.
 */
#pragma once

// The opening receivables window "期初应收款登记" and its edit, settle and
// search dialogs.

#include "accounts/OpeningBalanceWindows.h"

namespace axle::accounts {

class TForm_jcda_qcyskdj : public OpeningBalanceWindow {
    Q_OBJECT
public:
    explicit TForm_jcda_qcyskdj(QWidget* parent = nullptr);

protected:
    // Each factory hands over ownership: the dialog is destroyed with the returned pointer, unless
    // the caller releases it.
    std::unique_ptr<OpeningBalanceEditDialog> makeEditDialog() override;
    std::unique_ptr<OpeningBalanceSettleDialog> makeSettleDialog() override;
    std::unique_ptr<OpeningBalanceSearchDialog> makeSearchDialog() override;
};

class TForm_jcda_qcyskdj_edit : public OpeningBalanceEditDialog {
    Q_OBJECT
public:
    TForm_jcda_qcyskdj_edit(OpeningBalanceWindow* window, QWidget* parent);
};

class TForm_jcda_qcyskdj_jk : public OpeningBalanceSettleDialog {
    Q_OBJECT
public:
    TForm_jcda_qcyskdj_jk(OpeningBalanceWindow* window, QWidget* parent);
};

class TForm_jcda_qcyskdj_search : public OpeningBalanceSearchDialog {
    Q_OBJECT
public:
    TForm_jcda_qcyskdj_search(OpeningBalanceWindow* window, QWidget* parent);
};

}  // namespace axle::accounts
