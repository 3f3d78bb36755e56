#pragma once
// The desktop clock: the date-time comes from the system; frame times still come from the frame loop.

#include "engine/Clock.h"

namespace corvanta {

class RealClock final : public Clock {
 public:
  DateTime Now() const override;
  DateTime UtcNow() const override;
};

}  // namespace corvanta
