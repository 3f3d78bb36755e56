/*
 * Forwards typed reads and writes to the current record, which is looked up in the current
 * Runtime's state on every call, so nothing is cached here. Record() is the gate that throws while
 * no record is set. Save and DeleteAll go to the registered manager instead, and must come after
 * both SetDataContainer and SetDataManager.
 */
#include "persistence/PData.h"

#include <exception>

#include "engine/Runtime.h"
#include "persistence/NullReferenceError.h"
#include "persistence/PDataState.h"
#include "persistence/PersistenceServices.h"
#include "persistence/StoredValueFormat.h"

namespace corvanta {

namespace {

PDataState& State() { return Runtime::Current().State<PDataState>(); }

// The reference is good only while this container stays set, so fetch it again after
// SetDataContainer.
PlayerDataContainer& Record() {
  auto& container = State().playerDataContainer;
  if (!container) throw NullReferenceError(PData::NotSetMessage);
  return *container;
}

}  // namespace

bool PData::IsInited() { return State().playerDataContainer != nullptr; }
const PlayerDictionary& PData::Data() { return Record().Data(); }
const std::shared_ptr<PlayerDataContainer>& PData::DataContainer() { return State().playerDataContainer; }

void PData::SetDataContainer(std::shared_ptr<PlayerDataContainer> dataContainer) {
  State().playerDataContainer = std::move(dataContainer);
}
void PData::SetDataManager(ISaveLoadManager* slManager) { State().saveLoadManager = slManager; }
ISaveLoadManager* PData::DataManager() { return State().saveLoadManager; }
bool PData::IsSaving() { return State().isSaving; }

std::int32_t PData::GetInt(std::string_view saveTag, std::int32_t defaultValue) {
  return Record().GetInt(saveTag, defaultValue);
}
void PData::SetInt(std::string_view saveTag, std::int32_t value) { Record().SetInt(saveTag, value); }
float PData::GetFloat(std::string_view saveTag, float defaultValue) { return Record().GetFloat(saveTag, defaultValue); }
void PData::SetFloat(std::string_view saveTag, float value) { Record().SetFloat(saveTag, value); }
std::string PData::GetString(std::string_view tag) { return Record().GetString(tag); }
void PData::SetString(std::string_view tag, std::string_view toString) { Record().SetString(tag, toString); }
// Any positive integer is true: 2 gives true, -1 gives false. DataWorker::GetBool accepts only 1.
bool PData::GetBool(std::string_view saveTag) { return GetInt(saveTag) > 0; }
void PData::SetBool(std::string_view saveTag, bool value) { SetInt(saveTag, value ? 1 : 0); }

double PData::GetDouble(std::string_view tag) {
  std::string text = Record().GetString(tag);
  if (text.empty()) return 0;
  return stored::ToDouble(text).value_or(0);
}
void PData::SetDouble(std::string_view controllerSaveTag, double value) {
  Record().SetString(controllerSaveTag, stored::FromDouble(value));
}

DateTime PData::GetDateTime(std::string_view tag) {
  std::string text = Record().GetString(tag);
  if (auto parsed = stored::ToDateTime(text)) return *parsed;
  // The fallback is not stored, so two reads of a missing tag can give different times.
  return detail::LocalNow();
}
void PData::SetDateTime(std::string_view tag, DateTime dateTime) {
  Record().SetString(tag, stored::FromDateTime(dateTime));
}

bool PData::HasKey(std::string_view key) { return Record().HasKey(key); }
void PData::DeleteKey(std::string_view key) { Record().DeleteKey(key); }

// Empties the record in place without asking the manager, so this call itself saves nothing.
void PData::FreeDataContainer() { Record().DeleteAll(); }

void PData::DeleteAll() {
  // Called only for its check: it throws when no record is set.
  Record();
  ISaveLoadManager* manager = State().saveLoadManager;
  if (manager == nullptr) throw NullReferenceError("SaveLoadManager has not been set");
  // The wipe ends in a save; like any save, one that fails is logged and play goes on.
  try {
    manager->DeleteAll();
  } catch (const NullReferenceError&) {
    throw;
  } catch (const std::exception& e) {
    detail::LogPersistenceError(std::string("Save after wiping the record failed: ") + e.what());
  }
}

void PData::Save() {
  // Outside the try, so a missing record throws to the caller, while a missing manager is thrown
  // inside it and only logged.
  Record();
  PDataState& state = State();
  if (state.isSaving) return;
  state.isSaving = true;
  // The destructor resets the flag on every way out, after the handlers have run; a flag left set
  // would make each later Save return at once.
  struct ClearFlag {
    PDataState& state;
    ~ClearFlag() { state.isSaving = false; }
  } clearFlag{state};
  try {
    if (state.saveLoadManager == nullptr) throw NullReferenceError("SaveLoadManager has not been set");
    state.saveLoadManager->SaveData();
  } catch (const std::exception& e) {
    detail::LogPersistenceError(std::string("Save failed: ") + e.what());
  } catch (...) {
    detail::LogPersistenceError("Save failed: unknown error");
  }
}

}  // namespace corvanta
