/*
 * Fills the panel for one chosen expedition and reports what it shows. Setup takes plain values,
 * turns them into text with the help of ExpeditionRules and writes them to the widgets; the view
 * keeps no copy of its own. DescribeProperties therefore reads everything back from those widgets.
 * A widget that is not assigned is skipped when writing and reads as an empty string.
 */
#include "airport/ExpeditionStartView.h"

#include "airport/AirportController.h"
#include "airport/ExpeditionRules.h"
#include "airport/Reward.h"
#include "airport/RewardView.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

namespace {
void SetShown(SceneObject* object, bool shown) {
  // Touches the object only when its state really changes, so repeated Setup calls do not activate
  // it again.
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

void ExpeditionStartView::Setup(const Reward* mainReward, TimeSpan duration, const std::string& name, int pilotLevel,
                                int pilotType, int expeditionIndex) {
  if (nameText != nullptr) nameText->SetText(name);
  if (durationText != nullptr) durationText->SetText(ExpeditionRules::DurationText(duration));
  if (pilotLevelText != nullptr) pilotLevelText->SetText(std::to_string(pilotLevel));
  const auto& types = AirportController::PilotTypes();
  // The lower bound is tested before the cast to an unsigned type. A type outside the list leaves
  // the sprite that was there.
  if (pilotImage != nullptr && pilotType >= 0 && static_cast<std::size_t>(pilotType) < types.size()) {
    pilotImage->SetSprite(types[static_cast<std::size_t>(pilotType)]);
  }
  if (reward != nullptr && mainReward != nullptr) reward->SetReward(*mainReward);
  // Index 0 shows neither row, 1 shows the second reward's row, 2 shows both.
  SetShown(secondChanceRow, expeditionIndex >= 1);
  SetShown(thirdChanceRow, expeditionIndex >= 2);
  // Both texts are written even while their rows are hidden. At level 7 the chances are (105 − 1)
  // ÷ 1 = 104, shown clamped to 100, and (105 − 2) ÷ 2 = 51.5.
  if (secondChanceText != nullptr) secondChanceText->SetText(ExpeditionRules::ChanceText(ExpeditionRules::GetChance(pilotLevel, 1)));
  if (thirdChanceText != nullptr) thirdChanceText->SetText(ExpeditionRules::ChanceText(ExpeditionRules::GetChance(pilotLevel, 2)));
}

void ExpeditionStartView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("name", nameText != nullptr ? nameText->GetText() : std::string());
  sink.Set("duration", durationText != nullptr ? durationText->GetText() : std::string());
  sink.Set("pilotLevel", pilotLevelText != nullptr ? pilotLevelText->GetText() : std::string());
  // Setup fills the text for hidden rows too, so the row must be active for its chance to be
  // reported.
  sink.Set("secondChance", secondChanceRow != nullptr && secondChanceRow->ActiveSelf() && secondChanceText != nullptr
                               ? secondChanceText->GetText()
                               : std::string());
  sink.Set("thirdChance", thirdChanceRow != nullptr && thirdChanceRow->ActiveSelf() && thirdChanceText != nullptr
                              ? thirdChanceText->GetText()
                              : std::string());
}

}  // namespace corvanta
