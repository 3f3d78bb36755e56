// The local save against a plain write of the same bytes, measured in the same run.
//
// The record is shaped like a late game: about 400 keys, 12 location records of a few KB of JSON
// each. Counters:
//   BM_EncodeRecord          encoding alone; encode_to_goal is encode_ms / 0.3 ms (goal: below 1)
//   BM_SaveVsPlainWrite/1    durable save (temporary file, flush, rename, flush folder) against a
//                            plain write of the same bytes with one flush; save_to_plain goal <= 1.5
//   BM_SaveVsPlainWrite/0    the same without the flushes

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "persistence/LocalStorageDataHolder.h"
#include "persistence/SaveFileCodec.h"

namespace corvanta {
namespace {

std::string LocationJson(int index) {
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (int i = 0; i < 30; ++i) {
    lines.push_back({{"level", i < 20 ? 37 * (i + 1) % 500 : 0},
                     {"unlockTime", "2024-01-31T13:05:09.1234567+01:00"},
                     {"isUnlocked", i % 5 == 0},
                     {"isLineWaiting", false},
                     {"managerJson", i < 12 ? nlohmann::ordered_json("{\"type\":3,\"level\":4,\"skillEnd\":\"2024-01-31T13:05:09\"}")
                                            : nlohmann::ordered_json(nullptr)},
                     {"currentResources", 123456.789 * (i + 1)}});
  }
  nlohmann::ordered_json achievements = nlohmann::ordered_json::object();
  for (int a = 0; a < 10; ++a) {
    achievements["ach" + std::to_string(a) + "_achievement"] = std::to_string(a % 4);
    achievements["ach" + std::to_string(a) + "_achievementCurrentProgress"] = "1234.5";
  }
  nlohmann::ordered_json record{{"locationSoftPostfix", nullptr},
                                {"isPropertyInUse", true},
                                {"prestigeLevel", index % 4},
                                {"playerScore", 0},
                                {"prestigeScore", 0},
                                {"levels", lines},
                                {"managersInGridJson", "[3,3,2,0,0,1,0,0,0,0,0,0,0,0,0]"},
                                {"managersInStackCount", 4},
                                {"managersInStackAfterPrestigeCount", 0},
                                {"lastSessionTime", "2024-01-31T13:05:09.1234567+01:00"},
                                {"lastGameTimeOfflineCash", "2024-01-31T13:05:09.1234567+01:00"},
                                {"offlineIncome", 98765.4321},
                                {"resPerSecond", 4321.5},
                                {"achievements", {{"data", achievements}}},
                                {"boosters", {{"data", {{"FastBoostStop", "0"}, {"GameBoosterActivecash", "0"}}}}},
                                {"liftLevel", 312},
                                {"liftBaseResourcesAmount", 5555.25},
                                {"liftManagerStringJson", "{\"type\":1,\"level\":2}"},
                                {"shopLevel", 288},
                                {"shopManagerStringJson", nullptr}};
  return record.dump();
}

PlayerDictionary LateGameRecord() {
  PlayerDictionary data;
  for (int k = 0; k < 12; ++k) {
    data["LocationLevelJson_" + std::to_string(k)] = LocationJson(k);
    data["softCash" + (k == 0 ? std::string() : "_loc" + std::to_string(k))] = "1.23456789012346E+17";
  }
  for (int n = 1; n <= 30; ++n) {  // legacy keys an old save still carries
    const std::string line = std::to_string(n);
    data["ControllerLevelLineController" + line] = "120";
    data["IsLineUnblockedLineController" + line] = "1";
    data["IsLineWaitingLineController" + line] = "0";
    data["ResourcesSiloLineController" + line] = "12345.678";
    data["unblockLineTimeLineController" + line] = "01/31/2024 13:05:09";
    data["BaseManagerSaveLineController" + line] = "{\"type\":2,\"level\":3}";
  }
  for (int b = 0; b < 16; ++b) data["GameBoosterCountbooster" + std::to_string(b)] = std::to_string(b);
  for (int p = 0; p < 160; ++p) data["purchasable_item_" + std::to_string(p)] = std::to_string(p * 3);
  for (const char* flag : {"hardCash", "LastLocationIndex", "IsLastLocationMap", "PlayerScore", "PrestigeScore",
                           "IsApplicationRated", "IsMusicPlayOn", "IsEffectsOn", "IsTutorialDone3",
                           "IsAdsTutorialDone3", "IsComixDone", "Migration_1", "IsScheduledNotification",
                           "IsMapUnlocked", "pilotsInStackCount"}) {
    data[flag] = "1";
  }
  data["pilotsInGrid"] = "[1,2,3,0,0,0,4,0,0,0,0,0]";
  data["pilotsInGridTypes"] = "[0,1,0,0,0,0,2,0,0,0,0,0]";
  return data;
}

void BM_EncodeRecord(benchmark::State& state) {
  const PlayerDictionary data = LateGameRecord();
  const DateTime date(2024, 1, 31, 13, 5, 9);
  std::string buffer;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    buffer.clear();
    SaveFileCodec::EncodeTo(buffer, date, data);
    benchmark::DoNotOptimize(buffer.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double encodeMs = 1e3 * seconds / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
  state.counters["keys"] = static_cast<double>(data.size());
  state.counters["bytes"] = static_cast<double>(buffer.size());
  state.counters["encode_ms"] = encodeMs;
  state.counters["encode_to_goal"] = encodeMs / 0.3;  // goal: below 1
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);

// A plain write of the bytes in place: open, write, optionally flush, close.
void PlainWrite(const std::filesystem::path& path, const std::string& bytes, bool flush) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("open failed");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) throw std::runtime_error("write failed");
    done += static_cast<std::size_t>(n);
  }
  if (flush) ::fsync(fd);
  ::close(fd);
}

void BM_SaveVsPlainWrite(benchmark::State& state) {
  const bool durable = state.range(0) != 0;
  Runtime runtime;
  RuntimeScope scope(runtime);
  const auto folder = std::filesystem::temp_directory_path() / ("corvanta-save-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    const PlayerDictionary data = LateGameRecord();
    LocalStorageDataHolder holder(folder);
    holder.SetDurableWrites(durable);
    const std::string bytes = SaveFileCodec::Encode(DateTime(2024, 1, 31, 13, 5, 9), data);
    const auto plainPath = folder / "plain.data";

    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
      auto t0 = Clock::now();
      holder.SaveData(data);
      auto t1 = Clock::now();
      PlainWrite(plainPath, bytes, durable);
      auto t2 = Clock::now();
      saveSeconds += std::chrono::duration<double>(t1 - t0).count();
      plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = 1e6 * saveSeconds / n;
    state.counters["plain_us"] = 1e6 * plainSeconds / n;
    state.counters["save_to_plain"] = plainSeconds > 0 ? saveSeconds / plainSeconds : 0;
    state.counters["bytes"] = static_cast<double>(bytes.size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveVsPlainWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
