#pragma once
// A particle effect as data: the front-end draws effect `Effect()` while playing. A non-looping
// effect stops by itself after its duration (game time). Its particles live in the world: where
// the effect was played is kept, and when its object moves away from there (an effect sent
// after a target), the moment it left, so a front-end can fly the particles from one to the other.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class ParticleEffect : public Component {
 public:
  const std::string& Effect() const { return effect_; }
  void SetEffect(std::string effect) { effect_ = std::move(effect); }
  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds since the last Play.
  float Elapsed() const { return elapsed_; }
  std::uint64_t PlayCount() const { return playCount_; }
  // The object's world position at the last Play.
  Vector3 Origin() const { return origin_; }
  // Seconds after the last Play at which the object first left its origin; negative while it has not.
  float DepartedAt() const { return departedAt_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::string effect_;
  float duration_ = 1;
  float elapsed_ = 0;
  float departedAt_ = -1;
  Vector3 origin_{};
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool playing_ = false;
  std::uint64_t playCount_ = 0;
};

}  // namespace corvanta
