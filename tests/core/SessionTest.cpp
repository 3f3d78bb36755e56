// The session spine: booster modifiers and activation, the choice of record at start, and a whole
// start, save and restart through the loading scene.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "TestGame.h"
#include "base/AtomicFile.h"
#include "core/GameBooster.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "engine/InputDispatcher.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "persistence/IStorage.h"
#include "persistence/LocalStorageDataHolder.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoadManager.h"
#include "ui/TutorialPlaythrough.h"

namespace corvanta {
namespace {

using testing_support::TestGame;

// The deque matters: emplace_back at its end leaves references to earlier boosters valid, so the
// returned reference and the pointers given to the session survive further calls. The name is
// copied into boosterName first because the next line moves it away.
GameBooster& AddBooster(std::deque<GameBooster>& into, std::string saveName, BoosterType type, float amount,
                        bool multiplier, int minutes = 30) {
  GameBooster& booster = into.emplace_back();
  booster.boosterName = saveName;
  booster.boosterSaveName = std::move(saveName);
  booster.type = type;
  booster.boostAmount = amount;
  booster.isMultiplier = multiplier;
  booster.useTimeMins = minutes;
  booster.saveTag = booster.CountKey();
  return booster;
}

// A location scene with nothing but the session and the given boosters.
class BoosterSession : public TestGame {
 protected:
  BoosterSession() {
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    LevelDataHolder::Init();
    // The scene body runs when the scene is loaded, not here, so it sees whatever boosters the
    // test has added by then. A booster added after StartSession would not be in the session's
    // list.
    GetEngine().GetSceneManager().Registry().Register("BoosterTest", 40, [this](Scene&) {
      SceneObject& object = SceneObject::Create("GameManager");
      session = &object.AddComponent<GameManager>();
      for (auto& booster : boosters) session->boosters.push_back(&booster);
    });
  }
  // Call this after filling the deque; the two frames let the scene's session come up before a
  // test uses it.
  void StartSession() {
    GetEngine().GetSceneManager().LoadScene("BoosterTest");
    Frames(2);
  }
  std::deque<GameBooster> boosters;
  GameManager* session = nullptr;
};

// Multipliers are multiplied together, additive amounts are summed, and the two results are
// multiplied. With x2 and the additive 2 and 3 active that is 2 * (2 + 3) = 10. An additive 3
// alone gives 3, not 4, and no active booster gives 1.
TEST_F(BoosterSession, ModifiersFoldMultipliersAndAdditiveSums) {
  struct Case {
    std::vector<std::pair<float, bool>> active;  // amount, multiplier
    float cash;
  };
  const Case cases[] = {
      {{}, 1},
      {{{2, true}, {3, false}}, 6},
      {{{3, false}}, 3},
      {{{2, false}, {3, false}}, 5},
      {{{2, true}, {3, true}}, 6},
      {{{2, true}, {2, false}, {3, false}}, 10},
  };
  for (const Case& c : cases) {
    boosters.clear();
    for (std::size_t i = 0; i < c.active.size(); ++i)
      AddBooster(boosters, "Cash" + std::to_string(i), BoosterType::CASH, c.active[i].first, c.active[i].second);
    AddBooster(boosters, "Speed", BoosterType::MOVE_SPEED, 4, true);  // held, never activated
    StartSession();
    // The cases reuse save names such as Cash0, and end times are stored in the location's record
    // under keys, so each booster is reset lest an earlier case's activation count in this one.
    for (auto& booster : boosters) booster.ResetBooster();
    for (std::size_t i = 0; i < c.active.size(); ++i) boosters[i].ActivateBooster();
    EXPECT_FLOAT_EQ(GameManager::CashModifier(), c.cash);
    // Cash boosters must leave the other three modifiers at 1. The held speed booster would show
    // here as 4 if owning a booster were enough to apply it.
    EXPECT_FLOAT_EQ(GameManager::MoveSpeedModifier(), 1);
    EXPECT_FLOAT_EQ(GameManager::CapacityModifier(), 1);
    EXPECT_FLOAT_EQ(GameManager::WorkSpeedModifier(), 1);
  }
}

TEST_F(BoosterSession, ExpiredBoosterIsSwitchedOffWithinASecond) {
  AddBooster(boosters, "Cap", BoosterType::CAPACITY, 2, true);
  // The seconds take the place of the default 30 minutes; were they added, the booster would still
  // be running when the clock is moved below.
  boosters[0].useTimeSec = 30;
  StartSession();
  int changes = 0;
  auto watch = GameManager::OnBoostersValuesChangeEvent().Subscribe([&] { ++changes; });
  boosters[0].ActivateBooster();
  EXPECT_FLOAT_EQ(GameManager::CapacityModifier(), 2);
  // Counting starts again after the activation, so a change seen later can only come from the
  // booster running out.
  changes = 0;
  // The clock jumps to the end time, and then a little over one second of play passes, which is
  // the longest the session may take to notice the expiry.
  SetLocalNow(StartTime.AddSeconds(30));
  Advance(1.05);
  EXPECT_FALSE(boosters[0].IsActive());
  EXPECT_FLOAT_EQ(GameManager::CapacityModifier(), 1);
  EXPECT_GE(changes, 1);
}

// A running booster is extended from its present end, not from the moment of the new activation.
// At 10:10 the first half hour still has 20 minutes left, so the second one ends at 11:00 and not
// at 10:40. Each activation takes one from the count: 5 becomes 3.
TEST_F(BoosterSession, ActivationExtendsAndCapsFreeBoosters) {
  AddBooster(boosters, "Work30", BoosterType::WORK_SPEED, 2, true, 30);
  AddBooster(boosters, "Sec90", BoosterType::CASH, 2, true, 0);
  AddBooster(boosters, "Free4h", BoosterType::CASH, 2, true, 240);
  boosters[1].useTimeSec = 90;
  boosters[2].isNotForSale = true;
  StartSession();
  GameBooster& work = boosters[0];
  work.SetCount(5);
  SetLocalNow(DateTime(2024, 3, 10, 10, 0, 0, 0, DateTimeKind::Local));
  work.ActivateBooster();
  EXPECT_EQ(work.EndOfBoosterWorkTime(), DateTime(2024, 3, 10, 10, 30, 0));
  SetLocalNow(DateTime(2024, 3, 10, 10, 10, 0, 0, DateTimeKind::Local));
  work.ActivateBooster();
  EXPECT_EQ(work.EndOfBoosterWorkTime(), DateTime(2024, 3, 10, 11, 0, 0));
  EXPECT_EQ(work.Count(), 3);

  // With a length given in seconds the same stacking holds: 90 + 90 = 180 seconds from now.
  boosters[1].ActivateBooster();
  boosters[1].ActivateBooster();
  EXPECT_EQ(boosters[1].EndOfBoosterWorkTime() - Now(), TimeSpan::FromSeconds(180));

  GameBooster& free = boosters[2];
  // Three activations of 240 minutes would make 12 hours, but a booster that is not for sale is
  // held to 8. Its count, never set here, stays at 0 and does not go negative.
  for (int i = 0; i < 3; ++i) free.ActivateBooster();
  EXPECT_EQ(free.EndOfBoosterWorkTime() - Now(), TimeSpan::FromHours(8));
  EXPECT_EQ(free.Count(), 0);
}

TEST_F(BoosterSession, UnreadableEndTimeCountsAsExpired) {
  AddBooster(boosters, "Cash", BoosterType::CASH, 2, true);
  StartSession();
  // The bad text is put straight into the location's booster store, past ActivateBooster, as a
  // damaged save would hold it. Reading it must neither throw nor leave the booster running; the
  // end time falls back to the present.
  GameManager::CurrentLevelData()->boosters.SetString(boosters[0].EndTimeKey(), "not a date");
  EXPECT_FALSE(boosters[0].IsBoostActive());
  EXPECT_EQ(boosters[0].EndOfBoosterWorkTime().ToString(), Now().ToString());
}

// A cloud holder with a fixed record.
class FakeCloud final : public IStorage {
 public:
  // The state and the record are fixed here and the record carries a default date, so the choice
  // in these tests rests on the state and the scores.
  FakeCloud(IStorageState state, PlayerDictionary data) : state_(state), container_(std::make_shared<PlayerDataContainer>(std::move(data), DateTime())) {}
  IStorageState StorageState() const override { return state_; }
  DateTime SaveDate() const override { return {}; }
  std::shared_ptr<PlayerDataContainer> GetContainer() override { return container_; }
  // A save is only noted down: container_ keeps the original record, so what the manager loaded
  // and what it later sent can be checked apart.
  void SaveData(const PlayerDictionary& data) override {
    saved = data;
    ++saves;
  }
  // Nothing to fetch, since the container is filled in the constructor.
  void LoadData() override {}
  PlayerDictionary saved;
  int saves = 0;

