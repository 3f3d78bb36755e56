/*
 * Pairs answers with callbacks across threads: Register stores a callback under a new id, Deliver
 * marks the answer as arrived and posts it, and Run takes the callback out and calls it. The mutex
 * guards both containers and the id counter. An id in arrived_ is also in callbacks_, which keeps
 * the subtraction in OnTheirWay from wrapping.
 */
#include "platform/HttpDelivery.h"

#include <utility>

namespace corvanta {

HttpClient::RequestId HttpDelivery::Register(HttpCallback done) {
  std::lock_guard lock(mutex_);
  const HttpClient::RequestId id = nextId_++;
  callbacks_.emplace(id, std::move(done));
  return id;
}

bool HttpDelivery::Cancel(HttpClient::RequestId id) {
  // Declared before the lock so that it is destroyed after the unlock: a captured object whose
  // destructor calls back into this class would otherwise deadlock.
  HttpCallback dropped;
  std::lock_guard lock(mutex_);
  auto it = callbacks_.find(id);
  if (it == callbacks_.end()) return false;
  dropped = std::move(it->second);
  callbacks_.erase(it);
  arrived_.erase(id);
  return true;
}

void HttpDelivery::Deliver(HttpClient::RequestId id, HttpResponse response) {
  {
    std::lock_guard lock(mutex_);
    if (callbacks_.count(id) != 0) arrived_.insert(id);
  }
  std::weak_ptr<HttpDelivery> weak = weak_from_this();
  queue_->Post([weak, id, response = std::move(response)] {
    if (auto self = weak.lock()) self->Run(id, response);
  });
}

void HttpDelivery::Run(HttpClient::RequestId id, const HttpResponse& response) {
  HttpCallback done;
  {
    std::lock_guard lock(mutex_);
    arrived_.erase(id);
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;
    done = std::move(it->second);
    callbacks_.erase(it);
  }
  // Outside the lock: the callback may well send the next request.
  if (done) done(response);
}

std::size_t HttpDelivery::Outstanding() const {
  std::lock_guard lock(mutex_);
  return callbacks_.size();
}

std::size_t HttpDelivery::OnTheirWay() const {
  std::lock_guard lock(mutex_);
  return callbacks_.size() - arrived_.size();
}

}  // namespace corvanta
