// The save orchestration with the cloud holder: sign-in and sign-out reload the first scene and
// choose the record anew, the periodic cloud save, and the record the choice did not take kept in
// the data directory.

#include <gtest/gtest.h>

#include <filesystem>

#include "TestGame.h"
#include "base/AtomicFile.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "persistence/CloudRecordCodec.h"
#include "persistence/LocalStorageDataHolder.h"
#include "persistence/PData.h"
#include "persistence/PlayFabApi.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveFileCodec.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/ScriptedCloud.h"

namespace corvanta {
namespace {

using testing_support::ScriptedCloud;

class CloudSave : public testing_support::TestGame {
 protected:
  CloudSave() {
    cloud.Install();
    cloud.AddPlayer("Alice");
  }

  void WriteLocal(PlayerDictionary record) {
    record["IsTutorialDone3"] = "1";
    LocalStorageDataHolder(DataPath()).SaveData(record);
  }
  void WriteCloud(PlayerDictionary record) {
    record["IsTutorialDone3"] = "1";
    cloud.PlayerNamed("Alice").data["SaveData"] = *CloudRecordCodec::Encode(Now(), record).text;
  }
  // Starts the game at its loading scene and plays until a location is up.
  void Start() {
    GetEngine().GetSceneManager().LoadScene(0);
    Advance(3);
  }
  SaveLoadManager& Manager() { return *SaveLoadManager::Instance(); }

  // Files kept beside the save whose names start with `prefix`, decoded.
  std::vector<PlayerDictionary> Kept(const std::string& prefix) {
    std::vector<PlayerDictionary> records;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath())) {
      if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
      auto decoded = SaveFileCodec::Decode(*ReadWholeFile(entry.path()));
      EXPECT_TRUE(decoded.contents) << entry.path();
      if (decoded.contents) records.push_back(decoded.contents->data);
    }
    return records;
  }

  ScriptedCloud cloud;
};

TEST_F(CloudSave, SigningInReloadsAndTheHigherCloudRecordIsPlayed) {
  WriteLocal({{"PlayerScore", "3"}, {"who", "local"}});
  WriteCloud({{"PrestigeScore", "5000"}, {"who", "cloud"}});
  Start();
  ASSERT_EQ(PData::GetString("who"), "local") << "not remembered: no cloud at the first start";
  EXPECT_EQ(GameManager::VersionLabel(), "1.0.0");
  EXPECT_EQ(cloud.Calls().size(), 0u);

  cloud.NextSignIn("Alice");
  Manager().LoginWithFacebook();
  Advance(3);
  EXPECT_EQ(GetEngine().GetSceneManager().GetActiveScene()->Name(), "MainScene");
  EXPECT_EQ(PData::GetString("who"), "cloud");
  EXPECT_TRUE(PlayerData::IsFacebookLogInIsInUse());
  // After the sign-in the version label carries the backend's player id.
  EXPECT_EQ(GameManager::VersionLabel(), "1.0.0 - ID-Alice");

  // The local record had progress of its own: it is kept before the next save overwrites it.
  const auto kept = Kept("player.data.local-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].at("who"), "local");
  EXPECT_TRUE(Kept("player.data.cloud-").empty());

  // The next full save writes the chosen record to both holders.
  PData::Save();
  Frames(3);
  EXPECT_EQ(LocalStorageDataHolder(DataPath()).GetContainer()->GetString("who"), "cloud");
  auto uploaded = CloudRecordCodec::Decode(cloud.PlayerNamed("Alice").data.at("SaveData"));
  ASSERT_TRUE(uploaded.contents);
  EXPECT_EQ(uploaded.contents->data.at("who"), "cloud");
}

TEST_F(CloudSave, TheRecordNotChosenIsKeptOnlyWhenItHoldsProgressOfItsOwn) {
  struct Case {
    const char* what;
    PlayerDictionary local;
    PlayerDictionary cloud;
    const char* chosen;
    std::size_t localKept, cloudKept;
  } cases[] = {
      {"the local record wins a tie", {{"PlayerScore", "120"}, {"who", "local"}}, {{"PlayerScore", "120"}, {"who", "cloud"}},
       "local", 0, 1},
      {"the same record on both", {{"PlayerScore", "7"}, {"who", "same"}}, {{"PlayerScore", "7"}, {"who", "same"}}, "same",
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(DataPath())) std::filesystem::remove(entry.path());
    WriteLocal(c.local);
    WriteCloud(c.cloud);
    cloud.HoldToken("Alice");
    PlayerData::SetIsFacebookLogInIsInUse(true);
    Start();
    EXPECT_EQ(PData::GetString("who"), c.chosen);
    EXPECT_EQ(Kept("player.data.local-").size(), c.localKept);
    EXPECT_EQ(Kept("player.data.cloud-").size(), c.cloudKept);
    GetEngine().GetSceneManager().LoadScene(0);  // the next case starts over
    Frames(2);
  }
}

TEST_F(CloudSave, TheCloudIsSavedEveryThreeMinutesWhileSignedInAndNotAfterSigningOut) {
  WriteLocal({{"PlayerScore", "1"}, {"who", "local"}});
  WriteCloud({{"PlayerScore", "1"}, {"who", "cloud"}});
  cloud.HoldToken("Alice");
  PlayerData::SetIsFacebookLogInIsInUse(true);
  Start();
  ASSERT_EQ(Manager().StorageHolders().size(), 2u);
  const int before = cloud.CountOf("UpdateUserData");
  Advance(120);  // the first periodic save 120 s after the load began
  EXPECT_EQ(cloud.CountOf("UpdateUserData"), before + 1);
  Advance(180);
  EXPECT_EQ(cloud.CountOf("UpdateUserData"), before + 2);

  // Signing out saves first: the account keeps the progress made in it.
  PData::SetString("who", "played until the sign-out");
  Manager().FacebookLogout();
  Advance(3);
  auto left = CloudRecordCodec::Decode(cloud.PlayerNamed("Alice").data.at("SaveData"));
  ASSERT_TRUE(left.contents);
  EXPECT_EQ(left.contents->data.at("who"), "played until the sign-out");
  EXPECT_FALSE(PlayerData::IsFacebookLogInIsInUse());
  EXPECT_EQ(Manager().StorageHolders().size(), 1u) << "signed out, the cloud holder takes no part";
  EXPECT_EQ(GameManager::VersionLabel(), "1.0.0");
  const int after = cloud.CountOf("UpdateUserData");
  PData::Save();
  Advance(400);
  EXPECT_EQ(cloud.CountOf("UpdateUserData"), after);
}

}  // namespace
}  // namespace corvanta
