#pragma once

// The body of the gtest main of every test module: an offscreen
// QApplication, non-native dialogs, the buttons' keys as the program has
// them, a fresh test platform for every test, and the per-process template
// databases cleaned up at the end. atStart runs once the application exists,
// before the first test (as the program's own start-up registrations do).

#include <functional>

namespace axle::test {

int runTests(int argc, char** argv, const std::function<void()>& atStart = {});

}  // namespace axle::test
