#pragma once

// "整批调价": sets one price column of every row of the correction list to
// its cost price plus or times a value. The columns offered are those of
// FZ003; nothing typed becomes a column.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

#include <functional>

namespace axle::stock {

class TForm_kcgl_kcxg_tj : public QDialog {
    Q_OBJECT
public:
    explicit TForm_kcgl_kcxg_tj(QWidget* parent = nullptr);

    QComboBox* jg;   // the price: jgmc of FZ003, each item carrying its jgzd
    QComboBox* ysf;  // the operator "+" or "*"
    QLineEdit* ysz;  // the value
    QPushButton* BtnSave;   // "调价[&S]"
    QPushButton* BtnClose;  // "关闭[Esc]"

    // The ids of the correction list's rows, first to last.
    std::function<QList<qint64>()> ListedRows;
    // The correction list's pjzl_fresh.
    std::function<void()> RefreshList;

    void FormShow();
    void BtnSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle::stock
