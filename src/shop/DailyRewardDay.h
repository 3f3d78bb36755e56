#pragma once
// What one day of the reward calendar pays: one booster of the calendar's list, or hard cash.

namespace corvanta {

struct DailyRewardDay {
  int booster = -1;  // index into the calendar's boosters, or -1
  int hardCash = 0;

  bool IsBooster() const { return booster >= 0; }
};

}  // namespace corvanta
