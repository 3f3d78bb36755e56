#pragma once
// A fresh game for a test: its own runtime, the virtual clock at a fixed local time, a temporary
// data directory, the game's scenes and design data. Steps frames on demand.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LogBuffer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/VirtualClock.h"
#include "platform/DataDirectory.h"
#include "platform/Preferences.h"
#include "platform/TemporaryFolder.h"
#include "scenes/GameScenes.h"

namespace corvanta::testing_support {

class TestGame : public ::testing::Test {
 protected:
  static inline const DateTime StartTime{2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Local};

  TestGame() : scope_(runtime_) {
    Engine& engine = Engine::Current();
    engine.Seed(1234);
    SetLocalNow(StartTime);
    DataDirectory::SetCurrent(DataDirectory::Open(folder_.Path()));
    RegisterGameScenes(engine.GetSceneManager().Registry());
    // A device whose player has accepted the privacy policy (see AcceptedPolicy.h).
    CurrentPreferences().SetInt("PolicyAgreement", 1);
  }

  Engine& GetEngine() { return Engine::Current(); }
  const std::filesystem::path& DataPath() const { return folder_.Path(); }
  void SetLocalNow(DateTime localNow) { Engine::Current().GetVirtualClock()->SetLocalNow(localNow); }
  DateTime Now() { return Engine::Current().GetClock().Now(); }
  void Advance(double seconds, double frame = 1.0 / 60.0) { Engine::Current().Advance(seconds, frame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Current().Step(1.0 / 60.0);
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const LogEntry& entry : Runtime::Current().State<LogBuffer>().EntriesAfter(0))
      if (entry.level == LogLevel::Error) lines.push_back(entry.line);
    return lines;
  }

 private:
  TemporaryFolder folder_;
  Runtime runtime_;
  RuntimeScope scope_;
};

}  // namespace corvanta::testing_support
