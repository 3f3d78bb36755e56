/*
 * Hands title and body pairs from the calling thread to one worker thread, which shows them
 * through libnotify. Show only queues a pair under the mutex and wakes the worker; Run takes pairs
 * out one at a time and makes the slow calls with the mutex released. Problems reach the report
 * callback on the worker thread. Destruction sets the stop flag and joins, and pairs still waiting
 * are dropped.
 */
#include "frontend/DesktopNotifier.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(CORVANTA_HAS_LIBNOTIFY)
#include <libnotify/notify.h>
#endif

namespace corvanta {

namespace {
constexpr std::size_t MaxQueued = 16;
}  // namespace

bool DesktopNotifier::Available(std::string* why) {
#if defined(CORVANTA_HAS_LIBNOTIFY)
  // Without a session bus the library would try to start one; a game must not do that.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) return true;
  }
  if (why) *why = "no desktop session bus, so no desktop notifications";
  return false;
#else
  if (why) *why = "this build has no desktop notifications (libnotify was not found)";
  return false;
#endif
}

DesktopNotifier::DesktopNotifier(std::function<void(const std::string&)> report) : report_(std::move(report)) {
  thread_ = std::thread([this] { Run(); });
}

DesktopNotifier::~DesktopNotifier() {
  {
    // Set under the mutex, or the worker could test the flag, miss the change and then sleep
    // through the wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DesktopNotifier::Show(std::string title, std::string body) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Drops the longest waiting pair once 16 are queued, so a slow service cannot make the queue
    // grow without bound.
    if (queue_.size() >= MaxQueued) queue_.pop_front();
    queue_.emplace_back(std::move(title), std::move(body));
  }
  wake_.notify_one();
}

void DesktopNotifier::Run() {
  bool started = false;
  bool failed = false;
  std::string lastError;
  while (true) {
    std::pair<std::string, std::string> next;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) break;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // After a lasting failure the loop still empties the queue, without trying or reporting again.
    if (failed) continue;
    std::string why;
    if (!Available(&why)) {
      failed = true;
      if (report_) report_(why);
      continue;
    }
#if defined(CORVANTA_HAS_LIBNOTIFY)
    if (!started) {
      if (!notify_init("Corvanta")) {
        failed = true;
        if (report_) report_("the desktop notification service could not be started");
        continue;
      }
      started = true;
    }
    NotifyNotification* notice = notify_notification_new(next.first.c_str(), next.second.c_str(), "dialog-information");
    GError* error = nullptr;
    if (!notify_notification_show(notice, &error)) {
      const std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown error";
      // One report per kind of failure; a missing daemon fails every time the same way.
      if (text != lastError && report_) report_("a desktop notification could not be shown: " + text);
      // Only the latest text is remembered, so a run of equal failures is told once.
      lastError = text;
    }
    if (error != nullptr) g_error_free(error);
    g_object_unref(G_OBJECT(notice));
#endif
  }
#if defined(CORVANTA_HAS_LIBNOTIFY)
  if (started) notify_uninit();
#else
  (void)started;
  (void)lastError;
#endif
}

}  // namespace corvanta
