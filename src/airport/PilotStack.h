#pragma once
// Pilots waiting to be hired: 0..10. While the airport is away one arrives every 20 seconds (the
// count is made anew from the time away at every visit); while it is open one arrives every 21
// ticks of one second, and an advert brings 10.

#include "base/DateTime.h"

namespace corvanta {

class PilotStack {
 public:
  static constexpr int Capacity = 10;
  static constexpr int SecondsPerPilot = 20;  // while away
  static constexpr int TicksPerPilot = 20;    // the counter climbs to this, the next tick brings one
  static constexpr int AdvertPilots = 10;

  // Whole 20-second periods from `lastOpen` to `now`, within 0..10 (a clock set back gives 0).
  static int ArrivalsWhileAway(DateTime lastOpen, DateTime now);

  int Count() const { return count_; }
  // Clamped to 0..10.
  void SetCount(int value);

  // The once-a-second refill: below 10 the counter climbs to 20 and the tick after that brings a
  // pilot and starts it again at 0; at 10 it stays at 0. True when a pilot arrived.
  bool Tick();
  int NextTickCounter() const { return nextTickCounter_; }

 private:
  int count_ = 0;
  int nextTickCounter_ = 0;
};

}  // namespace corvanta
