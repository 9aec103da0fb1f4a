#pragma once

// The search of the opening-stock list "查询": its query becomes the list's
// query, the list is opened and the dialog closes.

#include "common/LookupList.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace axle {
class DataGrid;
}

namespace axle::stock {

class TForm_jcda_qckcda_search : public QDialog {
    Q_OBJECT
public:
    // list: the opening-stock list the search opens.
    explicit TForm_jcda_qckcda_search(DataGrid* list, QWidget* parent = nullptr);

    QLineEdit* pjbm;
    QLineEdit* pjmc;  // with the lookup list "qckcda_search"
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* ck;
    QComboBox* pjfl;
    QPushButton* Btn_cx;     // "查询[F1]"
    QPushButton* Btn_close;  // "关闭[&E]"

    void FormShow();
    void Btn_cxClick();
    void Btn_closeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<DataGrid> list_;
    LookupTargets::Guard lookup_;
};

}  // namespace axle::stock
