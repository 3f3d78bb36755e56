/*
 * Draws one calendar cell and keeps its claimed state in the tick object itself, so there is no
 * separate flag to hold in step. Parts left null are skipped.
 */
#include "shop/DailyReward.h"

#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

void DailyReward::SetLook(const std::string& sprite, Color dayColor) {
  if (background != nullptr) background->SetSprite(sprite);
  if (dayNum != nullptr) dayNum->SetColor(dayColor);
}

void DailyReward::SetClaimed(bool claimed) {
  if (tick != nullptr) tick->SetActive(claimed);
  if (shadow != nullptr) shadow->SetActive(claimed);
}

// Reads the tick's own flag, so hiding the calendar does not change the answer; a cell without a
// tick reports unclaimed.
bool DailyReward::Claimed() const { return tick != nullptr && tick->ActiveSelf(); }

void DailyReward::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("day", dayNum != nullptr ? dayNum->GetText() : "");
  sink.Set("claimed", Claimed());
  sink.Set("current", current_);
}

}  // namespace corvanta
