/*
 * Sets up a complete game in a temporary folder, drives it by clock steps and cleans up after it.
 * Boot builds the runtime first, then readies clock, data folder, preferences and save record, all
 * before the first scene loads. Afterwards Play steps frames, Away jumps the clock between a pause
 * and a resume, and the query methods report which scene is up. Close takes the runtime and the
 * folder down, both at the end of a normal life and when booting throws.
 */
#include "balance/LabGame.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/NumberFormat.h"
#include "base/TimeSpan.h"
#include "core/DesignData.h"
#include "core/GameManager.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/VirtualClock.h"
#include "persistence/GDPRData.h"
#include "persistence/PlayerDictionary.h"
#include "persistence/SaveFileCodec.h"
#include "platform/DataDirectory.h"
#include "platform/InMemoryPreferences.h"
#include "platform/Preferences.h"
#include "scenes/GameScenes.h"
#include "scenes/GameStartup.h"
#include "ui/LoadingOverlay.h"
#include "ui/MapUiManager.h"

namespace corvanta {

namespace {

// Saves land after every purchase: a folder in memory keeps them from waiting on a disk.
std::filesystem::path MakeDataFolder() {
  // The folder in memory comes first if it exists, with the system's temporary folder as the
  // fallback. mkdtemp replaces the X's in place, so `pattern` holds the real name on success, and
  // each run gets a folder of its own.
  std::vector<std::filesystem::path> roots;
  if (std::error_code ec; std::filesystem::is_directory("/dev/shm", ec)) roots.emplace_back("/dev/shm");
  std::error_code ec;
  roots.push_back(std::filesystem::temp_directory_path(ec));
  for (const auto& root : roots) {
    std::string pattern = (root / "corvanta-lab-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  }
  throw std::runtime_error("no folder for the lab's saves could be made");
}

std::optional<std::string> NoOnlineServices(std::string_view) { return std::nullopt; }

}  // namespace

// The two environment values are set in the initialiser list, before anything in Boot can read
// them.
LabGame::LabGame(const LabGameSettings& settings)
    : settings_(settings), assetFolder_("CORVANTA_ASSET_DIR", settings.assets.string()), timeZone_("TZ", "UTC0") {
  dataFolder_ = MakeDataFolder();
  try {
    Boot();
  } catch (...) {
    // A constructor that throws never gets its destructor run, so the cleanup has to be called by
    // hand.
    Close();
    throw;
  }
}

void LabGame::Boot() {
  echoBefore_ = CustomDebug::EchoToStandardError();
  CustomDebug::SetEchoToStandardError(settings_.gameLog);
  runtime_ = std::make_unique<Runtime>();
  scope_ = std::make_unique<RuntimeScope>(*runtime_);

  Engine& engine = Engine::Current();
  engine.Seed(settings_.seed);
  // Elapsed counts from this date, so the clock must stand on it before any frame runs.
  engine.GetVirtualClock()->SetLocalNow(StartDate);
  std::string error;
  std::optional<DataDirectory> directory = DataDirectory::Open(dataFolder_, &error);
  if (!directory) throw std::runtime_error(error);
  DataDirectory::SetCurrent(std::move(directory));
  SetCurrentPreferences(std::make_unique<InMemoryPreferences>());
  // The player agreed to the privacy policy on the first start.
  GDPRData::SetBool(GDPRData::PolicyAgreement, true);
  // Bad design data stops the run here, naming every fault; no online service is set up, so a run
  // never waits on the network.
  if (!PrepareGameStart(&error, false, NoOnlineServices)) throw std::runtime_error(error);
  // A player who has just finished the tutorial (and seen the comic before it), holding the
  // starting soft cash.
  const PlayerDictionary record{{"IsTutorialDone3", "1"},
                                {"IsComixDone", "1"},
                                {"Migration_1", "1"},
                                {"softCash", fmt::General(DesignData::Current().settings.startPlayerSoftCash)}};
  {
    // The inner block closes the file before the first scene is loaded.
    std::ofstream file(dataFolder_ / "player.data", std::ios::binary);
    file << SaveFileCodec::Encode(StartDate, record);
    if (!file) throw std::runtime_error("the lab's start record could not be written in " + dataFolder_.string());
  }

  SceneManager& scenes = engine.GetSceneManager();
  RegisterGameScenes(scenes.Registry());
  scenes.LoadScene(0);
  scenes.CarryOutPending();
  if (!PlayUntilScene("", 30)) throw std::runtime_error("the first location did not open");
}

LabGame::~LabGame() { Close(); }

void LabGame::Close() {
  if (runtime_) {
    // The application is closed while the scope still stands; the scope then goes before the
    // runtime it was built on.
    if (scope_) Engine::Current().CloseApplication();
    scope_.reset();
    runtime_.reset();
  }
  std::error_code ec;
  // The error code overload reports a failed removal without throwing, which matters because this
  // also runs in the destructor.
  if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ec);
  dataFolder_.clear();
  CustomDebug::SetEchoToStandardError(echoBefore_);
}

// `previous` stays empty when the variable was not set, so the destructor can tell an unset
// variable from an empty one.
LabGame::EnvironmentValue::EnvironmentValue(const char* variable, const std::string& value) : name(variable) {
  if (const char* before = std::getenv(name)) previous = before;
  ::setenv(name, value.c_str(), 1);
  ::tzset();
}

LabGame::EnvironmentValue::~EnvironmentValue() {
  if (previous) {
    ::setenv(name, previous->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
  ::tzset();
}

Engine& LabGame::GetEngine() { return Engine::Current(); }

double LabGame::Elapsed() const {
  const TimeSpan since = Engine::Current().GetClock().Now() - StartDate;
  return since.TotalSeconds();
}

void LabGame::Play(double seconds) {
  if (seconds > 0) Engine::Current().Advance(seconds, settings_.frameSeconds);
}

// No frames are stepped here, so an absence of many hours takes the same few calls as one of
// seconds.
void LabGame::Away(double seconds) {
  Engine& engine = Engine::Current();
  engine.SendApplicationPause(true);
  engine.GetVirtualClock()->AdvanceDateTime(TimeSpan::FromSeconds(seconds));
  engine.SendApplicationPause(false);
}

// An instance whose object is inactive counts as no session.
GameManager* LabGame::Session() const {
  GameManager* session = GameManager::Instance();
  return session != nullptr && session->Object().ActiveInHierarchy() ? session : nullptr;
}

bool LabGame::OnMap() const { return MapUiManager::Instance() != nullptr; }

std::string LabGame::SceneName() const {
  Engine& engine = Engine::Current();
  if (engine.GetSceneManager().IsLoading()) return "";
  Scene* scene = engine.GetSceneManager().GetActiveScene();
  return scene != nullptr ? scene->Name() : "";
}

// Steps are at most 0.1 seconds even when the lab's frames are longer, so the default limit of 30
// seconds allows about 300 steps or more.
bool LabGame::PlayUntilScene(const std::string& name, double limit) {
  Engine& engine = Engine::Current();
  const double step = std::min(settings_.frameSeconds, 0.1);
  for (double waited = 0; waited < limit; waited += step) {
    const std::string now = SceneName();
    // The search is tried at position 0 only, which makes it a prefix test: "Level_3" passes.
    const bool location = now == "MainScene" || now.rfind("Level_", 0) == 0;
    const bool arrived = name.empty() ? location && Session() != nullptr : now == name;
    // The loading overlay keeps every tap until it has gone.
    if (arrived && !GameManager::IsMapLoading() && engine.FindObjectOfType<LoadingOverlay>() == nullptr) {
      engine.Advance(0.5, step);
      return true;
    }
    engine.Step(step);
  }
  return false;
}

}  // namespace corvanta
