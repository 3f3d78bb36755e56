#pragma once
// The scene's sound player and effects player: the audio controller with its music and effects
// sources, and the effects with their pools and the counters they fly to.

namespace corvanta {

class AudioController;
class AudioSource;
class Camera;
class SceneObject;
class VFXEffector;

// `fastBoostTicking`: the fast boost's ticking source (its object is what the effects switch hides).
AudioController& BuildAudioController(AudioSource* fastBoostTicking = nullptr);

// Coins fly to `softCounter`, gems from `rewardSpot` to `hardCounter` (UI objects; null: the
// effect stays where it appeared).
VFXEffector& BuildVfxEffector(Camera& camera, SceneObject* softCounter, SceneObject* hardCounter, SceneObject* rewardSpot);

// Gives every panel of the scene (an object with the panel animator) its opening and closing
// motion: its "Window" child eases in and out, its "Backdrop" child fades. Run once the scene's
// panels are built.
void AddPanelMotion();

}  // namespace corvanta
