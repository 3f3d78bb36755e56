#pragma once
// One game for the lab, in this process: its own runtime on the virtual clock, a throw-away data
// folder holding the record of a player who has just finished the tutorial, the design data of a
// chosen asset folder, and the game's scenes from the loading scene on. It moves only when told:
// Play steps frames of the lab's frame length, Away sends the game to the background, moves the
// clock and brings it back, as a phone does while the player is elsewhere.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "engine/Runtime.h"

namespace corvanta {

class Engine;
class GameManager;

struct LabGameSettings {
  std::filesystem::path assets;  // the design data folder
  std::uint64_t seed = 1;
  double frameSeconds = 0.1;
  bool gameLog = false;  // the game's own log on standard error (it is always kept in the runtime's buffer)
};

class LabGame {
 public:
  // The first day of every run, local time of a UTC device.
  static inline const DateTime StartDate{2024, 3, 4, 8, 0, 0, 0, DateTimeKind::Local};

  // Boots the game up to the first location's scene. Throws std::runtime_error when the design
  // data is bad or the data folder cannot be made.
  explicit LabGame(const LabGameSettings& settings);
  ~LabGame();
  LabGame(const LabGame&) = delete;
  LabGame& operator=(const LabGame&) = delete;

  Engine& GetEngine();
  double FrameSeconds() const { return settings_.frameSeconds; }

  // Seconds of the player's time since the run began (played and away).
  double Elapsed() const;
  // Frames of the lab's length for `seconds` of play.
  void Play(double seconds);
  // The game goes to the background, the clock moves on `seconds`, the game comes back; the
  // frames after that run the game's own return (offline income, refills).
  void Away(double seconds);

  // The session of the location scene on screen; null on the map or while a scene loads.
  GameManager* Session() const;
  // The map is on screen.
  bool OnMap() const;
  // The location scene on screen ("MainScene", "Level_3") or the map's, or "" while loading.
  std::string SceneName() const;
  // Plays until the scene named (or any location scene, for "") is up and settled, at most
  // `limit` seconds; false when it did not come.
  bool PlayUntilScene(const std::string& name, double limit = 30);

 private:
  void Boot();
  void Close();

  // A process environment variable set for the game's lifetime, then put back as it was.
  struct EnvironmentValue {
    EnvironmentValue(const char* name, const std::string& value);
    ~EnvironmentValue();
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;
    const char* name;
    std::optional<std::string> previous;
  };

  LabGameSettings settings_;
  // Every loader of the game reads its folder from here.
  EnvironmentValue assetFolder_;
  // The device's clock is in UTC: the same run on any machine sees the same local times.
  EnvironmentValue timeZone_;
  std::filesystem::path dataFolder_;
  bool echoBefore_ = true;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<RuntimeScope> scope_;
};

}  // namespace corvanta
