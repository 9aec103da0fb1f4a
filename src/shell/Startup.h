#pragma once

namespace axle {

// The program: builds the built-in database on first start, opens the data
// module, shows the account-set chooser and runs the event loop. Returns the
// program's exit code.
int runAxle();

}  // namespace axle
