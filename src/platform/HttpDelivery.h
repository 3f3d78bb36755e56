#pragma once
// The main-thread side of an HTTP client: the callbacks of outstanding requests by id, and the hand-
// over of answers (from any thread) to the engine's queue. A delivered answer whose request was
// cancelled, or whose client is gone, is dropped.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/MainThreadQueue.h"
#include "platform/HttpClient.h"

namespace corvanta {

class HttpDelivery : public std::enable_shared_from_this<HttpDelivery> {
 public:
  explicit HttpDelivery(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

  HttpClient::RequestId Register(HttpCallback done);
  // False when the request had already been answered or cancelled.
  bool Cancel(HttpClient::RequestId id);
  // Any thread. The callback runs when the queue is next drained.
  void Deliver(HttpClient::RequestId id, HttpResponse response);
  std::size_t Outstanding() const;
  // Outstanding requests whose answer has not been handed to the queue yet.
  std::size_t OnTheirWay() const;
  const std::shared_ptr<MainThreadQueue>& Queue() const { return queue_; }

 private:
  void Run(HttpClient::RequestId id, const HttpResponse& response);

  std::shared_ptr<MainThreadQueue> queue_;
  mutable std::mutex mutex_;
  std::map<HttpClient::RequestId, HttpCallback> callbacks_;
  std::set<HttpClient::RequestId> arrived_;  // queued for the main thread, not yet run
  HttpClient::RequestId nextId_ = 1;
};

}  // namespace corvanta
