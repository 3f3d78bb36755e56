#include "balance/TappingStrategy.h"

#include <algorithm>
#include <cmath>

#include "balance/LabPlayer.h"

namespace corvanta {

void TappingStrategy::Run(LabPlayer& player, double span) {
  // A look at the factory twice a second: taps first, then the purchases.
  constexpr double Look = 0.5;
  const int budget = std::max(1, static_cast<int>(std::lround(settings_.tapsPerSecond * Look)));
  double nextHire = 0;
  while (!player.Finished(span)) {
    player.Tidy();
    player.TapWaiting(budget);
    if (player.Now() >= nextHire) {
      player.HireManagers(false);
      nextHire = player.Now() + 5;
    }
    player.SpendGreedily();
    player.Play(std::min(Look, std::max(0.0, span - player.Now())));
  }
}

}  // namespace corvanta
