/*
 * Keeps one set of hooks per runtime and supplies the parts that need more than a neutral answer:
 * the log line for an empty hook, the refusal of a purchase, and the local save with its
 * replacement.
 */
#include "core/GameServices.h"

#include <exception>

#include "core/FeedbackServices.h"
#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "persistence/SaveLoadManager.h"

namespace corvanta {

namespace detail {
void LogFeatureNotBuilt(std::string_view feature, std::string_view hook) {
  CustomDebug::Log("Not built into this game: " + std::string(feature) + " (" + std::string(hook) + " does nothing)",
                   LogColor::Grey, LogType_::General);
}
}  // namespace detail

GameServices& GameServices::Current() { return Runtime::Current().State<GameServices>(); }

void GameServices::RefuseHardCashPurchase(int price) {
  GameServices& services = Current();
  FeedbackServices::Sound(SoundCue::NotEnoughHardCash);
  services.showNotice(NotEnoughHardCashText(price));
}

std::string GameServices::NotEnoughHardCashText(int price) {
  return "Not enough gems: this costs " + std::to_string(price);
}

void GameServices::SaveLocalData() {
  // The replacement takes the whole call, so it works without a save manager.
  if (const auto& replacement = Current().saveLocalData) {
    replacement();
    return;
  }
  SaveLoadManager* manager = SaveLoadManager::Instance();
  if (manager == nullptr) return;
  // A save runs inside other game steps, so a failed one is logged and the caller's step carries
  // on.
  try {
    manager->SaveLocalData();
  } catch (const std::exception& e) {
    CustomDebug::Error(std::string("Local save failed: ") + e.what(), LogColor::Red, LogType_::General);
  }
}

}  // namespace corvanta
