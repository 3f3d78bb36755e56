/*
 * Copies a player record into one row's widgets and keeps it, so that the height and the described
 * properties are later answered from the same record. The record's type decides which blocks show,
 * which sprites are used and how tall the row is.
 */
#include "ui/RankedPlayerView.h"

#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

void RankedPlayerView::SetPlayer(const PlayerLeaderboardsView& player) {
  player_ = player;
  const bool gap = player.Type == EPlayerLeaderboardView::Empty;
  for (SceneObject* block : blocks)
    if (block != nullptr) block->SetActive(!gap);
  if (playerIndex != nullptr) playerIndex->SetText(std::to_string(player.Index));
  if (playerPoints != nullptr) playerPoints->SetText(std::to_string(player.Points));
  if (playerName != nullptr) playerName->SetText(player.Name.empty() ? std::string(NoNamePlayer) : player.Name);
  // The type is used directly as an index, so the enum's values must stay 0 to 2 in the order of
  // the sprite arrays.
  const auto kind = static_cast<std::size_t>(player.Type);
  if (playerBackImage != nullptr) playerBackImage->SetSprite(backSprites[kind]);
  if (playerIndexBackImage != nullptr) playerIndexBackImage->SetSprite(backIndexSpites[kind]);
  if (playerPointsBackImage != nullptr) playerPointsBackImage->SetSprite(backPointsSpites[kind]);
  // The row spans its list's width (anchored to both sides): only its height is set.
  if (rectTransform != nullptr) rectTransform->SetSizeDelta({0, gap ? verticalSize.y : verticalSize.x});
}

// Worked out from the stored record, not the transform, so it also answers without one: by default
// 56 for a gap and 110 otherwise.
float RankedPlayerView::Height() const {
  return player_.Type == EPlayerLeaderboardView::Empty ? verticalSize.y : verticalSize.x;
}

void RankedPlayerView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("type", EPlayerLeaderboardViewName(player_.Type));
  sink.Set("index", player_.Index);
  sink.Set("name", player_.Name);
  sink.Set("points", player_.Points);
  sink.Set("playFabId", player_.PlayFabId);
}

}  // namespace corvanta
