/*
 * Creates the objects behind sound, particle effects and panel motion, and hands them by pointer
 * to the components that use them. The audio and effects builders each make one root object, hang
 * their sources, anchors and pools below it and return the controller. AddPanelMotion instead
 * walks the object tree that already stands, so it has to run after the panels are built; a panel
 * made later needs another call.
 */
#include "scenes/FeedbackObjects.h"

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "presentation/AudioController.h"
#include "presentation/PanelMotion.h"
#include "presentation/Position.h"
#include "presentation/UiPointAnchor.h"
#include "presentation/VFXEffector.h"

namespace corvanta {

namespace {

// Pool sizes: enough for a quick run of purchases; past them an effect is left out.
constexpr int CoinEffects = 6;
constexpr int GemEffects = 4;
constexpr int SpendEffects = 6;
constexpr int SpendHardEffects = 4;
constexpr int SkillEffects = 4;

AudioSource& Source(SceneObject& owner, const char* name, AudioGroup group, float volume) {
  SceneObject& object = SceneObject::Create(name, &owner);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetGroup(group);
  source.SetVolume(volume);
  return source;
}

Transform* Anchor(SceneObject& owner, const char* name, SceneObject* target, Camera& camera) {
  if (target == nullptr) return nullptr;
  SceneObject& object = SceneObject::Create(name, &owner);
  UiPointAnchor& anchor = object.AddComponent<UiPointAnchor>();
  anchor.target = target;
  anchor.camera = &camera;
  return &object.GetTransform();
}

// Numbers the objects from 1, so "Gems" with a count of 4 gives Gems1 to Gems4 under a common
// root. Each waits inactive with its Position disabled; activating the object does not enable
// Position, which is a separate step. The returned pointers do not own the effects, which live on
// the scene objects.
std::vector<ParticleEffect*> Pool(SceneObject& owner, const char* name, int count, const std::string& effect, float seconds) {
  SceneObject& root = SceneObject::Create(name, &owner);
  std::vector<ParticleEffect*> pool;
  for (int i = 1; i <= count; ++i) {
    SceneObject& object = SceneObject::Create(std::string(name) + std::to_string(i), &root);
    ParticleEffect& particles = object.AddComponent<ParticleEffect>();
    particles.SetEffect(effect);
    particles.SetDuration(seconds);
    object.AddComponent<Position>().SetEnabled(false);
    object.SetActive(false);
    pool.push_back(&particles);
  }
  return pool;
}

// Goes depth first and looks for objects whose Animator runs the "ui/panel" controller. The check
// for an existing PanelMotion keeps a repeated run from adding a second one to the same object.
// Window and Backdrop are looked up by name, and a missing Backdrop, or one without an Image,
// leaves that field null.
void AddPanelMotionUnder(SceneObject& object) {
  Animator* animator = object.GetComponent<Animator>();
  if (animator != nullptr && animator->Controller() == "ui/panel" && object.GetComponent<PanelMotion>() == nullptr) {
    SceneObject* backdrop = object.FindChild("Backdrop");
    PanelMotion& motion = object.AddComponent<PanelMotion>();
    motion.animator = animator;
    motion.window = object.FindChild("Window");
    motion.backdrop = backdrop != nullptr ? backdrop->GetComponent<Image>() : nullptr;
    return;  // no panel inside a panel
  }
  for (SceneObject* child : object.Children()) AddPanelMotionUnder(*child);
}

}  // namespace

void AddPanelMotion() {
  for (SceneObject* root : Engine::Current().RootObjects()) AddPanelMotionUnder(*root);
}

// The ticking source is the caller's and is stored as given, null included; only the music and
// effects sources are created here.
AudioController& BuildAudioController(AudioSource* fastBoostTicking) {
  SceneObject& object = SceneObject::Create("AudioController");
  AudioController& audio = object.AddComponent<AudioController>();
  AudioSource& music = Source(object, "Music", AudioGroup::Music, 0.45f);
  // Source leaves looping at its default, so the music turns it on here.
  music.SetLoop(true);
  audio.musicPlayer = &music;
  audio.effectsPlayer = &Source(object, "Effects", AudioGroup::Effects, 0.9f);
  audio.fastBoostPlayer = fastBoostTicking;
  return audio;
}

VFXEffector& BuildVfxEffector(Camera& camera, SceneObject* softCounter, SceneObject* hardCounter, SceneObject* rewardSpot) {
  SceneObject& object = SceneObject::Create("VFXEffector");
  // The counters' places first: they are updated before the effects that follow them.
  SceneObject& targets = SceneObject::Create("Targets", &object);
  Transform* coins = Anchor(targets, "SoftCashCounter", softCounter, camera);
  Transform* gems = Anchor(targets, "HardCashCounter", hardCounter, camera);
  Transform* spot = Anchor(targets, "RewardSpot", rewardSpot, camera);
  VFXEffector& vfx = object.AddComponent<VFXEffector>();
  vfx.mainCamera = &camera;
  vfx.topMenuCoinsTargetPos = coins;
  vfx.topMenuHardTargetPos = gems;
  vfx.effectShowPos = spot;
  // The length is summed from VFXEffector's own timing constants, so a change to the delay or the
  // flight there carries over to the effect here. The gems below do the same with their longer
  // chain of delays.
  vfx.retrieveCoinsUiEffects = Pool(object, "Coins", CoinEffects, "vfx/soft_cash_coins",
                                    static_cast<float>(VFXEffector::FlyDelay + VFXEffector::CoinFlightSeconds));
  vfx.retrieveHardCashUiEffects =
      Pool(object, "Gems", GemEffects, "vfx/hard_cash_gems",
           static_cast<float>(VFXEffector::FlyDelay + VFXEffector::HardCreditDelay + VFXEffector::HardLingerSeconds));
  // The last three pools have fixed lengths of their own. Together the five pools hold 6 + 4 + 6 +
  // 4 + 4 = 24 effects, all created up front.
  vfx.spendCashUiEffects = Pool(object, "SpendCash", SpendEffects, "vfx/spend_cash", 0.6f);
  vfx.spendHardCashUiEffects = Pool(object, "SpendHardCash", SpendHardEffects, "vfx/spend_hard_cash", 0.7f);
  vfx.skillActivateGameEffects = Pool(object, "SkillActivate", SkillEffects, "vfx/skill_activate", 0.9f);
  return vfx;
}

}  // namespace corvanta
