/*
 * Runs each design loader through one wrapper that gathers errors, then sets up the remote
 * settings, the online services and the HTTP driver command. Any design problem returns before
 * those later steps, so a refused start installs none of them. A remote settings failure is only
 * logged, and the start goes on.
 */
#include "scenes/GameStartup.h"

#include <exception>
#include <vector>

#include "airport/AirportDesign.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "core/Settings.h"
#include "driverapi/DriverCommandRegistry.h"
#include "engine/CustomDebug.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "platform/DataDirectory.h"
#include "platform/HttpDriverCommand.h"
#include "platform/OnlineServices.h"
#include "progression/AchievementCatalog.h"
#include "progression/BoosterCatalog.h"
#include "progression/PrestigeTables.h"
#include "remote/InMemoryRemoteSettings.h"
#include "shop/ShopCatalog.h"

namespace corvanta {

bool PrepareGameStart(std::string* error, bool gameWorldTimeSources, StartEnvironment environment) {
  // Every design file is read before the first scene, and the problems of all of them are told
  // together, so one run shows everything a designer has to mend.
  std::vector<std::string> problems;
  // A design error adds its whole list, one entry per problem; another standard exception adds a
  // single line that begins with the given label.
  auto check = [&problems](const char* what, auto load) {
    try {
      load();
    } catch (const DesignDataError& bad) {
      problems.insert(problems.end(), bad.Errors().begin(), bad.Errors().end());
    } catch (const std::exception& failure) {
      problems.push_back(std::string(what) + " could not be loaded: " + failure.what());
    }
  };
  // The returned objects are ignored: these calls are made for the loading and for what it throws.
  check("the settings and locations", [] { DesignData::Current(); });
  check("the manager kinds", [] { ManagerEntityTypeLoader::Default(); });
  check("the boosters", [] { BoosterCatalog::Current(); });
  check("the shop", [] { ShopCatalog::Current(); });
  check("the prestige tables", [] { PrestigeTables::Current(); });
  check("the achievements", [] { AchievementCatalog::Current(); });
  check("the airport", [] { AirportDesign::Current(); });
  if (!problems.empty()) {
    // The gathered list is wrapped in one more design error just to turn it into a single text. A
    // caller may pass null and get only the false.
    if (error) *error = DesignDataError(std::move(problems)).what();
    return false;
  }
  std::string reason;
  // The reason has its own string, so the caller's error text stays untouched when the start
  // succeeds.
  if (!InstallLocalRemoteSettings(Settings::Asset().remoteSettingsDefaults, &reason)) {
    CustomDebug::Error("Remote settings: " + reason + "; using the defaults");
  }
  const std::filesystem::path worldTimeDefaults = DesignData::DefaultAssetDirectory() / "world_time_sources.json";
  // The path is passed by pointer so that null can mean no game sources; it points to a local that
  // ends with this function.
  InstallOnlineServices(DataDirectory::Current(), environment != nullptr ? environment : DataDirectory::ProcessEnvironment,
                        gameWorldTimeSources ? &worldTimeDefaults : nullptr);
  RegisterHttpDriverCommand(DriverCommandRegistry::Current());
  return true;
}

}  // namespace corvanta
