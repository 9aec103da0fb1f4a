#pragma once

// The user dialog ("新增用户", "修改用户" on an edit): a new user (RecordId 0) or the edit of a
// listed one, its fields prefilled by the users window. The enterprise, the
// query scope and the two voucher flags are kept in hidden fields.

#include "admin/Users.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace axle {

class TForm_sjwh_xtyh_add : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_xtyh_add(QWidget* parent = nullptr);

    qint64 RecordId = 0;          // 0: a new user
    QString ListName;             // an edited user's name as the list shows it
    std::function<void()> Saved;  // the users window's reload of its list and drop-down

    QLineEdit* yhdm;
    QLineEdit* yhmc;
    QLineEdit* yhmm;
    QLineEdit* yhmm2;
    QLineEdit* bz;
    QCheckBox* zhty;
    // Hidden fields.
    QLineEdit* qymc;
    QLineEdit* cxfw;
    QCheckBox* cldj;
    QCheckBox* ckls;
    QPushButton* BtnSave;

    void BtnSaveClick();
    // The dialog's values as the save reads them.
    admin::UserDraft draft() const;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace axle
