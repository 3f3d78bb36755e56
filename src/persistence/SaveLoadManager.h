#pragma once
// Decides which player record the game plays with, and writes the current record back to every
// storage holder. Lives in the loading scene, survives later scene loads and exists once per game.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "persistence/ISaveLoadManager.h"
#include "persistence/IStorage.h"

namespace corvanta {

class LocalStorageDataHolder;

class SaveLoadManager : public Component, public ISaveLoadManager {
 public:
  static constexpr float waitTimeForFBInitialization = 15;
  static constexpr double playFabSaveFirstDelay = 120;
  static constexpr double playFabSavePeriod = 180;

  static SaveLoadManager* Instance();
  // Writes the game's live records into the player record before each save (the location
  // records); installed by their holder.
  static void SetLiveRecordWriter(std::function<void()> writer);

  // Whether the social network SDK has finished initialising. The local layer is ready at once.
  std::function<bool()> isSocialNetworkInitialised = [] { return true; };
  // Makes the cloud holder once the SDK is ready; none until a cloud backend is configured.
  std::function<std::shared_ptr<IStorage>()> createCloudHolder;
  // The cloud holder's sign-in state, read while the load waits for it.
  std::function<bool()> cloudIsLoaded = [] { return false; };
  std::function<bool()> cloudIsFailed = [] { return true; };
  // The social network sign-in state the periodic cloud save checks.
  std::function<bool()> isSignedIn;

  void InitDataContainers();
  void SetupData();
  void SaveData() override;
  void SaveLocalData();
  void SaveLocal();
  void SavePlayFab();
  void DeleteAll() override;

  bool IsLoadFinished() const { return loadFinished_; }
  const std::vector<std::shared_ptr<IStorage>>& StorageHolders() const { return storageHolders_; }
  IStorage* LocalStorage() const { return localStorage_.get(); }
  IStorage* CloudStorage() const { return playFabApiStorage_.get(); }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Coroutine InitData();
  std::shared_ptr<IStorage> MakeLocalStorage();

  std::vector<std::shared_ptr<IStorage>> storageHolders_;
  std::shared_ptr<IStorage> localStorage_;
  std::shared_ptr<IStorage> playFabApiStorage_;
  CoroutineHandle loading_;
  bool loadFinished_ = false;
  bool isDuplicate_ = false;
};

}  // namespace corvanta
