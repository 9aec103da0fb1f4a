#include "shell/TForm_help_ywdh.h"

#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TData.h"
#include "common/UserContext.h"
#include "platform/EngineErrors.h"
#include "platform/Platform.h"
#include "platform/ReadBatch.h"
#include "shell/PendingWork.h"
#include "shell/StockBalance.h"
#include "shell/TForm_main.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QSettings>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace axle {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNarrowStrip = 90;
constexpr int kWideStrip = 307;

struct CommandPage {
    const char* caption;
    QStringList items;  // main-menu items, in the order the buttons stand
};

const QList<CommandPage>& commandPages()
{
    static const QList<CommandPage> pages = {
        {"进货管理", {u"J3_1"_s, u"Z6_4"_s, u"J3_2_1"_s, u"T7_2"_s}},
        {"销售管理", {u"X4_1"_s, u"Z6_3"_s, u"X4_2_1"_s, u"T7_1"_s}},
        {"仓库管理", {u"K5_2"_s, u"K5_1"_s}},
        {"帐务管理", {u"Z6_3"_s, u"Z6_5"_s, u"Z6_4"_s, u"Z6_6"_s}},
        {"统计分析", {u"T7_1"_s, u"T7_2"_s, u"T7_6"_s, u"T7_7"_s}},
        {"数据维护", {u"W1_3"_s, u"W1_4"_s, u"W1_6"_s}},
        {"客户管理", {u"U8_1"_s, u"U8_2"_s}},
    };
    return pages;
}

constexpr auto kChangeUserItem = "W1_10";

struct PanelKey {
    QList<QKeySequence> keys;
    QString itemName;
};

const QList<PanelKey>& panelKeys()
{
    static const QList<PanelKey> keys = {
        {{QKeySequence(Qt::Key_Space)}, u"X4_1"_s},
        {{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, u"J3_1"_s},
        {{QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)}, u"CtrlAltR1"_s},
    };
    return keys;
}

QString menuCaption(const QString& itemName)
{
    for (const MenuItem& entry : mainMenuItems())
        if (entry.name == itemName) return entry.caption;
    return itemName;
}

// A red caption panel that introduces a group of the first page.
QLabel* groupCaption(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setStyleSheet(u"QLabel { background: #c00000; color: white; padding: 2px 6px; }"_s);
    return caption;
}

QPointer<TForm_help_ywdh>& panelInstance()
{
    static QPointer<TForm_help_ywdh> panel;
    return panel;
}

}  // namespace

// ---- HotLabel --------------------------------------------------------------

HotLabel::HotLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void HotLabel::setHot(bool hot)
{
    hot_ = hot;
    QFont face = font();
    face.setUnderline(hot);
    setFont(face);
    if (hot) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void HotLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    setHot(hotWhen(text()));
}

void HotLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setHot(false);
}

void HotLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

// ---- the panel -------------------------------------------------------------

TForm_help_ywdh::TForm_help_ywdh(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form_help_ywdh"_s);
    setWindowTitle(u"业务导航"_s);
    // A dialog of the main window: kept above it, never above a dialog or a
    // message box, which would then look frozen behind it. Not a tool
    // window: while a tool window is active its parent's window shortcuts
    // stay live, and the main window's Space, Enter and Esc would then
    // collide with the panel's own keys.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    // The screen-saver flag the panel raised on its first platform has no
    // counterpart here.

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
    Image2 = new QToolButton(this);
    Image2->setObjectName(u"Image2"_s);
    Image2->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Image2->setToolTip(menuCaption(u"W1_10"_s));
    Image2->setAutoRaise(true);
    Image2->setFocusPolicy(Qt::NoFocus);
    connect(Image2, &QToolButton::clicked, this, [this] { runMenu(QString::fromLatin1(kChangeUserItem)); });
    auto* header = new QHBoxLayout;
    header->addWidget(Image1);
    header->addStretch();
    header->addWidget(Image2);

    QStringList navigation{u"业务信息"_s};
    for (const CommandPage& page : commandPages()) navigation << QString::fromUtf8(page.caption);
    auto* navBar = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int page = 0; page < navigation.size(); ++page) {
        auto* button = new QToolButton(this);
        button->setObjectName(u"NavPage%1"_s.arg(page));
        button->setText(navigation[page]);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button, page);
        navBar->addWidget(button);
        NavPages << button;
        connect(button, &QToolButton::clicked, this, [this, page] { NavPageClick(page); });
    }
    navBar->addStretch();
    NavPages.front()->setChecked(true);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    PageControl->addWidget(makeInfoPage());
    pageButtons_ << QList<QToolButton*>();
    for (int page = 0; page < commandPages().size(); ++page)
        PageControl->addWidget(makeCommandPage(page + 1, commandPages()[page].items));

    auto* body = new QHBoxLayout;
    body->addLayout(navBar);
    body->addWidget(PageControl, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);

    // The panel's keys; Escape closes (hides) it as any dialog.
    const auto key = [this](const QList<QKeySequence>& keys, const QString& itemName) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, itemName] { runMenu(itemName); });
    };
    for (const PanelKey& panelKey : panelKeys()) key(panelKey.keys, panelKey.itemName);
}

