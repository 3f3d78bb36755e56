#pragma once
// Switches the process time zone (TZ) for one test and puts the old setting back afterwards.

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace corvanta::testing_support {

class ScopedTimeZone {
 public:
  // `zone` is a zoneinfo name; `posixRule` says the same in POSIX form, used where the zone
  // database is not installed (it covers the years the tests look at).
  ScopedTimeZone(const std::string& zone, const std::string& posixRule) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    const bool installed = std::filesystem::exists("/usr/share/zoneinfo/" + zone);
    ::setenv("TZ", installed ? zone.c_str() : posixRule.c_str(), 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  static ScopedTimeZone Berlin() { return ScopedTimeZone("Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"); }
  static ScopedTimeZone NewYork() { return ScopedTimeZone("America/New_York", "EST5EDT,M3.2.0,M11.1.0"); }

 private:
  std::optional<std::string> previous_;
};

}  // namespace corvanta::testing_support
