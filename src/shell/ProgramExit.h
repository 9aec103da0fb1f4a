#pragma once

namespace axle {

// Ends the program (leaves the event loop). Tests read whether it was asked.
void endProgram();
bool programEndRequested();
void resetProgramEnd();

}  // namespace axle
