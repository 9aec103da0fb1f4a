#pragma once

#include <QList>

namespace axle {

// The start-up registration of one module's windows: the openers behind its
// menu items and the pop-ups it has for the modules below it.
struct ModuleRegistration {
    const char* module;
    void (*run)();
};

// Every module's registration. Each fills names of its own only (the opener
// check of the tests proves it), so they run in any order.
const QList<ModuleRegistration>& moduleRegistrations();

// Runs every module's registration; the program calls it once at start-up.
void registerModuleWindows();

}  // namespace axle