 private:
  IStorageState state_;
  std::shared_ptr<PlayerDataContainer> container_;
};

// Every record here carries a "who" entry that names its source. After the load, reading that one
// key from PData tells which record was chosen.
class RecordChoice : public TestGame {
 protected:
  void WriteLocalScore(int player, int prestige) {
    LocalStorageDataHolder local(DataPath());
    local.SaveData({{"PlayerScore", std::to_string(player)}, {"PrestigeScore", std::to_string(prestige)}, {"who", "local"}});
  }
  // Runs the load with the given cloud holder (or none) and returns the chosen record's "who".
  std::string Choose(std::shared_ptr<FakeCloud> cloud) {
    SceneObject& object = SceneObject::Create("SaveLoadManager");
    manager = &object.AddComponent<SaveLoadManager>();
    if (cloud) {
      // The hook holds its own share of the cloud, so the object lives as long as the manager may
      // ask for it, while the test keeps its pointer to read the saves.
      manager->createCloudHolder = [cloud] { return cloud; };
      // The cloud reports itself loaded at once and never failed, so the load needs no waiting and
      // ends within the three frames below.
      manager->cloudIsLoaded = [] { return true; };
      manager->cloudIsFailed = [] { return false; };
    }
    Frames(3);
    EXPECT_TRUE(manager->IsLoadFinished());
    // The answer "none" means no record was installed at all, while an empty string means one was
    // installed that has no "who", as a new player's record would be.
    return PData::IsInited() ? PData::GetString("who") : "none";
  }
  SaveLoadManager* manager = nullptr;
};

// Local counts 100 + 20 = 120. The cloud has 120 and no PrestigeScore, which counts as 0, so the
// sums are equal and the tie rule decides.
TEST_F(RecordChoice, HigherScoreSumWinsAndTheLocalFileWinsTies) {
  WriteLocalScore(100, 20);
  EXPECT_EQ(Choose(std::make_shared<FakeCloud>(IStorageState::DATA_ENABLE,
                                               PlayerDictionary{{"PlayerScore", "120"}, {"who", "cloud"}})),
            "local");
}

TEST_F(RecordChoice, AScoreThatCannotBeReadCountsZero) {
  LocalStorageDataHolder local(DataPath());
  // The blanks around the 3 must be tolerated: if they made it unreadable too, local would count 0
  // and lose to the cloud's 3.
  local.SaveData({{"PlayerScore", "lots"}, {"PrestigeScore", " 3 "}, {"who", "local"}});
  // Local counts 0 + 3; a cloud record of 3 ties, and the local file wins the tie.
  EXPECT_EQ(Choose(std::make_shared<FakeCloud>(IStorageState::DATA_ENABLE, PlayerDictionary{{"PlayerScore", "3"}, {"who", "cloud"}})),
            "local");
}

TEST_F(RecordChoice, CloudRecordWinsOverANewInstall) {
  EXPECT_EQ(Choose(std::make_shared<FakeCloud>(IStorageState::DATA_ENABLE,
                                               PlayerDictionary{{"PrestigeScore", "5000"}, {"who", "cloud"}})),
            "cloud");
}

TEST_F(RecordChoice, CloudWithoutDataOnlyReceivesSaves) {
  WriteLocalScore(1, 0);
  auto cloud = std::make_shared<FakeCloud>(IStorageState::DATA_DISABLE, PlayerDictionary{});
  EXPECT_EQ(Choose(cloud), "local");
  // Signing in removes the other reason for holding back, so the missing save below is owed to the
  // cloud's state alone.
  manager->isSignedIn = [] { return true; };
  manager->SavePlayFab();
  EXPECT_EQ(cloud->saves, 0);  // the periodic cloud save waits for a usable cloud record
  // No loading scene ran in this test, so the level records are set up by hand before the full
  // save.
  LevelDataHolder::Init();
  manager->SaveData();
  // Unlike the periodic save, the full save does reach a cloud that had no data, and sends the
  // local record that was chosen.
  EXPECT_EQ(cloud->saves, 1);
  EXPECT_EQ(cloud->saved.at("who"), "local");
}

TEST_F(RecordChoice, ALocalSaveThatCannotBeWrittenDoesNotKeepTheCloudFromSaving) {
  // Something the game may not replace stands where the local save goes.
  ASSERT_EQ(mkfifo((DataPath() / "player.data").c_str(), 0644), 0);
  auto cloud = std::make_shared<FakeCloud>(IStorageState::DATA_ENABLE,
                                           PlayerDictionary{{"PrestigeScore", "5000"}, {"who", "cloud"}});
  EXPECT_EQ(Choose(cloud), "cloud");
  LevelDataHolder::Init();
  EXPECT_THROW(manager->SaveData(), std::runtime_error);  // the local failure still reaches the caller
  // The count proves that the failed local write did not end the round of saves: the cloud was
  // written although the call threw.
  EXPECT_EQ(cloud->saves, 1);
  EXPECT_EQ(cloud->saved.at("who"), "cloud");
}

TEST_F(RecordChoice, WithoutNetworkTheLocalFileAloneIsUsed) {
  // The empty string, as opposed to "none", shows that a record was installed even though there
  // was neither a cloud nor a file.
  EXPECT_EQ(Choose(nullptr), "");
  EXPECT_EQ(manager->StorageHolders().size(), 1u);
}

// The whole start: loading scene, location scene, a quit, and a second start from the same folder.
class StartUp : public TestGame {
 protected:
  std::string ActiveScene() {
    Scene* scene = GetEngine().GetSceneManager().GetActiveScene();
    return scene != nullptr ? scene->Name() : "";
  }
  // Scene 0 is the loading scene; 2.5 seconds of play carry the game through it and into the
  // location. Anything a test wants in the save must be on disk before this call.
  void LoadGame() {
    GetEngine().GetSceneManager().LoadScene(0);
    Advance(2.5);
  }
  // A second start of the game on the same folder, five minutes later; `check` runs in it.
  void StartAgain(const std::function<void(Engine&)>& check) {
    // While the scope lives, the second runtime is the current one, so static calls such as
    // PlayerData::SoftCash() inside `check` read the second game. The first game still exists and
    // is current again on return. The data folder, preferences and clock are set before the scene
    // loads because the start reads them.
    Runtime second;
    RuntimeScope scope(second);
    DataDirectory::SetCurrent(DataDirectory::Open(DataPath()));
    CurrentPreferences().SetInt("PolicyAgreement", 1);  // the same device
    Engine& engine = Engine::Current();
    engine.GetVirtualClock()->SetLocalNow(StartTime.AddMinutes(5));
    RegisterGameScenes(engine.GetSceneManager().Registry());
    engine.GetSceneManager().LoadScene(0);
    engine.Advance(2.5);
    check(engine);
  }
};

TEST_F(StartUp, FreshInstallReachesTheFirstLocationAndRestartRestoresEveryValue) {
  LoadGame();
  ASSERT_EQ(ActiveScene(), "MainScene");
  ASSERT_TRUE(PData::IsInited());
  EXPECT_FALSE(GetEngine().GetInput().MultiTouchEnabled()) << "one pointer from the loading scene on";
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 20) << "a new player can afford the first line";
  // Progress is kept once the tutorial is done (an unfinished one starts again from scratch).
  ASSERT_TRUE(PlayTutorialThrough(GetEngine()).finished);
  PlayerData::SetSoftCash(1234.5);
  PlayerData::SetHardCash(17);
  // Index 2 is the third line; the change goes straight into the live record, so it reaches the
  // file only if the quit writes the levels out.
  GameManager::CurrentLevelData()->levels[2].level = 9;
  GetEngine().SendApplicationQuit();

