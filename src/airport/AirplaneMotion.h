#pragma once
// How the airport's plane moves. On the runway it rests until its animator plays "fly" (it rolls
// down the runway and climbs away) or "land" (it glides in from the left and rolls to its stand).
// In the sky, while an expedition is away, it crosses the horizon again and again.

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class Animator;

class AirplaneMotion : public Component {
 public:
  enum class Mode { Runway, Sky };
  static constexpr double TakeOffSeconds = 3.0;
  static constexpr double LandingSeconds = 3.0;
  static constexpr double CrossingSeconds = 9.0;

  Mode mode = Mode::Runway;
  Animator* animator = nullptr;  // the runway plane's: states "Idle", "fly", "land"
  float runwayLength = 9.0f;     // world units the take-off rolls and the landing comes from
  float climb = 5.0f;            // world units the take-off climbs
  float skyWidth = 14.0f;        // world units a crossing spans

  const char* Phase() const;

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  enum class Phase_ { Resting, TakingOff, Landing, Cruising };
  void Begin(Phase_ phase);

  Vector3 rest_{};
  bool restTaken_ = false;
  Phase_ phase_ = Phase_::Resting;
  double started_ = 0;
  Connection stateConnection_;
};

}  // namespace corvanta
