#pragma once
// The game's outward links: the privacy policy and the terms of use in the browser, the feedback
// mail in the player's mail application, and the store's in-app review, which falls back to the
// game's store page whenever the review cannot be shown.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace corvanta {

class WebRequestsManager : public Component {
 public:
  static constexpr const char* FeedbackSubject = "Corvanta Rate Feedback";
  static constexpr const char* ReviewErrorLine = "Something wrong with Android Review! Will go to store!\nError: ";

  static WebRequestsManager* Instance();

  // The store page (a setting); empty: the settings' page.
  std::string RATE_LINK_ANDROID;

  void OnPrivacyClicked();
  void OnTermsClicked();
  void GoToUrl(const std::string& url);
  static void GlobalGoToUrl(const std::string& url);
  // The feedback mail with the star line; marks the game rated.
  void SendEmail(int stars);
  // The same mail without the star line.
  void SendEmail();
  // Form escaping, then every "+" as "%20" (a space is %20, a literal plus is already %2B).
  static std::string MyEscapeURL(std::string_view url);
  // The in-app review, or the store page.
  void RateGame();

  // The "mailto:" link the feedback mail opens.
  static std::string FeedbackMailUrl(std::optional<int> stars);
  // A feedback address as remote settings give it, kept only when it is a plain address (so it
  // cannot add its own subject or body to the mail); empty otherwise.
  static std::string PlainMailAddress(std::string_view address);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string StorePage() const;
  int reviewsAsked_ = 0;
};

}  // namespace corvanta
