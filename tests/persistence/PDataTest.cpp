/*
 * Exercises the static PData facade and the PlayerData properties built on it: failures before a
 * record exists, the stored text forms, saving, wiping, currency and events. The fixture installs
 * a fresh record and a fake save manager before each test, so a test can write through the facade
 * and then inspect the raw text or count the calls that reached the manager. PData itself is
 * static, and what keeps the tests apart is that each one runs inside its own runtime. The final
 * test does without the fixture and nests two runtimes by hand to show that separation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "persistence/NullReferenceError.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/PersistenceGame.h"
#include "platform/Preferences.h"

namespace corvanta {
namespace {

using persistence_test::PersistenceGame;

// Counts the calls that reach it instead of writing a file. DeleteAll ends in its own SaveData, so
// one wipe also raises saves by one and runs onSave.
class FakeSaveLoadManager : public ISaveLoadManager {
 public:
  // Runs inside SaveData after the count has gone up, so a save that throws from here is still
  // counted.
  std::function<void()> onSave;
  int saves = 0;
  int wipes = 0;
  void SaveData() override {
    ++saves;
    if (onSave) onSave();
  }
  void DeleteAll() override {
    ++wipes;
    PData::FreeDataContainer();
    SaveData();
  }
};

class PDataTest : public PersistenceGame {
 protected:
  // The base fixture's constructor has already entered the test's runtime, so the record set here
  // belongs to this test's game. The manager goes in as a plain address and stays owned by the
  // fixture.
  void SetUp() override {
    record = std::make_shared<PlayerDataContainer>();
    PData::SetDataContainer(record);
    PData::SetDataManager(&manager);
  }
  std::shared_ptr<PlayerDataContainer> record;
  FakeSaveLoadManager manager;
};

TEST_F(PDataTest, EveryTypedOperationFailsUntilARecordIsSet) {
  // Takes away the record SetUp installed but leaves the manager, so Save and DeleteAll below fail
  // for want of a record, not of a manager.
  PData::SetDataContainer(nullptr);
  EXPECT_FALSE(PData::IsInited());
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"Data", [] { PData::Data(); }},
      {"GetInt", [] { PData::GetInt("k"); }},
      {"SetInt", [] { PData::SetInt("k", 1); }},
      {"GetFloat", [] { PData::GetFloat("k"); }},
      {"SetFloat", [] { PData::SetFloat("k", 1); }},
      {"GetString", [] { PData::GetString("k"); }},
      {"SetString", [] { PData::SetString("k", "v"); }},
      {"GetBool", [] { PData::GetBool("k"); }},
      {"SetBool", [] { PData::SetBool("k", true); }},
      {"GetDouble", [] { PData::GetDouble("k"); }},
      {"SetDouble", [] { PData::SetDouble("k", 1); }},
      {"GetDateTime", [] { PData::GetDateTime("k"); }},
      {"SetDateTime", [] { PData::SetDateTime("k", DateTime()); }},
      {"HasKey", [] { PData::HasKey("k"); }},
      {"DeleteKey", [] { PData::DeleteKey("k"); }},
      {"FreeDataContainer", [] { PData::FreeDataContainer(); }},
      {"DeleteAll", [] { PData::DeleteAll(); }},
      {"Save", [] { PData::Save(); }},
      {"PlayerData.SoftCash", [] { PlayerData::SoftCash(); }},
      {"PlayerData.SetSoftCash", [] { PlayerData::SetSoftCash(1); }},
      {"PlayerData.SoftCashByPostfix", [] { PlayerData::SoftCashByPostfix(); }},
      {"PlayerData.HardCash", [] { PlayerData::HardCash(); }},
      {"PlayerData.SetHardCash", [] { PlayerData::SetHardCash(1); }},
      {"PlayerData.LastLocationIndex", [] { PlayerData::LastLocationIndex(); }},
      {"PlayerData.IsLastLocationMap", [] { PlayerData::IsLastLocationMap(); }},
      {"PlayerData.PlayerScore", [] { PlayerData::PlayerScore(); }},
      {"PlayerData.PrestigeScore", [] { PlayerData::PrestigeScore(); }},
      {"PlayerData.IsApplicationRated", [] { PlayerData::IsApplicationRated(); }},
  };
  // A try block rather than EXPECT_THROW, because the message matters as well as the type.
  for (const auto& [name, operation] : operations) {
    try {
      operation();
      ADD_FAILURE() << name << " did not fail";
    } catch (const NullReferenceError& e) {
      // Compared letter by letter, spelling included, so rewording the message breaks this test.
      EXPECT_STREQ(e.what(), "PlayerDataContainer has not set currectly") << name;
    }
  }
  // Save and DeleteAll are in the table too: they must fail before they reach the manager.
  EXPECT_EQ(manager.saves, 0);
  EXPECT_EQ(manager.wipes, 0);
}

TEST_F(PDataTest, ANullKeyFailsWithItsOwnMessage) {
  try {
    // A default-constructed string_view has a null data pointer, which is what sets a null key
    // apart from an empty one.
    PData::SetInt(std::string_view(), 3);
    ADD_FAILURE() << "SetInt with a null key did not fail";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "Key can't be null");
  }
}

TEST_F(PDataTest, TypedValuesAreStoredAsCultureIndependentText) {
  PData::SetInt("i", -3);
  PData::SetBool("b", true);
  PData::SetFloat("f", 0.1f);
  PData::SetDouble("d", 1e20);
  PData::SetDouble("precise", 1.0 / 3.0);
  PData::SetDateTime("t", DateTime(2023, 12, 1, 18, 4, 5));
  PData::SetString("s", "Zo\xC3\xAB");
  const PlayerDictionary& data = PData::Data();
  EXPECT_EQ(data.at("i"), "-3");
  EXPECT_EQ(data.at("b"), "1");
  // Widened to double, 0.1f would print as 0.100000001490116, so this text shows that floats are
  // formatted at their own shorter precision.
  EXPECT_EQ(data.at("f"), "0.1");
  EXPECT_EQ(data.at("d"), "1E+20");
  // One third keeps 15 significant digits, so the value read back below equals 0.333333333333333
  // and not 1.0 / 3.0.
  EXPECT_EQ(data.at("precise"), "0.333333333333333");
  EXPECT_EQ(data.at("t"), "12/01/2023 18:04:05");
  EXPECT_EQ(PData::GetDouble("precise"), 0.333333333333333);
  EXPECT_EQ(PData::GetDateTime("t"), DateTime(2023, 12, 1, 18, 4, 5));
  EXPECT_EQ(PData::GetString("s"), "Zo\xC3\xAB");
  EXPECT_EQ(PData::GetString("missing"), "");
  // Compares addresses: Data() hands out the record's own dictionary, not a copy.
  EXPECT_EQ(&PData::Data(), &record->Data());
}

TEST_F(PDataTest, UnreadableValuesReadAsTheDefault) {
  PData::SetString("empty", "");
  // Text is parsed whole or not at all. The leading 12 must not be picked up, so GetInt gives 0.
  PData::SetString("junk", "12 apples");
  EXPECT_EQ(PData::GetDouble("empty"), 0.0);
  EXPECT_EQ(PData::GetDouble("junk"), 0.0);
  EXPECT_EQ(PData::GetDouble("missing"), 0.0);
  EXPECT_EQ(PData::GetInt("junk"), 0);
  EXPECT_EQ(PData::GetFloat("junk"), 0.0f);
  EXPECT_FALSE(PData::GetBool("junk"));
  // A missing or unreadable date reads as the current local time.
  SetLocalNow(DateTime(2025, 6, 7, 8, 9, 10));
  EXPECT_EQ(PData::GetDateTime("missing"), DateTime(2025, 6, 7, 8, 9, 10));
  EXPECT_EQ(PData::GetDateTime("junk"), DateTime(2025, 6, 7, 8, 9, 10));
}

// The text is read as an integer and tested for being above zero: " 7 " is trimmed and true, "-1"
// parses but is false, and "true" is no number and falls back to false. DataWorker::GetBool is
// stricter and rejects "2".
TEST_F(PDataTest, GetBoolIsTrueForAnyPositiveInteger) {
  for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, bool>>{
           {"1", true}, {"2", true}, {" 7 ", true}, {"0", false}, {"-1", false}, {"true", false}}) {
    PData::SetString("flag", text);
    EXPECT_EQ(PData::GetBool("flag"), expected) << text;
  }
}

TEST_F(PDataTest, ASaveRequestedDuringASaveIsDropped) {
  int innerSaves = 0;
  // The hook runs while the outer Save is still in progress. If the nested Save were let through,
  // SaveData would call the hook again and recurse without end.
  manager.onSave = [&] {
    EXPECT_TRUE(PData::IsSaving());
    PData::Save();  // e.g. a pause handler that runs while the save writes
    ++innerSaves;
  };
  PData::Save();
  EXPECT_EQ(manager.saves, 1);
  // Shows that the dropped save returned normally, as the hook got past it.
  EXPECT_EQ(innerSaves, 1);
  EXPECT_FALSE(PData::IsSaving());
  PData::Save();
  EXPECT_EQ(manager.saves, 2);
}

TEST_F(PDataTest, AFailingSaveIsLoggedAndTheNextSaveRuns) {
  manager.onSave = [] { throw std::runtime_error("disk full"); };
  EXPECT_NO_THROW(PData::Save());
  // The flag must come down when the manager throws as well; left up, it would make later saves
  // look nested and drop them.
  EXPECT_FALSE(PData::IsSaving());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("disk full"), std::string::npos);
  manager.onSave = nullptr;
  PData::Save();
  // The failed save was counted before its hook threw, so the two calls give 2.
  EXPECT_EQ(manager.saves, 2);

  // Without a manager Save logs an error and returns, whereas DeleteAll throws.
  PData::SetDataManager(nullptr);
  EXPECT_NO_THROW(PData::Save());
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(PDataTest, DeleteAllWipesThroughTheOrchestrator) {
  PData::SetInt("hardCash", 10);
  PData::DeleteAll();
  EXPECT_EQ(manager.wipes, 1);
  // This save comes from the fake's own DeleteAll; PData adds none.
  EXPECT_EQ(manager.saves, 1);
  EXPECT_TRUE(PData::Data().empty());

  PData::SetDataManager(nullptr);
  EXPECT_THROW(PData::DeleteAll(), NullReferenceError);
}

// Both getters read a key made of "softCash" and a postfix, but each has its own postfix setting.
// SoftCash turns a negative balance into 0, while SoftCashByPostfix returns the stored number as
// it is.
TEST_F(PDataTest, SoftCashClampsButSoftCashByPostfixDoesNot) {
  PData::SetString("softCash", "-125.5");
  PData::SetString("softCash_ice", "-3");
  EXPECT_EQ(PlayerData::SoftCash(), 0.0);
  PlayerData::softByPostfix() = "";
  EXPECT_EQ(PlayerData::SoftCashByPostfix(), -125.5);
  PlayerData::softByPostfix() = "_ice";
  EXPECT_EQ(PlayerData::SoftCashByPostfix(), -3.0);

  // Switching location switches the balance the same property reads.
  PlayerData::SetCurrentSoftCashPostfix("_ice");
  PlayerData::SetSoftCash(40);
  EXPECT_EQ(PData::GetString("softCash_ice"), "40");
  EXPECT_EQ(PlayerData::SoftCash(), 40.0);
  PlayerData::SetCurrentSoftCashPostfix("");
  EXPECT_EQ(PlayerData::SoftCash(), 0.0);
  // NaN compares false with every number, so a plain "less than zero" test would let it through.
  PData::SetString("softCash", "NaN");
  EXPECT_EQ(PlayerData::SoftCash(), 0.0);
}

TEST_F(PDataTest, CurrencySettersRaiseTheirEventEvenForAnUnchangedValue) {
  std::vector<double> soft;
  std::vector<int> hard;
  Connection softConnection = PlayerData::OnPlayerSoftCashChange().Subscribe([&](double v) { soft.push_back(v); });
  Connection hardConnection = PlayerData::OnPlayerHardCashChange().Subscribe([&](int v) {
    // The value is stored before the event is raised.
    EXPECT_EQ(PlayerData::HardCash(), v);
    hard.push_back(v);
  });
  PlayerData::SetHardCash(5);
  PlayerData::SetHardCash(5);
  PlayerData::SetSoftCash(12.5);
  PlayerData::softByPostfix() = "_ice";
  // Raises the same event as SetSoftCash and passes the raw -1, so listeners can receive a
  // negative amount.
  PlayerData::SetSoftCashByPostfix(-1);
  EXPECT_EQ(hard, (std::vector<int>{5, 5}));
  EXPECT_EQ(soft, (std::vector<double>{12.5, -1}));
  EXPECT_EQ(PData::GetString("softCash_ice"), "-1");
}

TEST_F(PDataTest, SharedPropertiesUseTheirStorageKeys) {
  PlayerData::SetLastLocationIndex(3);
  PlayerData::SetIsLastLocationMap(true);
  PlayerData::SetPlayerScore(120);
  PlayerData::SetPrestigeScore(7);
  PlayerData::SetIsApplicationRated(true);
  // Comparing the whole dictionary also catches a setter that writes an extra key.
  EXPECT_EQ(PData::Data(), (PlayerDictionary{{"LastLocationIndex", "3"},
                                              {"IsLastLocationMap", "1"},
                                              {"PlayerScore", "120"},
                                              {"PrestigeScore", "7"},
                                              {"IsApplicationRated", "1"}}));
  EXPECT_EQ(PlayerData::LastLocationIndex(), 3);
  EXPECT_TRUE(PlayerData::IsLastLocationMap());
  EXPECT_EQ(PlayerData::PlayerScore(), 120);
  EXPECT_EQ(PlayerData::PrestigeScore(), 7);
  EXPECT_TRUE(PlayerData::IsApplicationRated());
}

TEST_F(PDataTest, OfflineIncomeNeedsABoundLocationRecord) {
  EXPECT_THROW(PlayerData::OfflineIncome(), NullReferenceError);
  EXPECT_THROW(PlayerData::SetOfflineIncome(5), NullReferenceError);
  // The failed setter must not fall back to writing the player record.
  EXPECT_FALSE(PData::HasKey("offlineIncome"));
}

TEST_F(PDataTest, FacebookSignInFlagLivesInTheDevicePreferences) {
  EXPECT_FALSE(PlayerData::IsFacebookLogInIsInUse());
  PlayerData::SetIsFacebookLogInIsInUse(true);
  EXPECT_EQ(CurrentPreferences().GetInt("IsPlayerLoggedIntoFacebook"), 1);
  EXPECT_TRUE(PlayerData::IsFacebookLogInIsInUse());
  // Only a stored 1 means signed in; 2 does not, unlike PData::GetBool.
  CurrentPreferences().SetInt("IsPlayerLoggedIntoFacebook", 2);
  EXPECT_FALSE(PlayerData::IsFacebookLogInIsInUse());
  PlayerData::SetIsFacebookLogInIsInUse(false);
  // The default of 9 tells a stored 0 from a removed key.
  EXPECT_EQ(CurrentPreferences().GetInt("IsPlayerLoggedIntoFacebook", 9), 0);
  EXPECT_TRUE(PData::Data().empty());
}

TEST(PDataRuntime, EachGameHasItsOwnRecord) {
  Runtime first;
  RuntimeScope firstScope(first);
  PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
  PData::SetInt("hardCash", 1);
  {
    Runtime second;
    RuntimeScope secondScope(second);
    // The inner scope makes the second runtime current, and that one has no record. Leaving the
    // block brings back the first with its hardCash of 1.
    EXPECT_FALSE(PData::IsInited());
  }
  EXPECT_EQ(PData::GetInt("hardCash"), 1);
}

}  // namespace
}  // namespace corvanta
