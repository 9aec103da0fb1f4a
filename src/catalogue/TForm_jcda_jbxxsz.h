#pragma once

// The dictionary window "基本信息设置": the 19 short lookup lists on three
// pages, one tab per kind with its grid, entry edits and buttons. It is shown
// modally, from the main menu or from a voucher window; a voucher window
// reloads its own drop-downs after it closes.

#include "catalogue/Dictionary.h"
#include "platform/DataGrid.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace axle::catalogue {

// The tab of one kind: its grid, the item text mc, the value bs (payment
// flag or tax rate) and the default mark mc_mr where the kind has them.
class DictionaryKindTab : public QWidget {
    Q_OBJECT
public:
    DictionaryKindTab(const DictionaryKind& kind, QWidget* parent = nullptr);

    const DictionaryKind& kind() const { return kind_; }

    DataGrid* grid;
    QLineEdit* mc;
    QLineEdit* bs = nullptr;     // payment kinds and invoice kinds
    QLineEdit* mc_mr = nullptr;  // payment kinds, invoice kinds and stores
    QPushButton* BtnSave;
    QPushButton* BtnEdit;
    QPushButton* BtnDelete;

    // Fills the grid with the tenant's items of the kind.
    void load();

    void BtnSaveClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void GridDblClick();

private:
    void write(DictionaryAction action);
    void deleteCurrent();
    QLineEdit* editOf(DictionaryField field) const;

    DictionaryKind kind_;
};

class TForm_jcda_jbxxsz : public QDialog {
    Q_OBJECT
public:
    explicit TForm_jcda_jbxxsz(QWidget* parent = nullptr);

    QPushButton* BtnPjzd;  // "配件字典定义"
    QPushButton* BtnKhzd;  // "客户字典定义"
    QPushButton* BtnYgzd;  // "员工字典定义"
    QStackedWidget* PageControl;
    QTabWidget* PageControlPj;
    QTabWidget* PageControlKh;
    QTabWidget* PageControlYg;
    QLabel* PanelHint;

    // The tab of a kind text, or null.
    DictionaryKindTab* tab(const QString& lx) const;

    void FormShow();
    void BtnPjzdClick();
    void BtnKhzdClick();
    void BtnYgzdClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<DictionaryKindTab*> tabs_;
};

}  // namespace axle::catalogue
