/*
 * Imitates a sign-in provider with scripted results. Requests are recorded at once, while their
 * outcomes are worked out in tasks posted to the main-thread queue. A successful login sets the
 * token that graph queries need. The accessors at the end choose between a configured provider and
 * this scripted one for each runtime.
 */
#include "platform/ScriptedSocialSignIn.h"

#include "engine/Engine.h"
#include "engine/Runtime.h"

namespace corvanta {

ScriptedSocialSignIn::ScriptedSocialSignIn() : ScriptedSocialSignIn(Engine::Current().GetMainThreadQueue()) {}

ScriptedSocialSignIn::ScriptedSocialSignIn(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

void ScriptedSocialSignIn::Init(std::function<void()> onInitComplete) {
  // The task may outlive this object, so it holds a weak reference to alive_ and tests it before
  // touching any member.
  queue_->Post([this, alive = std::weak_ptr<int>(alive_), done = std::move(onInitComplete)] {
    if (alive.expired()) return;
    initialized_ = true;
    if (done) done();
  });
}

void ScriptedSocialSignIn::LogInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) {
  loginRequests_.push_back(permissions);
  queue_->Post([this, alive = std::weak_ptr<int>(alive_), done = std::move(done)] {
    if (alive.expired()) return;
    // Read when the task runs, not when the login was asked for, so a result scripted in between
    // applies. The copy keeps what the callback receives apart from the member.
    const SocialLoginResult result = loginResult_;
    // A cancelled or failed login leaves an earlier token in place.
    if (result.accessToken && !result.cancelled && result.error.empty()) token_ = result.accessToken;
    if (done) done(result);
  });
}

void ScriptedSocialSignIn::GraphGet(std::string query, GraphDone done) {
  graphRequests_.push_back(query);
  queue_->Post([this, alive = std::weak_ptr<int>(alive_), query, done = std::move(done)] {
    if (alive.expired()) return;
    SocialGraphResult result;
    // The missing token is reported first, even for a query that has a scripted answer.
    if (!token_) result.error = "not signed in";
    else if (auto it = graph_.find(query); it != graph_.end()) result = it->second;
    else result.error = "no answer scripted for " + query;
    if (done) done(result);
  });
}

namespace {
struct SocialSignInState {
  std::unique_ptr<SocialSignIn> configured;
  std::unique_ptr<ScriptedSocialSignIn> fallback;
};
}  // namespace

SocialSignIn& CurrentSocialSignIn() {
  auto& state = Runtime::Current().State<SocialSignInState>();
  if (state.configured) return *state.configured;
  // Made on first use, since its constructor needs a current engine for the queue.
  if (!state.fallback) state.fallback = std::make_unique<ScriptedSocialSignIn>();
  return *state.fallback;
}

void SetCurrentSocialSignIn(std::unique_ptr<SocialSignIn> signIn) {
  Runtime::Current().State<SocialSignInState>().configured = std::move(signIn);
}

}  // namespace corvanta
