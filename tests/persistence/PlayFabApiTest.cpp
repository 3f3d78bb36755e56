/*
 * Drives PlayFabApi against a scripted cloud through silent and interactive sign-in, loading,
 * saving, sign-out and early destruction. A test first arranges the players, the held token, the
 * network and the remembered flag, and then makes a holder, whose constructor starts the load.
 * Answers arrive on later frames, so frames must run before results are checked. Those results are
 * read from the holder, the remembered flag, the log and the cloud's own data.
 */
#include "persistence/PlayFabApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestGame.h"
#include "engine/LogBuffer.h"
#include "persistence/CloudRecordCodec.h"
#include "persistence/PlayerData.h"
#include "persistence/ScriptedCloud.h"

namespace corvanta {
namespace {

using testing_support::ScriptedCloud;

// Taken from the codec, so the records built here follow its separator. A record is the date, the
// number of pairs, then each key and value, with the separator after every field.
const std::string D(CloudRecordCodec::Delimiter);

class PlayFabApiTest : public testing_support::TestGame {
 protected:
  PlayFabApiTest() {
    cloud.Install();
    cloud.AddPlayer("Alice");
  }

  // A holder made as a load makes it, with every answer delivered.
  std::unique_ptr<PlayFabApi> Load() {
    auto holder = std::make_unique<PlayFabApi>(&cloud.Backend(), cloud.SignIn());
    Frames(6);
    return holder;
  }

  bool Logged(const std::string& text) const {
    for (const LogEntry& entry : Runtime::Current().State<LogBuffer>().EntriesAfter(0))
      if (entry.line.find(text) != std::string::npos) return true;
    return false;
  }

