#pragma once

namespace axle::catalogue {

// Registers the main-menu openers of the dictionary window (D2_3) and the
// employee list (D2_4).
void registerDictionaryCommands();

}  // namespace axle::catalogue
