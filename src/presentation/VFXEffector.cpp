/*
 * Runs the feedback effects from request to return. Awake installs hooks in GameServices that look
 * up the current instance; a request takes a free effect from its pool, Launch switches it on, and
 * a coroutine later sends it to its counter or waits it out and hands it to Retire. An effect's
 * active flag is the only record of whether it is in use, so each path that launches one must also
 * retire it. Hard cash in flight is held in pending_, from which an entry is removed before it is
 * credited.
 */
#include "presentation/VFXEffector.h"

#include <algorithm>

#include "core/FeedbackServices.h"
#include "core/GameServices.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ParticleEffect.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "presentation/Position.h"
#include "core/Settings.h"

namespace corvanta {

namespace {

struct VFXEffectorStatics {
  VFXEffector* instance = nullptr;
};

// Null when no Runtime is current; Instance then gives null and OnDestroy leaves early instead of
// touching state that is gone.
VFXEffectorStatics* Statics() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<VFXEffectorStatics>() : nullptr;
}

// Must use the same test as FreeEffect, or the reported numbers would differ from what a request
// can really take.
int FreeCount(const std::vector<ParticleEffect*>& pool) {
  return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const ParticleEffect* e) {
    return e != nullptr && !e->Object().ActiveSelf();
  }));
}

Position* FollowerOf(ParticleEffect& effect) { return effect.GetComponent<Position>(); }

}  // namespace

VFXEffector* VFXEffector::Instance() {
  VFXEffectorStatics* statics = Statics();
  return statics != nullptr ? statics->instance : nullptr;
}

// The hooks capture nothing and ask for Instance on every call, so they never hold a pointer to an
// effector that has been destroyed.
void VFXEffector::Awake() {
  Statics()->instance = this;
  GameServices& hooks = GameServices::Current();
  hooks.coinEffect.Install([] {
    if (VFXEffector* vfx = Instance()) vfx->CoinEffect();
  });
  hooks.coinEffectCounted.Install([](int count) {
    if (VFXEffector* vfx = Instance()) vfx->CoinEffectCounted(count);
  });
  hooks.hardEffect.Install([](int hardCount) {
    // A reward must not be lost with the visual: without an effector the hard cash is credited
    // directly.
    if (VFXEffector* vfx = Instance()) vfx->HardEffect(hardCount);
    else FeedbackServices::CreditHardCash(hardCount);
  });
  hooks.spendCashUiEffect.Install([] {
    if (VFXEffector* vfx = Instance()) vfx->SpendCashUiEffect();
  });
  hooks.spendHardCashUiEffect.Install([] {
    if (VFXEffector* vfx = Instance()) vfx->SpendHardCashUiEffect();
    else FeedbackServices::Sound(SoundCue::BuyWithHardButton);
  });
  hooks.managerActivateSkillEffect.Install([] {
    if (VFXEffector* vfx = Instance()) vfx->ManagerActivateSkillEffect();
  });
}

void VFXEffector::OnDisable() {
  // The sequences stop with the object: whatever was still flying is the player's now, and every
  // effect is free again.
  CreditPendingHardCash();
  // Retired by hand because the coroutines that would have done it no longer run; an effect left
  // on would never count as free again.
  for (const auto* pool : {&retrieveCoinsUiEffects, &retrieveHardCashUiEffects, &spendCashUiEffects,
                           &spendHardCashUiEffects, &skillActivateGameEffects}) {
    for (ParticleEffect* effect : *pool)
      if (effect != nullptr && effect->Object().ActiveSelf()) Retire(*effect);
  }
}

void VFXEffector::OnDestroy() {
  CreditPendingHardCash();
  VFXEffectorStatics* statics = Statics();
  // If another effector has awoken since, the instance and the hooks are its own, and uninstalling
  // them here would silence it.
  if (statics == nullptr || statics->instance != this) return;
  statics->instance = nullptr;
  GameServices& hooks = GameServices::Current();
  for (auto* hook : {&hooks.coinEffect, &hooks.spendCashUiEffect, &hooks.spendHardCashUiEffect, &hooks.managerActivateSkillEffect})
    hook->Uninstall();
  // These two take an int, so their hook type differs from that of the four in the loop.
  hooks.coinEffectCounted.Uninstall();
  hooks.hardEffect.Uninstall();
}

