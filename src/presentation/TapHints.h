#pragma once
// Where play waits for a tap because nobody manages that stage yet, a hint shows over it: a hand
// on the first idle worker of a line and on the idle lift (once a line is bought, there is
// something to fetch), a coin bubble over a customer waiting at the counter; none while the
// tutorial's own hand points. Worked out when asked (the desktop each drawn frame, the driver on
// getProperty), never in the frame loop.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class SceneObject;

struct TapHint {
  const SceneObject* object = nullptr;
  bool coin = false;  // the coin bubble of a waiting customer; else the hand
};

class TapHints : public Component {
 public:
  void Collect(std::vector<TapHint>& out) const;

  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
