/*
 * Shows the leaderboard lists that the AFLController publishes. While the component is enabled,
 * each list event leads to its update method, and both of those use Fill to load the prepared row
 * slots, stack them and set the scroll position. The player's name is taken from the rows
 * themselves, while stars and prestige are read when the panel opens. The shown row counts are
 * kept only for DescribeProperties.
 */
#include "ui/AFLViewController.h"

#include <algorithm>

#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "persistence/PlayFabApi.h"
#include "persistence/PlayerData.h"
#include "progression/PrestigeController.h"
#include "services/AFLController.h"
#include "ui/RankedPlayerView.h"

namespace corvanta {

void AFLViewController::OnEnable() {
  if (aflController == nullptr) return;
  globalConnection_ = aflController->OnLeaderBoardChangeScoreEvent.Subscribe([this](const Rows* rows) { UpdateLeaderboardsView(rows); });
  friendsConnection_ =
      aflController->OnFriendLeaderBoardChangeScoreEvent.Subscribe([this](const Rows* rows) { UpdateFriendsListView(rows); });
}

void AFLViewController::OnDisable() {
  globalConnection_.Disconnect();
  friendsConnection_.Disconnect();
}

void AFLViewController::OpenAFLPanel() {
  if (aflMainPanel != nullptr) aflMainPanel->SetActive(true);
  if (aflController != nullptr) aflController->CheckFacebookLogin();
  UpdateStars();
  if (buttonSound) buttonSound();
}

void AFLViewController::UpdateStars() {
  // Without a Facebook login in use, the texts keep whatever they showed before.
  if (!PlayerData::IsFacebookLogInIsInUse()) return;
  if (prestigeCountValue != nullptr)
    prestigeCountValue->SetText(std::to_string(prestigeController != nullptr ? prestigeController->CurrentPrestigeLevel() : 0));
  const std::array<int, 3> stars = starsCount ? starsCount() : std::array<int, 3>{0, 0, 0};
  if (goldStarsCountValue != nullptr) goldStarsCountValue->SetText(std::to_string(stars[0]));
  if (silverStarsCountValue != nullptr) silverStarsCountValue->SetText(std::to_string(stars[1]));
  if (bronzeStarsCountValue != nullptr) bronzeStarsCountValue->SetText(std::to_string(stars[2]));
}

void AFLViewController::ShowView(SceneObject* panel) {
  for (const PageView& page : pageViews) {
    const bool shown = page.panel == panel;
    if (page.panel != nullptr) page.panel->SetActive(shown);
    // The tab is set without notifying, so its change listeners don't run in answer to this call.
    if (page.tab != nullptr) page.tab->SetIsOnWithoutNotify(shown);
  }
}

void AFLViewController::DisableErrorBlocks() {
  for (SceneObject* block : connectionErrorsBlocks)
    if (block != nullptr) block->SetActive(false);
}

// Slots are reused and never created here: spare slots are hidden, and rows beyond the last slot
// are not shown. Slot i takes row i, so a null slot also drops the row of its index.
void AFLViewController::Fill(const std::vector<RankedPlayerView*>& slots, const Rows& rows, RectTransform* fitter,
                             ScrollRect* scroll) {
  DisableErrorBlocks();
  // y is the running offset from the top of the list. With slots 100 high the rows start at 0, 108
  // and 216.
  float y = 0;
  // The centre of the player's own row, or -1 when the list has no such row.
  float own = -1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    RankedPlayerView* slot = slots[i];
    if (slot == nullptr) continue;
    const bool used = i < rows.size();
    slot->Object().SetActive(used);
    if (!used) continue;
    slot->SetPlayer(rows[i]);
    if (RectTransform* rect = slot->rectTransform) {
      rect->SetAnchors({0, 0}, {1, 0});
      rect->SetPivot({0.5f, 0});
      rect->SetAnchoredPosition({0, y});
    }
    if (rows[i].Type == EPlayerLeaderboardView::CurrentPlayer) {
      own = y + slot->Height() / 2;
      UpdateCurrentPlayerStats(rows[i]);
    }
    y += slot->Height() + RowGap;
  }
  // The list's content is as tall as its rows and a margin above and below them, so it scrolls just
  // past the last one.
  if (fitter != nullptr) {
    Vector2 size = fitter->SizeDelta();
    // Three slots 100 high leave y at 324, so the height is 324 - 8 + 24 = 340. With no rows y -
    // RowGap is -8, and the max keeps the height at the two margins, 24.
    size.y = std::max(0.0f, y - RowGap) + 2 * ListMargin;
    fitter->SetSizeDelta(size);
  }
  if (scroll != nullptr) {
    const float range = scroll->ScrollableSize().y;
    float top = 0;  // 0: the list's top shown
    if (own >= 0 && range > 0) {
      // The range is the content height less the visible height, so subtracting it from the
      // content gives the visible height. For content 1000 and range 600 the view is 400; an own
      // row centred at 500 gives (500 - 200) / 600 = 0.5, which puts it mid-view. Rows near either
      // end are clamped to 0 or 1.
      const float view = fitter != nullptr ? fitter->SizeDelta().y - range : 0;
      top = std::clamp((own - view / 2) / range, 0.0f, 1.0f);
    }
    // The normalized position runs the other way: 1 is the top, so a list without an own row opens
    // at its start.
    scroll->SetVerticalNormalizedPosition(1 - top);
  }
}

void AFLViewController::UpdateLeaderboardsView(const Rows* players) {
  if (players == nullptr) return;
  Fill(leaderboardsPlayers, *players, leaderboardsFitter, leaderboardsScroll);
  shownGlobal_ = static_cast<int>(std::min(players->size(), leaderboardsPlayers.size()));
}

void AFLViewController::UpdateFriendsListView(const Rows* friendsListData) {
  // A friends list longer than its slots is ignored whole and the previous rows stay, while the
  // global list is cut to fit.
  if (friendsListData == nullptr || friendsListData->size() > friends.size()) return;
  Fill(friends, *friendsListData, FriendsFitter, friendsScroll);
  shownFriends_ = static_cast<int>(friendsListData->size());
  // Fill sets the name only from a row typed CurrentPlayer; this matches by id as well. The empty
  // check keeps a missing own id from matching a row without one.
  const std::string& me = PlayFabApi::PlayFabId();
  for (const PlayerLeaderboardsView& row : *friendsListData)
    if (!me.empty() && row.PlayFabId == me) UpdatePlayerName(row.Name);
}

void AFLViewController::UpdateCurrentPlayerStats(const PlayerLeaderboardsView& player) { UpdatePlayerName(player.Name); }

void AFLViewController::UpdatePlayerName(const std::string& playerName) {
  if (playerNameText != nullptr) playerNameText->SetText(playerName.empty() ? RankedPlayerView::NoNamePlayer : playerName);
}

void AFLViewController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("open", aflMainPanel != nullptr && aflMainPanel->ActiveSelf());
  sink.Set("globalRows", shownGlobal_);
  sink.Set("friendRows", shownFriends_);
  // Relies on pageViews holding global first and friends second; with no active panel the page
  // stays -1 and reads "none".
  int page = -1;
  for (std::size_t i = 0; i < pageViews.size(); ++i)
    if (pageViews[i].panel != nullptr && pageViews[i].panel->ActiveSelf()) page = static_cast<int>(i);
  sink.Set("page", page == 0 ? "global" : page == 1 ? "friends" : "none");
}

}  // namespace corvanta