// A pause is where the game is saved and may end: gems in the air go into that save.
void VFXEffector::OnApplicationPause(bool paused) {
  if (paused) CreditPendingHardCash();
}

void VFXEffector::OnApplicationQuit() { CreditPendingHardCash(); }

bool VFXEffector::ReducedMotion() const { return Settings::IsReducedMotion(); }

ParticleEffect* VFXEffector::FreeEffect(const std::vector<ParticleEffect*>& pool) {
  for (ParticleEffect* effect : pool)
    if (effect != nullptr && !effect->Object().ActiveSelf()) return effect;
  return nullptr;
}

// Falls back to the main camera, and to the world's origin when there is no camera at all.
Vector3 VFXEffector::PointerWorldPosition() const {
  const Camera* camera = mainCamera != nullptr ? mainCamera : Camera::Main();
  const Vector3 pointer = Input::MousePosition();
  Vector3 world = camera != nullptr ? camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}) : Vector3{};
  world.z = 0;
  return world;
}

// The follower is switched off first, so that a target left from the effect's previous flight
// cannot pull it away from its start. The position is set before the object goes on, so it does
// not appear at its old place.
void VFXEffector::Launch(ParticleEffect& effect, Vector3 at) {
  if (Position* follower = FollowerOf(effect)) follower->SetEnabled(false);
  effect.GetTransform().SetPosition({at.x, at.y, 0});
  effect.Object().SetActive(true);
  effect.Play();
}

void VFXEffector::Retire(ParticleEffect& effect) {
  effect.Stop();
  if (Position* follower = FollowerOf(effect)) follower->SetEnabled(false);
  effect.Object().SetActive(false);
}

// ---- Coins ----

void VFXEffector::CoinEffect() {
  // Looked up before the active test, but nothing is reserved by it: an effect is taken only when
  // Launch switches it on.
  ParticleEffect* effect = FreeEffect(retrieveCoinsUiEffects);
  if (effect == nullptr || !Object().ActiveInHierarchy()) {
    ++skipped_;
    return;
  }
  if (ReducedMotion() && topMenuCoinsTargetPos != nullptr) {
    // Nothing flies: the coins show at the counter as it counts up.
    Launch(*effect, topMenuCoinsTargetPos->Position());
  } else {
    Launch(*effect, PointerWorldPosition());
  }
  StartCoroutine(CoinSequence(effect));
}

// Lasts 0.35 + 3 = 3.35 seconds in all, during which the effect is missing from its pool. Without
// a counter to fly to, it plays where it was launched for the same time.
Coroutine VFXEffector::CoinSequence(ParticleEffect* effect) {
  co_await WaitSeconds(FlyDelay);
  if (!ReducedMotion() && topMenuCoinsTargetPos != nullptr) {
    if (Position* follower = FollowerOf(*effect)) follower->SetTarget(topMenuCoinsTargetPos);
  }
  co_await WaitSeconds(CoinFlightSeconds);
  Retire(*effect);
}

void VFXEffector::CoinEffectCounted(int count) {
  if (count <= 0 || !Object().ActiveInHierarchy()) return;
  StartCoroutine(CountedCoinsSequence(count));
}

// The wait comes before each effect, the first included: a count of 3 starts them at 0.3, 0.6 and
// 0.9 seconds. Each takes its own effect from the pool, so a long row can run out of free ones and
// skip some.
Coroutine VFXEffector::CountedCoinsSequence(int count) {
  for (int i = 0; i < count; ++i) {
    co_await WaitSeconds(CountedCoinsGap);
    CoinEffect();
  }
}

// ---- Gems ----

