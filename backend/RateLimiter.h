#pragma once
// Token buckets by key (a player, a provider identity): `perMinute` calls a minute on average, with
// a burst of a tenth of that (at least one). A refused call learns how many whole seconds to wait.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace corvanta::backend {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RateLimiter(int perMinute);

  // nullopt when the call may go ahead (and is counted), else the seconds until it may.
  std::optional<int> Take(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point updated;
  };
  double capacity_;
  double perSecond_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace corvanta::backend
