/*
 * Holds two pages in a tab control and routes keys to the page in front or to the shared lookup
 * list. A derived window builds its pages and then calls setPages; until then the search button
 * pointers are null, so F1 must not be handled earlier.
 */
#include "vouchers/HistoryPagesWindow.h"

#include "common/LookupList.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace axle::vouchers {

using namespace Qt::StringLiterals;

HistoryPagesWindow::HistoryPagesWindow(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    resize(1100, 680);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    layout->addWidget(PageControl);
}

void HistoryPagesWindow::setPages(QWidget* vouchers, QPushButton* voucherSearch, QWidget* lines,
                                  QPushButton* lineSearch)
{
    TabSheet1 = vouchers;
    TabSheet2 = lines;
    voucherSearch_ = voucherSearch;
    lineSearch_ = lineSearch;
    PageControl->addTab(vouchers, u"业务单号"_s);
    PageControl->addTab(lines, u"业务明细"_s);
}

void HistoryPagesWindow::searchCurrentPage()
{
    (PageControl->currentWidget() == TabSheet2 ? lineSearch_ : voucherSearch_)->click();
}

void HistoryPagesWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        searchCurrentPage();
        return;
    }
    // The first Esc closes just the list; a second one, with the list gone, reaches QDialog and
    // closes the window.
    if (event->key() == Qt::Key_Escape && lookupListVisible()) {
        closeLookupList();
        return;
    }
    QDialog::keyPressEvent(event);
}

void HistoryPagesWindow::closeEvent(QCloseEvent* event)
{
    closeLookupList();
    QDialog::closeEvent(event);
}

}  // namespace axle::vouchers
