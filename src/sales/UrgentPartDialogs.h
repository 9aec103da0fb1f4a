#pragma once

// The urgent-part dialog "急件" and the urgent-line edit dialog "急件修改": one
// dialog for the sale, the quotation and the outbound transfer, under the six
// class names the system gives them. The urgent dialog records a part fetched
// from a supplier as a line of the voucher that points at no stock row, with
// its fetch record (UrgentParts.h); the edit dialog changes such a line. They
// work on the voucher window that opens them.

#include "sales/UrgentParts.h"

#include "common/LookupList.h"
#include "common/WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace axle::sales {

class SalesVoucherWindow;

// The urgent dialog of the window's kind, preset from the window's current
// stock row when the stock grid has one, shown modally. Nothing for a kind
// without urgent parts.
void openUrgentPartDialog(SalesVoucherWindow& window);
// The edit dialog of the window's kind for its current line (an urgent line).
void openUrgentLineEdit(SalesVoucherWindow& window);

class UrgentPartDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    const UrgentPartKind& urgentKind() const { return kind_; }
    Mode mode() const { return mode_; }

    QLineEdit* pjbm;
    QLineEdit* pjmc;  // Enter while empty: the part-name pop-up
    QComboBox* cx;
    QComboBox* cd;
    QComboBox* dw;
    QLineEdit* sl;
    QLineEdit* xsdj;
    QPushButton* Btn_1;  // "保存[F1]"
    QPushButton* Btn_2;  // "关闭[Esc]"
    // The urgent dialog's own fields; null in the edit dialog.
    QLineEdit* sl_nh = nullptr;
    QLineEdit* jhdj = nullptr;
    QComboBox* fkfs = nullptr;
    QComboBox* nhr = nullptr;
    QDateEdit* nhrq = nullptr;
    QLineEdit* gysmc = nullptr;  // with the supplier type-ahead
    QLineEdit* bz = nullptr;

    void FormShow();
    void Btn_1Click();
    void sl_nhChange();
    void jhdjChange();

    // The presets of the opener (before the dialog is shown).
    void presetPart(const QString& code, const QString& name, const QString& model, const QString& origin,
                    const QString& unit);

protected:
    UrgentPartDialog(SalesVoucherWindow& window, const UrgentPartKind& kind, Mode mode, const QString& name);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void saveUrgentPart();
    void saveEditedLine();
    void afterSave();
    void refuse(const UrgentCheck& check);
    void openPartNames();

    SalesVoucherWindow& window_;
    const UrgentPartKind& kind_;
    Mode mode_;
    qint64 lineId_ = 0;
    AttachedWindowGuard nameTarget_;
    LookupTargets::Guard supplierLookup_;
};

// The sale's pair.
class TForm_xsgl_xsd_jj : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_jj(SalesVoucherWindow& window);
};
class TForm_xsgl_xsd_jj_edit : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_jj_edit(SalesVoucherWindow& window);
};

// The quotation's pair.
class TForm_xsgl_bjd_jj : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_jj(SalesVoucherWindow& window);
};
class TForm_xsgl_bjd_jj_edit : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_jj_edit(SalesVoucherWindow& window);
};

// The outbound transfer's pair.
class TForm_xsgl_dbd_jj : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_jj(SalesVoucherWindow& window);
};
class TForm_xsgl_dbd_jj_edit : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_jj_edit(SalesVoucherWindow& window);
};

}  // namespace axle::sales
