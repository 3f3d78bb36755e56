/*
 * Turns the state of the comic and the tutorial into taps. A loop asks for the point a player
 * would touch now, sends it to the engine's input and advances the engine by one frame, until the
 * stored flag reports the end or the time runs out. The point is worked out afresh on each try, so
 * nothing here tracks tutorial progress. The driver command checks its arguments and the clock,
 * then runs that same loop.
 */
#include "ui/TutorialPlaythrough.h"

#include <cmath>
#include <optional>

#include "driverapi/DriverCommandRegistry.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputDispatcher.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/VirtualClock.h"
#include "persistence/PData.h"
#include "ui/ComixController.h"
#include "ui/CursorController.h"
#include "ui/TutorialController.h"
#include "ui/UiManager.h"

namespace corvanta {

namespace {

// A player does not hammer: one tap a quarter second at most (a customer still walking up, a
// panel still opening, simply get the next one).
constexpr double TapInterval = 0.25;

bool Usable(const Button* button) { return button != nullptr && button->IsInteractableNow(); }

// Empty when the object has no screen area. The loop then sends nothing and leaves its tap timer
// full, so it tries again on the next frame.
std::optional<Vector2> MiddleOf(const SceneObject& object) {
  const std::optional<Rect> area = CursorController::ScreenAreaOf(object);
  if (!area) return std::nullopt;
  return area->Center();
}

// What the player taps now, if anything.
std::optional<Vector2> NextTap() {
  if (ComixController* comix = ComixController::Instance(); comix != nullptr && comix->IsRunning()) {
    if (comix->waitingForInput) return std::nullopt;
    for (Button* control : {comix->nextButtonPanel, comix->lastSlideButton})
      if (Usable(control)) return MiddleOf(control->Object());
    return std::nullopt;
  }
  TutorialController* tutorial = TutorialController::Instance();
  if (tutorial == nullptr) return std::nullopt;
  // The last step is answered on the hint's own close button, so the hand's target is not
  // consulted here.
  if (tutorial->CurrentStep() == TutorialController::StepCount) {
    if (Usable(tutorial->closeHintButton)) return MiddleOf(tutorial->closeHintButton->Object());
    return std::nullopt;
  }
  if (SceneObject* target = tutorial->Target()) return MiddleOf(*target);
  return std::nullopt;
}

// The loaded check comes first, so the flag is not asked for before the record is there. A stored
// flag alone is not enough while the tutorial still runs.
bool Done() { return PData::IsInited() && TutorialController::IsTutorialDone() && !TutorialController::IsTutorial(); }

}  // namespace

TutorialPlaythroughResult PlayTutorialThrough(Engine& engine, double maxSeconds, double frameSeconds) {
  TutorialPlaythroughResult result;
  // Written as a negated comparison so that NaN is caught too. A frame of zero would never advance
  // the time and the loop could run forever.
  if (!(frameSeconds > 0) || !std::isfinite(frameSeconds)) frameSeconds = 1.0 / 30.0;
  double sinceTap = TapInterval;
  while (!Done() && result.seconds < maxSeconds) {
    // At 1/30 s a frame, seven frames give 0.233 s and eight give 0.267 s, so taps come at most
    // every eighth frame.
    if (sinceTap >= TapInterval) {
      if (std::optional<Vector2> at = NextTap()) {
        engine.GetInput().Tap(*at);
        ++result.taps;
        sinceTap = 0;
      }
    }
    engine.Step(frameSeconds);
    result.seconds += frameSeconds;
    sinceTap += frameSeconds;
  }
  // The last hint's panel and the manager panel go with their closing animation: the factory is in
  // view again when the playthrough returns.
  for (double settle = 0; Done() && UiManager::Instance() != nullptr && UiManager::IsAnyUiOrPanel() && settle < 1; settle += frameSeconds) {
    // Settling time is added to the result as well, so the reported seconds can pass maxSeconds by
    // about one second.
    engine.Step(frameSeconds);
    result.seconds += frameSeconds;
  }
  result.finished = Done();
  const TutorialController* tutorial = TutorialController::Instance();
  result.step = tutorial != nullptr ? tutorial->CurrentStep() : 0;
  return result;
}

void RegisterTutorialDriverCommands(DriverCommandRegistry& registry) {
  registry.Register("playTutorial", [](const DriverRequest& request) {
    const double maxSeconds = request.OptionalNumber("maxSeconds").value_or(600);
    const double frame = request.OptionalNumber("frame").value_or(1.0 / 30.0);
    if (!(maxSeconds > 0) || maxSeconds > 3600 || !std::isfinite(maxSeconds)) DriverRequest::Fail("maxSeconds", "must be above 0 and at most 3600");
    if (!(frame > 0) || frame > 1 || !std::isfinite(frame)) DriverRequest::Fail("frame", "must be above 0 and at most 1");
    Engine& engine = Engine::Current();
    if (engine.GetVirtualClock() == nullptr) {
      throw DriverError(DriverErrorType::couldNotPerformOperation, "the game runs on the real clock: tap the tutorial through instead");
    }
    // With the tutorial already done no controller is needed: the loop does not run and the reply
    // says finished with zero taps.
    if (TutorialController::Instance() == nullptr && !Done()) {
      throw DriverError(DriverErrorType::couldNotPerformOperation, "no tutorial in the scene now");
    }
    const TutorialPlaythroughResult result = PlayTutorialThrough(engine, maxSeconds, frame);
    return DriverJson{{"finished", result.finished}, {"step", result.step}, {"seconds", result.seconds}, {"taps", result.taps}};
  });
}

}  // namespace corvanta
