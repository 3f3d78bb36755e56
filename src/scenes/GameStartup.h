#pragma once
// What a program loads before the first scene: every design file (settings, locations, manager
// kinds, boosters, the shop's and the calendar's tables, prestige tables, achievements, the
// airport; bad data stops the start, with every problem of every file named), then the local
// remote-settings service (a damaged settings file only leaves the defaults in place), then the
// online services the settings name.

#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

// Where the online services' settings are looked up by name (the process environment by default).
using StartEnvironment = std::optional<std::string> (*)(std::string_view name);

// False with the error text when the game cannot start. `gameWorldTimeSources`: without sources
// in the settings, take the game's own (assets/world_time_sources.json); the desktop program
// does, the headless one does not (a driven run must not depend on the internet). `environment`
// null: the process environment.
bool PrepareGameStart(std::string* error, bool gameWorldTimeSources = false, StartEnvironment environment = nullptr);

}  // namespace corvanta
