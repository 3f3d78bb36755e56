#pragma once
// The start of every run: waits for the player record, builds the location records, migrates an old
// save once (or wipes the record of a player who has not finished the tutorial), then loads the
// last location's scene (or the map, when the player left the game there) while a bar shows the
// progress.

#include <memory>

#include "engine/Component.h"

namespace corvanta {

class AsyncOperation;
class Image;

class LoadingScript : public Component {
 public:
  static constexpr const char* MapSceneName = "Map";

  Image* progressLoadingSlider = nullptr;

  static bool Migration_1();
  static void SetMigration_1(bool migrated);

  static void PrepareLevelsData();
  static void Migrate_1();
  void LoadMainScene();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;

 private:
  Coroutine StartUp();
  std::shared_ptr<AsyncOperation> asyncSceneLoading_;
};

}  // namespace corvanta
