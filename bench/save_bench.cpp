// The local save against the same durable steps written out by hand on the same bytes, and the
// game's pause save of a full location, measured in the same run.
//
// The record is shaped like a late game: about 400 keys, 12 location records of a few KB of JSON
// each. Counters:
//   BM_EncodeRecord             encoding alone; encode_to_goal is encode_ms / 0.3 ms (goal: below 1)
//   BM_SaveVsDurableBaseline/1  the holder's save of a changed record (temporary file, write, flush,
//                               exchange with the file, the old one kept as the previous save,
//                               flush the folder) against those steps by hand on the same bytes;
//                               save_to_baseline goal <= 1.2
//   BM_SaveVsDurableBaseline/0  the same without the two flushes
//   BM_PauseSave                the game paused in a full location (30 lines at level 500, every
//                               stage managed, eleven more locations played): pause_ms is the
//                               median wall time of the pause, flushes included (goal: 1.5 ms)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FullLocation.h"
#include "core/CustmerPoolManager.h"
#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LiftController.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "core/TowerController.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "core/ManagerSeat.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "persistence/LocalStorageDataHolder.h"
#include "persistence/SaveFileCodec.h"
#include "platform/DataDirectory.h"
#include "scenes/GameScenes.h"
#include "scenes/LocationScene.h"

namespace corvanta {
namespace {

constexpr double Frame = 1.0 / 60.0;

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

// What any durable replacement of the file costs, written out by hand: a new temporary file
// beside the target, write, flush, close, exchange it with the target, the old file becomes the
// previous save, flush the folder. Without `durable`, the same steps without the two flushes.
void DurableBaseline(const std::filesystem::path& target, const std::filesystem::path& previous,
                     const std::string& bytes, bool durable) {
  std::filesystem::path temporary = target;
  temporary += ".baseline-tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("open failed");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) throw std::runtime_error("write failed");
    done += static_cast<std::size_t>(n);
  }
  if (durable && ::fsync(fd) != 0) throw std::runtime_error("fsync failed");
  ::close(fd);
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    if (::rename(temporary.c_str(), previous.c_str()) != 0) throw std::runtime_error("rename failed");
  } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
    throw std::runtime_error("rename failed");
  }
  if (durable) {
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) throw std::runtime_error("open folder failed");
    ::fsync(dir);
    ::close(dir);
  }
}

// The holder's save of a record that changed since the last save (a value moves every time, as
// the game's cash does), against the baseline writing the same bytes through the same steps.
void BM_SaveVsDurableBaseline(benchmark::State& state) {
  const bool durable = state.range(0) != 0;
  Runtime runtime;
  RuntimeScope scope(runtime);
  const auto folder = std::filesystem::temp_directory_path() / ("corvanta-save-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    PlayerDictionary data = LateGameRecord();
    LocalStorageDataHolder holder(folder);
    holder.SetDurableWrites(durable);
    const auto baselinePath = folder / "baseline.data";
    const auto baselinePrevious = folder / "baseline.data.prev";

    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0, baselineSeconds = 0;
    std::size_t bytesWritten = 0;
    long long cash = 0;
    for (auto _ : state) {
      data["softCash"] = std::to_string(++cash);
      const std::string bytes = SaveFileCodec::Encode(DateTime(2024, 1, 31, 13, 5, 9), data);
      bytesWritten = bytes.size();
      auto t0 = Clock::now();
      holder.SaveData(data);
      auto t1 = Clock::now();
      DurableBaseline(baselinePath, baselinePrevious, bytes, durable);
      auto t2 = Clock::now();
      saveSeconds += std::chrono::duration<double>(t1 - t0).count();
      baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = 1e6 * saveSeconds / n;
    state.counters["baseline_us"] = 1e6 * baselineSeconds / n;
    state.counters["save_to_baseline"] = baselineSeconds > 0 ? saveSeconds / baselineSeconds : 0;  // goal: <= 1.2
    state.counters["bytes"] = static_cast<double>(bytesWritten);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveVsDurableBaseline)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// ---- The pause save of a full location, as the game does it ----

// The game's start (loading scene, the local save file in a data folder of its own), then the
// first location with all thirty lines at level 500, a manager at every stage and customers out.
struct FullGame {
  std::filesystem::path folder;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<RuntimeScope> scope;
  LocationSceneObjects scene;

  FullGame() {
    folder = std::filesystem::temp_directory_path() / ("corvanta-pause-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    runtime = std::make_unique<Runtime>();
    scope = std::make_unique<RuntimeScope>(*runtime);
    CustomDebug::SetEchoToStandardError(false);
    Engine& engine = Engine::Current();
    DataDirectory::SetCurrent(DataDirectory::Open(folder));
    RegisterGameScenes(engine.GetSceneManager().Registry());
    AddLocationScenePart([this](LocationSceneObjects& built) { scene = built; });
    engine.GetSceneManager().LoadScene(0);
    engine.Advance(2.5);

    bench::RaiseLocationToLevel500();
    // Every location bought and played a little, as a late game's records are.
    for (int k = 1; k < LevelDataHolder::LocationCount; ++k) {
      LevelData& other = LevelDataHolder::GetLevelData(k);
      other.isPropertyInUse = true;
      for (int i = 0; i < 12; ++i) {
        other.levels[static_cast<std::size_t>(i)].level = 40 + 7 * i;
        other.levels[static_cast<std::size_t>(i)].currentResources = 1234.5 * (i + 1);
      }
      other.liftLevel = 80;
      other.shopLevel = 75;
      other.resPerSecond = 98765.4321 * k;
    }
    engine.GetSceneManager().LoadScene("MainScene");
    engine.GetSceneManager().CarryOutPending();
    engine.Step(Frame);

    bench::SeatManagersAndCallACustomer(scene);
    engine.Advance(20, Frame);
  }
  ~FullGame() {
    Engine::Current().Shutdown();
    scope.reset();
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// One pause (the game's own save steps, through every component that hears it), the resume after
// it untimed, and a second of play between pauses so every save has progress to write.
void BM_PauseSave(benchmark::State& state) {
  FullGame game;
  Engine& engine = Engine::Current();
  using Clock = std::chrono::steady_clock;
  std::vector<double> pauses;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.SendApplicationPause(true);
    const auto t1 = Clock::now();
    pauses.push_back(std::chrono::duration<double>(t1 - t0).count());
    state.PauseTiming();
    engine.SendApplicationPause(false);
    engine.Advance(1, Frame);
    state.ResumeTiming();
  }
  std::sort(pauses.begin(), pauses.end());
  const double median = pauses.empty() ? 0 : pauses[pauses.size() / 2];
  state.counters["pause_ms"] = 1e3 * median;              // the median pause
  state.counters["pause_to_goal"] = 1e3 * median / 1.5;   // goal: 1 or less
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(game.folder / "player.data"));
}
BENCHMARK(BM_PauseSave)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
