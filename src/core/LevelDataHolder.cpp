#include "core/LevelDataHolder.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/SaveLoadManager.h"
#include "persistence/StorageKeys.h"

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
        // Play the location as new, but keep the stored text so that no save overwrites it.
        CustomDebug::Error("Location record " + std::to_string(k) + " could not be read (" + error +
                               "); it is kept unchanged and the location starts as new",
                           LogColor::Red, LogType_::General);
        record.unreadableStoredText = std::move(text);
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
