#pragma once

// A list's print met short and long, through its window: a long one works
// under the progress window of a long step, and "取消" pressed at its first
// move puts nothing out; a short one moves no progress window.

#include "support/PressingCancel.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <functional>

namespace axle::test {

// What the progress window of a step showed at its first move: its caption,
// its text and its button; and how often it moved (none for a short step).
struct ProgressSeen {
    int moves = 0;
    QString caption;
    QString text;
    QString button;
};

// Runs the step, "取消" pressed at the progress window's first move when
// press says so.
inline ProgressSeen watchingProgress(const std::function<void()>& step, bool press)
{
    ProgressSeen seen;
    PressingCancel pressing([&](qint64, qint64) {
        if (seen.moves++ > 0) return press;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(window)) {
                seen.caption = progress->windowTitle();
                seen.text = progress->labelText();
                if (auto* button = progress->findChild<QPushButton*>()) seen.button = button->text();
            }
        }
        return press;
    });
    step();
    return seen;
}

// For a short list, a long one stopped and a long one let go: list(rows)
// shows a list of that many rows in the window, print presses its print
// button. The progress window is captioned caption; containing(rows) is a
// text of the print of the whole list.
inline void expectPrintProgress(const QString& caption, const std::function<void(int rows)>& list,
                                const std::function<void()>& print, const std::function<QString(int rows)>& containing)
{
    const struct {
        const char* name;
        int rows;
        bool press;
        bool progress;
        size_t reports;
    } cases[] = {
        {"short", 3, true, false, 1},
        {"longCancelled", 300, true, true, 0},  // more than a page of a grid
        {"long", 300, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list(c.rows);
        const size_t before = platform().reports().size();
        const ProgressSeen seen = watchingProgress(print, c.press);
        EXPECT_EQ(seen.moves > 0, c.progress);
        if (c.progress) {
            EXPECT_EQ(seen.caption, caption);
            EXPECT_EQ(seen.text, QStringLiteral("正在准备打印，请稍候..."));
            EXPECT_EQ(seen.button, QStringLiteral("取消"));
        }
        ASSERT_EQ(platform().reports().size(), before + c.reports);
        if (c.reports > 0) {
            EXPECT_TRUE(platform().reports().back().plainText.contains(containing(c.rows)));
        }
    }
    EXPECT_TRUE(platform().messages().empty());
}

}  // namespace axle::test
