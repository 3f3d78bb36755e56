#include "airport/ExpeditionView.h"

#include "airport/ExpeditionRules.h"
#include "airport/Reward.h"
#include "airport/RewardView.h"
#include "engine/PropertySink.h"
#include "engine/Text.h"

namespace corvanta {

namespace {

std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

void ExpeditionView::SetExpedition(int expeditionIndex, const std::string& name, TimeSpan duration, const Reward* mainReward) {
  expeditionIndex_ = expeditionIndex;
  if (nameText != nullptr) nameText->SetText(name);
  if (durationText != nullptr) durationText->SetText(ExpeditionRules::DurationText(duration));
  if (rangeText != nullptr) rangeText->SetText(Capitalized(ExpeditionRules::GetExpeditionRange(expeditionIndex)));
  if (extrasText != nullptr) {
    extrasText->SetText(expeditionIndex == 0   ? std::string("Main reward only")
                        : expeditionIndex == 1 ? std::string("+1 extra reward by pilot level")
                                               : std::string("+2 extra rewards by pilot level"));
  }
  if (reward != nullptr && mainReward != nullptr) reward->SetReward(*mainReward);
}

void ExpeditionView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("expeditionIndex", expeditionIndex_);
  sink.Set("name", nameText != nullptr ? nameText->GetText() : std::string());
  sink.Set("duration", durationText != nullptr ? durationText->GetText() : std::string());
}

}  // namespace corvanta
