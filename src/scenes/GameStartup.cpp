#include "scenes/GameStartup.h"

#include <exception>

#include "airport/AirportDesign.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "engine/CustomDebug.h"
#include "platform/DataDirectory.h"
#include "driver/DriverCommandRegistry.h"
#include "platform/HttpDriverCommand.h"
#include "platform/OnlineServices.h"
#include "progression/AchievementCatalog.h"
#include "progression/BoosterCatalog.h"
#include "progression/PrestigeTables.h"
#include "shop/AdsManager.h"
#include "shop/ShopCatalog.h"
#include "remote/InMemoryRemoteSettings.h"

namespace corvanta {

bool PrepareGameStart(std::string* error, bool gameWorldTimeSources) {
  try {
    DesignData::Current();
    BoosterCatalog::Current();
    ShopCatalog::Current();
    PrestigeTables::Current();
    AchievementCatalog::Current();
    AirportDesign::Current();
  } catch (const DesignDataError& bad) {
    if (error) *error = bad.what();
    return false;
  } catch (const std::exception& failure) {
    if (error) *error = std::string("design data could not be loaded: ") + failure.what();
    return false;
  }
  std::string reason;
  if (!InstallLocalRemoteSettings(&reason)) {
    CustomDebug::Error("Remote settings: " + reason + "; using the defaults");
  }
  const std::filesystem::path worldTimeDefaults = DesignData::DefaultAssetDirectory() / "world_time_sources.json";
  InstallOnlineServices(DataDirectory::Current(), DataDirectory::ProcessEnvironment, gameWorldTimeSources ? &worldTimeDefaults : nullptr);
  AdsManager::InstallWatchAdEntry();
  RegisterHttpDriverCommand(DriverCommandRegistry::Current());
  return true;
}

}  // namespace corvanta
