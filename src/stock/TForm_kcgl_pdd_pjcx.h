#pragma once

// The stock lookup of the stocktake window "配件查询": finds the tenant's
// stock rows by code, name, store, model, origin, bin and category, and
// either shows them in the stocktake's stock grid ("查询配件[F1]") or adds
// them all as lines ("按条件盘点[F2]"). Typing a name offers the stock's
// names that begin with it in a list under the edit.

#include "stock/Stocktake.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace axle::stock {

class TForm_kcgl_pdd;

class TForm_kcgl_pdd_pjcx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_pdd_pjcx(TForm_kcgl_pdd* stocktake);

    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QComboBox* ck;
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* hw;
    QComboBox* pjfl;
    QListWidget* NameList;  // the names beginning with the typed text
    QPushButton* BtnQuery;  // "查询配件[F1]"
    QPushButton* BtnCount;  // "按条件盘点[F2]"

    StockLookupFilter filter() const;

    void FormShow();
    void BtnQueryClick();
    void BtnCountClick();
    void pjmcChange(const QString& text);
    void NameListPick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeNameList();

    TForm_kcgl_pdd* stocktake_;
    bool picking_ = false;  // the edit takes a picked name: no new list
};

}  // namespace axle::stock
