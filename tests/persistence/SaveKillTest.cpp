// A child process saves in a loop and is killed at random moments; whatever it leaves behind must
// read as one complete save, never a torn mix of two.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "persistence/LocalStorageDataHolder.h"
#include "persistence/PersistenceGame.h"
#include "persistence/PersistenceTestSupport.h"
#include "persistence/SaveFileCodec.h"
#include "platform/TemporaryFolder.h"

namespace corvanta {
namespace {

using persistence_test::FilesContaining;
using persistence_test::PersistenceGame;
using persistence_test::ReadBytes;

// Generation g has a size that changes from save to save and tags every value with g.
PlayerDictionary Generation(int g) {
  PlayerDictionary data;
  const int pairs = 20 + (g * 37) % 400;
  for (int i = 0; i < pairs; ++i) {
    data["key" + std::to_string(i)] = std::to_string(g) + ":" + std::string(static_cast<std::size_t>(10 + (i * g) % 300), 'v');
  }
  data["generation"] = std::to_string(g);
  data["pairs"] = std::to_string(pairs + 2);
  return data;
}

// Empty string when `data` is exactly one generation's record.
std::string Incomplete(const PlayerDictionary& data) {
  auto generation = data.find("generation");
  if (generation == data.end()) return "no generation key";
  const PlayerDictionary expected = Generation(std::stoi(generation->second));
  return data == expected ? "" : "record differs from generation " + generation->second;
}

class SaveKillTest : public PersistenceGame {};

TEST_F(SaveKillTest, AKillDuringASaveLeavesTheOldOrTheNewFile) {
  testing_support::TemporaryFolder folder;
  const auto savePath = folder.Path() / "player.data";
  {
    LocalStorageDataHolder holder(folder.Path());
    holder.SaveData(Generation(0));
  }
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(200, 25000);
  int previous = 0;
  int roundsWithNewSaves = 0;
  int roundsKilledMidWrite = 0;
  for (int round = 1; round <= 25; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves until killed; gives up after 10 s in case the test process died.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      LocalStorageDataHolder holder(folder.Path());
      for (int g = round * 100000; std::chrono::steady_clock::now() < deadline; ++g) holder.SaveData(Generation(g));
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto read = SaveFileCodec::Decode(ReadBytes(savePath));
    ASSERT_TRUE(read.contents) << read.error;
    EXPECT_EQ(Incomplete(read.contents->data), "");
    const int generation = std::stoi(read.contents->data.at("generation"));
    // The file is the previous round's last save or one from this round.
    EXPECT_TRUE(generation == previous || generation >= round * 100000) << generation;
    roundsWithNewSaves += generation != previous ? 1 : 0;
    previous = generation;
    // A temporary file left behind means the kill landed inside a write.
    auto leftovers = FilesContaining(folder.Path(), ".tmp-");
    roundsKilledMidWrite += leftovers.empty() ? 0 : 1;
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover);

    // And the holder loads it as a good file, whatever temporary files the kill left beside it.
    LocalStorageDataHolder holder(folder.Path());
    EXPECT_EQ(holder.GetContainer()->Data(), read.contents->data);
  }
  EXPECT_TRUE(FilesContaining(folder.Path(), ".damaged-").empty());
  EXPECT_TRUE(Errors().empty());
  // The child did save during the test (the timing of each kill is random, so only the sum is checked).
  EXPECT_GT(roundsWithNewSaves, 0);
  std::printf("kill test: %d of 25 rounds saw new saves, %d were killed inside a write\n", roundsWithNewSaves,
              roundsKilledMidWrite);
}

}  // namespace
}  // namespace corvanta
