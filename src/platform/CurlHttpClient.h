#pragma once
// HTTP through libcurl on a worker thread of its own (one multi handle, many transfers at once).
// Send only queues the request and wakes the worker; the answer is handed to the main thread's
// queue, so the frame loop delivers it. Destroying the client abandons every transfer still
// running (their callbacks never run) and joins the worker.

#include <memory>

#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"

namespace corvanta {

class CurlHttpClient : public HttpClient {
 public:
  // Answers go to the current engine's queue.
  CurlHttpClient();
  explicit CurlHttpClient(std::shared_ptr<MainThreadQueue> queue);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId Send(HttpRequest request, HttpCallback done) override;
  void Cancel(RequestId id) override;
  std::size_t Outstanding() const override;
  std::size_t OnTheirWay() const override;
  // A desktop has a network; a server that cannot be reached shows as CouldNotConnect per request.
  bool NetworkReachable() const override { return true; }

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace corvanta
