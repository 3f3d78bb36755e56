/*
 * Registers the first RSManager of a Runtime as its instance and keeps that object across scene
 * loads. Awake settles which copy stays, Start then fills the three links from
 * RemoteSettingsController, and the getters ask again for a link that is still empty.
 */
#include "remote/RSManager.h"

#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "remote/RemoteSettingsController.h"

namespace corvanta {

namespace {

struct RSManagerStatics {
  RSManager* instance = nullptr;
};

RSManagerStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<RSManagerStatics>() : nullptr;
}

// Fills the component's own field on the first non-empty answer; after that the field wins, even
// if the remote value changes.
const std::string& Read(std::string& own, const std::string& (*controller)()) {
  if (own.empty()) own = controller();
  return own;
}

}  // namespace

RSManager* RSManager::Instance() {
  RSManagerStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

void RSManager::Awake() {
  RSManagerStatics& statics = *Statics();
  if (statics.instance != nullptr && statics.instance != this) {
    // Destroy is only requested here, so the flag makes Start return early should it still run on
    // this copy.
    isDuplicate_ = true;
    Destroy(Object());
    return;
  }
  statics.instance = this;
}

void RSManager::Start() {
  if (isDuplicate_) return;
  DontDestroyOnLoad(Object());
  privacyUrl = RemoteSettingsController::PrivacyUrl();
  termsUrl = RemoteSettingsController::TermsUrl();
  feedbackEmail = RemoteSettingsController::FeedbackEmail();
}

void RSManager::OnDestroy() {
  RSManagerStatics* statics = Statics();
  // A duplicate is destroyed too, and it must not clear the slot of the copy that stays.
  if (statics != nullptr && statics->instance == this) statics->instance = nullptr;
}

const std::string& RSManager::GetFeedbackEmail() { return Read(feedbackEmail, &RemoteSettingsController::FeedbackEmail); }
const std::string& RSManager::GetPrivacy() { return Read(privacyUrl, &RemoteSettingsController::PrivacyUrl); }
const std::string& RSManager::GetTerms() { return Read(termsUrl, &RemoteSettingsController::TermsUrl); }

void RSManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("privacyUrl", privacyUrl);
  sink.Set("termsUrl", termsUrl);
  sink.Set("feedbackEmail", feedbackEmail);
}

}  // namespace corvanta
