#pragma once

// The settlement windows, one implementation for both sides: the list of
// vouchers still owing with the tick column "选择", and the settlement
// dialog that takes the amount received (paid) now. The named windows
// (TForm_zwgl_yskjs, TForm_zwgl_yfkjs and their dialogs) are thin classes
// over these.
//
// The window reads what the dialog opens with (settlementStart) before it is
// shown. The dialog checks what was typed, asks its questions and hands the
// entry to the confirm step the window gives; the step settles (settle) and
// says what became of it. The dialog runs no statement.
//
//     TForm_zwgl_yskjs_js dialog(settlementStart(db, context, side, selection),
//                                [&](const SettlementEntry& entry) { settle(...); return SettleOutcome::Settled; });
//
// The ticks live in the header column js_bs, written when a settlement
// starts, so that every workstation sees them; the partner test, the total
// and the vouchers of a settlement come from the rows ticked in this window.
// A settlement resets the ticks of the vouchers it settled; closing the
// window resets the ticks this window wrote, not those of another
// workstation.

#include "accounts/Settlement.h"
#include "common/LookupList.h"
#include "platform/DataGrid.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace axle::accounts {

class SettlementDialog;

// What the confirm step made of the entry: settled (the dialog closes
// accepted), refused because the vouchers changed meanwhile (it closes and the
// list is read again), or failed otherwise (it stays open).
enum class SettleOutcome { Settled, ListChanged, Failed };
using SettlementConfirm = std::function<SettleOutcome(const SettlementEntry&)>;

struct SettlementDialogKind {
    QString className;        // "TForm_zwgl_yskjs_js"
    QString caption;          // "应收款结算"
    QString settleCaption;    // "结款[F1]"
    QString dueCaption;       // "应收金额:"
    QString netCaption;       // "实收金额:"
    QString amountCaption;    // "本次收款:"
    QString personName;       // "skr"
    QString personCaption;    // "收 款 人:"
    QString personRefusal;    // "[收款人]不能为空！"
    QString dateName;         // "jkrq"
    QString dateCaption;      // "结款日期:"
    QString memoName;         // "jkbz"
    QString memoCaption;      // "结款备注:"
    const SettlementSide* side;
};

struct SettlementWindowKind {
    QString className;         // "TForm_zwgl_yskjs"
    QString caption;           // "应收款结算"
    QString partnerCaption;    // "客户名称"
    QString lookupKey;         // "yskjs_khmc"
    QString settleCaption;     // "结算[&S]"
    QString settleRight;       // "qx212"
    QString chaseRight;        // "qx213"; empty: the side has no chase button
    QString printRight;        // "qx214"
    QString exportRight;       // "qx215"
    QString historyCaption;    // "收款历史"
    QString partnersCaption;   // "客户资料"
    QList<GridColumn> columns;
    QString listTemplate;      // "xstjbb_cw.grf"
    QString totalsTemplate;    // "xstjbb_cw_hj.grf"
    const SettlementSide* side;
    std::function<std::unique_ptr<SettlementDialog>(const SettlementStart&, SettlementConfirm, QWidget*)> makeDialog;
    std::function<void(const QString& ywdh)> openLines;  // 单据明细; empty: nothing yet
    std::function<void()> openPartners;                  // 客户资料 / 供应商资料
};

class SettlementWindow : public QDialog {
    Q_OBJECT
public:
    // ---- search
    std::array<QCheckBox*, 3> kindTicks;  // C_xs (payables C_rk), C_db, C_th
    QRadioButton* exactSearch;  // "精确查询"
    QRadioButton* fuzzySearch;  // "模糊查询"
    QLineEdit* partner;         // khmc or gysmc
    QLineEdit* ywdh;
    QComboBox* fkfs;
    QComboBox* fplx;
    QCheckBox* rq1_bs;
    QDateEdit* rq1;
    QCheckBox* rq2_bs;
    QDateEdit* rq2;
    // ---- commands
    QPushButton* Btn_cx;  // "查询[F1]"
    QPushButton* Btn_1;   // "结算[&S]" / "付款[&S]"
    QPushButton* Btn_2 = nullptr;  // "追款[&Z]", receivables only
    QPushButton* Btn_3;   // "打印[&P]"
    QPushButton* RzBitBtn1;  // "统计[&T]"
    QPushButton* Btn_4;   // "导出[&X]"
    QPushButton* Btn_5;   // "单据明细"
    QPushButton* Btn_6;   // "收款历史" / "付款历史"
    QPushButton* Btn_7;   // "客户资料" / "供应商资料"
    DataGrid* GridEh_list;

    void Btn_cxClick();
    void Btn_1Click();
    void Btn_3Click();
    void RzBitBtn1Click();
    void Btn_4Click();
    void Btn_2Click();  // chase the current voucher: the date dialog in mode "XSJK"
    void Btn_5Click();
    void Btn_6Click();  // the settlements of the current voucher
    void Btn_7Click();

    void done(int result) override;

protected:
    SettlementWindow(const SettlementWindowKind& kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The search of the fields; nothing (after the refusal) when no kind is ticked.
    std::optional<SettlementSearch> search() const;
    bool listHasRows() const;
    // Writes the ticks changed in the grid; false when that failed.
    bool writeTicks();

    const SettlementWindowKind& kind_;
    LookupTargets::Guard lookup_;
    QSet<qint64> ownTicks_;  // headers this window ticked
};

class SettlementDialog : public QDialog {
    Q_OBJECT
public:
    const QString SettledVoucherList;  // the numbers, joined by ","

    QLabel* L_khmc;
    QLineEdit* C_zyle_hj;  // Y, receivables only (hidden on the payables)
    QLineEdit* C_sqje_hj;  // T
    QLineEdit* C_yh_je;    // D
    QLineEdit* C_ysje_hj;  // R
    QLineEdit* C_bcjk_hj;  // B
    QCheckBox* C_syylk;    // "使用预存款", receivables only (hidden on the payables)
    QComboBox* jsfs;
    QComboBox* person;     // skr / fkr
    QDateEdit* date;       // jkrq / fkrq
    QLineEdit* memo;       // jkbz / fkbz
    QPushButton* Btn_1;    // "结款[F1]" / "付款[F1]"
    QPushButton* Btn_2;    // "关闭[Esc]"

    void C_yh_jeChange();
    void C_syylkClick();
    void Btn_1Click();

protected:
    // Shows the start: the partner, T and R and B at what is owed, the
    // prepaid balance, the settlement kinds with the default one chosen, the
    // persons with the signed-in user chosen, today's date. An empty confirm
    // step leaves the dialog open.
    SettlementDialog(const SettlementDialogKind& kind, const SettlementStart& start, SettlementConfirm confirm,
                     QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Money amountOf(const QLineEdit* edit) const;
    void setAmount(QLineEdit* edit, Money amount);

    const SettlementDialogKind& kind_;
    const SettlementStart start_;
    const SettlementConfirm confirm_;
};

}  // namespace axle::accounts
