/*
 * Answers for a reward through its purchasable, falling back to false, an empty string or no
 * action when there is none.
 */
#include "airport/Reward.h"

#include "core/Purchasable.h"
#include "persistence/PData.h"

namespace corvanta {

namespace {
// Static, because Icon and TypeIcon return references that must outlive the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

bool Reward::IsHardCash() const { return purchasable != nullptr && purchasable->IsHardCash(); }
const std::string& Reward::Icon() const { return purchasable != nullptr ? purchasable->Icon() : Empty(); }
const std::string& Reward::TypeIcon() const { return purchasable != nullptr ? purchasable->TypeIcon() : Empty(); }

void Reward::ClaimReward() const {
  if (purchasable == nullptr || !PData::IsInited()) return;
  purchasable->AddCount(count);
}

}  // namespace corvanta
