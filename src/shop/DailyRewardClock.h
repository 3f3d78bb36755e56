#pragma once
// The stored side of the reward calendar, in the device's preferences (not the save): the day the
// next claim pays, the world time of the last claim and whether the player ever claimed. Dates are
// stored in the invariant form "MM/dd/yyyy HH:mm:ss", by every writer and reader.

#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace corvanta {

class DailyRewardClock {
 public:
  static constexpr const char* DaysKey = "daily_rewards_num";
  static constexpr const char* ClaimedKey = "reward_claimed";
  static constexpr const char* FirstTimeKey = "reward_claimed_first_time";

  static int Day();
  static void SetDay(int day);
  static bool EverClaimed();
  static void SetClaimed();
  // The stored claim moment; nothing when absent or unreadable.
  static std::optional<std::string> ClaimText();
  static std::optional<DateTime> ClaimMoment();
  static void SetClaimMoment(DateTime worldTime);

  // Whether a claim is open at world time `now`, and otherwise how long until it is. An
  // unreadable claim moment counts as a day ago (nothing to wait for). A claim moment more than a
  // day ahead of `now` came from a time source that was wrong: it is set to `now`, so the wait is
  // one day, not years.
  struct Wait {
    bool open = false;
    TimeSpan elapsed;
    TimeSpan remaining;
  };
  static Wait Evaluate(DateTime now);

  // "hh:mm:ss" of a countdown, the hours counted in full (25:59:59, not 01:59:59).
  static std::string CountdownText(TimeSpan remaining);
};

}  // namespace corvanta
