#include "platform/ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>

namespace axle {

namespace {

constexpr int kSteps = 1000;
constexpr int kShownAfterMs = 1000;
// Each move of the bar paints it and handles the window's events (the modal
// window's "取消" among them): often enough to follow, not for every step.
constexpr qint64 kMsBetweenPaints = 50;

ProgressWindow::CancelPress& cancelPress()
{
    static ProgressWindow::CancelPress press;
    return press;
}

}  // namespace

ProgressWindow::ProgressWindow(const QString& caption, const QString& text, Cancel cancel)
    : offered_(cancel == Cancel::Offered)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    dialog_ = std::make_unique<QProgressDialog>(text, QString(), 0, kSteps);
    dialog_->setWindowTitle(caption);
    if (cancel == Cancel::Offered) dialog_->setCancelButtonText(QStringLiteral("取消"));
    else dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(kShownAfterMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);  // starts the clock
    started_.start();
    painted_.start();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::update(qint64 done, qint64 total)
{
    if (!dialog_) return;
    if (offered_ && cancelPress() && cancelPress()(done, total)) pressed_ = true;
    if (total <= 0 || dialog_->wasCanceled()) return;  // pressed: the window has closed
    const int value = int(std::clamp<qint64>(done * kSteps / total, 0, kSteps));
    if (value < kSteps && painted_.elapsed() < kMsBetweenPaints) return;
    painted_.restart();
    // The dialog itself shows and paints only when its value changes.
    if (value != dialog_->value()) dialog_->setValue(value);
    if (dialog_->isVisible()) QCoreApplication::processEvents();
    else if (started_.hasExpired(kShownAfterMs)) dialog_->show();
}

bool ProgressWindow::cancelled() const { return dialog_ && (pressed_ || dialog_->wasCanceled()); }

bool ProgressWindow::goOn(qint64 done, qint64 total)
{
    update(done, total);
    return !cancelled();
}

void ProgressWindow::setCancelPress(CancelPress press) { cancelPress() = std::move(press); }

}  // namespace axle
