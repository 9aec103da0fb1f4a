#pragma once

// The part query dialog "配件查询" of a sales voucher window: filters over
// the tenant's stock rows of every store kind, whose result goes into the
// window's stock grid. Its search mode and the field it starts in are saved
// as defaults the moment a radio is ticked. Typing in the name field drops
// down the names of the stock that start with the text. It knows of the
// window only what it is handed: the parent and where its search goes.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace axle {
class DataGrid;
struct BoundCondition;
}

namespace axle::sales {

// Where the dialog's search goes: the window it is shown over, and the step
// that shows the search's rows (false: they could not be shown, the dialog
// stays open).
struct PartQueryTarget {
    QWidget* parent = nullptr;
    std::function<bool(const BoundCondition&)> show;
};

class TForm_xsgl_xsd_pjcx : public QDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_pjcx(const PartQueryTarget& target);

    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QLineEdit* ycbm;
    QLineEdit* hhm;
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* ck;
    DataGrid* Grid_pjmc;  // the name pick list
    QRadioButton* R_all;   // "全部条件查询"
    QRadioButton* R_pjbm;  // "配件编码查询"
    QRadioButton* R_pjmc;  // "配件名称查询"
    QRadioButton* R_bm;    // start in the code field
    QRadioButton* R_mc;    // start in the name field
    QPushButton* Btn_1;    // "查询[F1]"
    QPushButton* Btn_2;    // "关闭[Esc]"

    void FormShow();
    void pjmcChange();
    void Grid_pjmcPick();
    void Btn_1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNames(bool shown);
    void fillStores();

    std::function<bool(const BoundCondition&)> show_;
};

}  // namespace axle::sales
