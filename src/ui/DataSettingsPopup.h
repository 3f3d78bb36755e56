#pragma once
// The data settings: the social network's automatic analytics switched off or on, and the player's
// requests for a copy or the deletion of the personal data the cloud backend or the attribution
// service holds. The game sends no request itself: it opens a mail to the support address in the
// player's mail application, carrying the identifiers the service's operator needs.

#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "ui/GDPR_Settings.h"
#include "ui/ModalDialog.h"

namespace corvanta {

class Image;
class SceneObject;
class Text;

class DataSettingsPopup : public ModalDialog {
 public:
  static constexpr const char* TurnOffCaption = "Turn Off";
  static constexpr const char* TurnOnCaption = "Turn On";

  // ---- Scene references (one layout serves both orientations: the screen is always portrait) ----
  SceneObject* menu = nullptr;
  GDPR_Settings settings;
  SceneObject* dataSettingsPortrait = nullptr;
  SceneObject* dataSettingsLandscape = nullptr;
  SceneObject* facebookAnalyticsBtnPortrait = nullptr;
  SceneObject* facebookAnalyticsBtnLandscape = nullptr;
  SceneObject* playFabBtnPortrait = nullptr;
  SceneObject* playFabBtnLandscape = nullptr;
  Image* facebookSwitchAnalyticsImgPortrait = nullptr;
  Image* facebookSwitchAnalyticsImgLandScape = nullptr;
  Text* facebookSwitchAnalyticsTextPortrait = nullptr;
  Text* facebookSwitchAnalyticsTextLandscape = nullptr;
  Text* switchAnalyticsNotificationPortrait = nullptr;
  Text* switchAnalyticsNotificationLandscape = nullptr;
  std::string termsUrl;
  std::string productName = "Corvanta";
  std::vector<Connection> bindings;

  void FacebookSwitchAnalytics();
  void PlayFabRemoveDataAsync();
  void PlayFabDownloadDataAsync();
  void AppsFlyerRemoveDataAsync();
  void AppsFlyerDownloadDataAsync();
  // Form escaping, then every "+" as "%20" (a space reads as a space in every mail application).
  static std::string MyEscapeURL(std::string_view url);
  // Opens the terms of use (the argument is not used).
  void GoToURL(const std::string& url);
  void TerminageMenu();

  // The request mail's link: address, subject, the device identifier, then each line.
  static std::string RequestMailUrl(std::string_view address, std::string_view subject, std::string_view deviceId,
                                    const std::vector<std::string>& lines);

 protected:
  void OnEnable() override;

 private:
  void Init();
  void ApplySwitch(bool disabled);
  // Opens the request mail once the advertising identifier has come; `lines` get it as "IDFA".
  void SendRequest(std::string subject, bool cloud);
};

}  // namespace corvanta
