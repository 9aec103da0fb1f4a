#include "shell/ProgramExit.h"

#include <QCoreApplication>

namespace axle {

namespace {
bool requested = false;
}

void endProgram()
{
    requested = true;
    QCoreApplication::exit(0);
}

bool programEndRequested() { return requested; }

void resetProgramEnd() { requested = false; }

}  // namespace axle
