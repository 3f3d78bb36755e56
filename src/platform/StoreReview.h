#pragma once
// The store's in-app review: first ask for a review flow, then launch it with what the request
// gave. Both answer later, on the main thread. On this machine there is no store, so the local
// service answers every request with "Unavailable" and the game goes to its store page instead.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/MainThreadQueue.h"

namespace corvanta {

enum class StoreReviewError { NoError = 0, Unavailable = 1, RequestFailed = 2, LaunchFailed = 3 };

std::string_view StoreReviewErrorName(StoreReviewError error);

struct ReviewInfo {
  std::string token;
};

class StoreReview {
 public:
  using RequestDone = std::function<void(StoreReviewError, std::optional<ReviewInfo>)>;
  // `shown`: the flow ran to its end (the store does not say whether the player rated).
  using LaunchDone = std::function<void(StoreReviewError, bool shown)>;

  virtual ~StoreReview() = default;
  virtual void RequestReviewFlow(RequestDone done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

class UnavailableStoreReview final : public StoreReview {
 public:
  UnavailableStoreReview();  // the current engine's queue
  explicit UnavailableStoreReview(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}
  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

 private:
  std::shared_ptr<MainThreadQueue> queue_;
};

// The current runtime's review service (default: UnavailableStoreReview).
StoreReview& CurrentStoreReview();
void SetCurrentStoreReview(std::unique_ptr<StoreReview> review);

}  // namespace corvanta
