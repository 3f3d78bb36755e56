// The leaderboard panel, its rows and the sign-in dialog.

#include <gtest/gtest.h>

#include "PastTutorial.h"
#include "TestGame.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "persistence/PlayFabApi.h"
#include "persistence/PlayerData.h"
#include "persistence/ScriptedCloud.h"
#include "services/AFLController.h"
#include "ui/AFLViewController.h"
#include "ui/RankedPlayerView.h"
#include "ui/SignInDialog.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {
namespace {

using Rows = LeaderboardsController::Rows;

// Checks the leaderboard view, the sign-in dialog and the panel through which a player reaches
// both. The first two tests fill a hand-built AFLViewController with rows made by Player, while
// the other two load scene 0 and act through buttons, typed text and keys. The last one runs
// against a ScriptedCloud, so the names on the board come from players it was given, and it
// reloads the scene after each change of the stored state. Player derives the id and the points
// from the index, so a lower index means more points: index 1 gives "P1" with 999 points.
PlayerLeaderboardsView Player(std::int32_t index, std::string name, EPlayerLeaderboardView type = EPlayerLeaderboardView::Player) {
  PlayerLeaderboardsView row;
  row.Index = index;
  row.Name = std::move(name);
  row.PlayFabId = "P" + std::to_string(index);
  row.Points = 1000 - index;
  row.Type = type;
  return row;
}

class AccountScreens : public testing_support::TestGame {
 protected:
  // Matches the end of the path and keeps the first hit. By default a null result means that the
  // object is either missing or inactive somewhere up its hierarchy, which is how the tests check
  // that something is hidden. Pass false for `active` to reach an object that is still closed.
  SceneObject* Find(const std::string& path, bool active = true) {
    SceneObject* found = nullptr;
    GetEngine().ForEachObject([&](SceneObject& o) {
      if (found == nullptr && (!active || o.ActiveInHierarchy()) && o.Path().ends_with(path)) found = &o;
    });
    return found;
  }
  // A view with `global` and `friends` row slots, outside any scene.
  AFLViewController& View(int globalSlots, int friendSlots) {
    SceneObject& root = SceneObject::Create("View");
    AFLViewController& view = root.AddComponent<AFLViewController>();
    // The rows are made in one run and split by index: View(4, 0) puts all four in
    // leaderboardsPlayers, View(0, 20) puts all twenty in friends.
    for (int i = 0; i < globalSlots + friendSlots; ++i) {
      SceneObject& row = widgets::Node("Row" + std::to_string(i), root, {0.5f, 0}, {0, 0}, {0, 110});
      RankedPlayerView& slot = row.AddComponent<RankedPlayerView>();
      slot.rectTransform = row.GetComponent<RectTransform>();
      slot.playerName = &widgets::MakeText("Name", row, {0, 0}, {0, 0}, {100, 50});
      slot.playerIndex = &widgets::MakeText("Index", row, {0, 0}, {0, 0}, {100, 50});
      // The name's object is the slot's only block, and its active state is what the gap test
      // reads.
      slot.blocks = {&slot.playerName->Object()};
      (i < globalSlots ? view.leaderboardsPlayers : view.friends).push_back(&slot);
    }
    return view;
  }
};

TEST_F(AccountScreens, RowsShowTheirPlayerAndAGapMarkerShowsNone) {
  AFLViewController& view = View(4, 0);
  // Ranks 1 and 9 are not neighbours, so InsertGapMarkers puts a marker between them, at position
  // 1 of its result. That marker becomes the third row here, between rank 2 and the player's own
  // row at rank 9.
  const Rows rows{Player(1, "Ann"), Player(2, ""), LeaderboardsController::InsertGapMarkers({Player(1, ""), Player(9, "")})[1],
                  Player(9, "Me", EPlayerLeaderboardView::CurrentPlayer)};
  view.UpdateLeaderboardsView(&rows);
  EXPECT_EQ(view.leaderboardsPlayers[0]->playerName->GetText(), "Ann");
  EXPECT_EQ(view.leaderboardsPlayers[1]->playerName->GetText(), "NoNamePlayer") << "an empty display name";
  EXPECT_EQ(view.leaderboardsPlayers[0]->playerIndex->GetText(), "1");
  RankedPlayerView& gap = *view.leaderboardsPlayers[2];
  EXPECT_FALSE(gap.playerName->Object().ActiveSelf());
  // verticalSize carries two heights: y for a gap marker and x for a row with a player.
  EXPECT_EQ(gap.rectTransform->SizeDelta().y, gap.verticalSize.y);
  EXPECT_EQ(view.leaderboardsPlayers[3]->rectTransform->SizeDelta().y, gap.verticalSize.x);
  EXPECT_TRUE(view.leaderboardsPlayers[3]->playerName->Object().ActiveSelf());
}

TEST_F(AccountScreens, MoreFriendsThanSlotsLeaveTheFriendsViewAsItWas) {
  AFLViewController& view = View(0, 20);
  Rows few;
  for (int i = 1; i <= 3; ++i) few.push_back(Player(i, "F" + std::to_string(i)));
  // Three rows fill slots 0 to 2, and the slots after them are switched off.
  view.UpdateFriendsListView(&few);
  EXPECT_TRUE(view.friends[2]->Object().ActiveSelf());
  EXPECT_FALSE(view.friends[3]->Object().ActiveSelf());
  Rows thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back(Player(i, "G" + std::to_string(i)));
  // Thirty rows do not fit twenty slots, and the whole update is dropped rather than cut to the
  // first twenty: slot 0 still shows F1, not G1, and slot 3 stays off.
  view.UpdateFriendsListView(&thirty);
  EXPECT_EQ(view.friends[0]->playerName->GetText(), "F1");
  EXPECT_FALSE(view.friends[3]->Object().ActiveSelf());
  // A null list is no empty list: it too leaves the earlier friends in place.
  view.UpdateFriendsListView(nullptr);
  EXPECT_EQ(view.friends[0]->playerName->GetText(), "F1");
}

TEST_F(AccountScreens, TheSignInDialogTakesANameOrIsCancelled) {
  GetEngine().GetSceneManager().LoadScene(0);
  Frames(2);
  SignInDialog* dialog = nullptr;
  // Searched by component and without an active check, since the dialog is closed until it is
  // asked.
  GetEngine().ForEachObject([&](SceneObject& o) {
    if (dialog == nullptr) dialog = o.GetComponent<SignInDialog>();
  });
  ASSERT_NE(dialog, nullptr);
  // Collects every answer, so its size shows whether a question was answered once, twice or not at
  // all.
  std::vector<std::optional<std::string>> answers;
  auto ask = [&] { dialog->Ask([&](std::optional<std::string> name) { answers.push_back(name); }); };

  ask();
  EXPECT_TRUE(dialog->nameField->IsFocused());
  EXPECT_FALSE(dialog->signInButton->Interactable()) << "no name yet";
  GetEngine().GetInput().DispatchText("Al");
  EXPECT_FALSE(dialog->signInButton->Interactable()) << "too short";
  dialog->cancelButton->Press();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::nullopt);
  EXPECT_EQ(dialog->CurrentState(), SignInDialog::State::Closed);

