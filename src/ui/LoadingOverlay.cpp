/*
 * Builds a full-screen cover in code and runs it from Update as two phases told apart by
 * fadeStart_. While that is negative, the caption's dots move and the active scene's handle is
 * compared with the one Start noted. Once it is set, each graphic's alpha is scaled down until
 * Finish removes the overlay.
 */
#include "ui/LoadingOverlay.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "ui/Disabler.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

using namespace widgets;

SceneObject& LoadingOverlay::Create(const std::string& text, bool isMapLoading) {
  SceneObject& root = SceneObject::Create("LoadingOverlay");
  Disabler& disabler = root.AddComponent<Disabler>();
  disabler.isMapLoading = isMapLoading;
  LoadingOverlay& overlay = root.AddComponent<LoadingOverlay>();
  overlay.disabler = &disabler;

  SceneObject& canvasObject = SceneObject::Create("Canvas", &root);
  canvasObject.AddComponent<Canvas>().SetSortingOrder(1000);
  // The curtain takes every tap, so nothing starts a second switch behind it.
  SceneObject& curtain = Filling("Curtain", canvasObject);
  Image& back = curtain.AddComponent<Image>();
  back.SetSprite("ui/backdrop");
  back.SetColor(Color(0.07f, 0.09f, 0.15f, 0.94f));
  Image& clock = MakeImage("Timer", canvasObject, {0.5f, 0.45f}, {0, 0}, {180, 180}, "ui/timer");
  Text& label = MakeText("Caption", canvasObject, {0.5f, 0.55f}, {0, 0}, {800, 100}, text, 56);
  label.SetBold(true);
  // Filled before Start runs, because Start records one starting alpha per entry and the fade
  // pairs the two lists by index.
  overlay.graphics = {&back, &clock, &label};
  overlay.caption = &label;
  overlay.baseText_ = text;
  return root;
}

void LoadingOverlay::Start() {
  const Scene* active = GetEngine().GetSceneManager().GetActiveScene();
  // With no active scene the origin is 0, so a scene with any other handle counts as the new one.
  originScene_ = active != nullptr ? active->Handle() : 0;
  startTime_ = Time::UnscaledTime();
  alphas_.clear();
  // A null graphic still gets an entry, which keeps the indexes of both lists aligned.
  for (const Graphic* graphic : graphics) alphas_.push_back(graphic != nullptr ? graphic->GetColor().a : 0.0f);
}

void LoadingOverlay::Update() {
  const double now = Time::UnscaledTime();
  if (caption != nullptr && !IsFading()) {
    // Three steps a second through 0 to 3 dots: 1.5 s after the start gives 4, and 4 % 4 shows
    // none again.
    const int dots = static_cast<int>((now - startTime_) * 3) % 4;
    caption->SetText(baseText_ + std::string(static_cast<std::size_t>(dots), '.'));
  }
  if (!IsFading()) {
    const Scene* active = GetEngine().GetSceneManager().GetActiveScene();
    const bool arrived = active != nullptr && active->Handle() != originScene_;
    // Two frames in the new scene: its objects have started and drawn once under the curtain.
    if (arrived && ++framesInNewScene_ >= 2) fadeStart_ = now;
    // Giving up skips the fade and removes the overlay at once.
    if (!arrived && now - startTime_ >= GiveUpSeconds) {
      CustomDebug::Error("The scene switch did not arrive; the loading overlay gives up", LogColor::Red, LogType_::General);
      Finish();
    }
    return;
  }
  const float t = static_cast<float>(std::clamp((now - fadeStart_) / FadeSeconds, 0.0, 1.0));
  for (std::size_t i = 0; i < graphics.size() && i < alphas_.size(); ++i) {
    if (graphics[i] == nullptr) continue;
    Color color = graphics[i]->GetColor();
    // Scaled from the recorded alpha, since scaling the current one would compound every frame. At
    // 0.07 s t is 0.2, so the curtain's 0.94 becomes 0.752.
    color.a = alphas_[i] * (1 - t);
    graphics[i]->SetColor(color);
    // Taps reach the new scene while the curtain lifts.
    graphics[i]->SetRaycastTarget(false);
  }
  if (t >= 1) Finish();
}

void LoadingOverlay::Finish() {
  if (disabler != nullptr) {
    disabler->DisableAndDestroy();
  } else {
    Destroy(Object());
  }
}

void LoadingOverlay::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("fading", IsFading());
}

}  // namespace corvanta
