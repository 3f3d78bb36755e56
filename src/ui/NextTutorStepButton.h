#pragma once
// Added to the object the tutorial's hand points at: a tap on it (its UI button's click, or a
// completed tap on its touch area) runs the step's action once, then the component goes away.
// `tapTaken`, when given, is asked after the object has handled the tap: a tap the object refused
// (a customer still walking to the counter, a seat behind an open panel) leaves the step waiting.

#include <functional>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Button;

class NextTutorStepButton : public Component {
 public:
  bool isInited = false;
  std::function<void()> action;
  std::function<bool()> tapTaken;
  Button* uiButton = nullptr;
  bool isActivated = false;

  // Only the first call counts. The UI button's click is heard from here on (a tap that comes
  // before the next frame counts too).
  void Init(std::function<void()> stepAction, std::function<bool()> taken = {});
  void ActivateAction();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnMouseUpAsButton() override { ActivateAction(); }
  void OnDestroy() override;

 private:
  Connection clickConnection_;
};

}  // namespace corvanta
