#pragma once
// The scene's feedback effects, each from a pool of particle effects that follow their target
// through a Position: coins from the pointer to the soft-cash counter, gems from the reward spot
// to the hard-cash counter (the hard cash is credited when they arrive), a burst where soft or hard
// cash was spent and where a manager's skill began. An effect is free while its object is off; with
// none free the visual is skipped (a hard-cash reward is then credited at once), so a pool never
// grows. With reduced motion nothing flies: the coins and gems show at their counter, the gems'
// amount at once.
//
// Gems on their way are owed to the player: whatever ends their flight early (the scene going, the
// game paused or closed) credits them then, and each reward is credited exactly once.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace corvanta {

class Camera;
class ParticleEffect;
class Transform;

class VFXEffector : public Component {
 public:
  // The sequences' waits (seconds of game time).
  static constexpr double FlyDelay = 0.35;        // before an effect sets off to its counter
  static constexpr double CoinFlightSeconds = 3;  // from setting off until the coins go
  static constexpr double CountedCoinsGap = 0.3;
  static constexpr double HardCreditDelay = 0.35;  // from setting off until the gems arrive
  static constexpr double HardLingerSeconds = 0.65;

  static VFXEffector* Instance();

  // ---- Scene references ----
  Camera* mainCamera = nullptr;
  std::vector<ParticleEffect*> retrieveCoinsUiEffects;
  Transform* topMenuCoinsTargetPos = nullptr;
  std::vector<ParticleEffect*> retrieveHardCashUiEffects;
  Transform* effectShowPos = nullptr;
  Transform* topMenuHardTargetPos = nullptr;
  std::vector<ParticleEffect*> spendCashUiEffects;
  std::vector<ParticleEffect*> spendHardCashUiEffects;
  std::vector<ParticleEffect*> skillActivateGameEffects;

  // ---- Operations ----
  void CoinEffect();
  void CoinEffectCounted(int count);
  void HardEffect(int hardCount);
  void SpendCashUiEffect();
  void SpendHardCashUiEffect();
  void ManagerActivateSkillEffect();

  // Hard cash of rewards still on their way.
  int PendingHardCash() const;
  // Credits every reward still on its way, now.
  void CreditPendingHardCash();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  struct PendingReward {
    std::uint64_t id = 0;
    int amount = 0;
  };

  static ParticleEffect* FreeEffect(const std::vector<ParticleEffect*>& pool);
  Vector3 PointerWorldPosition() const;
  // Switches the effect on at `at` and plays it.
  static void Launch(ParticleEffect& effect, Vector3 at);
  static void Retire(ParticleEffect& effect);
  void Burst(const std::vector<ParticleEffect*>& pool);
  void CreditReward(std::uint64_t id);
  bool ReducedMotion() const;

  Coroutine CoinSequence(ParticleEffect* effect);
  Coroutine CountedCoinsSequence(int count);
  Coroutine HardSequence(ParticleEffect* effect, std::uint64_t id);
  Coroutine BurstSequence(ParticleEffect* effect);

  std::vector<PendingReward> pending_;
  std::uint64_t nextRewardId_ = 0;
  std::uint64_t skipped_ = 0;  // effects left out for want of a free one
};

}  // namespace corvanta
