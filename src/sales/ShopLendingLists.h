#pragma once

// The lists of parts borrowed in "配件借入查询" and lent out "配件借出查询":
// one window with two names over XSGL004, with the filters of a part, the
// dates, the operator and the branches, and the delete, print and export of
// the records. Nothing is listed until the first search.

#include "sales/ShopLending.h"

#include "common/LookupList.h"
#include "platform/DataGrid.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle::sales {

class ShopLendingList : public QDialog {
    Q_OBJECT
public:
    LendDirection direction() const { return direction_; }

    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    QComboBox* czy;
    // The branches, names separated by ","; picks add or take away a name,
    // typing does nothing, and an empty choice falls back to the own shop.
    QComboBox* zfdm;
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QPushButton* Btn_cx;  // "查询[F1]"
    QPushButton* Btn_1;   // "删除"
    QPushButton* Btn_2;   // "打印"
    QPushButton* Btn_3;   // "导出"
    DataGrid* GridEh_pjjr;

    void FormShow();
    void Btn_cxClick();
    void Btn_1Click();
    void Btn_2Click();
    void Btn_3Click();
    void zfdmPick(int index);

protected:
    ShopLendingList(LendDirection direction, const QString& name, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool listHoldsRows() const;

    LendDirection direction_;
    QStringList branchChoice_;
    LookupTargets::Guard nameLookup_;
};

class TForm_xsgl_pjjrcx : public ShopLendingList {
    Q_OBJECT
public:
    explicit TForm_xsgl_pjjrcx(QWidget* parent = nullptr);
};

class TForm_xsgl_pjjccx : public ShopLendingList {
    Q_OBJECT
public:
    explicit TForm_xsgl_pjjccx(QWidget* parent = nullptr);
};

}  // namespace axle::sales
