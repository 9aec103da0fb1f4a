#pragma once

// The business-navigation panel "业务导航": a small non-modal window kept on
// top of the main window. Its first page shows pending work as clickable
// counts and whether the month-end stock balance is due; its other pages are
// buttons that run the most used main-menu commands. Every command goes
// through the main window, so a command the user's rights disabled does
// nothing.
//
// The main window makes it once (showNavigationPanel) and shows the same
// instance again; closing it hides it.

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QRect>

#include <functional>
#include <optional>

class QFrame;
class QStackedWidget;
class QToolButton;

namespace axle {

// A label that reads as a link while the mouse is over it: underlined with
// the hand cursor, as long as hotWhen says so for its text.
class HotLabel : public QLabel {
    Q_OBJECT
public:
    explicit HotLabel(const QString& text, QWidget* parent = nullptr);
    std::function<bool(const QString&)> hotWhen = [](const QString&) { return true; };
    bool isHot() const { return hot_; }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHot(bool hot);
    bool hot_ = false;
};

class TForm_help_ywdh : public QDialog {
    Q_OBJECT
public:
    explicit TForm_help_ywdh(QWidget* parent = nullptr);

    // The balance label's text while no balance is due.
    static inline const QString kNotDueText = QStringLiteral("未到结存日");

    QLabel* Image1;
    QToolButton* Image2;               // runs "10.更换用户"
    QList<QToolButton*> NavPages;      // "业务信息", "进货管理", ... "客户管理"
    QStackedWidget* PageControl;       // the page of the chosen navigation page

    // Page "业务信息": one label per pending-work count (pendingWorkItems order).
    QList<HotLabel*> CountLabels;
    HotLabel* Label_kcjc;              // the balance reminder
    QFrame* Panel_kcjc;                // its strip: 90 pixels, 307 while due

    // The label of a count by its name ("Label_xszk"), nullptr for another.
    HotLabel* countLabel(const QString& name) const;
    // The command buttons of a page (1..7), in the order they stand.
    QList<QToolButton*> pageButtons(int page) const;

    // Recounts every label of page "业务信息".
    void count_fresh();

    void NavPageClick(int page);

    // Where the user last left the panel (axle.ini), else beside the main
    // window (navigationPanelPlace).
    void placeOnShow();
    void rememberPlace() const;
    static inline const QString kPositionSetting = QStringLiteral("navigation/position");

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeInfoPage();
    QWidget* makeCommandPage(int page, const QStringList& items);
    void countLabelClick(int index);
    void runMenu(const QString& itemName);

    QList<QList<QToolButton*>> pageButtons_;
};

// Where the panel opens, as the top-left corner of its frame of the given
// size: the stored place, moved as far as needed to lie wholly inside the
// screen's available area; without one, beside the main window's frame on
// its right where there is room, else on its left, else inside it at its
// right edge below the menu, and inside the available area.
QPoint navigationPanelPlace(const QRect& available, const QRect& mainFrame, const QSize& panel,
                            const std::optional<QPoint>& stored);

// Every main-window item that the panel's buttons, keys and counts run.
QStringList navigationPanelCommands();

// The panel, when it has been made.
TForm_help_ywdh* existingNavigationPanel();
// Shows the panel, making it over the given window the first time.
TForm_help_ywdh& showNavigationPanel(QWidget* parent);
// Ends the panel (the program ends; tests start afresh).
void closeNavigationPanel();

}  // namespace axle
