/*
 * Queues incoming notifications and shows them one at a time. Show adds to the queue and starts it
 * if the banner is idle; Update times the visible one, and Dismiss, reached by timeout or tap,
 * hides it and moves on to the next.
 */
#include "ui/NotificationBanner.h"

#include "engine/Button.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "services/NotificationsManager.h"

namespace corvanta {

void NotificationBanner::Awake() {
  if (notifications != nullptr) {
    shown_ = notifications->OnNotificationShownEvent.Subscribe(
        [this](const std::string& title, const std::string& message) { Show(title, message); });
  }
  if (dismissButton != nullptr) dismiss_ = dismissButton->onClick.Subscribe([this] { Dismiss(); });
  if (banner != nullptr) banner->SetActive(false);
}

void NotificationBanner::OnDestroy() {
  shown_.Disconnect();
  dismiss_.Disconnect();
}

bool NotificationBanner::IsShowing() const { return banner != nullptr && banner->ActiveSelf(); }

void NotificationBanner::Show(const std::string& title, const std::string& message) {
  // A full queue drops its oldest entry. The visible message has already left the queue, so one
  // shown and five waiting can coexist.
  if (waiting_.size() >= MaxWaiting) waiting_.pop_front();
  waiting_.emplace_back(title, message);
  if (!IsShowing()) ShowNext();
}

void NotificationBanner::ShowNext() {
  if (banner == nullptr || waiting_.empty()) return;
  // A copy, not a reference, because pop_front destroys the entry before the texts are set.
  const auto [title, message] = waiting_.front();
  waiting_.pop_front();
  if (titleText != nullptr) titleText->SetText(title);
  if (messageText != nullptr) messageText->SetText(message);
  shownFor_ = 0;
  banner->SetActive(true);
}

void NotificationBanner::Dismiss() {
  if (banner != nullptr) banner->SetActive(false);
  // With nothing waiting this returns at once and the banner stays hidden.
  ShowNext();
}

void NotificationBanner::Update() {
  if (!IsShowing()) return;
  // Real seconds: a banner reads the same at any time scale.
  shownFor_ += Time::UnscaledDeltaTime();
  if (shownFor_ >= ShowSeconds) Dismiss();
}

void NotificationBanner::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("showing", IsShowing());
  sink.Set("title", titleText != nullptr ? titleText->GetText() : std::string());
  sink.Set("waiting", waiting_.size());
}

}  // namespace corvanta
