/*
 * Puts a per-runtime cache in front of CurrentRemoteSettings for the three links. A getter passes
 * its cache field and key to ReadCached, which fetches through GetString only while the field is
 * empty.
 */
#include "remote/RemoteSettingsController.h"

#include "engine/Runtime.h"
#include "remote/GameConstants.h"
#include "remote/IRemoteSettings.h"

namespace corvanta {
namespace {

struct RemoteSettingsCache {
  std::string privacyUrl;
  std::string termsUrl;
  std::string feedbackEmail;
};

RemoteSettingsCache& Cache() { return Runtime::Current().State<RemoteSettingsCache>(); }

// Once filled, a field is kept even when new settings are installed. Emptying it through the
// lower-case accessors makes the next read fetch again.
const std::string& ReadCached(std::string& cached, std::string_view key) {
  if (cached.empty()) cached = RemoteSettingsController::GetString(key);
  return cached;
}

}  // namespace

std::string RemoteSettingsController::GetString(std::string_view key) {
  // An absent key and a key set to empty text look the same to callers.
  return CurrentRemoteSettings().GetString(key).value_or(std::string());
}

const std::string& RemoteSettingsController::PrivacyUrl() {
  return ReadCached(Cache().privacyUrl, GameConstants::PrivacyUrlKey);
}
const std::string& RemoteSettingsController::TermsUrl() {
  return ReadCached(Cache().termsUrl, GameConstants::TermsUrlKey);
}
const std::string& RemoteSettingsController::FeedbackEmail() {
  return ReadCached(Cache().feedbackEmail, GameConstants::FeedbackEmailKey);
}

std::string& RemoteSettingsController::privacyUrl() { return Cache().privacyUrl; }
std::string& RemoteSettingsController::termsUrl() { return Cache().termsUrl; }
std::string& RemoteSettingsController::feedbackEmail() { return Cache().feedbackEmail; }

}  // namespace corvanta