  // Read back from disk by a holder of its own, and before the second start, which may write to
  // the same folder.
  auto saved = LocalStorageDataHolder(DataPath()).GetContainer()->Data();
  StartAgain([&](Engine& engine) {
    ASSERT_EQ(engine.GetSceneManager().GetActiveScene()->Name(), "MainScene");
    EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 1234.5);
    EXPECT_EQ(PlayerData::HardCash(), 17);
    EXPECT_EQ(GameManager::CurrentLevelData()->levels[2].level, 9);
    // Location records are left out of the text comparison as well; the level of 9 checked above
    // stands for them.
    for (const auto& [key, value] : saved) {
      // The score is worked out anew from the levels at every start of a location.
      if (key.rfind("LocationLevelJson_", 0) != 0 && key != "PlayerScore") {
        EXPECT_EQ(PData::GetString(key), value) << key;
      }
    }
  });
}

// A component of the scene whose Update throws every frame: the game plays on around it, the log
// names it, and the quit still saves.
class ThrowsEveryFrame : public Component {
 protected:
  void Update() override { throw std::runtime_error("broken every frame"); }
};
class CountsFrames : public Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
};

TEST_F(StartUp, AComponentWhoseUpdateThrowsLeavesTheGamePlayingAndSaving) {
  LoadGame();
  ASSERT_EQ(ActiveScene(), "MainScene");
  // The thrower is created before the counter, so the counter's updates come after the throw in
  // each frame. In the other order the count would prove nothing.
  SceneObject::Create("Thrower").AddComponent<ThrowsEveryFrame>();
  CountsFrames& later = SceneObject::Create("Later").AddComponent<CountsFrames>();
  Advance(20);
  // Play runs at 60 frames a second, so 20 seconds make 1200 updates; a single frame cut short by
  // the exception would lower the count.
  EXPECT_EQ(later.frames, 20 * 60) << "the components after it still update";
  const auto errors = Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("ThrowsEveryFrame on /MainScene/Thrower: Update threw: broken every frame"), std::string::npos)
      << errors.front();
  PlayerData::SetHardCash(23);
  GetEngine().SendApplicationQuit();
  EXPECT_EQ(LocalStorageDataHolder(DataPath()).GetContainer()->Data().at("hardCash"), "23");
}

