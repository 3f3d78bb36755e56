/*
 * Refills each key's bucket from the time elapsed since its last call, then takes one token or
 * reports the wait. One mutex covers the whole map, so concurrent calls are counted one by one.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace corvanta::backend {

// For example, 30 a minute gives a capacity of 3 and half a token per second; an empty bucket then
// waits 2 seconds.
RateLimiter::RateLimiter(int perMinute)
    : capacity_(std::max(1.0, perMinute / 10.0)), perSecond_(std::max(perMinute, 1) / 60.0) {}

std::optional<int> RateLimiter::Take(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() > 100000) {
    // Full buckets carry no information: forget them so idle players cost nothing.
    std::erase_if(buckets_, [&](const auto& entry) {
      const double seconds = std::chrono::duration<double>(now - entry.second.updated).count();
      return entry.second.tokens + seconds * perSecond_ >= capacity_;
    });
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{capacity_, now});
  Bucket& b = it->second;
  if (!fresh) {
    const double seconds = std::max(0.0, std::chrono::duration<double>(now - b.updated).count());
    b.tokens = std::min(capacity_, b.tokens + seconds * perSecond_);
    b.updated = now;
  }
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return std::nullopt;
  }
  return std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) / perSecond_)));
}

}  // namespace corvanta::backend
