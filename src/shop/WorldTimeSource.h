#pragma once
// The world time of the daily rewards: an HTTP GET of the primary time source (twice) and then
// the fallback, read from the answer's date field, shifted 2 hours on as every stored claim moment
// is. The failure counter belongs to the component that owns the source and is shared by all its
// fetches: only an answer sets it back to 0, and after the third failure without an answer between
// no further request is made while the source lives. An answer without a readable date counts as
// a failure: a world time that cannot be read is no world time, and the device clock never
// stands in for it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "platform/HttpClient.h"
#include "platform/OnlineServiceSettings.h"

namespace corvanta {

class WorldTimeSource {
 public:
  static constexpr int RetryLimit = 3;
  static constexpr double ShiftHours = 2;

  using OnTime = std::function<void(DateTime)>;
  using OnFailure = std::function<void()>;

  // `settings` null: the current runtime's (CurrentWorldTimeSettings()).
  explicit WorldTimeSource(const WorldTimeSettings* settings = nullptr);
  ~WorldTimeSource();
  WorldTimeSource(const WorldTimeSource&) = delete;
  WorldTimeSource& operator=(const WorldTimeSource&) = delete;

  // Starts a fetch. `onTime` runs with the shifted world time when an answer comes; `onFailure`
  // when a failure of this fetch brings the counter to the limit. A fetch started at the limit
  // sends nothing and reports nothing (false). Without any source configured there is nothing to
  // try: the counter goes to the limit and `onFailure` runs at once (false).
  bool Fetch(OnTime onTime, OnFailure onFailure);

  int ConnectionRetries() const { return connectionRetries_; }
  bool Exhausted() const { return connectionRetries_ >= RetryLimit; }
  bool Busy() const { return !outstanding_.empty(); }
  // The URL the next request goes to: the primary while the counter is 0 or 1, else the fallback.
  std::string NextUrl() const;

  // The shifted world time in a date field's text, or nothing (malformed, absent).
  static std::optional<DateTime> FromDateField(const HttpResponse& response);

 private:
  struct Pending {
    OnTime onTime;
    OnFailure onFailure;
  };
  void Send(std::shared_ptr<Pending> pending);
  void Failed(const std::string& why, std::shared_ptr<Pending> pending);
  const WorldTimeSettings& Settings() const;

  const WorldTimeSettings* settings_;
  int connectionRetries_ = 0;
  std::vector<HttpClient::RequestId> outstanding_;
};

}  // namespace corvanta
