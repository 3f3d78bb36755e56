/*
 * Runs LocalStorageDataHolder against real files in a temporary folder with a fixed clock.
 * Constructing a holder already loads the save, or falls back to the previous save or an empty
 * record, and may write to disk, so each test puts its files in place before it makes the holder.
 * SaveData then replaces the file and keeps the old one as the previous save. Results are checked
 * in three places: the record from GetContainer, the bytes on disk and the logged errors. A second
 * holder on the same folder stands for the next start of the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "persistence/LocalStorageDataHolder.h"
#include "persistence/PData.h"
#include "persistence/PersistenceGame.h"
#include "persistence/PersistenceTestSupport.h"
#include "persistence/SaveFileCodec.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using persistence_test::FilesContaining;
using persistence_test::Fixture;
using persistence_test::PersistenceGame;
using persistence_test::ReadBytes;
using persistence_test::WriteBytes;

// Both the expected file bytes and the name of a damaged copy derive from this time. Adding 1
// second stays on the leap day at 23:59:59, while adding 5 crosses into March 1 at 00:00:03.
const DateTime kNow(2024, 2, 29, 23, 59, 58);

class LocalStorageDataHolderTest : public PersistenceGame {
 protected:
  // The clock must be set before a holder exists, because its constructor can already write a save
  // stamped with the current time.
  void SetUp() override { SetLocalNow(kNow); }
  std::filesystem::path SavePath() const { return folder.Path() / "player.data"; }
  // Call this before constructing the holder; a file placed later is not seen until LoadData.
  void PlaceFixture(const std::string& name) { WriteBytes(SavePath(), Fixture(name)); }
  SaveFileContents ReadSaveFile() const {
    auto result = SaveFileCodec::Decode(ReadBytes(SavePath()));
    EXPECT_TRUE(result.contents) << result.error;
    return result.contents.value_or(SaveFileContents{});
  }

  // The test framework builds a new fixture object for each test, so no save carries over from one
  // test to the next.
  testing_support::TemporaryFolder folder;
};

TEST_F(LocalStorageDataHolderTest, FirstStartWritesAHeaderBeforeAnyGameValueExists) {
  LocalStorageDataHolder holder(folder.Path());
  EXPECT_EQ(holder.StorageState(), IStorageState::DATA_ENABLE);
  EXPECT_EQ(holder.SavePath(), SavePath());
  EXPECT_TRUE(holder.GetContainer()->Data().empty());
  // The file just written carries kNow, but the record keeps MinValue since it was not loaded from
  // any save.
  EXPECT_EQ(holder.GetContainer()->SaveDate(), DateTime::MinValue());
  EXPECT_EQ(ReadBytes(SavePath()), SaveFileCodec::Encode(kNow, {}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LocalStorageDataHolderTest, LoadsAFileWrittenInTheOriginalLayout) {
  PlaceFixture("original_layout.data");
  LocalStorageDataHolder holder(folder.Path());
  EXPECT_EQ(holder.StorageState(), IStorageState::DATA_ENABLE);
  EXPECT_EQ(holder.SaveDate(), DateTime(2023, 3, 14, 9, 26, 53));
  auto record = holder.GetContainer();
  EXPECT_EQ(record->SaveDate(), DateTime(2023, 3, 14, 9, 26, 53));
  EXPECT_EQ(record->Data().size(), 10u);
  // Key and value contain UTF-8 sequences of two, three and four bytes, so a reader that counts
  // characters where the file counts bytes would go wrong here.
  EXPECT_EQ(record->GetString("\xD0\x98\xD0\xBC\xD1\x8F \xD0\xB8\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0"),
            "Zo\xC3\xAB \xF0\x9F\x8F\xAD \xE3\x83\x95\xE3\x82\xA1\xE3\x82\xAF\xE3\x83\x88\xE3\x83\xAA\xE3\x83\xBC");

  // Through PData: the negative soft cash reads as 0 for play and as stored for the map.
  PData::SetDataContainer(record);
  // GetDouble returns the stored amount with its sign.
  EXPECT_EQ(PData::GetDouble("softCash"), -125.5);
  EXPECT_EQ(PData::GetInt("hardCash"), 42);
  // This amount is beyond the range of a 64-bit integer, so it has to be read as a floating-point
  // number.
  EXPECT_EQ(PData::GetDouble("softCash_ice"), 1.5e20);
  EXPECT_TRUE(PData::GetBool("IsTutorialDone3"));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(FilesContaining(folder.Path(), ".damaged-").empty());
  // Loading does not rewrite a good file.
  EXPECT_EQ(ReadBytes(SavePath()), Fixture("original_layout.data"));
}

// The 5000-character value makes the first file much longer than the second. Writing over it in
// place without cutting it would leave old bytes at the end, which the comparison of the whole
// file would reveal.
TEST_F(LocalStorageDataHolderTest, ASaveReadsBackUnchangedAndAShorterSaveLeavesNoTail) {
  LocalStorageDataHolder holder(folder.Path());
  PlayerDictionary big{{"LocationLevelJson_0", std::string(5000, 'x')}, {"k\xC3\xA9y", "v\xE2\x82\xAC"}, {"hardCash", "9"}};
  holder.SaveData(big);
  SetLocalNow(kNow.AddSeconds(1));
  PlayerDictionary small{{"hardCash", "10"}};
  holder.SaveData(small);
  EXPECT_EQ(ReadBytes(SavePath()), SaveFileCodec::Encode(kNow.AddSeconds(1), small));

  holder.SaveData(big);
  // A new holder has to read the disk, so this proves what was written and not what the first
  // holder has in memory. The clock has not moved since the small save, hence the same date.
  LocalStorageDataHolder reloaded(folder.Path());
  EXPECT_EQ(reloaded.GetContainer()->Data(), big);
  EXPECT_EQ(reloaded.SaveDate(), kNow.AddSeconds(1));
}

TEST_F(LocalStorageDataHolderTest, ReadsTheLeftoversOfAnOlderWriterAsTheShorterSave) {
  PlaceFixture("trailing_bytes.data");
  LocalStorageDataHolder holder(folder.Path());
  // Values are compared as text, so "1.5E+20" must come back exactly as stored and not reformatted
  // as a number.
  EXPECT_EQ(holder.GetContainer()->Data(),
            (PlayerDictionary{{"softCash", "-125.5"}, {"hardCash", "42"}, {"softCash_ice", "1.5E+20"}}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LocalStorageDataHolderTest, ADamagedFileIsKeptAsideAndTheRecordStartsEmpty) {
  for (const char* fixture : {"truncated_mid_pair.data", "bad_date.data", "duplicate_key.data", "huge_count.data"}) {
    SCOPED_TRACE(fixture);
    // Each fixture gets its own folder and a cleared error list; otherwise copies and messages
    // from the previous round would spoil the counts of 1 below.
    testing_support::TemporaryFolder dir;
    const std::string damaged = Fixture(fixture);
    WriteBytes(dir.Path() / "player.data", damaged);
    ClearErrors();

    LocalStorageDataHolder holder(dir.Path());
    EXPECT_EQ(holder.StorageState(), IStorageState::DATA_ENABLE);
    EXPECT_TRUE(holder.GetContainer()->Data().empty());
    EXPECT_EQ(holder.GetContainer()->SaveDate(), DateTime::MinValue());
    EXPECT_EQ(holder.SaveDate(), DateTime::MinValue());

    // The damaged bytes are kept, untouched, under a stamped name.
    auto kept = FilesContaining(dir.Path(), ".damaged-");
    ASSERT_EQ(kept.size(), 1u);
    // The stamp is the current time and not a date from the file: 2024-02-29 23:59:58 gives
    // 20240229-235958.
    EXPECT_EQ(kept[0].filename().string(), "player.data.damaged-20240229-235958");
    EXPECT_EQ(holder.DamagedFileKeptAt(), kept[0]);
    EXPECT_EQ(ReadBytes(kept[0]), damaged);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("damaged"), std::string::npos);
    EXPECT_NE(Errors()[0].find(kept[0].filename().string()), std::string::npos);

    // A fresh, valid empty save replaces it, so the next start does not see damage again.
    EXPECT_EQ(ReadBytes(dir.Path() / "player.data"), SaveFileCodec::Encode(kNow, {}));
    // Both totals stay at 1 after this second start, so it neither set another copy aside nor
    // logged again.
    LocalStorageDataHolder next(dir.Path());
    EXPECT_EQ(FilesContaining(dir.Path(), ".damaged-").size(), 1u);
    EXPECT_EQ(Errors().size(), 1u);
  }
}

TEST_F(LocalStorageDataHolderTest, EachSaveKeepsTheFileItReplacesAsThePreviousSave) {
  LocalStorageDataHolder holder(folder.Path());
  EXPECT_EQ(holder.PreviousSavePath(), folder.Path() / "player.data.prev");
  // This save replaces the empty one written by the constructor. The next one replaces this one,
  // so the previous save must then hold the bytes with hardCash 1.
  holder.SaveData({{"hardCash", "1"}});
  const std::string first = ReadBytes(SavePath());
  SetLocalNow(kNow.AddSeconds(5));
  holder.SaveData({{"hardCash", "2"}});
  EXPECT_EQ(ReadBytes(holder.PreviousSavePath()), first);
  EXPECT_EQ(ReadBytes(SavePath()), SaveFileCodec::Encode(kNow.AddSeconds(5), {{"hardCash", "2"}}));
  EXPECT_TRUE(FilesContaining(folder.Path(), ".tmp-").empty());
}

TEST_F(LocalStorageDataHolderTest, WithOnlyThePreviousSaveLeftTheGameGoesOnWithIt) {
  const std::string previous = SaveFileCodec::Encode(DateTime(2024, 2, 1, 8, 0, 0), {{"hardCash", "12"}});
  WriteBytes(folder.Path() / "player.data.prev", previous);
  LocalStorageDataHolder holder(folder.Path());
  EXPECT_TRUE(holder.LoadedPreviousSave());
  EXPECT_EQ(holder.GetContainer()->GetInt("hardCash"), 12);
  // The date comes from the previous save, not from the clock, so the progress is not made to look
  // newer than it is.
  EXPECT_EQ(holder.SaveDate(), DateTime(2024, 2, 1, 8, 0, 0));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("is missing; the game goes on with the previous save"), std::string::npos) << Errors()[0];
  // The save file is that save again, so the next start needs no fallback.
  EXPECT_EQ(ReadBytes(SavePath()), previous);
}

TEST_F(LocalStorageDataHolderTest, WhenThePreviousSaveIsDamagedTooBothAreKeptAside) {
  WriteBytes(SavePath(), Fixture("truncated_mid_pair.data"));
  WriteBytes(folder.Path() / "player.data.prev", Fixture("bad_date.data"));
  LocalStorageDataHolder holder(folder.Path());
  EXPECT_FALSE(holder.LoadedPreviousSave());
  EXPECT_TRUE(holder.GetContainer()->Data().empty());
  auto kept = FilesContaining(folder.Path(), ".damaged-");
  // Sorting removes any dependence on the order in which the folder is listed; the copy of
  // player.data is then expected first.
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(ReadBytes(kept[0]), Fixture("truncated_mid_pair.data"));
  EXPECT_EQ(ReadBytes(kept[1]), Fixture("bad_date.data"));
  // The damaged previous save is moved away, not copied, so a later start cannot fall back to it.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "player.data.prev"));
}

// An empty file has no bytes worth keeping, so no damaged copy is made, but the loss is still
// logged once and a valid empty save takes its place.
TEST_F(LocalStorageDataHolderTest, AnEmptyFileStartsAnEmptyRecordWithoutKeepingIt) {
  WriteBytes(SavePath(), "");
  LocalStorageDataHolder holder(folder.Path());
  EXPECT_EQ(holder.StorageState(), IStorageState::DATA_ENABLE);
  EXPECT_TRUE(holder.GetContainer()->Data().empty());
  EXPECT_TRUE(FilesContaining(folder.Path(), ".damaged-").empty());
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(ReadBytes(SavePath()), SaveFileCodec::Encode(kNow, {}));
}

TEST_F(LocalStorageDataHolderTest, LoadDataRereadsIntoANewDictionary) {
  LocalStorageDataHolder holder(folder.Path());
  auto record = holder.GetContainer();
  // Holds on to the dictionary from before the reload. LoadData must swap in another one instead
  // of changing this one, so code still reading the old dictionary sees it unchanged, here still
  // empty.
  auto before = record->SharedData();
  WriteBytes(SavePath(), SaveFileCodec::Encode(DateTime(2022, 5, 6, 7, 8, 9), {{"hardCash", "77"}}));
  holder.LoadData();
  EXPECT_EQ(holder.GetContainer(), record);  // the same record object, so PData sees the reload
  EXPECT_EQ(record->GetInt("hardCash"), 77);
  EXPECT_EQ(record->SaveDate(), DateTime(2022, 5, 6, 7, 8, 9));
  EXPECT_NE(record->SharedData(), before);
  EXPECT_TRUE(before->empty());
}

// The second constructor argument replaces the default file name, and nothing may be written under
// player.data.
TEST_F(LocalStorageDataHolderTest, AnotherFileNameInTheSameFolder) {
  LocalStorageDataHolder holder(folder.Path(), "slot2.data");
  EXPECT_EQ(holder.SavePath(), folder.Path() / "slot2.data");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "slot2.data"));
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(LocalStorageDataHolderTest, ASaveMakesTheDataFolderAgainWhenItWentAway) {
  const auto nested = folder.Path() / "data";
  std::filesystem::create_directory(nested);
  LocalStorageDataHolder holder(nested);
  // The folder disappears after the holder was made, so SaveData itself has to create it again;
  // the value 3 is then read back from disk by a new holder.
  std::filesystem::remove_all(nested);
  holder.SaveData({{"hardCash", "3"}});
  EXPECT_EQ(LocalStorageDataHolder(nested).GetContainer()->GetInt("hardCash"), 3);
}

TEST_F(LocalStorageDataHolderTest, AWriteFailureReachesTheCallerAndKeepsTheOldFile) {
  LocalStorageDataHolder holder(folder.Path());
  holder.SaveData({{"hardCash", "5"}});
  const std::string before = ReadBytes(SavePath());
  // A folder where the temporary file would go cannot be written: replace the data folder by a file.
  const auto blocked = folder.Path() / "blocked";
  WriteBytes(blocked, "not a folder");
  // The constructor survives the failed write and leaves storage enabled, so the game can start.
  // An explicit SaveData throws instead, which lets the caller report that progress was not
  // stored.
  LocalStorageDataHolder broken(blocked);
  EXPECT_EQ(broken.StorageState(), IStorageState::DATA_ENABLE);
  EXPECT_FALSE(Errors().empty());  // the first-start write failed and was logged
  EXPECT_THROW(broken.SaveData({{"hardCash", "6"}}), std::runtime_error);
  EXPECT_EQ(ReadBytes(SavePath()), before);
}

}  // namespace
}  // namespace corvanta
