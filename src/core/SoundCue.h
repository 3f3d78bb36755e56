#pragma once
// The game's one-shot sound cues, one per clip of the sound player (the airport's two reward cues
// besides the common ones).

namespace corvanta {

enum class SoundCue {
  CommonButton = 0,
  BuyOrUpgradeButton,
  BuyWithHardButton,  // the hard cash went down
  NotEnoughHardCash,
  SoftCashIncome,
  OfflineIncomePopup,
  ManagerSkill,
  ManagerMerge,  // managers and pilots
  ManagerRemove,
  SetManager,  // a manager (or pilot) put in place
  Achieved,
  RewardReveal,  // an expedition's reward turned over
  RewardClaim,   // an expedition's rewards taken
};

inline constexpr int SoundCueCount = static_cast<int>(SoundCue::RewardClaim) + 1;

}  // namespace corvanta
