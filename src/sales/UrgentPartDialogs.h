#pragma once

// The urgent-part dialog "急件" and the urgent-line edit dialog "急件修改": one
// dialog for the sale, the quotation and the outbound transfer, under the six
// class names the system gives them. The urgent dialog records a part fetched
// from a supplier as a line of the voucher that points at no stock row, with
// its fetch record (UrgentParts.h); the edit dialog changes such a line. They
// know no window and write nothing: they check what was typed and hand the
// line to the step their opener gives (the document's add or edit).

#include "sales/UrgentParts.h"

#include "common/LookupList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

namespace axle::sales {

// What an urgent dialog works on: the voucher's kind, the row it starts
// from, the widget it opens over, the step that writes the line, and the
// step its opener takes once a line is saved (the lines shown again, the
// focus in the stock grid).
struct UrgentLineSubject {
    const SalesVoucherKind& kind;
    // The urgent dialog: the current stock row (pjbm, pjmc, cx, cd, dw, jhdj,
    // xsdj), none when the stock grid has none. The edit dialog: the line
    // (pjbm, pjmc, cx, cd, dw, sl, xsdj).
    std::optional<Row> row;
    QWidget* parent = nullptr;
    // Writes the checked line (urgent, with its fetch in the urgent dialog);
    // throws DbError (a LineRefused as information), shown, the dialog
    // staying open.
    std::function<void(const vouchers::LineValues&)> write;
    std::function<void()> saved;
};

// The urgent dialog of the kind, preset from the stock row when there is one,
// shown modally. Nothing for a kind without urgent parts.
void openUrgentPartDialog(const UrgentLineSubject& subject);
// The edit dialog of the kind for the line (an urgent line); nothing without it.
void openUrgentLineEdit(const UrgentLineSubject& subject);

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

protected:
    UrgentPartDialog(const UrgentLineSubject& subject, const UrgentPartKind& kind, Mode mode, const QString& name);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields from the row the dialog starts from; without one the
    // quantities are 0.
    void preset(const std::optional<Row>& row);
    void saveUrgentPart();
    void saveEditedLine();
    // The urgent line as typed: code, name, model, origin, unit, quantity, price.
    vouchers::LineValues typedLine() const;
    // Hands the line to the write step; closes once it stood.
    void write(const vouchers::LineValues& line);
    void refuse(const UrgentCheck& check);
    void openPartNames();

    std::function<void(const vouchers::LineValues&)> write_;
    std::function<void()> saved_;
    const UrgentPartKind& kind_;
    Mode mode_;
    LookupTargets::Guard supplierLookup_;
};

// The sale's pair.
class TForm_xsgl_xsd_jj : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_jj(const UrgentLineSubject& subject);
};
class TForm_xsgl_xsd_jj_edit : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_xsd_jj_edit(const UrgentLineSubject& subject);
};

// The quotation's pair.
class TForm_xsgl_bjd_jj : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_jj(const UrgentLineSubject& subject);
};
class TForm_xsgl_bjd_jj_edit : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_bjd_jj_edit(const UrgentLineSubject& subject);
};

// The outbound transfer's pair.
class TForm_xsgl_dbd_jj : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_jj(const UrgentLineSubject& subject);
};
class TForm_xsgl_dbd_jj_edit : public UrgentPartDialog {
    Q_OBJECT
public:
    explicit TForm_xsgl_dbd_jj_edit(const UrgentLineSubject& subject);
};

}  // namespace axle::sales
