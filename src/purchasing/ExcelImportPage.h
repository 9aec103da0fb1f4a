#pragma once

// The page "Excel转入" of the purchase take-over dialogs, and a dialog that
// holds it alone. Two steps on one button: "上传" reads the chosen sheet into
// memory and offers its columns in the sixteen mapping combos; "导入" copies
// every row into lines of the voucher (ExcelImport.h), says so to its
// holder and closes the dialog the page stands in.
//
//     ExcelImportDialog dialog({number, QStringLiteral("RK"), [this] { linesImported(); }});
//     Platform::instance().execModal(&dialog);

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>

namespace axle::purchasing {

struct SheetTable;

// The voucher the lines go to.
struct ExcelImportTarget {
    QString ywdh;
    // "RK" receipt, "DH" order inquiry, "RD" inbound transfer; Shift+Del
    // (forget the read sheet) is the receipt's only.
    QString VoucherKind;
    // After a successful import (the take-over dialog notes it for the
    // voucher window, which then shows the lines).
    std::function<void()> Imported;
};

class ExcelImportPage : public QWidget {
    Q_OBJECT
public:
    explicit ExcelImportPage(ExcelImportTarget target, QWidget* parent = nullptr);
    ~ExcelImportPage() override;

    QLineEdit* excel_path;
    QToolButton* SpeedButton1;
    QSpinBox* e_page;
    QPushButton* Btn_sc_dr;
    // The mapping combos by line column (pjbm, pjmc, ... dbdj).
    std::map<QString, QComboBox*> mapping;
    QComboBox* combo(const QString& column) const { return mapping.at(column); }

    // Is a sheet read and waiting for its import?
    bool sheetLoaded() const { return sheet_ != nullptr; }

    void SpeedButton1Click();
    void Btn_sc_drClick();
    // Shift+Del: forgets the read sheet; the page starts again with "上传".
    void DropSheet();

private:
    void upload();
    void import();

    ExcelImportTarget target_;
    std::unique_ptr<SheetTable> sheet_;
};

// The page alone in a dialog of its own, caption "Excel转入".
class ExcelImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExcelImportDialog(ExcelImportTarget target, QWidget* parent = nullptr);

    ExcelImportPage* Page;
};

}  // namespace axle::purchasing