TEST_F(StartUp, UnfinishedTutorialIsWipedAndLastLocationIsLoaded) {
  LocalStorageDataHolder local(DataPath());
  // There is no IsTutorialDone3 entry, and that alone marks the tutorial as unfinished. The other
  // saves in these tests set it to keep their progress.
  local.SaveData({{"softCash", "500"}, {"LastLocationIndex", "2"}});
  LoadGame();
  EXPECT_EQ(ActiveScene(), "MainScene");  // the wipe took the last location with it
  // The 500 went with the wipe; the player begins again with the starting cash.
  EXPECT_DOUBLE_EQ(PlayerData::SoftCash(), 20);
}

TEST_F(StartUp, PlayerLastInLocationTwoStartsThere) {
  LocalStorageDataHolder local(DataPath());
  // Migration_1 marks the save as already migrated, so the last location is the only thing left to
  // decide the scene.
  local.SaveData({{"IsTutorialDone3", "1"}, {"Migration_1", "1"}, {"LastLocationIndex", "2"}});
  LoadGame();
  EXPECT_EQ(ActiveScene(), "Level_2");
  // Addresses are compared, not contents: the session must work on the holder's own record, or its
  // changes would miss the save.
  EXPECT_EQ(GameManager::CurrentLevelData(), &LevelDataHolder::GetLevelData(2));
}

