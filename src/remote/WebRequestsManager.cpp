/*
 * Opens the game's outside links and runs the in-app review. Links and mails end in GlobalGoToUrl,
 * while RateGame first tries the store's review flow and opens the store page if that fails. The
 * link buttons read LinkSettings, whereas the feedback address comes from RSManager or, without
 * one, from RemoteSettingsController. The component registers itself per Runtime in Awake and
 * leaves the slot in OnDestroy.
 */
#include "remote/WebRequestsManager.h"

#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "persistence/PData.h"
#include "persistence/PlayFabApi.h"
#include "persistence/PlayerData.h"
#include "platform/DeviceInfo.h"
#include "platform/OnlineServices.h"
#include "platform/StoreReview.h"
#include "platform/UrlOpener.h"
#include "remote/GameConstants.h"
#include "remote/LinkSettings.h"
#include "remote/RSManager.h"
#include "remote/RemoteSettingsController.h"

namespace corvanta {

namespace {

struct WebRequestsStatics {
  WebRequestsManager* instance = nullptr;
};

WebRequestsStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<WebRequestsStatics>() : nullptr;
}

// An address that PlainMailAddress rejects is logged and dropped, and the mail then opens with no
// recipient. An address that is simply not set gives the same result without the log line.
std::string FeedbackAddress() {
  const std::string address = RSManager::Instance() != nullptr ? RSManager::Instance()->GetFeedbackEmail()
                                                               : RemoteSettingsController::FeedbackEmail();
  std::string plain = WebRequestsManager::PlainMailAddress(address);
  if (plain.empty() && !address.empty()) {
    CustomDebug::Error("Feedback mail: the support address \"" + address + "\" is not a plain address; the mail has no recipient",
                       LogColor::Red, LogType_::Rate);
  }
  return plain;
}

std::int32_t PlayerScoreOrZero() { return PData::IsInited() ? PlayerData::PlayerScore() : 0; }

std::string CloudPlayerId() { return PlayFabApi::PlayFabId(); }

void OpenStorePage(const std::string& url) { WebRequestsManager::GlobalGoToUrl(url); }

}  // namespace

WebRequestsManager* WebRequestsManager::Instance() {
  WebRequestsStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

// The latest component to wake takes the slot, so OnDestroy checks the owner before clearing it.
void WebRequestsManager::Awake() { Statics()->instance = this; }

void WebRequestsManager::OnDestroy() {
  WebRequestsStatics* statics = Statics();
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

void WebRequestsManager::OnPrivacyClicked() {
  LinkSettings* settings = LinkSettings::Instance();
  if (settings == nullptr) return;
  // The fetched link is stored in the settings holder, so later clicks reuse it; an empty answer
  // is asked for again on the next click. Without a holder the click does nothing.
  if (settings->privacyUrl.empty()) settings->privacyUrl = RemoteSettingsController::GetString(GameConstants::PrivacyUrlKey);
  GoToUrl(settings->privacyUrl);
}

void WebRequestsManager::OnTermsClicked() {
  LinkSettings* settings = LinkSettings::Instance();
  if (settings == nullptr) return;
  if (settings->termsUrl.empty()) settings->termsUrl = RemoteSettingsController::GetString(GameConstants::TermsUrlKey);
  GoToUrl(settings->termsUrl);
}

void WebRequestsManager::GoToUrl(const std::string& url) { GlobalGoToUrl(url); }

void WebRequestsManager::GlobalGoToUrl(const std::string& url) { OpenUrl(url); }

// Mail programs show a "+" in a mailto link as it is, so spaces need the percent form. "a b+c"
// becomes "a+b%2Bc" by form escaping and then "a%20b%2Bc".
std::string WebRequestsManager::MyEscapeURL(std::string_view url) {
  const std::string escaped = EscapeUrl(url);
  std::string out;
  out.reserve(escaped.size());
  for (char c : escaped) {
    if (c == '+') out += "%20";
    else out.push_back(c);
  }
  return out;
}

std::string WebRequestsManager::PlainMailAddress(std::string_view address) {
  // Exactly one "@" is required, with at least one character on each side, and 254 characters at
  // most.
  const std::size_t at = address.find('@');
  if (address.empty() || address.size() > 254 || at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
      address.find('@', at + 1) != std::string_view::npos) {
    return {};
  }
  for (char c : address) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                    c == '-' || c == '+' || c == '@';
    // The characters "?", "&" and "%" fail here, and these are the ones that could start or hide
    // further mailto fields.
    if (!ok) return {};
  }
  return std::string(address);
}

// With 4 stars the body reads as an empty line, "4/5 stars", the device identifier and the score,
// which is 0 while the player data is not loaded.
std::string WebRequestsManager::FeedbackMailUrl(std::optional<int> stars) {
  std::string body = "\n";
  if (stars) body += std::to_string(*stars) + "/5 stars\n";
  body += DeviceInfo::UniqueIdentifier() + "\nScore: " + std::to_string(PlayerScoreOrZero());
  std::string url = "mailto:" + FeedbackAddress() + "?subject=" + MyEscapeURL(FeedbackSubject) + "&body=" + MyEscapeURL(body);
  // The body is the last field of the link, so text appended to the URL still belongs to it. A
  // field added after the body would have to go behind this line.
  if (PlayerData::IsFacebookLogInIsInUse()) url += MyEscapeURL("\nCloud ID: " + CloudPlayerId());
  return url;
}

void WebRequestsManager::SendEmail(int stars) {
  GoToUrl(FeedbackMailUrl(stars));
  // The game counts as rated once the link has been opened; whether the mail is sent is not known
  // here.
  if (PData::IsInited()) PlayerData::SetIsApplicationRated(true);
}

void WebRequestsManager::SendEmail() { GoToUrl(FeedbackMailUrl(std::nullopt)); }

std::string WebRequestsManager::StorePage() const {
  return RATE_LINK_ANDROID.empty() ? CurrentOnlineServiceSettings().storePageUrl : RATE_LINK_ANDROID;
}

void WebRequestsManager::RateGame() {
  ++reviewsAsked_;
  // The answers may come after this scene is gone; the store page does not need it.
  const std::string store = StorePage();
  CurrentStoreReview().RequestReviewFlow([store](StoreReviewError error, std::optional<ReviewInfo> info) {
    if (error != StoreReviewError::NoError) {
      CustomDebug::Error(std::string(ReviewErrorLine) + std::string(StoreReviewErrorName(error)), LogColor::Red, LogType_::Rate);
      // Dropping the info sends a failed request down the same path as an answer without info, so
      // the store page is opened in one place.
      info.reset();
    }
    if (!info) {
      OpenStorePage(store);
      return;
    }
    // The launch has three endings: an error and a review that was not shown both open the store
    // page, and only a shown review leaves the player in the game.
    CurrentStoreReview().LaunchReviewFlow(*info, [store](StoreReviewError launchError, bool shown) {
      if (launchError != StoreReviewError::NoError) {
        CustomDebug::Error(std::string(ReviewErrorLine) + std::string(StoreReviewErrorName(launchError)), LogColor::Red,
                           LogType_::Rate);
        OpenStorePage(store);
      } else if (shown) {
        CustomDebug::Log("Inapp Rate panel shown successfully", LogColor::Green, LogType_::Rate);
      } else {
        OpenStorePage(store);
      }
    });
  });
}

void WebRequestsManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("storePage", StorePage());
  sink.Set("reviewsAsked", reviewsAsked_);
}

}  // namespace corvanta