  ask();
  EXPECT_EQ(dialog->nameField->GetText(), "") << "a new question starts empty";
  // The spaces around the name are trimmed before it is handed over, while the one inside it
  // stays.
  GetEngine().GetInput().DispatchText("  Ada Lovelace ");
  ASSERT_TRUE(dialog->signInButton->Press());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], "Ada Lovelace");
  EXPECT_EQ(dialog->CurrentState(), SignInDialog::State::Waiting);
  // The dialog stays in Waiting after giving its answer until this event arrives. The test raises
  // it by hand, with the reason that must then appear in the message.
  PlayFabApi::OnSignInFinished().Raise(false, "the sign-in provider could not be reached");
  EXPECT_EQ(dialog->CurrentState(), SignInDialog::State::Failed);
  EXPECT_EQ(dialog->messageText->GetText(), "Could not sign in: the sign-in provider could not be reached");
  // The name was already handed over, so Cancel now only closes the dialog and must not answer a
  // second time.
  dialog->cancelButton->Press();
  EXPECT_EQ(dialog->CurrentState(), SignInDialog::State::Closed);
  EXPECT_EQ(answers.size(), 2u) << "the answer was given once";

  // The back key cancels a question, as "Cancel" does.
  ask();
  GetEngine().GetInput().DispatchKey(KeyCode::Escape);
  Frames(1);
  // The answer before this one was a name, so an empty last entry shows that the key produced a
  // new one.
  EXPECT_EQ(answers.back(), std::nullopt);

  // The length is judged after trimming: " Al " is four characters typed but only two count, so it
  // is refused. Three letters pass, as do the 25 from a to y, and 26 are too many. Accented
  // letters come back unchanged.
  struct Case {
    const char* typed;
    std::optional<std::string> name;
  } cases[] = {{"", std::nullopt},         {"   ", std::nullopt},           {" Al ", std::nullopt},
               {"Bob", "Bob"},             {"  Bob  ", "Bob"},             {"Ünïcödé", "Ünïcödé"},
               {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy"}, {"abcdefghijklmnopqrstuvwxyz", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(SignInDialog::AcceptableName(c.typed), c.name) << c.typed;
}

TEST_F(AccountScreens, SignedOutThePanelOffersTheSignInAndSignedInItShowsTheBoards) {
  testing_support::ScriptedCloud cloud;
  cloud.Install();
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(3);
  EXPECT_EQ(Find("Canvas/Overlay/LeaderboardButton"), nullptr) << "the cup waits for the end of the tutorial";
  // The button is looked for again only after another load of the first scene.
  testing_support::MarkPastTheTutorial();
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(3);
  ASSERT_NE(Find("Canvas/Overlay/LeaderboardButton"), nullptr);
  Find("Canvas/Overlay/LeaderboardButton")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_NE(Find("LeaderboardPanel/Window/SignInBlock"), nullptr);
  EXPECT_EQ(Find("LeaderboardPanel/Window/Boards"), nullptr);

  // Signed in (and remembered), the panel shows the boards with the player's row.
  cloud.AddPlayer("Ann").statistic = 90;
  cloud.PlayerNamed("Ann").displayName = "Ann";
  cloud.AddPlayer("Me").displayName = "Me!";
  // The held token and the flag below stand for a player who signed in earlier, so the next load
  // signs in without the dialog.
  cloud.HoldToken("Me");
  PlayerData::SetIsFacebookLogInIsInUse(true);
  GetEngine().GetSceneManager().LoadScene(0);
  Advance(3);
  Find("Canvas/Overlay/LeaderboardButton")->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_EQ(Find("LeaderboardPanel/Window/SignInBlock"), nullptr);
  ASSERT_NE(Find("LeaderboardPanel/Window/Boards"), nullptr);
  // The back key with the sign-in dialog over the panel answers the dialog, not the panel.
  SignInDialog* dialog = Find("AccountDialogs/SignInDialog", false)->GetComponent<SignInDialog>();
  // Starts with a value, so that an empty answer later can only come from the callback.
  std::optional<std::string> answer = "none yet";
  dialog->Ask([&](std::optional<std::string> name) { answer = name; });
  Frames(1);
  GetEngine().GetInput().DispatchKey(KeyCode::Escape);
  Frames(2);
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_NE(Find("LeaderboardPanel/Window/Boards"), nullptr) << "the panel under the dialog stays open";
  GetEngine().GetInput().DispatchKey(KeyCode::Escape);
  Frames(12);
  EXPECT_EQ(Find("LeaderboardPanel/Window/Boards"), nullptr) << "then the back key closes it";
  Find("Canvas/Overlay/LeaderboardButton")->GetComponent<Button>()->Press();
  Frames(1);
  // The rows are read only once game time is a second past MinSubmitSeconds.
  Advance(LeaderboardsController::MinSubmitSeconds + 1);
  AFLViewController* view = Find("AFLController")->GetComponent<AFLViewController>();
  ASSERT_NE(view->leaderboardsPlayers[1], nullptr);
  EXPECT_EQ(view->leaderboardsPlayers[0]->playerName->GetText(), "Ann");
  EXPECT_EQ(view->leaderboardsPlayers[1]->Player().Type, EPlayerLeaderboardView::CurrentPlayer);
  // The row shows the display name "Me!", not the name "Me" under which the player was added.
  EXPECT_EQ(view->leaderboardsPlayers[1]->playerName->GetText(), "Me!");
  EXPECT_EQ(view->playerNameText->GetText(), "Me!");
  EXPECT_EQ(Find("LeaderboardPanel/Window/Boards/Pages/Global/Note"), nullptr) << "the waiting note goes";
  EXPECT_EQ(view->prestigeCountValue->GetText(), "0");
}

}  // namespace
}  // namespace corvanta
