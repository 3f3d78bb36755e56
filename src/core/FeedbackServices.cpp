#include "core/FeedbackServices.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "persistence/PData.h"
#include "persistence/PlayerData.h"

namespace corvanta {

namespace {

struct NotBuiltNotes {
  bool sounds = false;
  bool music = false;
  bool effects = false;
};

void NoteOnce(bool& noted, const char* feature) {
  if (noted) return;
  noted = true;
  CustomDebug::Log(std::string("No ") + feature + " in this scene: the calls are not heard or seen", LogColor::Grey,
                   LogType_::General);
}

NotBuiltNotes& Notes() { return Runtime::Current().State<NotBuiltNotes>(); }

void Effect(const std::function<void()>& hook) {
  if (hook) hook();
  else NoteOnce(Notes().effects, "effects player");
}

}  // namespace

FeedbackServices::Hooks& FeedbackServices::Current() { return Runtime::Current().State<Hooks>(); }

void FeedbackServices::Sound(SoundCue cue) {
  if (const auto& hook = Current().sound) hook(cue);
  else NoteOnce(Notes().sounds, "sound player");
}

void FeedbackServices::CommonMusic() {
  if (const auto& hook = Current().music) hook(false);
  else NoteOnce(Notes().music, "music player");
}

void FeedbackServices::BoostedMusic() {
  if (const auto& hook = Current().music) hook(true);
  else NoteOnce(Notes().music, "music player");
}

void FeedbackServices::CoinEffect() { Effect(Current().coinEffect); }

void FeedbackServices::CoinEffectCounted(int count) {
  if (const auto& hook = Current().coinEffectCounted) hook(count);
  else NoteOnce(Notes().effects, "effects player");
}

void FeedbackServices::HardEffect(int hardCount) {
  if (hardCount <= 0) return;
  if (const auto& hook = Current().hardEffect) {
    hook(hardCount);
    return;
  }
  CreditHardCash(hardCount);
}

void FeedbackServices::CreditHardCash(int hardCount) {
  if (hardCount <= 0 || !PData::IsInited()) return;
  const std::int64_t sum = static_cast<std::int64_t>(PlayerData::HardCash()) + hardCount;
  PlayerData::SetHardCash(static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
}

void FeedbackServices::SpendCashUiEffect() { Effect(Current().spendCashUiEffect); }

void FeedbackServices::SpendHardCashUiEffect() {
  if (const auto& hook = Current().spendHardCashUiEffect) {
    hook();
    return;
  }
  NoteOnce(Notes().effects, "effects player");
  // The cue that always follows the burst is still the player's to hear.
  Sound(SoundCue::BuyWithHardButton);
}

void FeedbackServices::ManagerActivateSkillEffect() { Effect(Current().managerActivateSkillEffect); }

}  // namespace corvanta
