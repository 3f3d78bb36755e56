#include "core/LevelDataHolder.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/AtomicFile.h"
#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/StorageKeys.h"
#include "platform/DataDirectory.h"

namespace corvanta {

namespace {

struct LevelDataHolderState {
  std::optional<std::map<int, LevelData>> levels;
};

LevelDataHolderState& State() { return Runtime::Current().State<LevelDataHolderState>(); }

LevelData NewRecord(int index) {
  LevelData record(Time::Now());
  // Every location but the first starts with its first line bought.
  if (index != 0) record.levels[0].level = 1;
  return record;
}

std::string Stamp(DateTime now) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return buffer;
}

// Puts the text of a stored record that cannot be read where it can be recovered: a file beside the
// save named for its key and the time (an earlier one is never replaced), or, without a data
// directory to write to, a key of its own in the player record. Returns where it went.
std::string KeepUnreadableAside(const std::string& key, const std::string& text) {
  const std::string name = key + ".unreadable-" + Stamp(Time::Now());
  if (const DataDirectory* directory = DataDirectory::Current()) {
    for (int n = 0; n < 100; ++n) {
      const std::optional<std::filesystem::path> file = directory->File(n == 0 ? name + ".json" : name + "-" + std::to_string(n) + ".json");
      std::error_code ec;
      if (!file || std::filesystem::exists(*file, ec)) continue;
      if (WriteFileAtomically(*file, text)) return "the file " + file->string();
      break;
    }
  }
  PData::SetString(name, text);
  return "the key \"" + name + "\" of the player record";
}

}  // namespace

std::string LevelDataHolder::SaveKey(int index) { return keys::LocationLevelJson(index); }

void LevelDataHolder::Init() {
  std::map<int, LevelData> levels;
  for (int k = 0; k < LocationCount; ++k) {
    LevelData record = NewRecord(k);
    std::string text = PData::GetString(SaveKey(k));
    if (!text.empty()) {
      std::string error;
      if (auto stored = LevelData::FromJson(text, Time::Now(), &error)) {
        record = std::move(*stored);
      } else {
        // The location plays as new and saves its new record; the old text stays recoverable.
        const std::string keptIn = KeepUnreadableAside(SaveKey(k), text);
        CustomDebug::Error("Location record " + std::to_string(k) + " could not be read (" + error + "); it was kept in " +
                               keptIn + " and the location starts as new",
                           LogColor::Red, LogType_::General);
      }
    }
    levels.emplace(k, std::move(record));
  }
  State().levels = std::move(levels);
  SaveLoadManager::SetLiveRecordWriter([] { SaveLevels(); });
}

void LevelDataHolder::ResetLevels() {
  auto& state = State();
  if (!state.levels) state.levels.emplace();
  for (int k = 0; k < LocationCount; ++k) state.levels->insert_or_assign(k, NewRecord(k));
  SaveLoadManager::SetLiveRecordWriter([] { SaveLevels(); });
}

LevelData& LevelDataHolder::GetLevelData(int index) {
  auto& state = State();
  if (state.levels) {
    auto it = state.levels->find(index);
    if (it != state.levels->end()) return it->second;
  }
  throw std::out_of_range("Has not member with this key: " + std::to_string(index));
}

void LevelDataHolder::SaveLevels() {
  auto& state = State();
  if (!state.levels) return;
  for (const auto& [index, record] : *state.levels) PData::SetString(SaveKey(index), record.ToJson());
}

int LevelDataHolder::PlayerScores() {
  auto& state = State();
  int sum = 0;
  if (state.levels) {
    for (const auto& [index, record] : *state.levels) sum += record.playerScore;
  }
  return sum;
}

bool LevelDataHolder::IsInited() { return State().levels.has_value(); }

}  // namespace corvanta
