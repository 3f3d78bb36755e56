#include "ui/LoadingScript.h"

#include <optional>
#include <string>

#include "core/LevelData.h"
#include "core/LevelDataHolder.h"
#include "core/LocationBase.h"
#include "engine/AsyncOperation.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PropertySink.h"
#include "engine/Time.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"
#include "persistence/StorageKeys.h"
#include "ui/ComixController.h"
#include "ui/TutorialController.h"

namespace corvanta {

bool LoadingScript::Migration_1() { return PData::GetBool(keys::Migration1); }
void LoadingScript::SetMigration_1(bool migrated) { PData::SetBool(keys::Migration1, migrated); }

void LoadingScript::PrepareLevelsData() { LevelDataHolder::Init(); }

void LoadingScript::Start() { StartCoroutine(StartUp()); }

Coroutine LoadingScript::StartUp() {
  co_await WaitUntil([] { return PData::IsInited(); });
  PrepareLevelsData();
  if (TutorialController::IsTutorialDone() && !Migration_1()) Migrate_1();
  if (!TutorialController::IsTutorialDone()) {
    // A player who has not finished the tutorial starts from scratch at every launch; a comic
    // watched to its end is not shown again.
    const bool comixDone = ComixController::IsComixDone();
    PData::DeleteAll();
    LevelDataHolder::ResetLevels();
    if (comixDone) ComixController::SetIsComixDone(true);
  }
  // One finger at a time: two cannot drag two managers at once.
  Input::SetMultiTouchEnabled(false);
  co_await WaitSeconds(1);
  LoadMainScene();
  while (asyncSceneLoading_ && !asyncSceneLoading_->IsDone()) {
    if (progressLoadingSlider != nullptr) progressLoadingSlider->SetFillAmount(asyncSceneLoading_->Progress());
    co_await NextFrame();
  }
}

void LoadingScript::LoadMainScene() {
  const int index = PlayerData::LastLocationIndex();
  auto& scenes = GetEngine().GetSceneManager();
  // A player who left the game on the map comes back to it.
  if (PlayerData::IsLastLocationMap() && scenes.Registry().Find(MapSceneName) != nullptr) {
    asyncSceneLoading_ = scenes.LoadSceneAsync(MapSceneName);
  } else {
    asyncSceneLoading_ = index <= 0 ? scenes.LoadSceneAsync(1) : scenes.LoadSceneAsync(LocationBase::SceneNameOf(index));
  }
  if (asyncSceneLoading_ && !asyncSceneLoading_->Error().empty())
    CustomDebug::Error("Loading the last location failed: " + asyncSceneLoading_->Error(), LogColor::Red, LogType_::General);
}

void LoadingScript::Migrate_1() {
  // Only keys the old save holds are copied: a missing one keeps the new record's value, so an old
  // save without, say, a lift level does not end up with a lift at level 0.
  auto copyInt = [](std::string_view key, int& target) {
    if (PData::HasKey(key)) target = PData::GetInt(key);
  };
  auto copyText = [](std::string_view key, std::optional<std::string>& target) {
    if (PData::HasKey(key)) target = PData::GetString(key);
  };
  LevelData& record = LevelDataHolder::GetLevelData(0);
  for (int n = 1; n <= LevelData::LineCount; ++n) {
    Line& line = record.levels[static_cast<std::size_t>(n - 1)];
    auto key = [n](std::string_view prefix) { return keys::LegacyLineKey(prefix, n); };
    copyInt(key(keys::LegacyControllerLevelLinePrefix), line.level);
    if (PData::HasKey(key(keys::LegacyIsLineUnblockedPrefix))) line.isUnlocked = PData::GetBool(key(keys::LegacyIsLineUnblockedPrefix));
    if (PData::HasKey(key(keys::LegacyIsLineWaitingPrefix))) line.isLineWaiting = PData::GetBool(key(keys::LegacyIsLineWaitingPrefix));
    if (PData::HasKey(key(keys::LegacyResourcesSiloPrefix)))
      line.currentResources = PData::GetDouble(key(keys::LegacyResourcesSiloPrefix));
    if (PData::HasKey(key(keys::LegacyUnblockLineTimePrefix))) {
      auto unlock = DateTime::TryParse(PData::GetString(key(keys::LegacyUnblockLineTimePrefix)));
      line.unlockTime = unlock ? *unlock : Time::Now();
    }
    copyText(key(keys::LegacyBaseManagerSaveLinePrefix), line.managerJson);
  }
  copyInt(keys::LegacyManagersStackCount, record.managersInStackCount);
  copyInt(keys::LegacyCurrentPrestigeLevel, record.prestigeLevel);
  copyText(keys::LegacyManagersGridSave, record.managersInGridJson);
  copyInt(keys::LegacyControllerLevelTower, record.shopLevel);
  copyText(keys::LegacyBaseManagerSaveTower, record.shopManagerStringJson);
  copyInt(keys::LegacyControllerLevelLift, record.liftLevel);
  copyText(keys::LegacyBaseManagerSaveLift, record.liftManagerStringJson);
  SetMigration_1(true);
}

void LoadingScript::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("progress", asyncSceneLoading_ ? asyncSceneLoading_->Progress() : 0.0f);
  sink.Set("loading", asyncSceneLoading_ && !asyncSceneLoading_->IsDone());
}

}  // namespace corvanta
