/*
 * Plays the network from a script: Send records a request, then fails it, answers it from the
 * responder or parks its id until Respond is called. The outcomes all leave through the shared
 * HttpDelivery, which holds the callbacks by id.
 */
#include "platform/ScriptedHttpClient.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"

namespace corvanta {

ScriptedHttpClient::ScriptedHttpClient() : ScriptedHttpClient(Engine::Current().GetMainThreadQueue()) {}

ScriptedHttpClient::ScriptedHttpClient(std::shared_ptr<MainThreadQueue> queue)
    : delivery_(std::make_shared<HttpDelivery>(std::move(queue))) {}

// Registering comes first because it yields the id that the record, the answer and the waiting
// list share. Offline wins over the responder, which is then not asked.
HttpClient::RequestId ScriptedHttpClient::Send(HttpRequest request, HttpCallback done) {
  const RequestId id = delivery_->Register(std::move(done));
  sent_.push_back({id, std::move(request)});
  const HttpRequest& kept = sent_.back().request;
  if (offline_) {
    delivery_->Deliver(id, Failure(HttpFailure::Offline, "the network is not available"));
    return id;
  }
  std::optional<HttpResponse> answer = responder_ ? responder_(kept) : std::nullopt;
  if (answer) delivery_->Deliver(id, std::move(*answer));
  else waiting_.push_back(id);
  return id;
}

// Drops the id from the waiting list too, so a later Respond for it returns false.
void ScriptedHttpClient::Cancel(RequestId id) {
  delivery_->Cancel(id);
  std::erase(waiting_, id);
}

// The id is removed before delivery, so a second answer to the same request is refused.
bool ScriptedHttpClient::Respond(RequestId id, HttpResponse response) {
  auto it = std::find(waiting_.begin(), waiting_.end(), id);
  if (it == waiting_.end()) return false;
  waiting_.erase(it);
  delivery_->Deliver(id, std::move(response));
  return true;
}

HttpResponse ScriptedHttpClient::Reply(int status, std::string body, HttpHeaders headers) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  response.headers = std::move(headers);
  return response;
}

HttpResponse ScriptedHttpClient::Failure(HttpFailure failure, std::string message, bool maybeSent) {
  HttpResponse response;
  response.failure = failure;
  response.failureMessage = std::move(message);
  response.maybeSent = maybeSent;
  return response;
}

}  // namespace corvanta
