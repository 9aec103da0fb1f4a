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

}  // namespace

ProgressWindow::ProgressWindow(const QString& caption, const QString& text, Cancel cancel)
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
    painted_.start();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::update(qint64 done, qint64 total)
{
    if (!dialog_ || total <= 0) return;
    const int step = int(std::clamp<qint64>(done * kSteps / total, 0, kSteps));
    if (step < kSteps && painted_.elapsed() < kMsBetweenPaints) return;
    dialog_->setValue(step);
    painted_.restart();
}

bool ProgressWindow::cancelled() const { return dialog_ && dialog_->wasCanceled(); }

}  // namespace axle
