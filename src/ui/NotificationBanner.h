#pragma once
// A notification that arrives while the game runs, shown as a banner across the top of the screen
// for a few seconds (a tap puts it away). Several in a row are shown one after the other.

#include <deque>
#include <string>
#include <utility>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Button;
class NotificationsManager;
class Text;

class NotificationBanner : public Component {
 public:
  static constexpr double ShowSeconds = 4.0;
  static constexpr std::size_t MaxWaiting = 5;

  NotificationsManager* notifications = nullptr;
  SceneObject* banner = nullptr;
  Text* titleText = nullptr;
  Text* messageText = nullptr;
  Button* dismissButton = nullptr;

  void Show(const std::string& title, const std::string& message);
  void Dismiss();
  bool IsShowing() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ShowNext();
  std::deque<std::pair<std::string, std::string>> waiting_;
  double shownFor_ = 0;
  Connection shown_;
  Connection dismiss_;
};

}  // namespace corvanta
