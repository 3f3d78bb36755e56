/*
 * Limits an absence to the span that counts and turns it into income from the manager seats, with
 * the weakest of the three groups setting the total.
 */
#include "core/OfflineIncome.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/GameManager.h"
#include "core/ManagerSeat.h"

namespace corvanta {

namespace {

double Finite(double value) {
  if (std::isinf(value)) return value > 0 ? DBL_MAX : -DBL_MAX;
  return value;
}

}  // namespace

// Exactly 120 s counts in full; 119 s gives zero and 40 days gives 30.
TimeSpan OfflineIncome::OfflineSpan(TimeSpan elapsed) {
  if (elapsed < TimeSpan::FromSeconds(MinAbsenceSeconds)) return TimeSpan::Zero();
  const TimeSpan cap = TimeSpan::FromDays(MaxAbsenceDays);
  return elapsed > cap ? cap : elapsed;
}

double OfflineIncome::Calculate(const std::vector<ManagerSeat*>& lineSeats, const ManagerSeat* liftSeat,
                                const ManagerSeat* shopSeat, TimeSpan span, double delimeter) {
  double lines = 0;
  for (const ManagerSeat* seat : lineSeats)
    if (seat != nullptr) lines += seat->CurrencyPerSecondByTime(span);
  // Capped after the loop, because finite seat incomes can still add up to infinity.
  lines = Finite(lines);
  const double lift = liftSeat != nullptr ? Finite(liftSeat->CurrencyPerSecondByTime(span)) : 0;
  const double shop = shopSeat != nullptr ? Finite(shopSeat->CurrencyPerSecondByTime(span)) : 0;
  // Written as a negation so that a NaN delimeter gives 0 too, like zero and negative ones.
  if (!(delimeter > 0)) return 0;
  return std::min({lines, lift, shop}) / delimeter;
}

double OfflineIncome::Calculate(const GameManager& session, TimeSpan span, double delimeter) {
  return Calculate(session.linesManagers, session.liftManager, session.shopManager, span, delimeter);
}

double OfflineIncome::IncomePerSecond(const GameManager& session) { return Calculate(session, TimeSpan::FromSeconds(1), 1); }

}  // namespace corvanta
