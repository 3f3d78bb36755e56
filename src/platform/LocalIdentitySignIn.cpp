/*
 * Signs a player in with an identity provider over HTTP and keeps the resulting token in memory
 * and, if a path is given, in a file. Init loads a stored token; a new sign-in goes from the
 * prompt to SignInAs, whose answer sets and stores the token; GraphGet sends it with each request
 * and LogOut drops it. Deferred work holds a weak reference to alive_ and does nothing once that
 * has expired, so a late answer does not touch a destroyed object.
 */
#include "platform/LocalIdentitySignIn.h"

#include <chrono>
#include <system_error>

#include "base/AtomicFile.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "platform/AppEvents.h"
#include "platform/DeviceInfo.h"

namespace corvanta {

namespace {

using nlohmann::json;

// The clock used when the constructor gets none. Expiry times are compared in the same unit, whole
// seconds.
std::int64_t SystemUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The graph path may carry letters, digits and the few marks of a query; nothing that could leave
// the provider's graph or split the request.
bool IsSafeGraphQuery(const std::string& query) {
  // GraphGet appends the query to "/graph/", so a leading slash would double the separator.
  if (query.empty() || query.size() > 512 || query.front() == '/') return false;
  // Single dots are allowed but ".." could climb out of "/graph/". The percent sign is not in the
  // permitted set below, so an escaped "%2e%2e" is refused as well.
  if (query.find("..") != std::string::npos) return false;
  for (char c : query) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view("/?=&,._-").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

std::string ProviderError(const HttpResponse& response) {
  if (!response.Answered())
    return "the sign-in provider could not be reached (" + std::string(HttpFailureName(response.failure)) + ")";
  // With exceptions turned off, an unparsable body gives a discarded value that is not an object,
  // and the plain status text at the end is used.
  json body = json::parse(response.body, nullptr, false);
  if (body.is_object()) {
    auto e = body.find("error");
    if (e != body.end() && e->is_object()) {
      auto m = e->find("message");
      if (m != e->end() && m->is_string()) return m->get<std::string>();
    }
  }
  return "the sign-in provider answered HTTP " + std::to_string(response.status);
}

}  // namespace

// The client is held by reference and must outlive this object. A null queue is replaced by the
// current engine's, and an empty clock by system time.
LocalIdentitySignIn::LocalIdentitySignIn(HttpClient& http, IdentityProviderSettings settings,
                                         std::filesystem::path tokenFile, std::shared_ptr<MainThreadQueue> queue,
                                         UnixClock clock)
    : http_(http),
      settings_(std::move(settings)),
      tokenFile_(std::move(tokenFile)),
      queue_(queue ? std::move(queue) : Engine::Current().GetMainThreadQueue()),
      clock_(clock ? std::move(clock) : UnixClock(SystemUnixSeconds)) {}

LocalIdentitySignIn::~LocalIdentitySignIn() = default;

// Defers a task to the queue so that callbacks do not run inside the call that caused them. Tasks
// may capture this, hence the check before running one.
void LocalIdentitySignIn::Post(std::function<void()> task) {
  queue_->Post([alive = std::weak_ptr<int>(alive_), task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

void LocalIdentitySignIn::Init(std::function<void()> onInitComplete) {
  Post([this, done = std::move(onInitComplete)] {
    // Tested inside the task, not in Init itself, because several Init calls may be queued before
    // the first one runs. Only the first loads and logs; the others just get their callback.
    if (!initialized_) {
      LoadToken();
      LogActivation();
    }
    initialized_ = true;
    if (done) done();
  });
}

void LocalIdentitySignIn::LogActivation() {
  // The SDK's own app event of a start, unless the player switched its analytics off; the
  // advertising identifier goes with it only while its collection is on.
  if (!AutoLogAppEventsEnabled()) return;
  AppEventParameters parameters;
  if (AdvertiserIDCollectionEnabled()) parameters["advertiser_id"] = DeviceInfo::AdvertisingIdentifier();
  CurrentAppEvents().LogAppEvent(ActivateAppEvent, std::nullopt, parameters);
}

// The expiry second itself no longer counts: with expiry 1000, a clock of 999 is signed in and
// 1000 is not. An expired token stays in token_ but is not handed out.
bool LocalIdentitySignIn::IsLoggedIn() const { return token_ && token_->expiresAtUnixSeconds > clock_(); }

std::optional<SocialAccessToken> LocalIdentitySignIn::CurrentAccessToken() const {
  if (!IsLoggedIn()) return std::nullopt;
  return token_;
}

void LocalIdentitySignIn::LogInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) {
  if (!prompt_) {
    Post([done = std::move(done)] {
      SocialLoginResult result;
      result.error = "no sign-in dialog is available";
      if (done) done(result);
    });
    return;
  }
  // The lambda moves permissions and done onward when it runs, so it is good for a single answer
  // from the prompt.
  prompt_([this, alive = std::weak_ptr<int>(alive_), permissions = std::move(permissions),
           done = std::move(done)](std::optional<std::string> name) mutable {
    if (alive.expired()) return;
    // No name means the dialog was dismissed, reported as cancelled with no error text. An empty
    // name is still a name and goes on to SignInAs.
    if (!name) {
      Post([done = std::move(done)] {
        SocialLoginResult result;
        result.cancelled = true;
        if (done) done(result);
      });
      return;
    }
    SignInAs(*name, std::move(permissions), std::move(done));
  });
}

void LocalIdentitySignIn::SignInAs(const std::string& name, std::vector<std::string> permissions, LoginDone done) {
  if (!settings_.Configured()) {
    Post([done = std::move(done)] {
      SocialLoginResult result;
      result.error = "no sign-in provider is configured";
      if (done) done(result);
    });
    return;
  }
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = settings_.baseUrl + "/identity/signin";
  request.headers.Set("Content-Type", "application/json");
  // The replace handler substitutes invalid UTF-8 in the name; the default one would make dump
  // throw.
  request.body = json{{"name", name}, {"scope", permissions}}.dump(-1, ' ', false, json::error_handler_t::replace);
  request.timeout = settings_.timeout;
  http_.Send(std::move(request), [this, alive = std::weak_ptr<int>(alive_), permissions,
                                  done = std::move(done)](const HttpResponse& response) {
    if (alive.expired()) return;
    SocialLoginResult result;
    json body = response.Success() ? json::parse(response.body, nullptr, false) : json();
    // The object test comes first because value throws on anything else. A missing key yields a
    // null json, which then fails its type test like a wrongly typed one.
    const bool readable = body.is_object() && body.value("access_token", json()).is_string() &&
                          body.value("user_id", json()).is_string() && body.value("expires_in", json()).is_number_integer();
    if (!readable) {
      result.error = response.Success() ? "the sign-in provider's answer is unreadable" : ProviderError(response);
    } else {
      SocialAccessToken token;
      token.tokenString = body["access_token"].get<std::string>();
      token.userId = body["user_id"].get<std::string>();
      // The provider sends a lifetime, kept here as an absolute time so that it still holds after
      // a restart: at clock 1000, an expires_in of 3600 gives 4600.
      token.expiresAtUnixSeconds = clock_() + body["expires_in"].get<std::int64_t>();
      token_ = token;
      // Needs token_ to be set already. A failed write is only logged, so the sign-in still
      // succeeds for this run.
      StoreToken();
      result.accessToken = std::move(token);
      result.grantedPermissions = permissions;
    }
    if (done) done(result);
  });
}

void LocalIdentitySignIn::GraphGet(std::string query, GraphDone done) {
  // Moves done and captures by reference, so it may be called once, and only before GraphGet
  // returns. Both uses therefore return straight away.
  auto fail = [&](std::string why) {
    Post([done = std::move(done), why = std::move(why)] {
      SocialGraphResult result;
      result.error = why;
      if (done) done(result);
    });
  };
  if (!IsLoggedIn()) return fail("not signed in");
  if (!IsSafeGraphQuery(query)) return fail("the graph request '" + query + "' is not allowed");
  HttpHeaders headers;
  // The IsLoggedIn check above guarantees that token_ holds a value.
  headers.Set("Authorization", "Bearer " + token_->tokenString);
  http_.Get(settings_.baseUrl + "/graph/" + query, std::move(headers),
            [alive = std::weak_ptr<int>(alive_), done = std::move(done)](const HttpResponse& response) {
              if (alive.expired()) return;
              SocialGraphResult result;
              json body = response.Success() ? json::parse(response.body, nullptr, false) : json();
              if (!response.Success()) result.error = ProviderError(response);
              else if (!body.is_object()) result.error = "the sign-in provider's answer is unreadable";
              else result.result = std::move(body);
              if (done) done(result);
            });
}

void LocalIdentitySignIn::LogOut() {
  token_.reset();
  if (!tokenFile_.empty()) {
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, and a file that is already
    // gone is no error.
    std::filesystem::remove(tokenFile_, ec);
  }
}

// Leaves token_ as it was when the file is absent or unreadable. An expired token is loaded too;
// IsLoggedIn is what turns it down.
void LocalIdentitySignIn::LoadToken() {
  if (tokenFile_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(tokenFile_, ec)) return;
  std::optional<std::string> text = ReadWholeFile(tokenFile_);
  json stored = text ? json::parse(*text, nullptr, false) : json();
  if (!stored.is_object() || !stored.value("access_token", json()).is_string() ||
      !stored.value("user_id", json()).is_string() || !stored.value("expires_at", json()).is_number_integer()) {
    CustomDebug::Error("The stored sign-in is unreadable; signing in again will replace it", LogColor::Red,
                       LogType_::Facebook);
    return;
  }
  SocialAccessToken token;
  token.tokenString = stored["access_token"].get<std::string>();
  token.userId = stored["user_id"].get<std::string>();
  token.expiresAtUnixSeconds = stored["expires_at"].get<std::int64_t>();
  token_ = std::move(token);
}

void LocalIdentitySignIn::StoreToken() {
  if (tokenFile_.empty() || !token_) return;
  // LoadToken requires these three keys with these types; change both together, or stored sign-ins
  // will be rejected as unreadable.
  const json stored{{"access_token", token_->tokenString},
                    {"user_id", token_->userId},
                    {"expires_at", token_->expiresAtUnixSeconds}};
  if (FileResult written = WriteFileAtomically(tokenFile_, stored.dump(), true, FileAccess::OwnerOnly); !written) {
    CustomDebug::Error("The sign-in could not be kept for the next start: " + written.error, LogColor::Red,
                       LogType_::Facebook);
  }
}

}  // namespace corvanta
