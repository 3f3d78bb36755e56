#pragma once
// What the game asks of its feedback (sounds, music and the screen's effects) from below the
// presentation folder that plays them, through the services seam's hooks (the sound player and the
// effects player install them while they are in the scene). Without them a call does nothing but
// say so once in the log, except the hard-cash reward, which is credited at once: a missing effect
// never costs the player a gem.

#include "core/SoundCue.h"

namespace corvanta {

class FeedbackServices {
 public:

  // A one-shot cue (AudioController's CommonButton, BuyOrUpgradeButton, ...).
  static void Sound(SoundCue cue);
  // The music of normal play, and the livelier one while a boost runs.
  static void CommonMusic();
  static void BoostedMusic();
  // Coins from the pointer to the soft-cash counter; `count` of them one after another.
  static void CoinEffect();
  static void CoinEffectCounted(int count);
  // Gems to the hard-cash counter, credited when they arrive.
  static void HardEffect(int hardCount);
  // The burst where soft cash was spent; where hard cash was spent (with its cue).
  static void SpendCashUiEffect();
  static void SpendHardCashUiEffect();
  static void ManagerActivateSkillEffect();

  // Adds `hardCount` to the player's hard cash (held at the largest amount it can store).
  static void CreditHardCash(int hardCount);
};

}  // namespace corvanta
