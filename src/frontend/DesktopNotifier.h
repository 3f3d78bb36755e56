#pragma once
// Shows the game's notifications on the desktop through its notification service (libnotify), on
// a thread of its own: the service is reached over the session bus and may be slow or missing, and
// a frame never waits for it. Without a session bus, or without libnotify in the build, nothing is
// shown and the game plays on; the reason is told once.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace corvanta {

class DesktopNotifier {
 public:
  // `report` receives, on the notifier's thread, each problem once (to be posted to the game's log).
  explicit DesktopNotifier(std::function<void(const std::string&)> report);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // Whether this build and this session can show desktop notifications at all.
  static bool Available(std::string* why = nullptr);

  void Show(std::string title, std::string body);

 private:
  void Run();

  std::function<void(const std::string&)> report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::string>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace corvanta
