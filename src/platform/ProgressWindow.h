#pragma once

// The progress bar of a long operation that runs on the window thread (a
// backup, a restore): a modal window with the text and a bar, shown once the
// operation has taken a second, never for a shorter one, and only in a
// program with windows. Where stopping between two steps leaves nothing
// half-written it offers "取消", and the operation asks cancelled() there.
//
//     ProgressWindow progress(caption, QStringLiteral("正在备份数据库，请稍候..."));
//     copy(..., [&](qint64 done, qint64 total) { progress.update(done, total); });
//     export(..., [&](qint64 done, qint64 total) { return progress.goOn(done, total); });

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;

namespace axle {

class ProgressWindow {
public:
    enum class Cancel { NotOffered, Offered };
    ProgressWindow(const QString& caption, const QString& text, Cancel cancel = Cancel::NotOffered);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // done of total; the window paints it (and appears after the first
    // second), at most every few dozen milliseconds, and the last step.
    // Told the same again while a step lasts, the window still appears and
    // answers "取消".
    void update(qint64 done, qint64 total);
    // The user pressed "取消" (never without the offer or without windows).
    bool cancelled() const;
    // update, then whether the operation goes on ("取消" not pressed).
    bool goOn(qint64 done, qint64 total);

    // Stands in for the user's hand where no one is there to press "取消"
    // (the tests): called with each update of a window that offers it, true
    // presses it. Empty, as it starts: only the button presses it.
    using CancelPress = std::function<bool(qint64 done, qint64 total)>;
    static void setCancelPress(CancelPress press);

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer started_;
    QElapsedTimer painted_;  // since the window last handled its events
    bool offered_ = false;
    bool pressed_ = false;
};

}  // namespace axle
