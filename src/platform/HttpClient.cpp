/*
 * Turns the two convenience calls into requests for the virtual Send, and picks the client for the
 * current runtime: the configured one if set, otherwise an offline fallback created on first need.
 * Both are held in the runtime's state, so setting a client affects that runtime alone.
 */
#include "platform/HttpClient.h"

#include <utility>

#include "engine/Runtime.h"
#include "platform/ScriptedHttpClient.h"

namespace corvanta {

namespace {

struct HttpClientState {
  std::unique_ptr<HttpClient> configured;
  std::unique_ptr<ScriptedHttpClient> offline;
};

}  // namespace

HttpClient::RequestId HttpClient::Get(std::string url, HttpHeaders headers, HttpCallback done) {
  HttpRequest request;
  request.method = HttpMethod::Get;
  request.url = std::move(url);
  request.headers = std::move(headers);
  return Send(std::move(request), std::move(done));
}

HttpClient::RequestId HttpClient::PostJson(std::string url, std::string json, HttpHeaders headers, HttpCallback done) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.headers = std::move(headers);
  // Set after the caller's headers are in place, so a Content-Type among them is replaced instead
  // of sent twice.
  request.headers.Set("Content-Type", "application/json");
  request.body = std::move(json);
  return Send(std::move(request), std::move(done));
}

HttpClient& CurrentHttpClient() {
  auto& state = Runtime::Current().State<HttpClientState>();
  if (state.configured) return *state.configured;
  if (!state.offline) {
    state.offline = std::make_unique<ScriptedHttpClient>();
    state.offline->SetOffline(true);
  }
  return *state.offline;
}

void SetCurrentHttpClient(std::unique_ptr<HttpClient> client) {
  // The client held before is destroyed here, so a reference CurrentHttpClient gave to it must not
  // be used afterwards.
  Runtime::Current().State<HttpClientState>().configured = std::move(client);
}

}  // namespace corvanta
