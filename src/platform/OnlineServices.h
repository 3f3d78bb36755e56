#pragma once
// Puts the network services of a program in place: HTTP through libcurl, and, when the settings
// name a cloud backend, its client and the sign-in against the local identity provider (its token
// kept in the data directory). Without settings the game keeps the offline defaults.

#include <chrono>
#include <string>
#include <vector>

#include "platform/OnlineServiceSettings.h"

namespace corvanta {

class DataDirectory;
class Engine;

// Installs on the current runtime. Returns the settings used; every settings problem is logged.
// `worldTimeDefaults`, when given, is a file of the game's own world time sources ("worldTime"'s
// form), used when neither the settings file nor the environment names a source.
OnlineServiceSettings InstallOnlineServices(const DataDirectory* dataDirectory,
                                            const OnlineServiceSettings::Environment& environment,
                                            const std::filesystem::path* worldTimeDefaults = nullptr);

// The world time sources of the current runtime (none until set).
const WorldTimeSettings& CurrentWorldTimeSettings();
void SetCurrentWorldTimeSettings(WorldTimeSettings settings);
// The advertising service's identifier of this game (empty until set).
const std::string& CurrentAdvertsGameId();
void SetCurrentAdvertsGameId(std::string gameId);

// For a game that has been closed: runs frames of no length until every cloud backend call has
// ended (the closing save's upload, and the writes queued behind it), or `timeout` has passed, so
// the program does not end in the middle of a cloud save. Returns the calls left.
std::size_t FinishCloudCalls(Engine& engine, std::chrono::milliseconds timeout);
// The settings the current runtime's services were installed with (the defaults before).
const OnlineServiceSettings& CurrentOnlineServiceSettings();
void SetCurrentOnlineServiceSettings(OnlineServiceSettings settings);

}  // namespace corvanta
