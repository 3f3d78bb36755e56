#pragma once
// The clock of tests and of the headless program: its date-time moves only with the frames (by their
// real length) and when the driver sets it, so a run repeats exactly.

#include "base/DateTime.h"
#include "engine/Clock.h"

namespace corvanta {

class VirtualClock final : public Clock {
 public:
  // Starts at 01/01/2024 12:00:00 local time unless told otherwise.
  VirtualClock();
  explicit VirtualClock(DateTime localNow);

  DateTime Now() const override;
  DateTime UtcNow() const override;

  // Sets the local date-time (as the driver's setClock does); frame times are not touched.
  void SetLocalNow(DateTime localNow);
  // Moves the date-time without running frames (time passing while the game is closed).
  void AdvanceDateTime(TimeSpan span);

 protected:
  void OnFrameAdvanced(double unscaledSeconds) override;

 private:
  DateTime base_;
  double elapsedSeconds_ = 0;  // since base_ was set; kept as seconds so frames of 1/60 s do not drift
};

}  // namespace corvanta
