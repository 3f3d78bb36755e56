#pragma once
// The real location scene with the shop's parts, a scripted HTTP client whose time sources answer
// with the world time the test sets (or not at all), and the scripted advertising service.

#include <optional>
#include <string>

#include "core/ChainGame.h"
#include "platform/AdvertsScripted.h"
#include "platform/HttpDate.h"
#include "platform/OnlineServices.h"
#include "platform/Preferences.h"
#include "platform/ScriptedHttpClient.h"
#include "shop/AdsManager.h"
#include "shop/DailyRewardClock.h"
#include "shop/DailyRewardsController.h"
#include "shop/ShopManager.h"

namespace corvanta::shop_test {

class ShopScene : public chain_test::ChainGame {
 protected:
  static constexpr const char* Primary = "https://time.test/primary";
  static constexpr const char* Fallback = "https://time.test/fallback";

  ShopScene() {
    AdsManager::InstallWatchAdEntry();
    WorldTimeSettings settings;
    settings.primaryUrl = Primary;
    settings.fallbackUrl = Fallback;
    SetCurrentWorldTimeSettings(settings);
    auto http = std::make_unique<ScriptedHttpClient>();
    http_ = http.get();
    http_->SetResponder([this](const HttpRequest&) -> std::optional<HttpResponse> {
      if (down_) return ScriptedHttpClient::Failure(HttpFailure::CouldNotConnect, "refused");
      HttpHeaders headers;
      if (dateField_) headers.Add("Date", *dateField_);
      return ScriptedHttpClient::Reply(200, "", headers);
    });
    SetCurrentHttpClient(std::move(http));
    SetWorldTime(DateTime(2024, 3, 10, 10, 0, 0, 0, DateTimeKind::Utc));
  }

  // The time sources' clock (UTC); the game's world time is this two hours on.
  void SetWorldTime(DateTime utc) {
    worldUtc_ = utc;
    dateField_ = FormatHttpDate(utc);
  }
  void AdvanceWorldTime(TimeSpan span) { SetWorldTime(worldUtc_ + span); }
  DateTime WorldTime() const { return worldUtc_.AddHours(2); }
  void SetDateField(std::optional<std::string> field) { dateField_ = std::move(field); }
  void SetSourcesDown(bool down) { down_ = down; }

  // A return to the game: the calendar asks the time sources again.
  void PauseAndResume() {
    GetEngine().SendApplicationPause(true);
    GetEngine().SendApplicationPause(false);
    Frames(3);
  }

  DailyRewardsController& Calendar() { return *DailyRewardsController::Instance(); }
  ShopManager& Shop() { return *ShopManager::Instance(); }
  AdsManager& Ads() { return *AdsManager::Instance(); }
  ScriptedAdvertService& Adverts() { return dynamic_cast<ScriptedAdvertService&>(CurrentAdverts()); }
  ScriptedHttpClient& Http() { return *http_; }
  int Requests() const { return static_cast<int>(http_->Requests().size()); }

  ScriptedHttpClient* http_ = nullptr;
  DateTime worldUtc_;
  std::optional<std::string> dateField_;
  bool down_ = false;
};

}  // namespace corvanta::shop_test
