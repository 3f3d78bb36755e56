/*
 * Maps typed player values onto keys of the PData record and announces currency changes. The two
 * soft cash pairs build their key from a postfix held in the Runtime, so changing a postfix
 * redirects later reads and writes to another currency. Offline income and the social login flag
 * bypass PData: the first is reached through an installed pointer source, the second is a device
 * preference.
 */
#include "persistence/PlayerData.h"

#include "engine/Runtime.h"
#include "persistence/NullReferenceError.h"
#include "persistence/PData.h"
#include "persistence/PlayerDataState.h"
#include "persistence/StorageKeys.h"
#include "platform/Preferences.h"

namespace corvanta {

namespace {
PlayerDataState& State() { return Runtime::Current().State<PlayerDataState>(); }

// Asks the source again at every call, since the location record can change. A source that is not
// installed and one that returns null both throw, so callers never get an invalid reference.
double& CurrentOfflineIncome() {
  const auto& source = State().currentOfflineIncome;
  double* income = source ? source() : nullptr;
  if (income == nullptr) throw NullReferenceError("GameManager.CurrentLevelData has not been set");
  return *income;
}
}  // namespace

Event<double>& PlayerData::OnPlayerSoftCashChange() { return State().OnPlayerSoftCashChange; }
Event<std::int32_t>& PlayerData::OnPlayerHardCashChange() { return State().OnPlayerHardCashChange; }

std::string& PlayerData::softByPostfix() { return State().softByPostfix; }
const std::string& PlayerData::CurrentSoftCashPostfix() { return State().currentSoftCashPostfix; }
// Raises no event although SoftCash() now reads another key; a display of the balance has to be
// refreshed separately.
void PlayerData::SetCurrentSoftCashPostfix(std::string_view postfix) {
  State().currentSoftCashPostfix = std::string(postfix);
}

double PlayerData::SoftCash() {
  const double value = PData::GetDouble(keys::SoftCash(State().currentSoftCashPostfix));
  // Also turns NaN into 0: a damaged value must not poison every price comparison.
  return value > 0 ? value : 0;
}
// Stores first, so a listener that calls SoftCash() sees the new balance. The value is not
// clamped: after setting -5 the event carries -5 while SoftCash() returns 0.
void PlayerData::SetSoftCash(double value) {
  PData::SetDouble(keys::SoftCash(State().currentSoftCashPostfix), value);
  OnPlayerSoftCashChange().Raise(value);
}

double PlayerData::SoftCashByPostfix() { return PData::GetDouble(keys::SoftCash(State().softByPostfix)); }
// Shares the event with SetSoftCash, so the amount a listener receives may belong to another
// location than the one SoftCash() reads.
void PlayerData::SetSoftCashByPostfix(double value) {
  PData::SetDouble(keys::SoftCash(State().softByPostfix), value);
  OnPlayerSoftCashChange().Raise(value);
}

double PlayerData::OfflineIncome() { return CurrentOfflineIncome(); }
// Writes straight into the location's own field and raises no event.
void PlayerData::SetOfflineIncome(double value) { CurrentOfflineIncome() = value; }
void PlayerData::SetOfflineIncomeSource(std::function<double*()> source) {
  State().currentOfflineIncome = std::move(source);
}

std::int32_t PlayerData::HardCash() { return PData::GetInt(keys::HardCash); }
void PlayerData::SetHardCash(std::int32_t value) {
  PData::SetInt(keys::HardCash, value);
  OnPlayerHardCashChange().Raise(value);
}

std::int32_t PlayerData::LastLocationIndex() { return PData::GetInt(keys::LastLocationIndex); }
void PlayerData::SetLastLocationIndex(std::int32_t value) { PData::SetInt(keys::LastLocationIndex, value); }
bool PlayerData::IsLastLocationMap() { return PData::GetBool(keys::IsLastLocationMap); }
void PlayerData::SetIsLastLocationMap(bool value) { PData::SetBool(keys::IsLastLocationMap, value); }
std::int32_t PlayerData::PlayerScore() { return PData::GetInt(keys::PlayerScore); }
void PlayerData::SetPlayerScore(std::int32_t value) { PData::SetInt(keys::PlayerScore, value); }
std::int32_t PlayerData::PrestigeScore() { return PData::GetInt(keys::PrestigeScore); }
void PlayerData::SetPrestigeScore(std::int32_t value) { PData::SetInt(keys::PrestigeScore, value); }
bool PlayerData::IsApplicationRated() { return PData::GetBool(keys::IsApplicationRated); }
void PlayerData::SetIsApplicationRated(bool value) { PData::SetBool(keys::IsApplicationRated, value); }
bool PlayerData::IsTutorialDone() { return PData::GetBool(keys::IsTutorialDone); }
void PlayerData::SetIsTutorialDone(bool value) { PData::SetBool(keys::IsTutorialDone, value); }

// PlayFabApi reads this in its constructor, before any cloud record has arrived, so it cannot
// depend on that record.
bool PlayerData::IsFacebookLogInIsInUse() {
  return CurrentPreferences().GetInt(keys::IsPlayerLoggedIntoFacebook) == 1;
}
void PlayerData::SetIsFacebookLogInIsInUse(bool value) {
  CurrentPreferences().SetInt(keys::IsPlayerLoggedIntoFacebook, value ? 1 : 0);
}

}  // namespace corvanta
