// Faults of the data folder against the real headless program: something other than a save at the
// save's path, a save it may not read, the leftovers of a killed save, a disk that refuses a save,
// changed bytes in a save and amounts the game cannot use. Each gets a clear report and loses
// nothing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/HeadlessProcess.h"
#include "persistence/PersistenceTestSupport.h"
#include "persistence/SaveFileCodec.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using driver_test::HeadlessProcess;
using nlohmann::json;
using persistence_test::FilesContaining;
using persistence_test::ReadBytes;
using persistence_test::WriteBytes;

const DateTime kSaved(2024, 1, 1, 11, 0, 0);

json Ask(HeadlessProcess& game, const json& request) {
  const std::string line = game.ReadLine(request.dump());
  game.Stderr();  // keep the log from filling its pipe
  json reply = json::parse(line, nullptr, false);
  EXPECT_TRUE(reply.is_object()) << request.dump() << " -> " << line;
  return reply.is_object() ? reply : json::object();
}

json Data(HeadlessProcess& game, const json& request) {
  json reply = Ask(game, request);
  EXPECT_TRUE(reply.contains("data")) << request.dump() << " -> " << reply.dump();
  return reply.value("data", json());
}

// Into the first location: the save is read on the first frame.
void Enter(HeadlessProcess& game) {
  Data(game, {{"commandName", "advanceTime"}, {"seconds", 3}, {"frame", 0.05}});
}

std::string Log(HeadlessProcess& game) {
  const json log = Data(game, {{"commandName", "getLog"}});
  std::string text;
  for (const json& line : log.value("lines", json::array())) text += line["line"].get<std::string>() + "\n";
  return text;
}

std::string Record(HeadlessProcess& game, const std::string& key) {
  json value = Data(game, {{"commandName", "getPlayerData"}});
  return value.value(key, std::string("<missing>"));
}

json Quit(HeadlessProcess& game) { return Data(game, {{"commandName", "appEvent"}, {"event", "quit"}}); }

// A player past the tutorial, so the start-up keeps the record.
PlayerDictionary PlayedRecord(const std::string& hardCash) {
  return {{"IsTutorialDone3", "1"}, {"Migration_1", "1"}, {"hardCash", hardCash}, {"softCash", "5"}};
}

TEST(DataFolderFaults, SomethingOtherThanASaveAtItsPathIsReportedAndLeftAlone) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    const char* says;
  };
  const Case cases[] = {
      // Once blocked the game for ever at its first frame.
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
      // Once read until the memory ran out.
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a character device"},
      // Once read whole; sparse, so it takes no disk.
      {"a 300 MB file",
       [](const fs::path& p) {
         const int fd = open(p.c_str(), O_WRONLY | O_CREAT, 0644);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(ftruncate(fd, 300 << 20), 0);
         close(fd);
       },
       "more than the limit of 16777216"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TemporaryFolder data;
    const fs::path save = data.Path() / "player.data";
    c.make(save);
    const auto before = fs::symlink_status(save);
    const auto size = fs::is_regular_file(before) ? fs::file_size(save) : 0;

    HeadlessProcess game({"--data-dir", data.Path().string()});
    Enter(game);
    const std::string log = Log(game);
    EXPECT_NE(log.find(c.says), std::string::npos) << log;
    EXPECT_NE(log.find("It is not damage: the file is left as it is"), std::string::npos) << log;
    // The game plays on an empty record and refuses to save over the thing in the way.
    EXPECT_EQ(Record(game, "hardCash"), "<missing>");
    const json quit = Quit(game);
    EXPECT_EQ(quit.value("saved", true), false) << quit.dump();
    EXPECT_NE(quit.value("saveError", "").find("Save refused"), std::string::npos) << quit.dump();
    EXPECT_EQ(game.Wait(), 4) << game.Stderr();

    EXPECT_EQ(fs::symlink_status(save).type(), before.type());
    if (size > 0) {
      EXPECT_EQ(fs::file_size(save), size);
    }
    EXPECT_TRUE(FilesContaining(data.Path(), ".damaged-").empty());
  }
}

