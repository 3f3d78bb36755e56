/*
 * Alternates short visits with long absences until the span ends or the player is finished.
 * VisitTimes gives the offsets within a day; Run skips ahead to each one and then lets the
 * manager-first logic look and play in steps of at most a second.
 */
#include "balance/IdleStrategy.h"

#include <algorithm>

#include "balance/LabPlayer.h"
#include "balance/ManagerFirstStrategy.h"

namespace corvanta {

namespace {
constexpr double Day = 86400;
constexpr double WakingHours = 15 * 3600.0;  // the run's day begins at 08:00
}  // namespace

std::vector<double> IdleStrategy::VisitTimes() const {
  std::vector<double> times;
  const int visits = std::max(1, settings_.visitsPerDay);
  // Four visits fall at 0, 5, 10 and 15 hours. A single visit is handled apart, as the divisor
  // would be zero.
  for (int i = 0; i < visits; ++i) times.push_back(visits == 1 ? 0 : WakingHours * i / (visits - 1));
  return times;
}

void IdleStrategy::Run(LabPlayer& player, double span) {
  const std::vector<double> times = VisitTimes();
  const double visit = std::max(1.0, settings_.visitMinutes * 60);
  for (double day = 0; day < span; day += Day) {
    for (double at : times) {
      const double start = day + at;
      if (start >= span || player.Finished(span)) return;
      if (player.Now() < start) player.Away(std::min(start, span) - player.Now());
      ManagerFirstStrategy::Rhythm rhythm;
      const double end = std::min(span, start + visit);
      while (player.Now() < end && !player.Finished(span)) {
        ManagerFirstStrategy::Look(player, rhythm);
        player.Play(std::min(1.0, end - player.Now()));
      }
    }
  }
  if (!player.Finished(span)) player.Away(span - player.Now());
}

}  // namespace corvanta