void VFXEffector::HardEffect(int hardCount) {
  if (hardCount <= 0) return;
  ParticleEffect* effect = FreeEffect(retrieveHardCashUiEffects);
  // In all three cases nothing will fly, so no later moment would credit the reward; it is
  // credited here and never enters pending_.
  if (effect == nullptr || !Object().ActiveInHierarchy() || ReducedMotion()) {
    // Only an empty pool counts as skipped here, not reduced motion or an inactive object.
    if (effect == nullptr) ++skipped_;
    FeedbackServices::CreditHardCash(hardCount);
    if (effect != nullptr && topMenuHardTargetPos != nullptr && Object().ActiveInHierarchy()) {
      // Reduced motion: the gems shine at their counter, already counted.
      Launch(*effect, topMenuHardTargetPos->Position());
      StartCoroutine(BurstSequence(effect));
    }
    return;
  }
  // The id ties the coroutine to its reward. An index would not do, since entries leave the list
  // whenever another reward lands.
  const std::uint64_t id = ++nextRewardId_;
  pending_.push_back({id, hardCount});
  Launch(*effect, effectShowPos != nullptr ? effectShowPos->Position() : PointerWorldPosition());
  StartCoroutine(HardSequence(effect, id));
}

// The gems set off at 0.35 seconds, are credited at 0.7 and the effect is retired at 1.35. The
// credit does not depend on the follower arriving, only on the time, so it also comes without a
// counter to fly to.
Coroutine VFXEffector::HardSequence(ParticleEffect* effect, std::uint64_t id) {
  co_await WaitSeconds(FlyDelay);
  if (topMenuHardTargetPos != nullptr) {
    if (Position* follower = FollowerOf(*effect)) follower->SetTarget(topMenuHardTargetPos);
  }
  co_await WaitSeconds(HardCreditDelay);
  CreditReward(id);
  co_await WaitSeconds(HardLingerSeconds);
  Retire(*effect);
}

void VFXEffector::CreditReward(std::uint64_t id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const PendingReward& r) { return r.id == id; });
  if (it == pending_.end()) return;  // credited already (a pause came first)
  const int amount = it->amount;
  // Erased before the credit, so anything the credit sets off finds this reward gone from the list
  // and cannot pay it again.
  pending_.erase(it);
  FeedbackServices::CreditHardCash(amount);
}

int VFXEffector::PendingHardCash() const {
  int sum = 0;
  for (const PendingReward& r : pending_) sum += r.amount;
  return sum;
}

void VFXEffector::CreditPendingHardCash() {
  // Taken out first: a credit raises the counters' events, which must not see the list mid-change.
  std::vector<PendingReward> owed;
  owed.swap(pending_);
  for (const PendingReward& r : owed) FeedbackServices::CreditHardCash(r.amount);
}

// ---- Bursts ----

void VFXEffector::Burst(const std::vector<ParticleEffect*>& pool) {
  // Shared by the effects that play on the spot: they start at the pointer and stay there, which
  // is why reduced motion makes no difference to them.
  ParticleEffect* effect = FreeEffect(pool);
  if (effect == nullptr || !Object().ActiveInHierarchy()) {
    ++skipped_;
    return;
  }
  Launch(*effect, PointerWorldPosition());
  StartCoroutine(BurstSequence(effect));
}

Coroutine VFXEffector::BurstSequence(ParticleEffect* effect) {
  // At least 0.05 seconds, so an effect with a duration of 0 is not retired the moment it starts.
  co_await WaitSeconds(std::max(0.05f, effect->Duration()));
  Retire(*effect);
}

void VFXEffector::SpendCashUiEffect() { Burst(spendCashUiEffects); }

// The sound plays even when the burst is skipped. The hook plays the same cue itself when there is
// no effector, so a purchase is heard either way.
void VFXEffector::SpendHardCashUiEffect() {
  Burst(spendHardCashUiEffects);
  FeedbackServices::Sound(SoundCue::BuyWithHardButton);
}

void VFXEffector::ManagerActivateSkillEffect() { Burst(skillActivateGameEffects); }

void VFXEffector::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("freeCoins", FreeCount(retrieveCoinsUiEffects));
  sink.Set("freeGems", FreeCount(retrieveHardCashUiEffects));
  sink.Set("freeSpendCash", FreeCount(spendCashUiEffects));
  sink.Set("freeSpendHardCash", FreeCount(spendHardCashUiEffects));
  sink.Set("freeSkill", FreeCount(skillActivateGameEffects));
  sink.Set("pendingHardCash", PendingHardCash());
  sink.Set("skipped", skipped_);
  sink.Set("reducedMotion", ReducedMotion());
}

}  // namespace corvanta
