#pragma once
// HTTP for the game's outside services: GET with headers (answers keep their headers, for a date
// header or a spreadsheet), and POST of a JSON body. Requests run off the main thread; every answer,
// failures included, comes back as a callback on the main thread, in the frame loop (the engine's
// MainThreadQueue), so game code never waits and never sees an exception. A frame never blocks on
// the network.
//
//   CurrentHttpClient().Get(url, {}, [](const HttpResponse& r) {
//     if (!r.Answered()) log(r.failureMessage); else use(r.status, r.headers, r.body);
//   });

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/HttpHeaders.h"

namespace corvanta {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::string body;  // POST only
  std::chrono::milliseconds timeout{15000};         // the whole exchange
  std::chrono::milliseconds connectTimeout{5000};   // reaching the server
  std::chrono::milliseconds delay{0};               // sent no earlier than this after Send (back-off)
  std::size_t maxResponseBytes = 16u << 20;          // a longer answer fails as TooLarge
  bool followRedirects = true;                       // GET only (published documents redirect)
};

// Why no answer came. Only `None` has a status, headers and body.
enum class HttpFailure {
  None = 0,
  CouldNotConnect,  // the server was not reached (nothing was sent: always safe to try again)
  Timeout,          // no complete answer in time (the server may have acted on the request)
  Transfer,         // the connection broke or the answer was malformed
  TooLarge,         // the answer was longer than maxResponseBytes
  InvalidRequest,   // the request itself cannot be sent (bad URL, unsupported scheme)
  Offline,          // no network service is configured
};

std::string_view HttpFailureName(HttpFailure failure);

struct HttpResponse {
  HttpFailure failure = HttpFailure::None;
  std::string failureMessage;
  // Whether the request may have reached the server (false only when it certainly did not).
  bool maybeSent = true;
  int status = 0;
  HttpHeaders headers;
  std::string body;
  std::chrono::milliseconds elapsed{0};

  bool Answered() const { return failure == HttpFailure::None; }
  bool Success() const { return Answered() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  using RequestId = std::uint64_t;

  virtual ~HttpClient() = default;

  // Starts a request; `done` runs later on the main thread, exactly once, unless cancelled.
  virtual RequestId Send(HttpRequest request, HttpCallback done) = 0;
  // The request's callback will not run (the transfer is abandoned when it is still running).
  virtual void Cancel(RequestId id) = 0;
  // Requests whose callback has not run yet.
  virtual std::size_t Outstanding() const = 0;
  // Outstanding requests whose answer has not reached the main thread's queue yet (the rest are
  // delivered by the next frame).
  virtual std::size_t OnTheirWay() const { return Outstanding(); }
  // Whether the device can reach the network at all (the game skips online work when it cannot).
  virtual bool NetworkReachable() const = 0;

  RequestId Get(std::string url, HttpHeaders headers, HttpCallback done);
  // POST with Content-Type application/json.
  RequestId PostJson(std::string url, std::string json, HttpHeaders headers, HttpCallback done);
};

// The current runtime's client. Without one configured it answers every request as Offline (on the
// main thread, like any answer), so the game plays on without a network.
HttpClient& CurrentHttpClient();
// The runtime owns `client` from then on; null goes back to the offline default.
void SetCurrentHttpClient(std::unique_ptr<HttpClient> client);

}  // namespace corvanta
