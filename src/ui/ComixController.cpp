/*
 * Plays a sequence of slides as nested coroutines: StartComix starts ShowComix, which awaits
 * ShowSlide for one index after another. The flag waitingForInput links the buttons to the
 * coroutines: OnPanelClick sets it, ShowSlide polls it, and ShowComix clears it once the slide is
 * gone. UnblockLater runs beside ShowSlide and enables the slide's button after the delay, unless
 * the slide has been tapped or replaced meanwhile.
 */
#include "ui/ComixController.h"

#include "core/FeedbackServices.h"
#include "core/GameServices.h"
#include "engine/Button.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "persistence/PData.h"

namespace corvanta {

namespace {

struct ComixStatics {
  ComixController* instance = nullptr;
};

void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

SceneObject* At(const std::vector<SceneObject*>& list, int index) {
  // A list shorter than the index gives null, which SetActive ignores, so a slide without a
  // caption still shows.
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

ComixController* ComixController::Instance() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? runtime->State<ComixStatics>().instance : nullptr;
}

bool ComixController::IsComixDone() { return PData::GetBool("IsComixDone"); }
void ComixController::SetIsComixDone(bool done) { PData::SetBool("IsComixDone", done); }

void ComixController::Awake() {
  Runtime::Current().State<ComixStatics>().instance = this;
  for (SceneObject* slide : ComixSlides) SetActive(slide, false);
  for (SceneObject* text : ComixTexts) SetActive(text, false);
  for (Button* control : {nextButtonPanel, lastSlideButton})
    if (control != nullptr) buttonConnections_.push_back(control->onClick.Subscribe([this] { OnPanelClick(); }));
}

void ComixController::OnDestroy() {
  buttonConnections_.clear();
  ComixStatics& statics = Runtime::Current().State<ComixStatics>();
  // Clears the entry only if it is still this one, so a controller that awoke later keeps its
  // place.
  if (statics.instance == this) statics.instance = nullptr;
}

void ComixController::StartComix() {
  if (running_) return;
  SetActive(comixContainer, true);
  running_ = true;
  StartCoroutine(ShowComix());
}

void ComixController::OnPanelClick() {
  FeedbackServices::Sound(SoundCue::CommonButton);
  waitingForInput = true;
  // The tap is heard: the controls wait for the next slide.
  if (nextButtonPanel != nullptr) nextButtonPanel->SetInteractable(false);
  if (lastSlideButton != nullptr) lastSlideButton->SetInteractable(false);
  SetActive(tapToContinue, false);
}

Coroutine ComixController::ShowComix() {
  const int count = static_cast<int>(ComixSlides.size());
  for (int i = 0;; ++i) {
    // With no slides at all this branch runs at once and the comic counts as done.
    if (i >= count) {
      // An UnblockLater still waiting compares its index with this value, so -1 makes it give up.
      currentSlide = -1;
      running_ = false;
      SetIsComixDone(true);
      SetActive(comixContainer, false);
      co_return;
    }
    // Must come before ShowSlide, which reads the next button's active state to choose the control
    // to unblock. With three slides this happens at i = 2; with one slide, at the start.
    if (i == count - 1 && nextButtonPanel != nullptr) SetActive(&nextButtonPanel->Object(), false);
    co_await ShowSlide(i);
    // Cleared only after the slide has closed: while it is still true, a pending UnblockLater for
    // that slide leaves the button blocked.
    waitingForInput = false;
  }
}

Coroutine ComixController::ShowSlide(int index) {
  currentSlide = index;
  SetActive(At(ComixSlides, index), true);
  SetActive(At(ComixTexts, index), true);
  const bool nextShown = nextButtonPanel != nullptr && nextButtonPanel->Object().ActiveSelf();
  const bool last = index == static_cast<int>(ComixSlides.size()) - 1;
  SetActive(lastSlideButton != nullptr ? &lastSlideButton->Object() : nullptr, last);
  // The next button wins while it is visible; the last slide falls back to its own button, and
  // null means there is nothing to unblock.
  Button* control = nextShown ? nextButtonPanel : (last ? lastSlideButton : nullptr);
  SetActive(tapToContinue, false);
  if (control != nullptr) {
    control->SetInteractable(false);
    StartCoroutine(UnblockLater(control, index));
  }
  while (!waitingForInput) co_await WaitSecondsRealtime(0.1);
  // The tapped slide stays up for one more real second, with both buttons already disabled by
  // OnPanelClick.
  co_await WaitSecondsRealtime(1);
  SetActive(At(ComixSlides, index), false);
  SetActive(At(ComixTexts, index), false);
}

Coroutine ComixController::UnblockLater(Button* button, int index) {
  co_await WaitSecondsRealtime(buttonBlockTime);
  // A tap during the wait already moved the comic on.
  if (currentSlide != index || waitingForInput) co_return;
  button->SetInteractable(true);
  if (button == nextButtonPanel) SetActive(tapToContinue, true);
}

void ComixController::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  // IsInited is tested first so that the stored flag is not read before the storage is ready.
  sink.Set("isComixDone", PData::IsInited() && IsComixDone());
  sink.Set("running", running_);
  sink.Set("slide", currentSlide);
  sink.Set("slides", ComixSlides.size());
  sink.Set("waitingForInput", waitingForInput);
  sink.Set("nextInteractable", nextButtonPanel != nullptr && nextButtonPanel->Object().ActiveInHierarchy() && nextButtonPanel->Interactable());
  sink.Set("buttonBlockTime", buttonBlockTime);
}

}  // namespace corvanta
