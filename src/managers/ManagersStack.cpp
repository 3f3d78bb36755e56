/*
 * Keeps the hiring counts in the bound location record and refills them, by ticks while playing
 * and by elapsed time after an absence. Both paths go through SetTotal, which splits a total
 * between the two stored counts. Without a record the total is 0 and setting it does nothing.
 */
#include "managers/ManagersStack.h"

#include <algorithm>
#include <cmath>

#include "core/LevelData.h"

namespace corvanta {

void ManagersStack::Configure(int capacity, int maxStored, int secondsPerManager) {
  capacity_ = std::max(0, capacity);
  // Never below the capacity, or the clamp in SetTotal could stop the refill short of it.
  maxStored_ = std::max(capacity_, maxStored);
  secondsPerManager_ = std::max(1, secondsPerManager);
}

int ManagersStack::Total() const {
  if (record_ == nullptr) return 0;
  return record_->managersInStackCount + record_->managersInStackAfterPrestigeCount;
}

void ManagersStack::SetTotal(int value) {
  if (record_ == nullptr) return;
  int& regular = record_->managersInStackCount;
  int& afterPrestige = record_->managersInStackAfterPrestigeCount;
  const int total = Total();
  if (value < total) {
    const int decrease = total - value;
    // With 4 regular and 2 after-prestige managers, a wanted total of 3 takes 2 from prestige and
    // 1 from the regular count, leaving 3 and 0.
    const int fromPrestige = std::clamp(afterPrestige, 0, decrease);
    afterPrestige -= fromPrestige;
    regular = std::clamp(regular - (decrease - fromPrestige), 0, maxStored_);
    return;
  }
  // The regular count holds what the after-prestige count does not, so a raise by one is a raise
  // by one whatever prestige granted.
  regular = std::clamp(value - std::max(0, afterPrestige), 0, maxStored_);
}

int ManagersStack::ArrivalsWhileAway(int total, double awaySeconds, int capacity, int secondsPerManager) {
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (total >= capacity || !(awaySeconds > 0) || secondsPerManager <= 0) return 0;
  const double arrivals = std::floor(awaySeconds / secondsPerManager);
  // The minimum is taken in double, so a very long absence cannot overflow the int.
  return static_cast<int>(std::min<double>(arrivals, capacity - total));
}

void ManagersStack::RefillAfterAway(double awaySeconds) {
  const int total = Total();
  // Whole managers only: 50 seconds at 30 each bring one, and the other 20 are not put into the
  // tick counter.
  const int arrivals = ArrivalsWhileAway(total, awaySeconds, capacity_, secondsPerManager_);
  if (arrivals > 0) SetTotal(total + arrivals);
}

bool ManagersStack::Tick() {
  const int total = Total();
  if (total >= capacity_) {
    nextTickCounter_ = 0;
    return false;
  }
  if (nextTickCounter_ < secondsPerManager_) {
    ++nextTickCounter_;
    return false;
  }
  nextTickCounter_ = 0;
  SetTotal(total + 1);
  return true;
}

}  // namespace corvanta
