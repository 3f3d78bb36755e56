/*
 * Makes the calls to the cloud backend and brings the answers back to the callers. The sign-in,
 * read and write methods go through Run, which builds a Call with its body and result reader, then
 * Submit, which checks configuration and sign-in, and Attempt, which posts it. OnAnswer parses the
 * reply and either ends the call or sends it again after RetryDelay. Reads and sign-ins go out at
 * once, while writes share one queue and leave one at a time, in the order made. A sign-in must
 * have succeeded before other calls, because its ticket is copied into them at Submit.
 */
#include "platform/CloudBackendClient.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <utility>

#include "engine/Engine.h"
#include "engine/Runtime.h"

namespace corvanta {

namespace {

using nlohmann::json;
using Milliseconds = std::chrono::milliseconds;

// Codes after which even a write is sent again, whatever the error says about having been applied.
bool SafeToRepeatCode(int errorCode) {
  switch (errorCode) {
    case CloudErrorCode::APIClientRequestRateLimitExceeded:
    case CloudErrorCode::APIConcurrentRequestLimitExceeded:
    case CloudErrorCode::ConcurrentEditError:
    case CloudErrorCode::DataUpdateRateExceeded:
    case CloudErrorCode::DownstreamServiceUnavailable:
    case CloudErrorCode::ServiceUnavailable:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The client's working state. It is held by a shared_ptr so that callbacks given to the HTTP
// client and the main-thread queue can keep weak pointers: once the client is gone, a late answer
// finds nothing and is dropped.
struct CloudBackendClient::Impl : std::enable_shared_from_this<Impl> {
  struct Call {
    std::string operation;
    std::string body;
    bool needsTicket = true;
    bool idempotent = true;
    bool write = false;
    bool login = false;
    int attempts = 0;
    // The session the call was made in: a sign-out after it was made does not stop it (the last
    // save of the account being left still lands).
    std::string ticket;
    std::function<void(const json& data)> succeed;  // reads the result, then the caller's callback
    CloudFailure fail;
  };

  HttpClient& http;
  CloudBackendSettings settings;
  std::shared_ptr<MainThreadQueue> queue;
  std::string sessionTicket;
  std::string playerId;
  std::function<void()> sessionLost;
  std::function<double()> jitter;
  std::minstd_rand jitterSource{std::random_device{}()};
  std::deque<std::shared_ptr<Call>> writes;  // front: the one on its way
  std::size_t pending = 0;

  Impl(HttpClient& client, CloudBackendSettings s, std::shared_ptr<MainThreadQueue> q)
      : http(client), settings(std::move(s)), queue(std::move(q)) {}

  double Jitter() {
    if (jitter) return std::clamp(jitter(), 0.0, 1.0);
    return std::uniform_real_distribution<double>(0.0, 1.0)(jitterSource);
  }

  // Ends a call with an error that needed no request, on the next drain of the queue.
  void FailLater(const std::shared_ptr<Call>& call, CloudError error) {
    std::weak_ptr<Impl> weak = weak_from_this();
    // Posted instead of called directly, so the failure callback does not run inside the method
    // that made the call.
    const bool posted = queue && queue->Post([weak, call, error = std::move(error)] {
      if (auto self = weak.lock()) self->End(call, nullptr, &error);
    });
    if (!posted) End(call, nullptr, nullptr);
  }

  void Submit(std::shared_ptr<Call> call) {
    ++pending;
    if (!settings.Configured()) {
      return FailLater(call, CloudError::Local(CloudErrorCode::UnknownError, "NotConfigured",
                                               "the cloud backend is not configured (no base URL or title id)"));
    }
    if (call->needsTicket && sessionTicket.empty()) {
      return FailLater(call, CloudError::Local(CloudErrorCode::NotAuthenticated, "NotAuthenticated",
                                               "the client is not signed in to the cloud backend"));
    }
    call->ticket = sessionTicket;
    if (call->write) {
      // The write on its way stays at the front until it ends. With one under way, a second makes
      // the size 2 and returns here; End sends it later.
      writes.push_back(call);
      if (writes.size() > 1) return;  // waits for the one ahead of it
    }
    Attempt(call, Milliseconds(0));
  }

  void Attempt(const std::shared_ptr<Call>& call, Milliseconds delay) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = settings.OperationUrl(call->operation);
    request.body = call->body;
    request.headers.Set("Content-Type", "application/json");
    if (call->needsTicket) request.headers.Set("X-Authorization", call->ticket);
    request.timeout = settings.timeout;
    request.connectTimeout = settings.connectTimeout;
    request.delay = delay;
    // Counts requests sent, the first included, so RetryDelay sees 1 after the first failure.
    ++call->attempts;
    std::weak_ptr<Impl> weak = weak_from_this();
    http.Send(std::move(request), [weak, call](const HttpResponse& response) {
      if (auto self = weak.lock()) self->OnAnswer(call, response);
    });
  }

  void OnAnswer(const std::shared_ptr<Call>& call, const HttpResponse& response) {
    CloudReply reply = ParseCloudReply(response);
    if (reply.Ok()) return End(call, &*reply.data, nullptr);
    CloudError& error = reply.error;
    // A rejected ticket ends the session for the whole client and is not retried, since the same
    // ticket would go out again. A failed sign-in is left out: it used no ticket and says nothing
    // about a session already held.
    if (error.errorCode == CloudErrorCode::NotAuthenticated && error.httpCode == 401 && !call->login) {
      const bool had = !sessionTicket.empty();
      sessionTicket.clear();
      playerId.clear();
      // The handler runs after the session is cleared, so it sees the client signed out, and only
      // if there was a session, so several calls refused together report the loss once.
      if (had && sessionLost) sessionLost();
      return End(call, nullptr, &error);
    }
    // A write being retried stays at the front of writes, so later writes wait through its delays
    // and cannot overtake it.
    if (auto wait = RetryDelay(error, call->idempotent, call->attempts, settings.retry, Jitter())) {
      return Attempt(call, *wait);
    }
    End(call, nullptr, &error);
  }

  void End(const std::shared_ptr<Call>& call, const json* data, const CloudError* error,
           std::optional<CloudError> local = std::nullopt) {
    if (local) error = &*local;
    if (pending > 0) --pending;
    if (data) call->succeed(*data);
    else if (error && call->fail) call->fail(*error);
    // This has to follow the callback: a write made inside it sees this one still at the front and
    // queues up behind. Popped earlier, that write would be sent by Submit and again below. A
    // write that failed its checks was never queued, so the comparison with the front leaves the
    // queue alone.
    if (call->write && !writes.empty() && writes.front() == call) {
      writes.pop_front();
      // The next write goes out now (one that can no longer be sent ends at once and lets the next go).
      if (!writes.empty()) Attempt(writes.front(), Milliseconds(0));
    }
  }

  template <typename Result>
  void Run(std::string operation, const json& body, bool needsTicket, bool write,
           std::optional<Result> (*read)(const json&, std::string*), CloudSuccess<Result> done, CloudFailure failed) {
    auto call = std::make_shared<Call>();
    call->operation = std::move(operation);
    // The body is turned into text once, so each retry sends the same bytes. Invalid UTF-8 is
    // replaced, where the default would throw.
    call->body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    call->needsTicket = needsTicket;
    call->write = write;
    call->idempotent = !write;
    call->login = !needsTicket;
    call->fail = failed;
    std::weak_ptr<Impl> weak = weak_from_this();
    call->succeed = [weak, read, done = std::move(done), failed](const json& data) {
      std::string why;
      std::optional<Result> result = read(data, &why);
      if (!result) {
        if (failed) failed(CloudError::Local(CloudErrorCode::JsonParseError, "JsonParseError", why, true));
        return;
      }
      if constexpr (std::is_same_v<Result, LoginResult>) {
        // Only the sign-ins answer with a LoginResult: the session is theirs.
        if (auto self = weak.lock()) {
          // Stored before done runs, so the caller can make signed-in calls from its callback.
          self->sessionTicket = result->sessionTicket;
          self->playerId = result->playerId;
        }
      }
      if (done) done(*result);
    };
    Submit(std::move(call));
  }
};

CloudBackendClient::CloudBackendClient(HttpClient& http, CloudBackendSettings settings, std::shared_ptr<MainThreadQueue> queue)
    : impl_(std::make_shared<Impl>(http, std::move(settings),
                                   queue ? std::move(queue) : Engine::Current().GetMainThreadQueue())) {}

// Writes still waiting in the queue are not sent, and answers on their way run no callback, unless
// a callback is holding Impl at that moment.
CloudBackendClient::~CloudBackendClient() = default;

const CloudBackendSettings& CloudBackendClient::Settings() const { return impl_->settings; }
bool CloudBackendClient::IsConfigured() const { return impl_->settings.Configured(); }
bool CloudBackendClient::IsClientLoggedIn() const { return !impl_->sessionTicket.empty(); }
const std::string& CloudBackendClient::PlayerId() const { return impl_->playerId; }
std::size_t CloudBackendClient::Pending() const { return impl_->pending; }

// Calls already submitted keep their own ticket and go on. The session-lost handler is not called;
// it is kept for a session the backend rejects.
void CloudBackendClient::ForgetSession() {
  impl_->sessionTicket.clear();
  impl_->playerId.clear();
}

void CloudBackendClient::SetSessionLostHandler(std::function<void()> handler) { impl_->sessionLost = std::move(handler); }
void CloudBackendClient::SetJitterSource(std::function<double()> source) { impl_->jitter = std::move(source); }

std::optional<std::chrono::milliseconds> CloudBackendClient::RetryDelay(const CloudError& error, bool idempotent,
                                                                        int attempt, const CloudRetryPolicy& policy,
                                                                        double jitter) {
  // attempt counts the requests already sent: with maxAttempts 3, the third failure ends the call.
  if (attempt >= policy.maxAttempts) return std::nullopt;
  bool repeat = false;
  if (SafeToRepeatCode(error.errorCode) || error.httpCode == 429) repeat = true;
  else if (error.errorCode == CloudErrorCode::ConnectionError) repeat = idempotent || !error.maybeApplied;
  else if (error.httpCode >= 500) repeat = idempotent || !error.maybeApplied;
  if (!repeat) return std::nullopt;
  if (error.retryAfterSeconds) {
    // Rounded up so that the wait is not cut short: 1.2345 seconds becomes 1235 ms.
    const auto asked = Milliseconds(static_cast<std::int64_t>(std::ceil(*error.retryAfterSeconds * 1000.0)));
    // Waiting longer than the policy allows would hold the call far beyond what the game expects.
    if (asked > policy.maxDelay) return std::nullopt;
    return asked;
  }
  // The step doubles with each attempt. With baseDelay 500 ms and maxDelay 8000 ms, attempt 3
  // gives 500 * 4 = 2000; a jitter of 0.5 makes that 2000 * 0.75 = 1500 ms. The exponent stops at
  // 20 before maxDelay caps the step.
  const double base = static_cast<double>(policy.baseDelay.count()) * std::ldexp(1.0, std::min(attempt - 1, 20));
  const double capped = std::min(base, static_cast<double>(policy.maxDelay.count()));
  // "Equal jitter": at least half the step, so retries spread out without collapsing to nothing.
  return Milliseconds(static_cast<std::int64_t>(capped * (0.5 + 0.5 * std::clamp(jitter, 0.0, 1.0))));
}

void CloudBackendClient::LoginWithFacebook(LoginWithFacebookRequest request, CloudSuccess<LoginResult> done,
                                           CloudFailure failed) {
  // A title id set by the caller wins over the one in the settings.
  if (request.titleId.empty()) request.titleId = impl_->settings.titleId;
  impl_->Run<LoginResult>("LoginWithFacebook", request.ToJson(), false, false, ReadLoginResult, std::move(done),
                          std::move(failed));
}

void CloudBackendClient::LoginWithGoogleAccount(LoginWithGoogleAccountRequest request, CloudSuccess<LoginResult> done,
                                                CloudFailure failed) {
  if (request.titleId.empty()) request.titleId = impl_->settings.titleId;
  impl_->Run<LoginResult>("LoginWithGoogleAccount", request.ToJson(), false, false, ReadLoginResult, std::move(done),
                          std::move(failed));
}

// A read does not wait for queued writes, so it can return data from before a save made just
// earlier.
void CloudBackendClient::GetUserData(GetUserDataRequest request, CloudSuccess<GetUserDataResult> done, CloudFailure failed) {
  impl_->Run<GetUserDataResult>("GetUserData", request.ToJson(), true, false, ReadGetUserDataResult, std::move(done),
                                std::move(failed));
}

void CloudBackendClient::UpdateUserData(UpdateUserDataRequest request, CloudSuccess<UpdateUserDataResult> done,
                                        CloudFailure failed) {
  impl_->Run<UpdateUserDataResult>("UpdateUserData", request.ToJson(), true, true, ReadUpdateUserDataResult,
                                   std::move(done), std::move(failed));
}

// Waits in the same queue as data and statistics writes, so a slow save delays a name change.
void CloudBackendClient::UpdateUserTitleDisplayName(UpdateUserTitleDisplayNameRequest request,
                                                    CloudSuccess<UpdateUserTitleDisplayNameResult> done,
                                                    CloudFailure failed) {
  impl_->Run<UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", request.ToJson(), true, true,
                                               ReadUpdateUserTitleDisplayNameResult, std::move(done), std::move(failed));
}

void CloudBackendClient::UpdatePlayerStatistics(UpdatePlayerStatisticsRequest request,
                                                CloudSuccess<UpdatePlayerStatisticsResult> done, CloudFailure failed) {
  impl_->Run<UpdatePlayerStatisticsResult>("UpdatePlayerStatistics", request.ToJson(), true, true,
                                           ReadUpdatePlayerStatisticsResult, std::move(done), std::move(failed));
}

void CloudBackendClient::GetLeaderboard(GetLeaderboardRequest request, CloudSuccess<LeaderboardResult> done,
                                        CloudFailure failed) {
  impl_->Run<LeaderboardResult>("GetLeaderboard", request.ToJson(), true, false, ReadLeaderboardResult, std::move(done),
                                std::move(failed));
}

void CloudBackendClient::GetLeaderboardAroundPlayer(GetLeaderboardAroundPlayerRequest request,
                                                    CloudSuccess<LeaderboardResult> done, CloudFailure failed) {
  impl_->Run<LeaderboardResult>("GetLeaderboardAroundPlayer", request.ToJson(), true, false, ReadLeaderboardResult,
                                std::move(done), std::move(failed));
}

void CloudBackendClient::GetFriendLeaderboard(GetFriendLeaderboardRequest request, CloudSuccess<LeaderboardResult> done,
                                              CloudFailure failed) {
  impl_->Run<LeaderboardResult>("GetFriendLeaderboard", request.ToJson(), true, false, ReadLeaderboardResult,
                                std::move(done), std::move(failed));
}

namespace {
struct CloudBackendState {
  std::unique_ptr<CloudBackendClient> client;
};
}  // namespace

// Null until a client is set; callers must check.
CloudBackendClient* CurrentCloudBackend() { return Runtime::Current().State<CloudBackendState>().client.get(); }

// The former client is destroyed here, with its session and waiting writes.
void SetCurrentCloudBackend(std::unique_ptr<CloudBackendClient> client) {
  Runtime::Current().State<CloudBackendState>().client = std::move(client);
}

}  // namespace corvanta