QWidget* TForm_help_ywdh::makeInfoPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(u"Page_ywxx"_s);
    auto* layout = new QVBoxLayout(page);
    const auto addCounts = [&](const QString& caption, int from, int to) {
        layout->addWidget(groupCaption(caption, page));
        auto* grid = new QGridLayout;
        for (int i = from; i < to; ++i) {
            const PendingWorkItem& item = pendingWorkItems()[i];
            auto* label = new HotLabel(item.caption + u"[0]"_s, page);
            label->setObjectName(item.labelName);
            connect(label, &HotLabel::clicked, this, [this, i] { countLabelClick(i); });
            CountLabels << label;
            grid->addWidget(label, (i - from) / 4, (i - from) % 4);
        }
        layout->addLayout(grid);
    };
    addCounts(u"系统提醒 →"_s, 0, 3);
    addCounts(u"业务审核 →"_s, 3, pendingWorkItems().size());

    layout->addWidget(groupCaption(u"库存结存 →"_s, page));
    Panel_kcjc = new QFrame(page);
    Panel_kcjc->setObjectName(u"Panel_kcjc"_s);
    Panel_kcjc->setFixedWidth(kNarrowStrip);
    Label_kcjc = new HotLabel(kNotDueText, Panel_kcjc);
    Label_kcjc->setObjectName(u"Label_kcjc"_s);
    Label_kcjc->hotWhen = [](const QString& text) { return text != kNotDueText; };
    (new QHBoxLayout(Panel_kcjc))->addWidget(Label_kcjc);
    layout->addWidget(Panel_kcjc);
    layout->addStretch();
    return page;
}

QWidget* TForm_help_ywdh::makeCommandPage(int page, const QStringList& items)
{
    auto* widget = new QWidget(this);
    widget->setObjectName(u"Page%1"_s.arg(page));
    auto* layout = new QGridLayout(widget);
    QList<QToolButton*> buttons;
    for (const QString& itemName : items) {
        auto* button = new QToolButton(widget);
        button->setObjectName(u"Btn%1_%2"_s.arg(page).arg(itemName));
        button->setText(menuCaption(itemName));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, itemName] { runMenu(itemName); });
        layout->addWidget(button, buttons.size() / 2, buttons.size() % 2);
        buttons << button;
    }
    pageButtons_ << buttons;
    return widget;
}

HotLabel* TForm_help_ywdh::countLabel(const QString& name) const
{
    for (HotLabel* label : CountLabels)
        if (label->objectName() == name) return label;
    return nullptr;
}

QList<QToolButton*> TForm_help_ywdh::pageButtons(int page) const { return pageButtons_.value(page); }

void TForm_help_ywdh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && userContext().BuiltInAdminFlag != u"Y"_s) count_fresh();
}

