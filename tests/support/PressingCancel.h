#pragma once

// The user's press of a progress window's "取消", where press says so, for
// the life of the object: a test stops a long job at the step it chooses.

#include "platform/ProgressWindow.h"

#include <utility>

namespace axle::test {

class PressingCancel {
public:
    explicit PressingCancel(ProgressWindow::CancelPress press) { ProgressWindow::setCancelPress(std::move(press)); }
    ~PressingCancel() { ProgressWindow::setCancelPress({}); }
    PressingCancel(const PressingCancel&) = delete;
    PressingCancel& operator=(const PressingCancel&) = delete;
};

}  // namespace axle::test