TEST_F(StartUp, OldSaveIsMigratedIntoTheFirstLocationOnce) {
  LocalStorageDataHolder local(DataPath());
  // The old keys number lines from 1 and the new record from 0, so LineController1 lands in
  // levels[0] and LineController6 in levels[5]. Migration_1 is absent, which is what lets the
  // migration run.
  local.SaveData({{"IsTutorialDone3", "1"},
                  {"ControllerLevelLineController1", "12"},
                  {"IsLineWaitingLineController6", "1"},
                  {"ResourcesSiloLineController1", "250.5"},
                  {"unblockLineTimeLineController6", "garbage"},
                  {"BaseManagerSaveLineController1", "seat"},
                  {"ControllerLevelLiftController", "4"},
                  {"ManagersStackCount", "3"}});
  LoadGame();
  LevelData& first = LevelDataHolder::GetLevelData(0);
  EXPECT_EQ(first.levels[0].level, 12);
  EXPECT_DOUBLE_EQ(first.levels[0].currentResources, 250.5);
  EXPECT_EQ(first.levels[0].managerJson, "seat");
  EXPECT_TRUE(first.levels[5].isLineWaiting);
  EXPECT_EQ(first.levels[5].unlockTime.ToString(), StartTime.ToString());  // unreadable: the time of the migration
  EXPECT_EQ(first.liftLevel, 4);
  EXPECT_EQ(first.shopLevel, 1);  // not in the old save: stays as a new record has it
  EXPECT_EQ(first.managersInStackCount, 3);
  // The flag is stored with the migrated data, and a save that has it is not migrated again;
  // otherwise the old keys would overwrite later progress.
  EXPECT_TRUE(PData::GetBool("Migration_1"));
}

