#pragma once

// The part record dialog "配件属性定义[新增]" / "配件属性定义[修改]": one part
// saved through PR_JCDA001. A new-part dialog stays open for the next part;
// an edit closes after its save.

#include "catalogue/PartCatalogue.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace axle::catalogue {

class TForm_jcda_pjzldy;

class TForm_jcda_pjzldy_add : public QDialog {
    Q_OBJECT
public:
    // list: the part list reloaded after each save (may be null).
    explicit TForm_jcda_pjzldy_add(TForm_jcda_pjzldy* list, QWidget* parent = nullptr);

    // "0" for a new part, else the id of the row being edited.
    QString EditRecordId = QStringLiteral("0");
    RecordVersion OpenedVersion;  // what the edited row held when opened

    QLineEdit* pjbm;
    QLineEdit* pjmc;
    QLineEdit* pjmc_jm;
    QLineEdit* pjmc_wbjm;
    QComboBox* cx;
    QLineEdit* tycx;
    QComboBox* cd;
    QComboBox* dw;
    QComboBox* pjfl;
    QLineEdit* ycbm;
    QLineEdit* hhm;
    QLineEdit* ckjj;
    QLineEdit* cksj;
    QLineEdit* zdsj;
    QLineEdit* zgjj;
    QLineEdit* bz;
    QPushButton* BtnSave;
    QPushButton* BtnClose;

    // Opens the dialog for editing: copies the row's fields, takes its id and
    // keeps the version the save claims.
    void editRecord(const OpenedRecord& opened);

    void FormShow();
    void pjmcChange();
    void BtnSaveClick();

    PartRecord record() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<TForm_jcda_pjzldy> list_;
};

}  // namespace axle::catalogue
