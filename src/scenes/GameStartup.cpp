#include "scenes/GameStartup.h"

#include <exception>

#include "airport/AirportDesign.h"
#include "core/DesignData.h"
#include "core/DesignDataError.h"
#include "engine/CustomDebug.h"
#include "platform/DataDirectory.h"
#include "platform/OnlineServices.h"
#include "progression/AchievementCatalog.h"
#include "progression/BoosterCatalog.h"
#include "progression/PrestigeTables.h"
#include "remote/InMemoryRemoteSettings.h"

namespace corvanta {

bool PrepareGameStart(std::string* error) {
  try {
    DesignData::Current();
    BoosterCatalog::Current();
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
  InstallOnlineServices(DataDirectory::Current(), DataDirectory::ProcessEnvironment);
  return true;
}

}  // namespace corvanta