TEST(DataFolderFaults, ASaveTheGameMayNotReadIsNotDamageAndIsNeverReplaced) {
  testing_support::TemporaryFolder data;
  const fs::path save = data.Path() / "player.data";
  const std::string bytes = SaveFileCodec::Encode(kSaved, PlayedRecord("77"));
  WriteBytes(save, bytes);
  // Permissions do not hold for root: then the game runs as another user.
  std::optional<uid_t> runAs;
  if (geteuid() == 0) {
    runAs = 65534;
    ASSERT_EQ(chown(data.Path().c_str(), *runAs, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(save.c_str(), 0600), 0);
  } else {
    ASSERT_EQ(chmod(save.c_str(), 0), 0);
  }
  {
    HeadlessProcess game({"--data-dir", data.Path().string()}, runAs);
    Enter(game);
    const std::string log = Log(game);
    EXPECT_NE(log.find("Permission denied"), std::string::npos) << log;
    EXPECT_NE(log.find("It is not damage"), std::string::npos) << log;
    EXPECT_EQ(log.find("damaged"), std::string::npos) << log;
    // The player does not look reset in the file: nothing is saved over it, on pause or on quit.
    EXPECT_EQ(Data(game, {{"commandName", "appEvent"}, {"event", "pause"}}).value("saved", true), false);
    Data(game, {{"commandName", "appEvent"}, {"event", "resume"}});
    EXPECT_EQ(Quit(game).value("saved", true), false);
    EXPECT_EQ(game.Wait(), 4) << game.Stderr();
    EXPECT_NE(game.Stderr().find("the last save failed"), std::string::npos);
  }
  EXPECT_EQ(ReadBytes(save), bytes);
  EXPECT_TRUE(FilesContaining(data.Path(), ".damaged-").empty());

  // Once the file may be read, the progress is all there.
  ASSERT_EQ(chmod(save.c_str(), 0644), 0);
  HeadlessProcess again({"--data-dir", data.Path().string()}, runAs);
  Enter(again);
  EXPECT_EQ(Record(again, "hardCash"), "77");
  EXPECT_EQ(Quit(again).value("saved", false), true);
  EXPECT_EQ(again.Wait(), 0) << again.Stderr();
}

TEST(DataFolderFaults, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStart) {
  testing_support::TemporaryFolder data;
  // A process that has ended: the pid of a child that is gone.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(getpid());
  for (const std::string& name : {"player.data.tmp-" + dead + "-3", "player.data.prev.tmp-" + dead + "-0",
                                 "prefs.json.tmp-" + dead + "-1", "player.data.tmp-" + alive + "-1",
                                 std::string("player.data.tmp-notes")}) {
    WriteBytes(data.Path() / name, "half a save");
  }
  HeadlessProcess game({"--data-dir", data.Path().string()});
  Enter(game);
  EXPECT_NE(Log(game).find("Removed player.data.tmp-" + dead + "-3, left by a save that was interrupted"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(data.Path() / ("player.data.tmp-" + dead + "-3")));
  EXPECT_FALSE(fs::exists(data.Path() / ("player.data.prev.tmp-" + dead + "-0")));
  EXPECT_FALSE(fs::exists(data.Path() / ("prefs.json.tmp-" + dead + "-1")));
  // One of a process that still runs may be in the middle of its write; a name not ours is not ours.
  EXPECT_TRUE(fs::exists(data.Path() / ("player.data.tmp-" + alive + "-1")));
  EXPECT_TRUE(fs::exists(data.Path() / "player.data.tmp-notes"));
  Quit(game);
  EXPECT_EQ(game.Wait(), 0);
}

TEST(DataFolderFaults, AFailedSaveIsReportedAndALastFailedSaveEndsTheProgramWithAnError) {
  testing_support::TemporaryFolder root;
  const fs::path data = root.Path() / "data";
  const fs::path away = root.Path() / "away";
  fs::create_directory(data);
  HeadlessProcess game({"--data-dir", data.string()});
  Enter(game);
  // The data folder cannot take a file any more (as a full disk cannot).
  auto breakFolder = [&] {
    fs::rename(data, away);
    WriteBytes(data, "in the way");
  };
  auto mendFolder = [&] {
    fs::remove(data);
    fs::rename(away, data);
  };
  breakFolder();
  json paused = Data(game, {{"commandName", "appEvent"}, {"event", "pause"}});
  EXPECT_EQ(paused.value("saved", true), false) << paused.dump();
  EXPECT_NE(paused.value("saveError", "").find("Could not write the save file"), std::string::npos) << paused.dump();
  mendFolder();
  Data(game, {{"commandName", "appEvent"}, {"event", "resume"}});
  paused = Data(game, {{"commandName", "appEvent"}, {"event", "pause"}});
  EXPECT_EQ(paused.value("saved", false), true) << paused.dump();
  EXPECT_FALSE(paused.contains("saveError"));
  Data(game, {{"commandName", "appEvent"}, {"event", "resume"}});
  breakFolder();
  EXPECT_EQ(Quit(game).value("saved", true), false);
  EXPECT_EQ(game.Wait(), 4);
  EXPECT_NE(game.Stderr().find("corvanta_headless: the last save failed: Could not write the save file"),
            std::string::npos)
      << game.Stderr();
}

TEST(DataFolderFaults, AChangedByteFallsBackToThePreviousSaveAndIsKeptAside) {
  testing_support::TemporaryFolder data;
  const fs::path save = data.Path() / "player.data";
  WriteBytes(data.Path() / "player.data.prev", SaveFileCodec::Encode(kSaved.AddSeconds(-60), PlayedRecord("5")));
  std::string damaged = SaveFileCodec::Encode(kSaved, PlayedRecord("9"));
  const std::size_t at = damaged.find("hardCash") + 9;  // the value's digit
  ASSERT_EQ(damaged[at], '9');
  damaged[at] = '8';  // still a number: only the checksum can tell
  WriteBytes(save, damaged);

  HeadlessProcess game({"--data-dir", data.Path().string()});
  Enter(game);
  const std::string log = Log(game);
  EXPECT_NE(log.find("checksum does not match"), std::string::npos) << log;
  EXPECT_NE(log.find("the game goes on with the previous save player.data.prev of 01/01/2024 10:59:00"),
            std::string::npos)
      << log;
  EXPECT_EQ(Record(game, "hardCash"), "5");
  const auto kept = FilesContaining(data.Path(), ".damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept[0]), damaged);
  EXPECT_EQ(Quit(game).value("saved", false), true);
  EXPECT_EQ(game.Wait(), 0);

  // The next start reads the last save without complaint, and the one before it is kept beside it.
  auto last = SaveFileCodec::Decode(ReadBytes(save));
  ASSERT_TRUE(last.contents && last.checksummed) << last.error;
  auto previous = SaveFileCodec::Decode(ReadBytes(data.Path() / "player.data.prev"));
  ASSERT_TRUE(previous.contents && previous.checksummed) << previous.error;
  EXPECT_EQ(previous.contents->data.at("hardCash"), "5");
  HeadlessProcess again({"--data-dir", data.Path().string()});
  Enter(again);
  EXPECT_EQ(Record(again, "hardCash"), "5");
  EXPECT_EQ(Log(again).find("damaged"), std::string::npos);
  Quit(again);
  EXPECT_EQ(again.Wait(), 0);

  // A save without the trailer, as older versions wrote it, still loads as it always did.
  std::string legacy = SaveFileCodec::Encode(kSaved, PlayedRecord("31"));
  legacy.resize(legacy.size() - SaveFileCodec::TrailerSize);
  WriteBytes(save, legacy);
  HeadlessProcess old({"--data-dir", data.Path().string()});
  Enter(old);
  EXPECT_EQ(Record(old, "hardCash"), "31");
  Quit(old);
  EXPECT_EQ(old.Wait(), 0);
}

TEST(DataFolderFaults, StoredAmountsTheGameCannotUseAreLoggedAndReadAsTheirDefault) {
  testing_support::TemporaryFolder data;
  PlayerDictionary record = PlayedRecord("-5");
  record["softCash"] = "Infinity";  // once bought everything
  record["PrestigeScore"] = "lots";
  record["GameBoosterCountSpeed2"] = "120";
  record["GameBoosterCountcash"] = "NaN";
  record["softCash_ice"] = "-3";  // another location's balance, as older saves may hold it
  WriteBytes(data.Path() / "player.data", SaveFileCodec::Encode(kSaved, record));

  HeadlessProcess game({"--data-dir", data.Path().string()});
  Enter(game);
  const std::string log = Log(game);
  for (const char* part : {"\"softCash\" is \"Infinity\" (not a finite number)", "\"hardCash\" is \"-5\" (negative)",
                           "\"PrestigeScore\" is \"lots\" (not a whole number", "\"GameBoosterCountcash\" is \"NaN\"",
                           "\"softCash_ice\" is \"-3\" (negative); play reads it as 0, and it is kept as stored"}) {
    EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log;
  }
  EXPECT_EQ(Record(game, "softCash"), "0");
  EXPECT_EQ(Record(game, "hardCash"), "0");
  EXPECT_EQ(Record(game, "PrestigeScore"), "0");
  EXPECT_EQ(Record(game, "GameBoosterCountSpeed2"), "120");
  EXPECT_EQ(Record(game, "softCash_ice"), "-3");
  // Nothing can be bought with it.
  EXPECT_EQ(Data(game, {{"commandName", "getProperty"},
                        {"path", "//Lines/Line1/Seller"},
                        {"component", "LineSeller"},
                        {"property", "buttonActive"}}),
            false);
  Quit(game);
  EXPECT_EQ(game.Wait(), 0);
  // And it does not travel on into the next save.
  auto saved = SaveFileCodec::Decode(ReadBytes(data.Path() / "player.data"));
  ASSERT_TRUE(saved.contents) << saved.error;
  EXPECT_EQ(saved.contents->data.at("softCash"), "0");
  EXPECT_EQ(saved.contents->data.at("hardCash"), "0");
}

}  // namespace
}  // namespace corvanta
