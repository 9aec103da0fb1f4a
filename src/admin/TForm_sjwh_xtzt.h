#pragma once

// The account sets window ("系统帐套"): adds a set (a database of its own made
// from the template), renames the set picked by a double-click, and removes
// a set with its database. Opened only on the built-in set.

#include "admin/AccountSets.h"
#include "shell/AccountSetGrid.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace axle {

class TForm_sjwh_xtzt : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_xtzt(QWidget* parent = nullptr);

    QLineEdit* ztm;            // "帐套名称:"
    AccountSetGrid* GridEh_zt;
    QPushButton* BtnAdd;       // "新增[&N]"
    QPushButton* BtnEdit;      // "修改[&E]"
    QPushButton* BtnDel;       // "删除[&D]"

    // The database each added set is copied from.
    QString TemplateDatabase = admin::kAccountSetTemplate;

    void FormShow();
    void BtnAddClick();
    void BtnEditClick();
    void BtnDelClick();
    void GridEh_ztDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    admin::AccountSetPlace place() const;
    void RefreshQuery();

    qint64 pickedId_ = 0;  // the set picked for renaming; 0: none
};

}  // namespace axle
