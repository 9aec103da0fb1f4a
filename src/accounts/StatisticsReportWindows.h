#pragma once

// The small statistics windows over current data: the partner statement
// "出入库对帐单", the stock value "库存总资产", the cash journal "资金流水帐",
// the customer ranking "客户排行榜" and the part ranking "销售配件排行榜".
// None of them writes.

#include "accounts/StatisticsReports.h"
#include "common/LookupList.h"
#include "platform/DataGrid.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace axle::accounts {

// A statistics window with the ticked dates rq1 and rq2; F1 clicks its query button.
class StatisticsReportWindow : public QDialog {
    Q_OBJECT
public:
    QCheckBox* rq1_bs = nullptr;
    QDateEdit* rq1 = nullptr;
    QCheckBox* rq2_bs = nullptr;
    QDateEdit* rq2 = nullptr;

protected:
    StatisticsReportWindow(const QString& className, const QString& caption, QWidget* parent);
    // The pickers in a row of their own at the top, set as a list opens them.
    void addDates();
    HistoryDates dates() const;
    void keyPressEvent(QKeyEvent* event) override;

    QPushButton* queryButton_ = nullptr;
};

class TForm_tjbb_crkdzd : public StatisticsReportWindow {
    Q_OBJECT
public:
    explicit TForm_tjbb_crkdzd(QWidget* parent = nullptr);

    QLineEdit* mc;
    QRadioButton* R_jq;
    QRadioButton* R_mh;
    QPushButton* Btn_cx;
    QPushButton* Btn_2;
    QPushButton* Btn_3;
    QLabel* L_ce;
    DataGrid* GridEh_xs;
    DataGrid* GridEh_rk;

    ~TForm_tjbb_crkdzd() override;

    void FormShow();
    // Both lists' first screens, then (once their footers, read on a
    // connection of their own with the window painted meanwhile, have come)
    // the difference of their footers' amounts owed in L_ce, "统计中…" until
    // it is known.
    void Btn_cxClick();
    // Waits for the difference being read and shows it.
    void waitForDifference();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDifference();

    LookupTargets::Guard lookup_;
    int awaitedFooters_ = 0;  // the lists' footers the difference still waits for
};

class TForm_tjbb_kczzc : public QDialog {
    Q_OBJECT
public:
    explicit TForm_tjbb_kczzc(QWidget* parent = nullptr);
    QLabel* L_zzc;
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

class TForm_tjbb_zjlsz : public StatisticsReportWindow {
    Q_OBJECT
public:
    explicit TForm_tjbb_zjlsz(QWidget* parent = nullptr);

    QPlainTextEdit* RzMemo;
    QPushButton* Btn_tj;
    QPushButton* RzBitBtn1;

    void FormShow();
    void Btn_tjClick();
    void RzBitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<CashJournal> journal_;
};

// The two rankings: a grid over one grouped statement, export and print.
class RankingWindow : public StatisticsReportWindow {
    Q_OBJECT
public:
    QPushButton* Btn_cx;
    QPushButton* Btn_dc;
    QPushButton* RzBitBtn1;

    void FormShow();
    void Btn_cxClick();
    void Btn_dcClick();
    void RzBitBtn1Click();

protected:
    RankingWindow(const QString& className, const QString& caption, const QString& templateName, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void addGrid(DataGrid* grid);
    virtual BoundCondition rankingQuery() = 0;

private:
    DataGrid* grid_ = nullptr;
    QString template_;
};

class TForm_tjbb_khphb : public RankingWindow {
    Q_OBJECT
public:
    explicit TForm_tjbb_khphb(QWidget* parent = nullptr);
    DataGrid* GridEh_khph;

protected:
    BoundCondition rankingQuery() override;
};

class TForm_tjbb_pjphb : public RankingWindow {
    Q_OBJECT
public:
    explicit TForm_tjbb_pjphb(QWidget* parent = nullptr);

    QCheckBox* pjbm;
    QCheckBox* pjmc;
    QCheckBox* cx;
    QCheckBox* cd;
    QCheckBox* ck;
    DataGrid* GridEh_pjph;

    // The grouping of the ticked boxes; the model, origin and store columns
    // shown exactly when grouped by.
    PartGrouping check_tj();

protected:
    BoundCondition rankingQuery() override;
};

}  // namespace axle::accounts
