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
#include "persistence/StorageKeys.h"
#include "persistence/StoredAmountCheck.h"
#include "platform/DataDirectory.h"

namespace corvanta {

namespace {
struct SaveLoadManagerStatics {
  SaveLoadManager* instance = nullptr;
  std::function<void()> liveRecordWriter;
};
SaveLoadManagerStatics& Statics() { return Runtime::Current().State<SaveLoadManagerStatics>(); }

// A holder's "PlayerScore" + "PrestigeScore", read as the record reads integers: a missing key or a
// text that does not parse counts 0.
long long ScoreOf(IStorage& holder) {
  const PlayerDataContainer& record = *holder.GetContainer();
  return static_cast<long long>(record.GetInt(keys::PlayerScore)) + record.GetInt(keys::PrestigeScore);
}
}  // namespace

SaveLoadManager* SaveLoadManager::Instance() { return Statics().instance; }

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
    PData::SetDataContainer(nullptr);
    statics.instance->InitDataContainers();
    Destroy(Object());
    return;
  }
  statics.instance = this;
}

void SaveLoadManager::Start() {
  if (isDuplicate_) return;
  DontDestroyOnLoad(Object());
  InitDataContainers();
  InvokeRepeating([this] { SavePlayFab(); }, playFabSaveFirstDelay, playFabSavePeriod);
}

void SaveLoadManager::OnDestroy() {
  SaveLoadManagerStatics& statics = Statics();
  if (statics.instance == this) {
    statics.instance = nullptr;
    if (PData::DataManager() == this) PData::SetDataManager(nullptr);
  }
}

void SaveLoadManager::InitDataContainers() {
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

  const double waitStart = GetEngine().GetClock().Time();
  co_await WaitUntil([this, waitStart] {
    return isSocialNetworkInitialised() || GetEngine().GetClock().Time() - waitStart >= waitTimeForFBInitialization;
  });

  storageHolders_.push_back(localStorage_);
  if (isSocialNetworkInitialised() && createCloudHolder) {
    playFabApiStorage_ = createCloudHolder();
    if (playFabApiStorage_) {
      co_await WaitUntil([this] { return cloudIsLoaded() || cloudIsFailed(); });
      if (cloudIsLoaded()) storageHolders_.push_back(playFabApiStorage_);
    }
  }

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

  IStorage* chosen = localStorage_.get();
  if (usable.size() >= 2) {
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
  // What the game cannot use is logged and read as its default before anything plays with it.
  StoredAmountCheck::Apply(*chosen->GetContainer());
  PData::SetDataContainer(chosen->GetContainer());
}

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

void SaveLoadManager::SaveLocal() {
  if (localStorage_ && localStorage_->StorageState() != IStorageState::LOADING && PData::IsInited()) {
    try {
      localStorage_->SaveData(PData::Data());
    } catch (const std::exception& e) {
      CustomDebug::Error(std::string("Local save failed: ") + e.what(), LogColor::Red, LogType_::General);
    }
  }
}

void SaveLoadManager::SavePlayFab() {
  if (!playFabApiStorage_ || playFabApiStorage_->StorageState() != IStorageState::DATA_ENABLE) return;
  if (!isSignedIn || !isSignedIn() || !PData::IsInited()) return;
  try {
    playFabApiStorage_->SaveData(PData::Data());
  } catch (const std::exception& e) {
    CustomDebug::Error(std::string("Cloud save failed: ") + e.what(), LogColor::Red, LogType_::General);
  }
}

void SaveLoadManager::DeleteAll() {
  PData::FreeDataContainer();
  SaveData();
}

void SaveLoadManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("loadFinished", loadFinished_);
  sink.Set("holders", storageHolders_.size());
  sink.Set("hasCloudHolder", playFabApiStorage_ != nullptr);
}

}  // namespace corvanta
