#pragma once
// An HTTP client for tests and the driver: it sends nothing. Every request is recorded; a responder
// answers it at once, or it waits until the test answers it. Answers go through the engine's main-
// thread queue like real ones, so they arrive in the next frame, never inside Send.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"
#include "platform/HttpDelivery.h"

namespace corvanta {

class ScriptedHttpClient : public HttpClient {
 public:
  struct Sent {
    RequestId id;
    HttpRequest request;
  };
  // An answer for the request, or nullopt to leave it waiting.
  using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

  // Answers go to the current engine's queue.
  ScriptedHttpClient();
  explicit ScriptedHttpClient(std::shared_ptr<MainThreadQueue> queue);

  RequestId Send(HttpRequest request, HttpCallback done) override;
  void Cancel(RequestId id) override;
  std::size_t Outstanding() const override { return delivery_->Outstanding(); }
  std::size_t OnTheirWay() const override { return delivery_->OnTheirWay(); }
  bool NetworkReachable() const override { return !offline_; }

  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  // Offline: every request fails at once as Offline and the network reads as unreachable.
  void SetOffline(bool offline) { offline_ = offline; }

  // Every request sent, in order (cancelled ones included).
  const std::vector<Sent>& Requests() const { return sent_; }
  // Requests still waiting for an answer, oldest first.
  std::vector<RequestId> Waiting() const { return waiting_; }
  // Answers a waiting request; false when it is not waiting.
  bool Respond(RequestId id, HttpResponse response);

  static HttpResponse Reply(int status, std::string body, HttpHeaders headers = {});
  static HttpResponse Failure(HttpFailure failure, std::string message, bool maybeSent = false);

 private:
  std::shared_ptr<HttpDelivery> delivery_;
  Responder responder_;
  bool offline_ = false;
  std::vector<Sent> sent_;
  std::vector<RequestId> waiting_;
};

}  // namespace corvanta
