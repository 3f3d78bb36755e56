/*
 * Fills one offer card from the values given to SetExpedition and reports its content. The only
 * state kept here is the expedition's index; the other reported values are read back from the text
 * widgets, so they match what is on screen. Widgets that are not assigned are skipped.
 */
#include "airport/ExpeditionView.h"

#include "airport/ExpeditionRules.h"
#include "airport/Reward.h"
#include "airport/RewardView.h"
#include "engine/PropertySink.h"
#include "engine/Text.h"

namespace corvanta {

namespace {

std::string Capitalized(std::string text) {
  // Changes the first letter only, and only if it is a to z: "medium" becomes "Medium", an empty
  // text stays empty.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

void ExpeditionView::SetExpedition(int expeditionIndex, const std::string& name, TimeSpan duration, const Reward* mainReward,
                                   int bestPilotLevel) {
  expeditionIndex_ = expeditionIndex;
  if (nameText != nullptr) nameText->SetText(name);
  if (durationText != nullptr) durationText->SetText(ExpeditionRules::DurationText(duration));
  if (rangeText != nullptr) rangeText->SetText(Capitalized(ExpeditionRules::GetExpeditionRange(expeditionIndex)));
  if (extrasText != nullptr) {
    std::string extras = "Main reward only";
    // Has to come before any GetChance call: that clamps the level to at least 1, so with no pilot
    // at all the card would promise (15 − 1) ÷ 1 = 14 percent.
    if (expeditionIndex >= 1 && bestPilotLevel <= 0) {
      extras = expeditionIndex == 1 ? "+1 extra reward by pilot level" : "+2 extra rewards by pilot level";
    } else if (expeditionIndex >= 1) {
      // With a best level of 3 the first chance is (45 − 1) ÷ 1 = 44 and, for index 2 only, the
      // second is (45 − 2) ÷ 2 = 21.5.
      extras = "Best pilot: " + ExpeditionRules::ChanceText(ExpeditionRules::GetChance(bestPilotLevel, 1));
      if (expeditionIndex == 2) extras += " | " + ExpeditionRules::ChanceText(ExpeditionRules::GetChance(bestPilotLevel, 2));
    }
    extrasText->SetText(std::move(extras));
  }
  if (reward != nullptr && mainReward != nullptr) reward->SetReward(*mainReward);
}

void ExpeditionView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("expeditionIndex", expeditionIndex_);
  sink.Set("name", nameText != nullptr ? nameText->GetText() : std::string());
  sink.Set("duration", durationText != nullptr ? durationText->GetText() : std::string());
  sink.Set("extras", extrasText != nullptr ? extrasText->GetText() : std::string());
}

}  // namespace corvanta
