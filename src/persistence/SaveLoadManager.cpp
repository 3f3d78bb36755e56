/*
 * Loads the stored records, picks the one to play with and sends later saves back to the holders.
 * A load runs as a coroutine: it makes the local holder, gives the social network a limited time
 * to start, adds the cloud holder if that one loads, and then SetupData compares scores and
 * installs the winner in PData. Saves read the record from PData, not from the holder it came
 * from. Signing in or out ends in a reload of the first scene, whose second manager makes the
 * surviving one load again.
 */
#include "persistence/SaveLoadManager.h"

#include <exception>
#include <limits>
#include <string>

#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "persistence/LocalStorageDataHolder.h"
#include "persistence/MemoryStorageDataHolder.h"
#include "persistence/PData.h"
#include "persistence/PlayFabApi.h"
#include "persistence/PlayerData.h"
#include "persistence/RecordKeptAside.h"
#include "persistence/StorageKeys.h"
#include "persistence/StoredAmountCheck.h"
#include "platform/CloudBackendClient.h"
#include "platform/DataDirectory.h"
#include "platform/SocialSignIn.h"

namespace corvanta {

namespace {
// Kept in the current Runtime rather than in plain globals, so each runtime has its own instance
// and writer.
struct SaveLoadManagerStatics {
  SaveLoadManager* instance = nullptr;
  std::function<void()> liveRecordWriter;
};
SaveLoadManagerStatics& Statics() { return Runtime::Current().State<SaveLoadManagerStatics>(); }

// A holder's "PlayerScore" + "PrestigeScore", read as the record reads integers: a missing key or a
// text that does not parse counts 0.
long long ScoreOf(IStorage& holder) {
  const PlayerDataContainer& record = *holder.GetContainer();
  // The first score is widened before the addition, so the sum is made in long long: 2,000,000,000
  // + 2,000,000,000 gives 4,000,000,000 instead of overflowing 32 bits.
  return static_cast<long long>(record.GetInt(keys::PlayerScore)) + record.GetInt(keys::PrestigeScore);
}
}  // namespace

SaveLoadManager* SaveLoadManager::Instance() { return Statics().instance; }

SaveLoadManager::SaveLoadManager() {
  isSocialNetworkInitialised = [] { return CurrentSocialSignIn().IsInitialized(); };
  createCloudHolder = []() -> std::shared_ptr<IStorage> {
    CloudBackendClient* backend = CurrentCloudBackend();
    if (backend == nullptr) return nullptr;
    return std::make_shared<PlayFabApi>(backend, CurrentSocialSignIn());
  };
  // These two read the holder through CloudApi(). For a holder that is not a PlayFabApi they
  // report "not loaded" and "failed", so whoever replaces createCloudHolder with another type must
  // replace them too, or that holder is never used.
  cloudIsLoaded = [this] { return CloudApi() != nullptr && CloudApi()->IsLoaded(); };
  cloudIsFailed = [this] { return CloudApi() == nullptr || CloudApi()->IsFailed(); };
  isSignedIn = [] { return PlayerData::IsFacebookLogInIsInUse(); };
}

// Null both when there is no cloud holder and when the holder is of another type.
PlayFabApi* SaveLoadManager::CloudApi() const { return dynamic_cast<PlayFabApi*>(playFabApiStorage_.get()); }

void SaveLoadManager::SetLiveRecordWriter(std::function<void()> writer) { Statics().liveRecordWriter = std::move(writer); }

namespace {
void WriteLiveRecords() {
  if (const auto& writer = Statics().liveRecordWriter) writer();
}
}  // namespace

void SaveLoadManager::Awake() {
  SaveLoadManagerStatics& statics = Statics();
  if (statics.instance != nullptr && statics.instance != this) {
    // A reload of the first scene brought a second copy: the first one loads and chooses again.
    isDuplicate_ = true;
    // The record in play is let go before the first instance starts loading; its SetupData
    // installs the new one when that load ends.
    PData::SetDataContainer(nullptr);
    statics.instance->InitDataContainers();
    Destroy(Object());
    return;
  }
  statics.instance = this;
  // The social network component starts the SDK; a load that comes first starts it itself.
  if (SocialSignIn& sdk = CurrentSocialSignIn(); !sdk.IsInitialized()) sdk.Init(nullptr);
}

void SaveLoadManager::Start() {
  // The second copy must neither load nor start its own periodic cloud save.
  if (isDuplicate_) return;
  DontDestroyOnLoad(Object());
  InitDataContainers();
  // With a first delay of 120 and a period of 180, the saves fall 120, 300, 480 and so on after
  // this call.
  InvokeRepeating([this] { SavePlayFab(); }, playFabSaveFirstDelay, playFabSavePeriod);
}

void SaveLoadManager::OnDestroy() {
  SaveLoadManagerStatics& statics = Statics();
  // A second copy is destroyed while the first lives on; without this test it would clear the
  // first one's registration.
  if (statics.instance == this) {
    statics.instance = nullptr;
    if (PData::DataManager() == this) PData::SetDataManager(nullptr);
  }
}

void SaveLoadManager::InitDataContainers() {
  // A load still under way is stopped first, since two running at once would both fill the same
  // holder list.
  if (loading_) StopCoroutine(loading_);
  loadFinished_ = false;
  loading_ = StartCoroutine(InitData());
}

std::shared_ptr<IStorage> SaveLoadManager::MakeLocalStorage() {
  if (const DataDirectory* directory = DataDirectory::Current())
    return std::make_shared<LocalStorageDataHolder>(directory->Path());
  CustomDebug::Error("No data directory: progress is kept in memory only", LogColor::Red, LogType_::General);
  return std::make_shared<MemoryStorageDataHolder>();
}

Coroutine SaveLoadManager::InitData() {
  storageHolders_.clear();
  playFabApiStorage_.reset();
  localStorage_ = MakeLocalStorage();

  // The wait ends on whichever comes first, the initialised SDK or the time limit. After the limit
  // the load goes on with the local holder alone.
  const double waitStart = GetEngine().GetClock().Time();
  co_await WaitUntil([this, waitStart] {
    return isSocialNetworkInitialised() || GetEngine().GetClock().Time() - waitStart >= waitTimeForFBInitialization;
  });

  // The local holder goes in first; SetupData's tie rule depends on this order.
  storageHolders_.push_back(localStorage_);
  if (isSocialNetworkInitialised() && createCloudHolder) {
    playFabApiStorage_ = createCloudHolder();
    if (playFabApiStorage_) {
      // This wait has no time limit: a cloud holder has to end up either loaded or failed for the
      // load to finish.
      co_await WaitUntil([this] { return cloudIsLoaded() || cloudIsFailed(); });
      // A cloud holder that failed stays in playFabApiStorage_, where sign-in can still reach it,
      // but is left out of the list that SetupData and SaveData walk.
      if (cloudIsLoaded()) storageHolders_.push_back(playFabApiStorage_);
    }
  }

  // SetupData looks at each state only once, so no holder may still be loading by then.
  co_await WaitUntil([this] {
    for (const auto& holder : storageHolders_)
      if (holder->StorageState() == IStorageState::LOADING) return false;
    return true;
  });
  SetupData();
  loadFinished_ = true;
  loading_ = {};
}

void SaveLoadManager::SetupData() {
  PData::SetDataManager(this);
  std::vector<IStorage*> usable;
  for (const auto& holder : storageHolders_)
    if (holder->StorageState() == IStorageState::DATA_ENABLE) usable.push_back(holder.get());

  // Stays the choice when fewer than two holders are usable, as nothing is compared then.
  IStorage* chosen = localStorage_.get();
  if (usable.size() >= 2) {
    // Below zero, so a record with score 0 can still be chosen. For example, local 500 + 0 sets
    // best to 500, then cloud 300 + 250 = 550 beats it; a cloud score of 500 would not.
    long long best = -1;
    for (IStorage* holder : usable) {
      try {
        long long score = ScoreOf(*holder);
        // Strictly greater: on a tie the earlier holder, the local file, wins.
        if (score > best) {
          best = score;
          chosen = holder;
        }
      } catch (const std::exception& e) {
        CustomDebug::Error(std::string("Storage holder passed over: ") + e.what(), LogColor::Red, LogType_::General);
      }
    }
  }
  // Has to come before the amounts are checked: the check rewrites values in the chosen record,
  // and two equal records would then differ and leave a needless copy.
  if (usable.size() >= 2) KeepAsideWhatWasNotChosen(*chosen, usable);
  // What the game cannot use is logged and read as its default before anything plays with it.
  StoredAmountCheck::Apply(*chosen->GetContainer());
  PData::SetDataContainer(chosen->GetContainer());
  chosenCloud_ = chosen != localStorage_.get();
}

// Refreshes the live records once, then offers the same data to each holder in the list. Callers
// must expect an exception after the other holders have been served.
void SaveLoadManager::SaveData() {
  WriteLiveRecords();
  // A holder that fails (a full disk, a local file the game may not replace) does not keep the
  // others from saving; the first failure still reaches the caller.
  std::exception_ptr first;
  for (const auto& holder : storageHolders_) {
    try {
      holder->SaveData(PData::Data());
    } catch (const std::exception&) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void SaveLoadManager::SaveLocalData() {
  WriteLiveRecords();
  SaveLocal();
}

// Unlike SaveData, logs a failure instead of throwing it, and writes the record as it stands
// without calling the live record writer.
void SaveLoadManager::SaveLocal() {
  if (localStorage_ && localStorage_->StorageState() != IStorageState::LOADING && PData::IsInited()) {
    try {
      localStorage_->SaveData(PData::Data());
    } catch (const std::exception& e) {
      CustomDebug::Error(std::string("Local save failed: ") + e.what(), LogColor::Red, LogType_::General);
    }
  }
}

// Does not call the live record writer either, so it uploads the record as it stands. It checks
// the sign-in anew on every call, because the player's state can change between two periodic
// saves.
void SaveLoadManager::SavePlayFab() {
  if (!playFabApiStorage_ || playFabApiStorage_->StorageState() != IStorageState::DATA_ENABLE) return;
  if (!isSignedIn || !isSignedIn() || !PData::IsInited()) return;
  try {
    playFabApiStorage_->SaveData(PData::Data());
  } catch (const std::exception& e) {
    CustomDebug::Error(std::string("Cloud save failed: ") + e.what(), LogColor::Red, LogType_::General);
  }
}

void SaveLoadManager::KeepAsideWhatWasNotChosen(IStorage& chosen, const std::vector<IStorage*>& usable) {
  // The next full save writes the chosen record over the other one: a record with progress of its
  // own is kept in the data directory first, so choosing never destroys it.
  const std::shared_ptr<PlayerDataContainer> chosenRecord = chosen.GetContainer();
  const PlayerDictionary empty;
  // A missing chosen record is compared as an empty one, so the other record still counts as
  // different and is kept.
  const PlayerDictionary& kept = chosenRecord ? chosenRecord->Data() : empty;
  for (IStorage* holder : usable) {
    const std::shared_ptr<PlayerDataContainer> record = holder->GetContainer();
    if (holder == &chosen || !record) continue;
    const PlayerDictionary& other = record->Data();
    // An empty record has nothing to lose, and one equal to the chosen record survives in it.
    if (other.empty() || other == kept) continue;
    const bool local = holder == localStorage_.get();
    const std::optional<std::filesystem::path> path =
        RecordKeptAside::KeepRecord(local ? "local" : "cloud", holder->SaveDate(), other);
    const std::string what = local ? "The local record" : "The cloud record";
    if (path) {
      CustomDebug::Log(what + " was not chosen; it was kept as " + path->string(), LogColor::Yellow, LogType_::General);
    } else {
      CustomDebug::Error(what + " was not chosen and could not be kept aside", LogColor::Red, LogType_::General);
    }
  }
}

void SaveLoadManager::DeleteAll() {
  PData::FreeDataContainer();
  // Goes through the full save, so a holder's failure reaches the caller here as well.
  SaveData();
}

// Loading the scene again brings a second manager, whose Awake hands the new load to the existing
// instance.
void SaveLoadManager::ReloadFirstScene() { Engine::Current().GetSceneManager().LoadScene(0); }

void SaveLoadManager::LoginWithFacebook() {
  PlayFabApi* cloud = CloudApi();
  if (cloud == nullptr) return;
  // Set before the sign-in starts, so the callback is in place whenever the answer comes.
  cloud->firstTimeLoginCallBack = [] { ReloadFirstScene(); };
  cloud->FacebookLogin();
}

void SaveLoadManager::FacebookLogout() {
  PlayFabApi* cloud = CloudApi();
  if (cloud == nullptr) return;
  // The account being left keeps the progress made in it: the record goes to every holder first
  // (the upload still goes out after the session has ended).
  if (PData::IsInited()) {
    // A failed save is logged and does not stop the player from signing out.
    try {
      SaveData();
    } catch (const std::exception& e) {
      CustomDebug::Error(std::string("Save before signing out failed: ") + e.what(), LogColor::Red, LogType_::General);
    }
  }
  cloud->logoutCallBack = [] { ReloadFirstScene(); };
  cloud->FacebookLogout();
}

void SaveLoadManager::LoginWithGoogleAccount() {
  PlayFabApi* cloud = CloudApi();
  if (cloud == nullptr) return;
  cloud->googleAccountLoginCallBack = [] { ReloadFirstScene(); };
  cloud->firstTimeLoginCallBack = [] { ReloadFirstScene(); };
  cloud->FacebookLogin();
}

void SaveLoadManager::LogoutGoogleAccount() {
  PlayFabApi* cloud = CloudApi();
  if (cloud == nullptr) return;
  cloud->googleAccountLogoutCallBack = [] { ReloadFirstScene(); };
  // Shares the whole sign-out path, including the save to the holders before the session ends.
  FacebookLogout();
}

void SaveLoadManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("loadFinished", loadFinished_);
  sink.Set("holders", storageHolders_.size());
  sink.Set("hasCloudHolder", playFabApiStorage_ != nullptr);
  // Without a cloud holder the state shows as DATA_DISABLE; hasCloudHolder tells that case from a
  // disabled holder.
  const IStorageState cloudState = playFabApiStorage_ ? playFabApiStorage_->StorageState() : IStorageState::DATA_DISABLE;
  sink.Set("cloudState", cloudState == IStorageState::LOADING       ? "LOADING"
                         : cloudState == IStorageState::DATA_ENABLE ? "DATA_ENABLE"
                                                                     : "DATA_DISABLE");
  // Tested first because calling an empty std::function throws.
  sink.Set("cloudLoaded", cloudIsLoaded && cloudIsLoaded());
  sink.Set("cloudChosen", chosenCloud_);
  sink.Set("playFabId", PlayFabApi::PlayFabId());
}

}  // namespace corvanta
