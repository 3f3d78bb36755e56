#pragma once
// A dialog that stands over everything (sign-in, privacy agreement, data settings): while one is
// open the back key is its own (onBack) and does not close the panel under it.

#include <functional>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class ModalDialog : public Component {
 public:
  // Whether any modal dialog is open in the current game.
  static bool AnyOpen();

  // What the back key does while the dialog is open (nothing when empty).
  std::function<void()> onBack;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Connection keyConnection_;
  bool backPressed_ = false;
};

}  // namespace corvanta
