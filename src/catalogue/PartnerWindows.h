#pragma once

// The customer and supplier windows are twins: one list window and one
// record dialog, parameterised by the partner kind. The classes the system
// names (TForm_khgl_khda, TForm_khgl_gysda and their _add dialogs) are thin
// classes over these.

#include "common/LookupList.h"
#include "catalogue/Partners.h"
#include "platform/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace axle::catalogue {

class PartnerRecordDialog;

// What tells the two sides apart on screen.
struct PartnerWindowTexts {
    PartnerKind kind;
    QString listCaption;
    QString dialogCaption;
    QString rightNew, rightEdit, rightDelete, rightExport, rightPrint;
    QString deleteButton, printButton, exitButton;  // object names of the differing tool buttons
    QString gridName;
    QString lookupKey;
    QString printTitle;       // the print's printisnot parameter
    QString alsoOtherCaption;  // "也是供应商" / "也是客户"
    QList<GridColumn> columns;
    // Search labels of mc, xm, dh, bm, lb, qy.
    QString mcLabel, xmLabel, dhLabel, bmLabel, lbLabel, qyLabel;
};
const PartnerWindowTexts& partnerWindowTexts(PartnerKind kind);

class PartnerListWindow : public QDialog {
    Q_OBJECT
public:
    QToolButton* BtnNew;
    QToolButton* BtnEdit;
    QToolButton* BtnXls;
    QLineEdit* mc;
    QLineEdit* xm;
    QLineEdit* dh;
    QLineEdit* bm;
    QComboBox* lb;
    QComboBox* qy;
    QRadioButton* RadioButton_jq;
    QRadioButton* RadioButton_mh;
    QPushButton* Btn_cx;
    QPushButton* Btn_qc;

    PartnerKind kind() const { return texts_.kind; }
    DataGrid* grid() const { return grid_; }

    void FormShow();
    void BtnNewClick();
    void BtnEditClick();
    void BtnDeleteClick();
    void BtnXlsClick();
    void BtnPrintClick();
    void Btn_cxClick();
    void Btn_qcClick();
    void GridDblClick();
    // The list reload (khda_fresh, gysda_fresh).
    void fresh();

protected:
    PartnerListWindow(PartnerKind kind, QWidget* parent);
    // Registers the name field with the lookup list; called by the named
    // class once it is constructed (the list checks the window's class).
    void attachLookup();
    // The record dialog of the kind, reloading this list after a save.
    virtual std::unique_ptr<PartnerRecordDialog> makeDialog() = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QToolButton* deleteButton_;
    QToolButton* printButton_;
    QToolButton* exitButton_;
    DataGrid* grid_;

private:
    void openDialog(const OpenedRecord* record);

    const PartnerWindowTexts& texts_;
    LookupTargets::Guard lookup_;
};

class PartnerRecordDialog : public QDialog {
    Q_OBJECT
public:
    // "0" for a new partner, else the id of the row being edited.
    QString EditRecordId = QStringLiteral("0");
    RecordVersion OpenedVersion;  // what the edited row held when opened

    QLineEdit* bm;
    QLineEdit* mc;
    QLineEdit* mc_jm;
    QComboBox* lb;
    QComboBox* qy;
    QLineEdit* xm;
    QLineEdit* yb;
    QLineEdit* dz;
    QLineEdit* dh;
    QLineEdit* cz;
    QLineEdit* yx;
    QLineEdit* wz;
    QLineEdit* yh;
    QLineEdit* zh;
    QLineEdit* sh;
    QLineEdit* bz;
    QCheckBox* CheckBox_tzwl;   // "停止往来"
    QCheckBox* CheckBox_khgys;  // "也是供应商" / "也是客户"
    // Customers only (null for suppliers).
    QLineEdit* xyed = nullptr;
    QLineEdit* yck = nullptr;
    QToolButton* SpeedButton_yck = nullptr;  // the top-up, hint "增加预存款"
    QCheckBox* CheckBox_xyed = nullptr;      // "启用信用额度"
    QPushButton* BtnSave;
    QPushButton* BtnClose;

    PartnerKind kind() const { return texts_.kind; }

    // Opens the dialog for editing: copies every column of the row and the
    // ticks, and keeps the version the save claims.
    void editRecord(const OpenedRecord& opened);
    PartnerRecord record() const;
    // The partner the last save wrote, for the voucher that opened the
    // dialog without a list; none until such a save.
    const std::optional<NewPartner>& savedPartner() const { return saved_; }

    void FormShow();
    void mcChange();
    void BtnSaveClick();
    void SpeedButton_yckClick();

protected:
    // list: the list window reloaded after a save (may be null).
    PartnerRecordDialog(PartnerKind kind, PartnerListWindow* list, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void handBack();

    const PartnerWindowTexts& texts_;
    QPointer<PartnerListWindow> list_;
    std::optional<NewPartner> saved_;
};

}  // namespace axle::catalogue
