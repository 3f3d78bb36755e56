/*
 * Keeps the calendar's progress in preferences and works out from the stored claim moment whether
 * the next claim is open. Evaluate is the centre: it reads the moment through ClaimMoment,
 * compares it with the time passed in, and may write a corrected moment back.
 */
#include "shop/DailyRewardClock.h"

#include <cstdio>

#include "engine/CustomDebug.h"
#include "platform/Preferences.h"

namespace corvanta {

namespace {
const TimeSpan OneDay = TimeSpan::FromHours(24);
}

int DailyRewardClock::Day() { return CurrentPreferences().GetInt(DaysKey, 0); }
void DailyRewardClock::SetDay(int day) { CurrentPreferences().SetInt(DaysKey, day); }
bool DailyRewardClock::EverClaimed() { return CurrentPreferences().GetInt(FirstTimeKey, 0) != 0; }
void DailyRewardClock::SetClaimed() { CurrentPreferences().SetInt(FirstTimeKey, 1); }

std::optional<std::string> DailyRewardClock::ClaimText() {
  // Tells a missing key apart from stored text that cannot be parsed; Evaluate logs only the
  // second.
  if (!CurrentPreferences().HasKey(ClaimedKey)) return std::nullopt;
  return CurrentPreferences().GetString(ClaimedKey);
}

std::optional<DateTime> DailyRewardClock::ClaimMoment() {
  const std::optional<std::string> text = ClaimText();
  if (!text) return std::nullopt;
  return DateTime::TryParse(*text);
}

void DailyRewardClock::SetClaimMoment(DateTime worldTime) { CurrentPreferences().SetString(ClaimedKey, worldTime.ToString()); }

DailyRewardClock::Wait DailyRewardClock::Evaluate(DateTime now) {
  Wait wait;
  std::optional<DateTime> moment = ClaimMoment();
  if (!moment) {
    if (ClaimText()) CustomDebug::Error("Daily rewards: the stored claim moment \"" + ClaimText()->substr(0, 40) + "\" cannot be read");
    wait.open = true;
    return wait;
  }
  if (*moment - now > OneDay) {
    CustomDebug::Error("Daily rewards: the claim moment " + moment->ToString() + " lies more than a day after the world time " +
                       now.ToString() + "; the wait starts again from now");
    // Stored as well as used, so the next call starts from the same moment; this call gives zero
    // elapsed and 24 hours remaining.
    SetClaimMoment(now);
    moment = now;
  }
  wait.elapsed = now - *moment;
  // Whole days, truncated toward zero: a claim moment ahead of now waits longer than a day.
  wait.open = wait.elapsed.Days() > 0;
  if (!wait.open) wait.remaining = OneDay - wait.elapsed;
  return wait;
}

std::string DailyRewardClock::CountdownText(TimeSpan remaining) {
  // A countdown that has overrun shows "00:00:00" instead of negative parts.
  if (remaining < TimeSpan::Zero()) remaining = TimeSpan::Zero();
  const long long hours = static_cast<long long>(remaining.Days()) * 24 + remaining.Hours();
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, remaining.Minutes(), remaining.Seconds());
  return text;
}

}  // namespace corvanta
