/*
 * Fetch packs the two callbacks into a shared Pending and gives it to Send, whose response handler
 * either delivers the time and clears the failure counter or passes the same Pending to Failed.
 * Failed calls Send again until the counter reaches the limit, so one Fetch can make up to three
 * requests. The handlers capture this, which is why the ids of running requests stay in
 * outstanding_ for the destructor to cancel.
 */
#include "shop/WorldTimeSource.h"

#include <algorithm>
#include <memory>

#include "engine/CustomDebug.h"
#include "engine/Time.h"
#include "platform/HttpDate.h"
#include "platform/OnlineServices.h"

namespace corvanta {

WorldTimeSource::WorldTimeSource(const WorldTimeSettings* settings) : settings_(settings) {}

WorldTimeSource::~WorldTimeSource() {
  // The owner is going: its answers must not arrive at it.
  for (HttpClient::RequestId id : outstanding_) CurrentHttpClient().Cancel(id);
}

const WorldTimeSettings& WorldTimeSource::Settings() const { return settings_ != nullptr ? *settings_ : CurrentWorldTimeSettings(); }

std::string WorldTimeSource::NextUrl() const {
  const WorldTimeSettings& settings = Settings();
  // Without a fallback URL, the third try goes to the primary as well.
  if (connectionRetries_ < 2 || settings.fallbackUrl.empty()) return settings.primaryUrl;
  return settings.fallbackUrl;
}

std::optional<DateTime> WorldTimeSource::FromDateField(const HttpResponse& response) {
  if (!response.Answered()) return std::nullopt;
  const std::optional<std::string> field = response.headers.Find("date");
  if (!field) return std::nullopt;
  // The reference year only places an obsolete two-digit year in its century.
  const std::optional<DateTime> utc = ParseHttpDate(*field, Time::UtcNow().Year());
  if (!utc) return std::nullopt;
  // A field reading 23:30 UTC comes out as 01:30 of the next day, so the shift can move the date
  // too.
  return utc->ToUniversalTime().AddHours(ShiftHours);
}

bool WorldTimeSource::Fetch(OnTime onTime, OnFailure onFailure) {
  if (Exhausted()) return false;
  if (!Settings().Configured()) {
    // Not a failure of the network: this game has no source at all, so there is nothing to retry.
    connectionRetries_ = RetryLimit;
    CustomDebug::Log("No world time source is configured: daily rewards cannot be claimed", LogColor::Grey, LogType_::General);
    if (onFailure) onFailure();
    return false;
  }
  Send(std::make_shared<Pending>(Pending{std::move(onTime), std::move(onFailure)}));
  return true;
}

void WorldTimeSource::Send(std::shared_ptr<Pending> pending) {
  const WorldTimeSettings& settings = Settings();
  const std::string url = NextUrl();
  HttpRequest request;
  request.method = HttpMethod::Get;
  request.url = url;
  // A cache between us and the server would hand back the date of its stored copy.
  request.headers.Add("Cache-Control", "no-cache");
  request.timeout = settings.timeout;
  request.connectTimeout = settings.connectTimeout;
  request.maxResponseBytes = 1u << 20;
  // The handler is built before Send returns the id, so both sides share a box that is filled in
  // afterwards.
  auto id = std::make_shared<HttpClient::RequestId>(0);
  *id = CurrentHttpClient().Send(std::move(request), [this, pending, id, url](const HttpResponse& response) {
    // The finished id leaves the list first, because the branches below may start another request,
    // and Busy() should count only those still running.
    outstanding_.erase(std::remove(outstanding_.begin(), outstanding_.end(), *id), outstanding_.end());
    if (!response.Answered()) {
      Failed(url + ": " + std::string(HttpFailureName(response.failure)) + " (" + response.failureMessage + ")", pending);
      return;
    }
    const std::optional<DateTime> now = FromDateField(response);
    if (!now) {
      const std::optional<std::string> field = response.headers.Find("date");
      // At most 64 characters of the field are quoted, which keeps a long header from flooding the
      // log.
      Failed(url + ": the answer carries " + (field ? "an unreadable date \"" + field->substr(0, 64) + "\"" : "no date"), pending);
      return;
    }
    connectionRetries_ = 0;
    CustomDebug::Log("Current Date Time Is: " + now->ToString(), LogColor::Cyan, LogType_::General);
    if (pending->onTime) pending->onTime(*now);
  });
  outstanding_.push_back(*id);
}

void WorldTimeSource::Failed(const std::string& why, std::shared_ptr<Pending> pending) {
  CustomDebug::Error("World time request failed: " + why, LogColor::Red, LogType_::General);
  ++connectionRetries_;
  // Overlapping fetches raise the same counter. Only the failure that moves it from 2 to 3 runs
  // its onFailure; one that arrives later makes it 4 and ends without a callback.
  if (connectionRetries_ < RetryLimit) {
    Send(std::move(pending));
  } else if (connectionRetries_ == RetryLimit) {
    CustomDebug::Error("World Time hasn't been gotten!", LogColor::Red, LogType_::General);
    if (pending->onFailure) pending->onFailure();
  }
}

}  // namespace corvanta
