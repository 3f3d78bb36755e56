#pragma once
// A sign-in for tests and the driver: the test decides what the next sign-in answers and what each
// graph request returns. Answers go through the main-thread queue like real ones.

#include <map>
#include <memory>

#include "engine/MainThreadQueue.h"
#include "platform/SocialSignIn.h"

namespace corvanta {

class ScriptedSocialSignIn : public SocialSignIn {
 public:
  ScriptedSocialSignIn();  // the current engine's queue
  explicit ScriptedSocialSignIn(std::shared_ptr<MainThreadQueue> queue);

  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return token_.has_value(); }
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }
  void LogInWithReadPermissions(std::vector<std::string> permissions, LoginDone done) override;
  void GraphGet(std::string query, GraphDone done) override;
  void LogOut() override { token_.reset(); }

  // What the next sign-ins answer (default: cancelled). A result with a token leaves it held.
  void SetLoginResult(SocialLoginResult result) { loginResult_ = std::move(result); }
  // Holds a token as if an earlier start had signed in.
  void SetToken(std::optional<SocialAccessToken> token) { token_ = std::move(token); }
  // The answer of a graph request (default: an error naming the query).
  void SetGraphResult(const std::string& query, SocialGraphResult result) { graph_[query] = std::move(result); }

  const std::vector<std::vector<std::string>>& LoginRequests() const { return loginRequests_; }
  const std::vector<std::string>& GraphRequests() const { return graphRequests_; }

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers still queued skip a destroyed sign-in
  bool initialized_ = false;
  std::optional<SocialAccessToken> token_;
  SocialLoginResult loginResult_ = Cancelled();
  static SocialLoginResult Cancelled() {
    SocialLoginResult r;
    r.cancelled = true;
    return r;
  }
  std::map<std::string, SocialGraphResult> graph_;
  std::vector<std::vector<std::string>> loginRequests_;
  std::vector<std::string> graphRequests_;
};

}  // namespace corvanta