// A stored record that cannot be read goes aside (a file beside the save), and the location's new
// progress is what every later save stores: a line bought then is still there after a restart.
TEST_F(StartUp, UnreadableLocationRecordIsKeptAsideAndNewProgressIsSaved) {
  LocalStorageDataHolder local(DataPath());
  local.SaveData({{"IsTutorialDone3", "1"}, {"Migration_1", "1"}, {"LastLocationIndex", "3"}, {"LocationLevelJson_3", "{broken"}});
  LoadGame();
  ASSERT_EQ(ActiveScene(), "Level_3");
  EXPECT_EQ(LevelDataHolder::GetLevelData(3).levels[1].level, 0);  // plays as new
  std::vector<std::filesystem::path> kept;
  // The name after the prefix varies, so the folder is searched by prefix. Exactly one file is
  // expected, holding the broken text unchanged.
  for (const auto& entry : std::filesystem::directory_iterator(DataPath()))
    if (entry.path().filename().string().rfind("LocationLevelJson_3.unreadable-", 0) == 0) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadWholeFile(kept[0]).value_or(""), "{broken");
  const std::vector<std::string> errors = Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find(kept[0].filename().string()), std::string::npos) << errors.back();

  GameManager::CurrentLevelData()->levels[1].level = 1;  // line 2 bought
  GetEngine().CloseApplication();
  const std::string stored = LocalStorageDataHolder(DataPath()).GetContainer()->Data().at("LocationLevelJson_3");
  std::string error;
  // Parsing the stored text directly shows that the save replaced the broken record with a
  // readable one, before the restart relies on it.
  const std::optional<LevelData> saved = LevelData::FromJson(stored, StartTime, &error);
  ASSERT_TRUE(saved.has_value()) << error << ": " << stored;
  EXPECT_EQ(saved->levels[1].level, 1);
  StartAgain([](Engine&) {
    EXPECT_EQ(LevelDataHolder::GetLevelData(3).levels[1].level, 1) << "the line bought after the mend is kept";
  });
}

// This runtime opens no data folder, so the broken text cannot become a file and is kept inside
// the player's data instead, under the same ".unreadable-" prefix.
TEST(LevelDataHolder, WithoutADataFolderAnUnreadableRecordGoesUnderAKeyOfItsOwn) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  PData::SetString("LocationLevelJson_5", "[1,2");
  LevelDataHolder::Init();
  // Saving puts a fresh record under the original key. The broken text must have been copied away
  // by then, or this would destroy it.
  LevelDataHolder::SaveLevels();
  std::string keptUnder;
  for (const auto& [key, value] : PData::Data())
    if (key.rfind("LocationLevelJson_5.unreadable-", 0) == 0 && value == "[1,2") keptUnder = key;
  EXPECT_FALSE(keptUnder.empty());
  EXPECT_TRUE(LevelData::FromJson(PData::GetString("LocationLevelJson_5"), DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)).has_value());
}

TEST(LevelDataHolder, UnknownLocationFailsWithItsIndex) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  LevelDataHolder::Init();
  EXPECT_EQ(LevelDataHolder::GetLevelData(0).levels[0].level, 0);
  // A new record differs by location: the first line starts unbought at level 0 in location 0, but
  // at level 1 in location 11. Valid indices end at 11, and the starting levels add nothing to the
  // score.
  EXPECT_EQ(LevelDataHolder::GetLevelData(11).levels[0].level, 1);
  EXPECT_EQ(LevelDataHolder::PlayerScores(), 0);
  // The message is checked as well as the type, because it has to carry the index that was asked
  // for, so the exception is caught by hand.
  try {
    LevelDataHolder::GetLevelData(12);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Has not member with this key: 12");
  }
}

}  // namespace
}  // namespace corvanta
