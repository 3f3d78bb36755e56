// Desktop notifications: never without a session bus, and a bus that does not answer is told once
// without holding up the caller.
#ifdef CORVANTA_HAS_FRONTEND

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/DesktopNotifier.h"

namespace corvanta {
namespace {

// Takes the bus address out of the environment and points the runtime directory at a missing path,
// then checks that two messages shown lead to a single report. ScopedEnv keeps the old value, if
// there was one, and its destructor puts it back or unsets the variable. It stores the name as a
// bare pointer, so the name must outlive the guard.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopNotifierTest, WithoutASessionBusNothingIsTriedAndTheReasonIsToldOnce) {
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  ScopedEnv runtime("XDG_RUNTIME_DIR", "/nonexistent-corvanta-runtime");
  std::string why;
  EXPECT_FALSE(DesktopNotifier::Available(&why));
  EXPECT_FALSE(why.empty());
  std::mutex mutex;
  std::vector<std::string> reports;
  {
    DesktopNotifier notifier([&](const std::string& r) {
      std::lock_guard<std::mutex> lock(mutex);
      reports.push_back(r);
    });
    notifier.Show("Make more suits", "one");
    notifier.Show("Make more suits", "two");
    // The report may arrive after Show has returned, so it is polled for every 5 ms, for 5 s at
    // the longest.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (!reports.empty()) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Counted after the notifier's block has ended, so a second report made during its destruction
  // would fail here too.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], why);
}

}  // namespace
}  // namespace corvanta

#endif  // CORVANTA_HAS_FRONTEND
