/*
 * Works out how many pilots gathered during an absence, and refills the stack by one-second ticks,
 * never past Capacity.
 */
#include "airport/PilotStack.h"

#include <algorithm>
#include <cmath>

namespace corvanta {

int PilotStack::ArrivalsWhileAway(DateTime lastOpen, DateTime now) {
  const double seconds = (now - lastOpen).TotalSeconds();
  if (!(seconds > 0)) return 0;
  // 59 seconds away give floor(2.95) = 2. Capping before the cast keeps a huge absence from
  // overflowing the int.
  return static_cast<int>(std::min<double>(std::floor(seconds / SecondsPerPilot), Capacity));
}

void PilotStack::SetCount(int value) { count_ = std::clamp(value, 0, Capacity); }

bool PilotStack::Tick() {
  if (count_ >= Capacity) {
    nextTickCounter_ = 0;
    return false;
  }
  if (nextTickCounter_ < TicksPerPilot) {
    ++nextTickCounter_;
    return false;
  }
  nextTickCounter_ = 0;
  SetCount(count_ + 1);
  return true;
}

}  // namespace corvanta
