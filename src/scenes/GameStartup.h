#pragma once
// What a program loads before the first scene: the design data, the booster catalog and the
// prestige tables (bad data stops the start, with every problem named), then the local
// remote-settings service (a damaged settings file only leaves the defaults in place), then the
// online services the settings name.

#include <string>

namespace corvanta {

// False with the error text when the game cannot start.
bool PrepareGameStart(std::string* error);

}  // namespace corvanta
