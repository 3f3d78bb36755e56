#pragma once
// The button on a bought line that opens the upgrade panel for it, showing the line's level.

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Animator;
class BaseController;
class Text;

class LineUpgradeButton : public Component {
 public:
  BaseController* controller = nullptr;
  Text* levelText = nullptr;
  Animator* buttonAnimator = nullptr;
  // Set by the tutorial while it points elsewhere.
  bool NoInteractable = false;

  // What a tap does; false when it was refused.
  bool OnButtonTap();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnMouseUpAsButton() override { OnButtonTap(); }

 private:
  void ShowLevel(int level);
  Connection levelConnection_;
};

}  // namespace corvanta
