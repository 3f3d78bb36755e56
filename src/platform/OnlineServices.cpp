/*
 * Loads the online settings, stores them in the current runtime's state and builds the network
 * services from them. Load's result passes through the world time fallback before it is stored, so
 * the getters here see the completed values. The HTTP client comes next, because the cloud client
 * and the sign-in are constructed with it. At the end of a game, FinishCloudCalls keeps stepping
 * the engine until the cloud client has nothing pending or time runs out.
 */
#include "platform/OnlineServices.h"

#include <fstream>
#include <sstream>

#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "platform/CloudBackendClient.h"
#include "platform/CurlHttpClient.h"
#include "platform/DataDirectory.h"
#include "platform/LocalIdentitySignIn.h"

namespace corvanta {

namespace {

struct OnlineServiceSettingsState {
  OnlineServiceSettings settings;
};

// Replaces the whole of `into`, timeouts included, so a timeout configured without a primary URL
// is lost here. An unreadable file leaves `into` untouched, while a file with problems still
// replaces it with whatever parsed.
void UseDefaultWorldTime(const std::filesystem::path& file, WorldTimeSettings& into) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    CustomDebug::Error("World time sources: " + file.string() + " cannot be read");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  WorldTimeSettings defaults;
  OnlineServiceSettings::ParseWorldTime(text.str(), defaults, &problems);
  for (const std::string& problem : problems) CustomDebug::Error("World time sources: " + file.filename().string() + ": " + problem);
  into = defaults;
}

}  // namespace

const OnlineServiceSettings& CurrentOnlineServiceSettings() {
  return Runtime::Current().State<OnlineServiceSettingsState>().settings;
}

// Assigns into the runtime's own object, so this also changes the world time and adverts values
// that the narrower getters return.
void SetCurrentOnlineServiceSettings(OnlineServiceSettings settings) {
  Runtime::Current().State<OnlineServiceSettingsState>().settings = std::move(settings);
}

const WorldTimeSettings& CurrentWorldTimeSettings() { return CurrentOnlineServiceSettings().worldTime; }

void SetCurrentWorldTimeSettings(WorldTimeSettings settings) {
  Runtime::Current().State<OnlineServiceSettingsState>().settings.worldTime = std::move(settings);
}

const std::string& CurrentAdvertsGameId() { return CurrentOnlineServiceSettings().advertsGameId; }

void SetCurrentAdvertsGameId(std::string gameId) {
  Runtime::Current().State<OnlineServiceSettingsState>().settings.advertsGameId = std::move(gameId);
}

OnlineServiceSettings InstallOnlineServices(const DataDirectory* dataDirectory,
                                            const OnlineServiceSettings::Environment& environment,
                                            const std::filesystem::path* worldTimeDefaults) {
  std::vector<std::string> problems;
  OnlineServiceSettings settings =
      OnlineServiceSettings::Load(dataDirectory ? dataDirectory->Path() : std::filesystem::path(), environment, &problems);
  for (const std::string& problem : problems) CustomDebug::Error("Online settings: " + problem);
  if (!settings.worldTime.Configured() && worldTimeDefaults != nullptr) UseDefaultWorldTime(*worldTimeDefaults, settings.worldTime);
  SetCurrentOnlineServiceSettings(settings);

  SetCurrentHttpClient(std::make_unique<CurlHttpClient>());
  // Fetched only after the new client is set, so both services below are built on that one.
  HttpClient& http = CurrentHttpClient();
  if (settings.cloud.Configured()) {
    SetCurrentCloudBackend(std::make_unique<CloudBackendClient>(http, settings.cloud));
    CustomDebug::Log("Cloud backend at " + settings.cloud.baseUrl + ", title " + settings.cloud.titleId);
  }
  if (settings.identity.Configured()) {
    std::filesystem::path tokenFile;
    // The path stays empty without a data directory, or when File yields no path for the name.
    if (dataDirectory) tokenFile = dataDirectory->File(LocalIdentitySignIn::TokenFileName).value_or(tokenFile);
    SetCurrentSocialSignIn(std::make_unique<LocalIdentitySignIn>(http, settings.identity, tokenFile));
  }
  return settings;
}

}  // namespace corvanta

namespace corvanta {

// Each round waits up to 20 ms for a task and then runs a frame of zero length. The deadline is
// checked only between rounds, so the last one may run past it; with a timeout of 0 no frame runs
// and the pending count is returned at once. No cloud backend counts as nothing left.
std::size_t FinishCloudCalls(Engine& engine, std::chrono::milliseconds timeout) {
  const CloudBackendClient* cloud = CurrentCloudBackend();
  if (cloud == nullptr) return 0;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (cloud->Pending() > 0 && std::chrono::steady_clock::now() < end) {
    engine.GetMainThreadQueue()->WaitForTask(std::chrono::milliseconds(20));
    engine.Step(0);
  }
  if (cloud->Pending() > 0) {
    CustomDebug::Error("The game ended with " + std::to_string(cloud->Pending()) + " cloud calls unanswered");
  }
  return cloud->Pending();
}

}  // namespace corvanta
