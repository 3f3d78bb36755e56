#pragma once
// The three links that may change after release, read from the remote settings and cached. An
// empty answer is not cached, so the next read asks again.

#include <string>
#include <string_view>

namespace corvanta {

class RemoteSettingsController {
 public:
  static const std::string& PrivacyUrl();
  static const std::string& TermsUrl();
  static const std::string& FeedbackEmail();
  // Any key, empty when absent; not cached.
  static std::string GetString(std::string_view key);

  // The cached values (of the current runtime).
  static std::string& privacyUrl();
  static std::string& termsUrl();
  static std::string& feedbackEmail();
};

}  // namespace corvanta