  ScriptedCloud cloud;
};

TEST_F(PlayFabApiTest, ARememberedPlayerSignsInSilentlyAndReadsTheCloudRecord) {
  // One pair, PrestigeScore = 50, saved on 10 March: the month comes first.
  cloud.PlayerNamed("Alice").data["SaveData"] = "03/10/2024 11:00:00" + D + "1" + D + "PrestigeScore" + D + "50" + D;
  cloud.HoldToken("Alice");
  cloud.SignIn().SetGraphResult("me?fields=name", {"", {{"name", "Alice"}}});
  // Must be set before the holder is made. A player who is not remembered gets an unavailable
  // holder even when a token is held.
  PlayerData::SetIsFacebookLogInIsInUse(true);

  auto holder = Load();
  EXPECT_TRUE(holder->IsLoaded());
  EXPECT_FALSE(holder->IsFailed());
  EXPECT_EQ(holder->StorageState(), IStorageState::DATA_ENABLE);
  EXPECT_EQ(holder->GetContainer()->GetInt("PrestigeScore"), 50);
  EXPECT_EQ(holder->SaveDate(), (DateTime{2024, 3, 10, 11, 0, 0, 0, DateTimeKind::Local}));
  EXPECT_EQ(PlayFabApi::PlayFabId(), "ID-Alice");
  EXPECT_TRUE(cloud.SignIn().LoginRequests().empty()) << "a held token needs no dialog";
  EXPECT_EQ(cloud.PlayerNamed("Alice").displayName, "Alice");
}

TEST_F(PlayFabApiTest, EveryFailureLeavesTheHolderUnavailable) {
  // IsLoaded and IsFailed are not opposites. A player who signed in but has no usable record is
  // both, and such a holder can still save.
  struct Case {
    const char* what;
    std::function<void(ScriptedCloud&)> arrange;
    const char* logged;  // a line the failure writes, or empty
    bool loaded;         // signed in to the backend before the failure
    // Cancelling the sign-in clears the flag, while a missing network or a refusal by the backend
    // keeps it, so a later start can try again.
    bool stillRemembered;
  } cases[] = {
      {"not remembered", [](ScriptedCloud&) { PlayerData::SetIsFacebookLogInIsInUse(false); }, "", false, false},
      {"no network", [](ScriptedCloud& c) { c.Http().SetOffline(true); }, "", false, true},
      {"sign-in cancelled", [](ScriptedCloud& c) { c.NextSignIn(std::nullopt); }, "", false, false},
      {"backend sign-in refused", [](ScriptedCloud& c) { c.HoldToken("Mallory"); }, "PlayFab Error: InvalidFacebookToken",
       false, true},
      {"no SaveData", [](ScriptedCloud& c) { c.HoldToken("Alice"); }, "No SaveData", true, true},
      {"user data request failed",
       [](ScriptedCloud& c) {
         c.HoldToken("Alice");
         c.FailNext("GetUserData", 1123, "ServiceUnavailable");
       },
       "Got error getting titleData:", true, true},
      {"a count of 3 with 2 pairs",
       [](ScriptedCloud& c) {
         c.HoldToken("Alice");
         // The count promises 3 pairs but only a = 1 and b = 2 follow. The record is rejected
         // whole rather than read as two pairs.
         c.PlayerNamed("Alice").data["SaveData"] = "03/10/2024 11:00:00" + D + "3" + D + "a" + D + "1" + D + "b" + D + "2" + D;
       },
       "The cloud record cannot be read", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what the previous case changed, before arrange applies its own setup. Alice's cloud
    // data is not reset, so the "No SaveData" case has to stay ahead of the one that writes
    // SaveData.
    PlayerData::SetIsFacebookLogInIsInUse(true);
    cloud.Http().SetOffline(false);
    cloud.SignIn().SetToken(std::nullopt);
    cloud.Backend().ForgetSession();
    c.arrange(cloud);
    auto holder = Load();
    EXPECT_EQ(holder->StorageState(), IStorageState::DATA_DISABLE);
    EXPECT_TRUE(holder->IsFailed());
    EXPECT_EQ(holder->IsLoaded(), c.loaded);
    EXPECT_EQ(PlayerData::IsFacebookLogInIsInUse(), c.stillRemembered);
    if (*c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
}

TEST_F(PlayFabApiTest, AnUnreadableCloudRecordIsKeptBeforeASaveReplacesIt) {
  const std::string damaged = "not a date" + D + "1" + D;
  cloud.PlayerNamed("Alice").data["SaveData"] = damaged;
  cloud.HoldToken("Alice");
  PlayerData::SetIsFacebookLogInIsInUse(true);
  auto holder = Load();
  ASSERT_EQ(holder->StorageState(), IStorageState::DATA_DISABLE);
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath())) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (entry.path().filename().string().rfind("cloud-record.damaged-", 0) != 0) continue;
    ++kept;
    std::ifstream in(entry.path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
  }
  // The load that could not read the record stores exactly one copy, byte for byte, before any
  // save can overwrite the cloud's.
  EXPECT_EQ(kept, 1);
  // Signed in without a usable record, the holder still saves.
  holder->SaveData({{"hardCash", "7"}});
  Frames(2);
  // Skips the date, whose text depends on the clock: 10 characters, a space and 8 more make 19.
  EXPECT_EQ(cloud.PlayerNamed("Alice").data["SaveData"].substr(19), D + "1" + D + "hardCash" + D + "7" + D);
}

TEST_F(PlayFabApiTest, SavesOnlyWhatTheCloudFormCanCarryAndOnlyWhenItCanSend) {
  cloud.HoldToken("Alice");
  PlayerData::SetIsFacebookLogInIsInUse(true);
  auto holder = Load();
  ASSERT_TRUE(holder->IsLoaded());

  // One unfit value stops the whole save, including the good hardCash. Sent as it is, the
  // separator inside "note" would split the value in two and shift each field after it.
  holder->SaveData({{"note", "a" + D + "b"}, {"hardCash", "1"}});
  Frames(2);
  EXPECT_EQ(cloud.CountOf("UpdateUserData"), 0);
  EXPECT_TRUE(Logged("Cloud save skipped: the value of \"note\" holds the cloud record's separator"));

  cloud.Http().SetOffline(true);
  holder->SaveData({{"hardCash", "2"}});
  Frames(2);
  EXPECT_EQ(cloud.CountOf("UpdateUserData"), 0) << "nothing is queued without a network";

  cloud.Http().SetOffline(false);
  // The network is back, so only the missing session can hold up the next save.
  cloud.Backend().ForgetSession();
  holder->SaveData({{"hardCash", "3"}});
  Frames(2);
  EXPECT_EQ(cloud.CountOf("UpdateUserData"), 0) << "signed out: nothing is sent";
}

TEST_F(PlayFabApiTest, AnInteractiveSignInRemembersThePlayerAndRunsTheCallbackOnce) {
  cloud.NextSignIn("Alice");
  auto holder = Load();  // not remembered: unavailable at once
  ASSERT_TRUE(holder->IsFailed());
  int callbacks = 0;
  holder->firstTimeLoginCallBack = [&] { ++callbacks; };
  holder->FacebookLogin();
  Frames(6);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(PlayerData::IsFacebookLogInIsInUse());
  EXPECT_EQ(PlayFabApi::PlayFabId(), "ID-Alice");
  ASSERT_EQ(cloud.SignIn().LoginRequests().size(), 1u);
  // Compared as a vector, so the order of the permissions counts too.
  EXPECT_EQ(cloud.SignIn().LoginRequests()[0], (std::vector<std::string>{"user_friends", "public_profile", "email"}));

  // A name the backend refuses is logged; the sign-in stands.
  cloud.SignIn().SetGraphResult("me?fields=name", {"", {{"name", "Al"}}});
  holder->SetFacebookUsernameToPlayfab();
  Frames(4);
  EXPECT_TRUE(Logged("InvalidParams"));
  // The refused "Al" must not replace the name the backend already has.
  EXPECT_EQ(cloud.PlayerNamed("Alice").displayName, "Alice");
}

TEST_F(PlayFabApiTest, SignOutForgetsThePlayerHereAndAtTheBackend) {
  cloud.HoldToken("Alice");
  PlayerData::SetIsFacebookLogInIsInUse(true);
  auto holder = Load();
  ASSERT_TRUE(cloud.Backend().IsClientLoggedIn());
  bool reloaded = false;
  holder->logoutCallBack = [&] { reloaded = true; };
  holder->FacebookLogout();
  // No frames have run since FacebookLogout, so the callback has to be called within it.
  EXPECT_TRUE(reloaded);
  EXPECT_FALSE(PlayerData::IsFacebookLogInIsInUse());
  EXPECT_FALSE(cloud.SignIn().IsLoggedIn());
  EXPECT_FALSE(cloud.Backend().IsClientLoggedIn());
  EXPECT_EQ(PlayFabApi::PlayFabId(), "");
}

TEST_F(PlayFabApiTest, AnswersForAHolderThatIsGoneChangeNothing) {
  cloud.HoldToken("Alice");
  PlayerData::SetIsFacebookLogInIsInUse(true);
  { PlayFabApi dropped(&cloud.Backend(), cloud.SignIn()); }
  Frames(6);  // the sign-in's answers arrive after the holder has gone
  // The id is static and outlives the holder, so a late answer that ignored the holder's end would
  // show up here.
  EXPECT_EQ(PlayFabApi::PlayFabId(), "");
}

}  // namespace
}  // namespace corvanta
