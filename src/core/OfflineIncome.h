#pragma once
// The income of a location while the game was away: each stage group (all lines together, the
// lift, the shop) earns what its manager seats compute, the slowest group bounds the whole, and the
// time away counts from 120 s up to 30 days. The same sum over one second, undivided, is the
// location's income per second shown on the map.

#include <vector>

#include "base/TimeSpan.h"

namespace corvanta {

class ManagerSeat;
class GameManager;

class OfflineIncome {
 public:
  static constexpr double MinAbsenceSeconds = 120;
  static constexpr double MaxAbsenceDays = 30;
  static constexpr double DisplayThreshold = 1000;  // smaller amounts stay pending, unshown
  static constexpr double PauseThreshold = 0.1;     // a pause restarts the period at or below it
  static constexpr double TotalCashDelimeter = 15;
  static constexpr double AdsMultiplier = 5;
  static constexpr double HardMultiplier = 3;
  static constexpr int HardPrice = 50;

  // Below 120 s (or negative) nothing counts; beyond 30 days, 30 days.
  static TimeSpan OfflineSpan(TimeSpan elapsed);

  // min(lines, lift, shop) ÷ delimeter, each group's infinite sum taken as the largest double.
  // A missing seat earns nothing, so the location earns nothing.
  static double Calculate(const std::vector<ManagerSeat*>& lineSeats, const ManagerSeat* liftSeat, const ManagerSeat* shopSeat,
                          TimeSpan span, double delimeter);
  // The session's seats.
  static double Calculate(const GameManager& session, TimeSpan span, double delimeter);
  static double IncomePerSecond(const GameManager& session);
};

}  // namespace corvanta
