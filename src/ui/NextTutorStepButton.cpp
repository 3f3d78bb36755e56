#include "ui/NextTutorStepButton.h"

#include <utility>

#include "engine/Button.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"

namespace corvanta {

void NextTutorStepButton::Init(std::function<void()> stepAction, std::function<bool()> taken) {
  if (isInited) return;
  action = std::move(stepAction);
  tapTaken = std::move(taken);
  isInited = true;
  uiButton = GetComponent<Button>();
  // Heard after the button's own listeners (subscribed earlier), so the check sees the click done.
  if (uiButton != nullptr) clickConnection_ = uiButton->onClick.Subscribe([this] { ActivateAction(); });
}

void NextTutorStepButton::ActivateAction() {
  if (!action || isActivated || !isInited || IsDestroyRequested()) return;
  if (tapTaken && !tapTaken()) return;
  isActivated = true;
  clickConnection_.Disconnect();
  // The step may point at this very object again (another tap on the hire button): it gets a
  // component of its own, and this one goes.
  std::function<void()> run = std::move(action);
  action = nullptr;
  Destroy(*this);
  run();
}

void NextTutorStepButton::OnDestroy() { clickConnection_.Disconnect(); }

void NextTutorStepButton::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isInited", isInited);
  sink.Set("isActivated", isActivated);
  sink.Set("uiButton", uiButton != nullptr);
}

}  // namespace corvanta
