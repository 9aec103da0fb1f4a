#pragma once

// The system parameters window: the company block (SJWH002) and the system
// parameters (SJWH003) of the tenant, on four pages, each saved on its own.
// Every save writes only its page's columns to the tenant's newest row (or
// inserts one) and has the parameters reloaded at once. Nothing typed is
// dropped unasked: leaving a page or closing the window with changes not
// saved asks whether to save them (Yes saves, No discards, Cancel stays).

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

class QBoxLayout;
class QGroupBox;

namespace axle {

// Radios that edit one coded column: each radio stands for its code, and a
// stored value that is none of the codes shows the fallback radio.
class CodeRadios : public QButtonGroup {
    Q_OBJECT
public:
    CodeRadios(QString column, QString fallbackCode, QObject* parent);

    // Adds a radio for the code into the layout (object name column_code).
    QRadioButton* add(const QString& code, const QString& caption, QBoxLayout* into);
    QRadioButton* radio(const QString& code) const;
    QString column() const { return column_; }
    // The code of the checked radio.
    QString code() const;
    void showCode(const QString& stored);
    void setRadiosEnabled(bool enabled);
    bool radiosEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
    QString column_;
    QString fallbackCode_;
    std::vector<std::pair<QString, QRadioButton*>> radios_;
};

class TForm_sjwh_xtcs : public QDialog {
    Q_OBJECT
public:
    explicit TForm_sjwh_xtcs(QWidget* parent = nullptr);

    QTabWidget* PageControl;
    QWidget* TabSheet_dwxx;  // "单位信息"
    QWidget* TabSheet_rkcs;  // "入库参数"
    QWidget* TabSheet_ckcs;  // "出库参数"
    QWidget* TabSheet_qtcs;  // "其它参数"

    // 单位信息: one edit per SJWH002 column.
    QLineEdit *dwmc, *ywmc, *dwdz, *dh, *cz, *yb, *wz, *yx, *khyh, *yhzh, *sh, *zjxx;
    QPushButton *BtnSave_dwxx, *BtnClose_dwxx;

    // 入库参数
    QLineEdit *bl_xsdj, *bl_ycdj, *bl_pfdj, *bl_dbdj, *bl_wbdj;
    QCheckBox *ppbz_pjbm, *ppbz_pjmc, *ppbz_cx, *ppbz_cd, *ppbz_ck;  // the match fields of rkppbz
    CodeRadios *rkjgbz, *rksfsh, *rkmrjdsz, *rk_kcsxsz;
    QCheckBox* rk_dydj;
    QPushButton *BtnSave_rkcs, *BtnClose_rkcs;

    // 出库参数
    CodeRadios *ckslsz, *ckjgsz, *ckcxsz, *cksfsh, *ckmrjdsz;
    QCheckBox* cbjmm_bs;
    QLineEdit* cbjmm;  // the cost-price password, masked, always shown empty
    QLineEdit* cbjjs;
    QCheckBox *ck_dydj, *ck_jjxsz;
    QPushButton *BtnSave_ckcs, *BtnClose_ckcs;

    // 其它参数
    CodeRadios *djbhsz, *bmcxsz, *mccxsz, *jqmhsz, *dysz, *printpreview;
    QLineEdit *print_dydk, *print_zzhs, *print_tzhs;
    QComboBox* print_btdx;
    QCheckBox* print_tz;
    QPushButton *BtnSave_qtcs, *BtnClose_qtcs;

    // The id of the tenant's newest SJWH002 row when the window was shown, "0" for none.
    QString CompanyRowId = QStringLiteral("0");
    // The id of the tenant's newest SJWH003 row at the last reload, "0" for none.
    QString ParameterRowId = QStringLiteral("0");

    void FormShow();
    void FormActivate();
    // Reloads the controls of the three parameter pages from the newest row.
    void xtcs_fresh();

    void BtnSave_dwxxClick();
    void BtnSave_rkcsClick();
    void BtnSave_ckcsClick();
    void BtnSave_qtcsClick();

    // Has the page changes that were not saved since it was loaded?
    bool pageChanged(QWidget* page) const;

    // Closing (Esc, a close button, the title bar) asks first about changes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    // One SJWH003 column edited on a page: the value a save writes (nothing:
    // leave the column as it is) and how a stored value is shown.
    struct ParameterField {
        QString column;
        std::function<std::optional<QVariant>()> value;
        std::function<void(const QVariant&)> show;
    };
    // An edit whose entry must be a number, and the name its message uses.
    struct NumberEntry {
        QLineEdit* edit;
        QString name;
    };
    struct ParameterPage {
        std::vector<ParameterField> fields;
        std::vector<NumberEntry> numbers;
    };

    QWidget* buildCompanyPage();
    QWidget* buildPurchasePage();
    QWidget* buildSalesPage();
    QWidget* buildOtherPage();
    void addButtons(QWidget* page, QBoxLayout* layout, QPushButton*& save, QPushButton*& close);
    struct RadioChoice {
        const char* code;
        const char* caption;
    };
    // A radio group in the box, registered as a field of the page (none: the
    // caller registers it): its codes, the code shown for any other stored
    // value, and the code shown before any load.
    CodeRadios* codeRadios(ParameterPage* page, QGroupBox* box, const char* column,
                           std::initializer_list<RadioChoice> choices, const char* fallback, const char* initial);
    void addFlag(ParameterPage& page, const QString& column, QCheckBox* box);
    void addText(ParameterPage& page, const QString& column, QLineEdit* edit);
    void addNumber(ParameterPage& page, const QString& column, QLineEdit* edit, const QString& name, char format,
                   int precision);
    QList<QLineEdit*> companyEdits() const;
    void loadCompany();
    void loadParameters();
    // Refuses a non-number entry with its message; true when all are numbers.
    bool numbersValid(const ParameterPage& page);
    bool saveCompany();
    bool savePurchase();
    bool saveParameters(const ParameterPage& page);
    // The page's save; false when it was refused.
    bool savePage(QWidget* page);

    // What the page shows as loaded (or saved) last, to tell changes from it.
    void markLoaded(QWidget* page);
    void markParameterPagesLoaded();
    // Asks about the page's changes; false when the user chose to stay.
    bool settleChanges(QWidget* page);
    void PageControlChange(int index);

    ParameterPage purchase_, sales_, other_;
    bool activated_ = false;
    std::map<QWidget*, QStringList> loaded_;
    QWidget* currentPage_ = nullptr;  // the page the user is on
    bool turningBack_ = false;        // the page control is set back by this window
};

}  // namespace axle
