/*
 * Runs the data settings dialog: an analytics switch and buttons that open prepared request mails.
 * Enabling the dialog calls Init, which reads the stored flag and passes it to ApplySwitch for the
 * caption and colour; FacebookSwitchAnalytics flips that flag and updates the same view. The four
 * data request methods differ only in subject and kind, and go through SendRequest, which collects
 * the identifiers and opens the link built by RequestMailUrl.
 */
#include "ui/DataSettingsPopup.h"

#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "persistence/GDPRData.h"
#include "persistence/PlayFabApi.h"
#include "platform/SocialSignIn.h"
#include "engine/Engine.h"
#include "platform/Attribution.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlOpener.h"
#include "remote/RemoteSettingsController.h"
#include "remote/WebRequestsManager.h"

namespace corvanta {

namespace {

const Color SwitchOn{0, 0.7372549f, 0.3764706f, 1};
const Color SwitchOff{0.42745098f, 0.42745098f, 0.42745098f, 1};

}  // namespace

std::string DataSettingsPopup::MyEscapeURL(std::string_view url) { return WebRequestsManager::MyEscapeURL(url); }

std::string DataSettingsPopup::RequestMailUrl(std::string_view address, std::string_view subject,
                                              std::string_view deviceId, const std::vector<std::string>& lines) {
  // The body starts with a line break and the device id, and each further line brings its own
  // leading break. Subject and body are escaped, so their text cannot end a parameter of the link.
  std::string url = "mailto:" + WebRequestsManager::PlainMailAddress(address) + "?subject=" + MyEscapeURL(subject) + "&body=" +
                    MyEscapeURL("\n" + std::string(deviceId));
  for (const std::string& line : lines) url += MyEscapeURL("\n" + line);
  return url;
}

void DataSettingsPopup::OnEnable() {
  ModalDialog::OnEnable();
  onBack = [this] { TerminageMenu(); };
  Init();
}

void DataSettingsPopup::Init() {
  // An address already set on the dialog wins over the remote one.
  if (termsUrl.empty()) termsUrl = RemoteSettingsController::TermsUrl();
  if (dataSettingsPortrait != nullptr) dataSettingsPortrait->SetActive(true);
  // Both fields may point to the same object; without the comparison this line would hide the
  // layout just shown.
  if (dataSettingsLandscape != nullptr && dataSettingsLandscape != dataSettingsPortrait) dataSettingsLandscape->SetActive(false);
  for (SceneObject* b : {facebookAnalyticsBtnPortrait, facebookAnalyticsBtnLandscape})
    if (b != nullptr) b->SetActive(settings.FacebookAnalytics);
  for (SceneObject* b : {playFabBtnPortrait, playFabBtnLandscape})
    if (b != nullptr) b->SetActive(settings.PlayfabAnalytics);
  const bool disabled = GDPRData::GetBool(GDPRData::FacebookDisabled);
  CustomDebug::Log(std::string("FacebookDisabled: ") + (disabled ? "True" : "False"));
  ApplySwitch(disabled);
}

void DataSettingsPopup::ApplySwitch(bool disabled) {
  // The caption names what a tap will do, not the current state: while analytics is disabled it
  // offers to turn it on.
  const char* caption = disabled ? TurnOnCaption : TurnOffCaption;
  const Color color = disabled ? SwitchOff : SwitchOn;
  for (Text* t : {facebookSwitchAnalyticsTextPortrait, facebookSwitchAnalyticsTextLandscape})
    if (t != nullptr) t->SetText(caption);
  for (Image* i : {facebookSwitchAnalyticsImgPortrait, facebookSwitchAnalyticsImgLandScape})
    if (i != nullptr) i->SetColor(color);
}

void DataSettingsPopup::FacebookSwitchAnalytics() {
  const bool wasDisabled = GDPRData::GetBool(GDPRData::FacebookDisabled);
  GDPRData::SetBool(GDPRData::FacebookDisabled, !wasDisabled);
  ApplySwitch(!wasDisabled);
  // The stored flag means disabled but the SDK calls take enabled, so the old flag is the new
  // setting. If true was stored, false is stored now and both calls receive true.
  const bool enabled = wasDisabled;
  SocialSignIn& sdk = CurrentSocialSignIn();
  sdk.SetAutoLogAppEventsEnabled(enabled);
  sdk.SetAdvertiserIDCollectionEnabled(enabled);
}

// Opens a request mail with the identifiers that match its kind: cloud selects the cloud id,
// otherwise the attribution id is sent. The advertising identifier goes into both.
void DataSettingsPopup::SendRequest(std::string subject, bool cloud) {
  // These values are read now and copied into the task, which does not capture this and so can
  // outlive the dialog.
  const std::string address = RemoteSettingsController::FeedbackEmail();
  const std::string device = DeviceInfo::UniqueIdentifier();
  const std::string cloudId = PlayFabApi::PlayFabId();
  const std::string attributionId = CurrentAttribution().AttributionId();
  // The platform gives the advertising identifier asynchronously: the mail opens in a later frame,
  // when it has come (the dialog may be gone by then).
  Engine::Current().GetMainThreadQueue()->Post([address, device, cloudId, attributionId, subject = std::move(subject),
                                                cloud] {
    const std::string idfa = DeviceInfo::AdvertisingIdentifier();
    // Without the identifier the request stops here with just a log entry.
    if (idfa.empty()) {
      CustomDebug::Log("No advertising identifier: the request mail is not opened");
      return;
    }
    std::vector<std::string> lines;
    if (cloud) lines = {"Cloud ID: " + cloudId, "IDFA: " + idfa};
    else lines = {"IDFA: " + idfa, "AppsFlyer ID: " + attributionId};
    OpenUrl(RequestMailUrl(address, subject, device, lines));
  });
}

void DataSettingsPopup::PlayFabRemoveDataAsync() { SendRequest("Request for Deleting Data", true); }
// The product name is joined into the subject at the tap, so the queued task has no need of the
// dialog's field.
void DataSettingsPopup::PlayFabDownloadDataAsync() { SendRequest("Request for Downloading Data. " + productName, true); }
void DataSettingsPopup::AppsFlyerRemoveDataAsync() { SendRequest("Request for Deleting Data", false); }
void DataSettingsPopup::AppsFlyerDownloadDataAsync() { SendRequest("Request for Downloading Data", false); }

// Ignores the address passed in and opens the terms, from termsUrl or else the remote settings; if
// both are empty nothing opens.
void DataSettingsPopup::GoToURL(const std::string& /*url*/) {
  const std::string url = termsUrl.empty() ? RemoteSettingsController::TermsUrl() : termsUrl;
  if (!url.empty()) OpenUrl(url);
}

void DataSettingsPopup::TerminageMenu() {
  // Destroys the whole menu when one is assigned, otherwise just this dialog's own object. The
  // back action set in OnEnable ends here too.
  SceneObject* root = menu != nullptr ? menu : &Object();
  Destroy(*root);
}

}  // namespace corvanta
