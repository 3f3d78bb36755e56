/*
 * Forwards sounds, music and effects to the hooks of the current GameServices. The two hard-cash
 * effects first ask whether a hook is installed, because each has something that must happen
 * without one: the reward is credited, or the cue is played.
 */
#include "core/FeedbackServices.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameServices.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"

namespace corvanta {

namespace {
GameServices& Hooks() { return GameServices::Current(); }
}  // namespace

void FeedbackServices::Sound(SoundCue cue) { Hooks().sound(cue); }
void FeedbackServices::CommonMusic() { Hooks().music(false); }
void FeedbackServices::BoostedMusic() { Hooks().music(true); }
void FeedbackServices::CoinEffect() { Hooks().coinEffect(); }
void FeedbackServices::CoinEffectCounted(int count) { Hooks().coinEffectCounted(count); }

void FeedbackServices::HardEffect(int hardCount) {
  if (hardCount <= 0) return;
  if (Hooks().hardEffect.Installed()) {
    Hooks().hardEffect(hardCount);
    return;
  }
  // With no effect there is no arrival to credit the gems, so they are credited here.
  CreditHardCash(hardCount);
}

void FeedbackServices::SpendCashUiEffect() { Hooks().spendCashUiEffect(); }

void FeedbackServices::SpendHardCashUiEffect() {
  if (Hooks().spendHardCashUiEffect.Installed()) {
    Hooks().spendHardCashUiEffect();
    return;
  }
  // The cue that always follows the burst is still the player's to hear.
  Sound(SoundCue::BuyWithHardButton);
}

void FeedbackServices::ManagerActivateSkillEffect() { Hooks().managerActivateSkillEffect(); }

void FeedbackServices::CreditHardCash(int hardCount) {
  if (hardCount <= 0 || !PData::IsInited()) return;
  // Summed in 64 bits, since the int32 sum could overflow: 2147483600 + 100 is 2147483700 and is
  // stored as 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(PlayerData::HardCash()) + hardCount;
  PlayerData::SetHardCash(static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
}

}  // namespace corvanta
