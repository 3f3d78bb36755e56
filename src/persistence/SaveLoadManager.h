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
class PlayFabApi;

class SaveLoadManager : public Component, public ISaveLoadManager {
 public:
  static constexpr float waitTimeForFBInitialization = 15;
  static constexpr double playFabSaveFirstDelay = 120;
  static constexpr double playFabSavePeriod = 180;

  static SaveLoadManager* Instance();
  // Writes the game's live records into the player record before each save (the location
  // records); installed by their holder.
  static void SetLiveRecordWriter(std::function<void()> writer);

  // The defaults below use the current runtime's online services; tests replace them.
  // Whether the social network SDK has finished initialising.
  std::function<bool()> isSocialNetworkInitialised;
  // Makes the cloud holder once the SDK is ready: a PlayFabApi when a cloud backend is configured,
  // none otherwise.
  std::function<std::shared_ptr<IStorage>()> createCloudHolder;
  // The cloud holder's sign-in state, read while the load waits for it.
  std::function<bool()> cloudIsLoaded;
  std::function<bool()> cloudIsFailed;
  // The social network sign-in the periodic cloud save checks (PlayerData.IsFacebookLogInIsInUse).
  std::function<bool()> isSignedIn;

  SaveLoadManager();

  void InitDataContainers();
  void SetupData();
  void SaveData() override;
  void SaveLocalData();
  void SaveLocal();
  void SavePlayFab();
  void DeleteAll() override;

  // Interactive sign-in and sign-out; each ends in a load of the first scene, which loads and
  // chooses the record anew. Nothing happens without a cloud holder.
  void LoginWithFacebook();
  void FacebookLogout();
  // The same social network sign-in and sign-out (nothing calls the backend's Google sign-in).
  void LoginWithGoogleAccount();
  void LogoutGoogleAccount();
  // The cloud holder of the current load when it is the backend's (null without one).
  PlayFabApi* CloudApi() const;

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
  void KeepAsideWhatWasNotChosen(IStorage& chosen, const std::vector<IStorage*>& usable);
  static void ReloadFirstScene();

  std::vector<std::shared_ptr<IStorage>> storageHolders_;
  std::shared_ptr<IStorage> localStorage_;
  std::shared_ptr<IStorage> playFabApiStorage_;
  CoroutineHandle loading_;
  bool loadFinished_ = false;
  bool isDuplicate_ = false;
  bool chosenCloud_ = false;
};

}  // namespace corvanta
