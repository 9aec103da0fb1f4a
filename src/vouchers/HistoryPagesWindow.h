#pragma once

// The frame of a two-page list window: the voucher page "业务单号" and the
// line page "业务明细" in one tab control. F1 runs the search of the page in
// front; Esc hides a visible lookup list before it closes the window, and
// closing the window closes the list.

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace axle::vouchers {

class HistoryPagesWindow : public QDialog {
    Q_OBJECT

public:
    QTabWidget* PageControl;
    QWidget* TabSheet1 = nullptr;  // "业务单号"
    QWidget* TabSheet2 = nullptr;  // "业务明细"

protected:
    HistoryPagesWindow(const QString& className, const QString& caption, QWidget* parent);
    // The pages, built on PageControl, and the search button of each.
    void setPages(QWidget* vouchers, QPushButton* voucherSearch, QWidget* lines, QPushButton* lineSearch);
    // The search of the page in front.
    void searchCurrentPage();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* voucherSearch_ = nullptr;
    QPushButton* lineSearch_ = nullptr;
};

}  // namespace axle::vouchers
