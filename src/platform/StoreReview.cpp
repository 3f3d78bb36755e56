/*
 * Keeps one review service per runtime and, where none is set, creates one that refuses both
 * steps. The refusals are posted to the main-thread queue, so a caller's callback does not run
 * inside its own call.
 */
#include "platform/StoreReview.h"

#include "engine/Engine.h"
#include "engine/Runtime.h"

namespace corvanta {

std::string_view StoreReviewErrorName(StoreReviewError error) {
  switch (error) {
    case StoreReviewError::NoError: return "NoError";
    case StoreReviewError::Unavailable: return "Unavailable";
    case StoreReviewError::RequestFailed: return "RequestFailed";
    case StoreReviewError::LaunchFailed: return "LaunchFailed";
  }
  return "Unavailable";
}

UnavailableStoreReview::UnavailableStoreReview() : queue_(Engine::Current().GetMainThreadQueue()) {}

void UnavailableStoreReview::RequestReviewFlow(RequestDone done) {
  // The posted function owns the callback and holds nothing of this service, so the answer does
  // not depend on the service still existing.
  queue_->Post([done = std::move(done)] {
    if (done) done(StoreReviewError::Unavailable, std::nullopt);
  });
}

void UnavailableStoreReview::LaunchReviewFlow(const ReviewInfo& /*info*/, LaunchDone done) {
  queue_->Post([done = std::move(done)] {
    if (done) done(StoreReviewError::Unavailable, false);
  });
}

namespace {
struct StoreReviewState {
  std::unique_ptr<StoreReview> review;
};
}  // namespace

StoreReview& CurrentStoreReview() {
  auto& state = Runtime::Current().State<StoreReviewState>();
  // Setting a null service therefore brings this fallback back at the next call.
  if (!state.review) state.review = std::make_unique<UnavailableStoreReview>();
  return *state.review;
}

void SetCurrentStoreReview(std::unique_ptr<StoreReview> review) {
  Runtime::Current().State<StoreReviewState>().review = std::move(review);
}

}  // namespace corvanta