void TForm_help_ywdh::count_fresh()
{
    const QDate today = Platform::instance().today();
    try {
        // Every count and the reminder in one round trip to the server.
        ReadBatch batch(Data().Conn());
        const UserContext& context = userContext();
        for (int i = 0; i < pendingWorkItems().size(); ++i) {
            const PendingWorkItem& item = pendingWorkItems()[i];
            countPendingWork(batch, context, item.kind, today, [this, i](int count) {
                CountLabels[i]->setText(pendingWorkItems()[i].caption + u"["_s + QString::number(count) + u"]"_s);
            });
        }
        balanceReminder(batch, context, today, [this](const BalanceReminder& reminder) {
            Label_kcjc->setText(reminder.due
                                    ? u"库存结存日为["_s + reminder.dueDate.toString(Qt::ISODate) + u"]请您结存库存"_s
                                    : kNotDueText);
            Panel_kcjc->setFixedWidth(reminder.due ? kWideStrip : kNarrowStrip);
        });
        batch.run();
    } catch (const DbError& error) {
        ShowMessageKind(userMessage(error), u"3"_s);
    }
}

void TForm_help_ywdh::NavPageClick(int page)
{
    NavPages.value(page)->setChecked(true);
    PageControl->setCurrentIndex(page);
    if (page == 0) count_fresh();
}

void TForm_help_ywdh::countLabelClick(int index)
{
    const PendingWorkItem& item = pendingWorkItems()[index];
    mainWindow().runCommand(item.menuItem, pendingWorkPass(item.kind, Platform::instance().today()));
}

void TForm_help_ywdh::runMenu(const QString& itemName) { mainWindow().runCommand(itemName); }

// ---- the one instance ------------------------------------------------------

QStringList navigationPanelCommands()
{
    QStringList items{QString::fromLatin1(kChangeUserItem)};
    for (const CommandPage& page : commandPages()) items << page.items;
    for (const PanelKey& key : panelKeys()) items << key.itemName;
    for (const PendingWorkItem& item : pendingWorkItems()) items << item.menuItem;
    items.removeDuplicates();
    return items;
}

TForm_help_ywdh* existingNavigationPanel() { return panelInstance().data(); }

QPoint navigationPanelPlace(const QRect& available, const QRect& mainFrame, const QSize& panel,
                            const std::optional<QPoint>& stored)
{
    constexpr int kGap = 8;
    constexpr int kBelowMenu = 60;
    // Inside the area; a panel larger than the area keeps its title on it.
    const auto inside = [&](QPoint at) {
        at.setX(std::max(available.left(), std::min(at.x(), available.left() + available.width() - panel.width())));
        at.setY(std::max(available.top(), std::min(at.y(), available.top() + available.height() - panel.height())));
        return at;
    };
    if (stored) return inside(*stored);
    if (mainFrame.right() + kGap + panel.width() <= available.right())
        return inside({mainFrame.right() + 1 + kGap, mainFrame.top()});
    if (mainFrame.left() - kGap - panel.width() >= available.left())
        return inside({mainFrame.left() - kGap - panel.width(), mainFrame.top()});
    return inside({mainFrame.right() + 1 - kGap - panel.width(), mainFrame.top() + kBelowMenu});
}

void TForm_help_ywdh::placeOnShow()
{
    const QVariant saved = QSettings(settingsFile(), QSettings::IniFormat).value(kPositionSetting);
    const std::optional<QPoint> stored = saved.isValid() ? std::optional(saved.toPoint()) : std::nullopt;
    const QWidget* main = parentWidget();
    QScreen* screen = stored ? QGuiApplication::screenAt(*stored) : nullptr;
    if (!screen) screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // A maximized main window fills the available area, even while a window
    // manager has not yet given it that size.
    const QRect mainFrame = !main || main->isMaximized() ? available : main->frameGeometry();
    adjustSize();
    move(navigationPanelPlace(available, mainFrame, frameGeometry().size(), stored));
}

void TForm_help_ywdh::rememberPlace() const
{
    QSettings(settingsFile(), QSettings::IniFormat).setValue(kPositionSetting, pos());
}

void TForm_help_ywdh::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) rememberPlace();
    QDialog::hideEvent(event);
}

TForm_help_ywdh& showNavigationPanel(QWidget* parent)
{
    QPointer<TForm_help_ywdh>& panel = panelInstance();
    if (!panel) {
        panel = new TForm_help_ywdh(parent);
        panel->placeOnShow();
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
    return *panel;
}

void closeNavigationPanel()
{
    if (TForm_help_ywdh* panel = panelInstance().data()) {
        if (panel->isVisible()) panel->rememberPlace();
        delete panel;
    }
}

}  // namespace axle
